#include "tools/drive/Driver.h"

#include "platform/foundation/Queue.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/DisplayLink.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Touch.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/gestures/Gestures.h"
#include "tools/drive/Sight.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace vzt::drive {
namespace {

using RealClock = std::chrono::steady_clock;

constexpr Seconds kFrame = 16ms;
constexpr auto kPollInterval = 10ms;
/// Something may always be moving, such as a ticker, so stillness is not waited for beyond this.
constexpr Seconds kSettleLimit = 3s;
constexpr Seconds kPressDuration = 40ms;
constexpr Seconds kHoldDuration = 1100ms;
constexpr Seconds kPinchDuration = 300ms;
constexpr qreal kNarrowestPinch = 30;

/// Stops the clock for the length of a gesture, whose speed then does not depend on the machine's load.
class GestureClock {
public:
    GestureClock() { clock::setFrozen(true); }
    ~GestureClock() { clock::setFrozen(m_wasFrozen); }

    /// Calls `step` once a frame, with a progress that ends at 1.
    void sweep(Seconds duration, const std::function<void(qreal)>& step) const
    {
        const int frames = std::max(2, int(std::ceil(duration / kFrame)));
        for (int frame = 1; frame <= frames; ++frame) {
            clock::advance(duration / frames);
            step(qreal(frame) / frames);
        }
    }

private:
    bool m_wasFrozen = clock::isFrozen();
};

void runMainLoop(QEventLoop::ProcessEventsFlags flags = {})
{
    QCoreApplication::processEvents(flags);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mainQueue().drain();
}

bool isMoving()
{
    return ui::desktop::isAnimating() || ui::DisplayLink::isAnyActive() || ui::isIgnoringInteraction();
}

QString quoted(const QString& text)
{
    return '"' + text + '"';
}

QString described(const QPointF& point)
{
    return QString("%1, %2").arg(point.x()).arg(point.y());
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
{
    return out << (outcome ? "done" : outcome.complaint.toStdString());
}

bool Driver::waitUntil(const std::function<bool()>& condition, Seconds limit)
{
    const auto start = RealClock::now();
    // Other threads can make the condition true without waking this one.
    QTimer poll;
    poll.start(kPollInterval);
    runMainLoop();
    // Endless motion must not race a frozen clock ahead of the network.
    Seconds hurried{};
    for (;;) {
        const auto asking = RealClock::now();
        if (condition())
            return true;
        const auto before = RealClock::now();
        if (before - start >= limit)
            return false;
        // The loop runs at least as long as the question took, so that a costly one, such as a look through every
        // process of the machine, cannot starve the web engine, which does its share of a page's load on this loop.
        const auto turn = std::max<RealClock::duration>(kPollInterval, before - asking);
        const bool hurries = clock::isFrozen() && hurried < kSettleLimit && isMoving();
        do
            runMainLoop(hurries ? QEventLoop::AllEvents : QEventLoop::WaitForMoreEvents);
        while (!hurries && RealClock::now() - before < turn);
        hurried += hurries ? kFrame : 0s;
        if (clock::isFrozen())
            clock::advance(hurries ? kFrame : Seconds(RealClock::now() - before));
    }
}

void Driver::settle()
{
    // The limit is read as each pass of the loop begins, not as it ends: a task that holds the loop past the limit must
    // not end the wait before another pass has run the ends of the animations that came due meanwhile.
    const Seconds start = clock::uptime();
    Seconds passBegan = start;
    std::ignore = waitUntil([&] {
        const bool isOver = !isMoving() || passBegan - start >= kSettleLimit;
        passBegan = clock::uptime();
        return isOver;
    });
}

Outcome Driver::wait(const QString& text, Seconds limit)
{
    return waitUntil([&] { return sight::shows(text); }, limit) ? kDone : Outcome{quoted(text) + " did not appear"};
}

Outcome Driver::gone(const QString& text, Seconds limit)
{
    return waitUntil([&] { return !sight::shows(text); }, limit) ? kDone : Outcome{quoted(text) + " did not go"};
}

Outcome Driver::tap(const QString& text, Seconds limit)
{
    return touch(Stroke::Tap, text, limit);
}

Outcome Driver::tap(const QPointF& point)
{
    return touch(Stroke::Tap, point);
}

Outcome Driver::hold(const QString& text)
{
    return touch(Stroke::Hold, text, kPatience);
}

Outcome Driver::hold(const QPointF& point)
{
    return touch(Stroke::Hold, point);
}

Outcome Driver::doubleTap(const QString& text)
{
    return touch(Stroke::DoubleTap, text, kPatience);
}

Outcome Driver::doubleTap(const QPointF& point)
{
    return touch(Stroke::DoubleTap, point);
}

void Driver::prepareToTouch()
{
    settle();
    // Two taps in a row are not a double tap.
    if (m_lastTapTime) {
        const Seconds pause = ui::kMultipleTapInterval + kFrame - (clock::uptime() - *m_lastTapTime);
        m_lastTapTime.reset();
        if (pause > 0s) {
            skip(pause);
            settle();
        }
    }
}

Outcome Driver::touch(Stroke stroke, const QString& text, Seconds limit)
{
    const auto start = RealClock::now();
    for (;;) {
        prepareToTouch();
        std::optional<sight::Aim> aim = sight::aimFor(text);
        const auto isReady = [&] {
            if (!aim && sight::touchPointFor(text)) {
                // What has only just come may still be on its way in.
                settle();
                aim = sight::aimFor(text);
            }
            return aim.has_value();
        };
        const auto left = std::chrono::duration_cast<Seconds>(limit - (RealClock::now() - start));
        if (!aim && !waitUntil(isReady, left))
            return {quoted(text) + (sight::shows(text) ? " takes no touches" : " did not appear")};
        // Work that runs while the finger is down, such as an answer that reloads a list, may move the target away
        // or put something else under the finger.
        // A held press has done its work by then, and so has a press on what acts as the finger comes down.
        const bool isDoneAsItLands = stroke == Stroke::Hold || sight::actsOnTouchDown(*aim);
        const Steadiness staysPut = [&] { return isDoneAsItLands || sight::holds(*aim); };
        if (perform(stroke, aim->point, staysPut))
            return kDone;
        if (RealClock::now() - start >= limit)
            return {quoted(text) + " kept moving under the finger"};
    }
}

Outcome Driver::touch(Stroke stroke, const QPointF& point)
{
    const Outcome outcome = awaitTouchable(point);
    if (outcome)
        std::ignore = perform(stroke, point);
    return outcome;
}

Outcome Driver::awaitTouchable(const QPointF& point)
{
    if (!ui::screen::bounds().contains(point))
        return {described(point) + " is off the screen"};
    prepareToTouch();
    if (!waitUntil([&] { return ui::viewTakingTouchAt(point); }, m_patience))
        return {"nothing takes touches at " + described(point)};
    return kDone;
}

bool Driver::perform(Stroke stroke, const QPointF& point, const Steadiness& staysPut)
{
    const GestureClock gestureClock;
    for (int press = 0; press < (stroke == Stroke::DoubleTap ? 2 : 1); ++press) {
        ui::input::mousePress(point);
        clock::advance(stroke == Stroke::Hold ? kHoldDuration : kPressDuration);
        if (staysPut && !staysPut()) {
            // Lifted without a tap, as when the system takes the touch away.
            ui::cancelAllTouches();
            ui::input::mouseRelease(point);
            runMainLoop();
            return false;
        }
        ui::input::mouseRelease(point);
        m_lastTapTime = clock::uptime();
        runMainLoop();
    }
    return true;
}

Outcome Driver::drag(const QPointF& from, const QPointF& to, Seconds duration)
{
    if (const Outcome outcome = awaitTouchable(from); !outcome)
        return outcome;
    const GestureClock gestureClock;
    ui::input::mousePress(from);
    gestureClock.sweep(duration, [&](qreal progress) { ui::input::mouseMove(from + progress * (to - from)); });
    ui::input::mouseRelease(to);
    runMainLoop();
    return kDone;
}

Outcome Driver::pinch(const QPointF& center, qreal factor)
{
    if (factor <= 0)
        return {"the factor must be above 0"};
    if (const Outcome outcome = awaitTouchable(center); !outcome)
        return outcome;

    const qreal reach = kNarrowestPinch / std::min<qreal>(factor, 1);
    const auto fingers = [&](qreal progress) {
        const QPointF arm(std::lerp(reach, reach * factor, progress), 0);
        return QList<QPointF>{center - arm, center + arm};
    };
    const GestureClock gestureClock;
    ui::input::touchPress(fingers(0));
    gestureClock.sweep(kPinchDuration, [&](qreal progress) { ui::input::touchMove(fingers(progress)); });
    ui::input::touchRelease(fingers(1));
    runMainLoop();
    return kDone;
}

void Driver::type(const QString& text)
{
    settle();
    ui::input::type(text);
    runMainLoop();
}

Outcome Driver::key(const QString& name)
{
    const QKeySequence sequence = QKeySequence::fromString(name);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return {"there is no key " + quoted(name)};

    const Qt::Key code = sequence[0].key();
    const Qt::KeyboardModifiers modifiers = sequence[0].keyboardModifiers();
    const bool prints = code <= Qt::Key_ydiaeresis && !(modifiers & ~Qt::ShiftModifier);
    const QString letter = prints ? QString(QChar(code)) : QString();
    settle();
    ui::input::key(code, modifiers, modifiers ? letter : letter.toLower());
    runMainLoop();
    return kDone;
}

void Driver::skip(Seconds span)
{
    runMainLoop();
    clock::advance(span);
    runMainLoop();
}

void Driver::sleep(Seconds span)
{
    std::ignore = waitUntil([] { return false; }, span);
}

QStringList Driver::texts()
{
    settle();
    return sight::texts();
}

bool Driver::sees(const QString& text)
{
    runMainLoop();
    return sight::shows(text);
}

QString Driver::tree()
{
    settle();
    return sight::tree();
}

Outcome Driver::shot(const QString& path)
{
    settle();
    return ui::desktop::grab().save(path, "PNG") ? kDone : Outcome{"cannot write " + path};
}

} // namespace vzt::drive
