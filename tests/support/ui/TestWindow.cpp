/*
 * Puts a real window on the screen for a test and turns points and durations into mouse and touch
 * events. The mouse gestures are built from press, advance, moveTo and release, which share the
 * last mouse position, so a press has to come before a move or a release. Advancing, releasing and
 * pinching drain the main queue, so that work they set off has run when they return. The
 * destructor ends touches, dialogs and the window in that order, because all tests of a process
 * share the clock, the queue and the dialogs.
 */
#include "tests/support/ui/TestWindow.h"

#include "platform/foundation/Queue.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/StatusBar.h"
#include "platform/ui/core/Touch.h"
#include "platform/ui/dialogs/Dialog.h"

#include <QDir>

// GoogleTest looks for PrintTo in the namespace of the value's type, so these have to stand in
// Qt's namespace to be found.
QT_BEGIN_NAMESPACE

void PrintTo(const QPointF& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

void PrintTo(const QSizeF& size, std::ostream* out)
{
    *out << size.width() << " x " << size.height();
}

void PrintTo(const QRectF& rect, std::ostream* out)
{
    *out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ')';
}

void PrintTo(const QColor& color, std::ostream* out)
{
    *out << color.name(QColor::HexArgb).toStdString();
}

QT_END_NAMESPACE

namespace vzt::test {
namespace {

constexpr Seconds kStep = 10ms;
constexpr Seconds kTapDuration = 50ms;
constexpr int kPinchSteps = 10;
constexpr qreal kPinchReach = 40;

} // namespace

void dismissDialogs()
{
    // One that is already on its way out goes once its animation ends. A dismissal may ask again, but not for ever.
    constexpr int kMostDialogs = 20;
    for (int dismissed = 0; dismissed < kMostDialogs && ui::Dialog::current(); ++dismissed) {
        const auto dialog = ui::Dialog::current();
        dialog->dismissWithClickedButtonIndex(dialog->cancelButtonIndex(), false);
        // Gives the dismissal's animation time to end. A dialog still current in the next round
        // would use up another of the twenty.
        clock::advance(1s);
        settle();
    }
}

TestWindow::TestWindow()
    : m_window(make<ui::Window>())
{
    clock::setFrozen(true);
    // What an earlier test in this process left of the application's own state.
    ui::statusBar::setHidden(false);
    m_window->setBackgroundColor(Qt::white);
    m_window->makeKeyAndVisible();
}

TestWindow::~TestWindow()
{
    // A test may end with a finger still down. Its touch ends here while the views below it still
    // exist.
    ui::cancelAllTouches();
    dismissDialogs();
    m_window->close();
    // What the test set going ends with it, such as the completions of animations whose views go with the window,
    // rather than in the next test of the same process.
    m_window.reset();
    mainQueue().drain();
}

void TestWindow::addView(const std::shared_ptr<ui::View>& view)
{
    if (view->size().isNull())
        view->setFrame(m_window->bounds());
    m_window->addSubview(view);
    m_window->layoutIfNeeded();
}

void TestWindow::advance(Seconds span)
{
    // Work already queued runs at the old time, so that a timer it starts counts from there. The
    // second drain runs what the timers that came due have queued.
    mainQueue().drain();
    clock::advance(span);
    mainQueue().drain();
}

void TestWindow::press(const QPointF& point)
{
    ui::input::mousePress(m_mouse = point);
}

void TestWindow::moveTo(const QPointF& point, Seconds duration)
{
    const QPointF start = m_mouse;
    // One step for every 10 ms, so 200 ms makes 20. At least one, since a duration that rounds to
    // none would otherwise divide by zero and never reach the point.
    const int steps = std::max(1, int(std::lround(duration / kStep)));
    for (int step = 1; step <= steps; ++step) {
        advance(duration / steps);
        ui::input::mouseMove(m_mouse = start + (point - start) * step / steps);
    }
}

void TestWindow::release()
{
    ui::input::mouseRelease(m_mouse);
    mainQueue().drain();
}

void TestWindow::tap(const QPointF& point)
{
    hold(point, kTapDuration);
}

void TestWindow::tap(const ui::View& view)
{
    // A view added or resized since the last layout would otherwise be tapped where its old frame
    // was.
    m_window->layoutIfNeeded();
    tap(view.convertPointToView(view.bounds().center(), nullptr));
}

void TestWindow::doubleTap(const QPointF& point)
{
    tap(point);
    advance(kTapDuration);
    tap(point);
}

void TestWindow::hold(const QPointF& point, Seconds duration)
{
    press(point);
    advance(duration);
    release();
}

void TestWindow::drag(const QPointF& from, const QPointF& to, Seconds duration)
{
    press(from);
    moveTo(to, duration);
    release();
}

void TestWindow::pinch(const QPointF& center, qreal factor)
{
    const auto fingers = [&](int step) {
        // Half the distance between the fingers. It starts at 40 points and ends at 40 times the
        // factor: a factor of 2 ends at 80, one of 0.5 at 20.
        const QPointF reach(kPinchReach * (1 + (factor - 1) * step / kPinchSteps), 0);
        return QList{center - reach, center + reach};
    };
    ui::input::touchPress(fingers(0));
    for (int step = 1; step <= kPinchSteps; ++step) {
        advance(kStep);
        ui::input::touchMove(fingers(step));
    }
    ui::input::touchRelease(fingers(kPinchSteps));
    mainQueue().drain();
}

QStringList TestWindow::texts()
{
    QStringList texts;
    for (const auto& element : ui::readableElements()) {
        // A page's name is only its title, if it has one: what it shows is read as its text.
        if (element.view->accessibilityRole() == ui::AccessibilityRole::Document) {
            if (!element.name.isEmpty())
                texts.append(element.name);
            texts.append(element.view->accessibilityText().simplified());
        } else {
            texts.append(element.name);
        }
    }
    return texts;
}

QImage TestWindow::grab()
{
    return ui::desktop::grab();
}

QColor TestWindow::colorAt(const QPointF& point)
{
    const QImage image = grab();
    // The image has more pixels than the screen has points: at a ratio of 2, the point (10, 20) is
    // read at pixel (20, 40).
    const QPointF pixel = ui::desktop::mapFromScreen(point) * image.devicePixelRatio();
    return image.pixelColor(int(pixel.x()), int(pixel.y()));
}

void TestWindow::saveScreenshot(const QString& name)
{
    if (const QString folder = qEnvironmentVariable("VZT_SHOTS"); !folder.isEmpty() && QDir().mkpath(folder))
        grab().save(folder + '/' + name + ".png");
}

} // namespace vzt::test
