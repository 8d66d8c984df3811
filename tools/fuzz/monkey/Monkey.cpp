/*
 * Makes random events as script lines and has the driver run them one at a time. `perform` asks
 * `nextEvent` for a line, which picks a kind of event by weight, and hands it first to the
 * recorder and then to the driver. The choices draw from one generator, so adding, dropping or
 * reordering a draw changes what follows for the same seed.
 */
#include "tools/fuzz/monkey/Monkey.h"

#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Window.h"
#include "tools/drive/Sight.h"

namespace vzt::fuzz {

namespace {

constexpr int kPointTries = 8;
constexpr int kLongestOutage = 60;

QString number(qreal value)
{
    return QString::number(value, 'f', 0);
}

} // namespace

Monkey::Monkey(drive::Driver& driver, quint64 seed, std::function<void(const QString&)> record)
    : m_driver(driver)
    , m_random(seed)
    , m_record(std::move(record))
{
}

void Monkey::perform(int events)
{
    for (int event = 0; event < events; ++event) {
        QString line = nextEvent();
        // The event that starts an outage counts too. With 3 drawn, `event offline` leaves 2, the
        // next event leaves 1, and the third is replaced by `event online`.
        if (m_offlineFor > 0 && --m_offlineFor == 0)
            line = QStringLiteral("event online");
        m_record(line);
        // A refusal only means that the screen changed under the monkey's hand, which is what it is for.
        (void)m_driver.run(line);
    }
}

QString Monkey::nextEvent()
{
    // Out of 100 rolls about 55 tap, 25 drag, 8 skip, 2 press Escape and 10 are system events.
    const int roll = below(100);
    if (roll < 55)
        return tap();
    if (roll < 80)
        return drag();
    if (roll < 88)
        return "skip " + QString::number(1 + below(30));
    if (roll < 90)
        return QStringLiteral("key Escape");
    return systemEvent();
}

/// Mostly a text that is on the screen, so that the monkey gets past the first screen; else any point that takes
/// touches.
QString Monkey::tap()
{
    const QStringList texts = drive::sight::texts();
    if (!texts.isEmpty() && chance(60)) {
        const QString& text = texts.at(below(int(texts.size())));
        // A script line puts the text between single quotes and ends at a line break, so a text
        // that holds either is passed over for a point.
        if (const auto point = drive::sight::touchPointFor(text); point && !text.contains('\'') && !text.contains('\n'))
            return (chance(10) ? "hold '" : "tap '") + text + '\'';
    }
    const QRectF screen = ui::screen::bounds();
    for (int attempt = 0; attempt < kPointTries; ++attempt) {
        const QPointF point(screen.left() + below(int(screen.width())), screen.top() + below(int(screen.height())));
        if (ui::viewTakingTouchAt(point))
            return (chance(5) ? "doubletap " : "tap ") + number(point.x()) + ' ' + number(point.y());
    }
    return QStringLiteral("skip 1");
}

/// Scrolls, flings, swipes from the edge to go back, and pulls down to refresh.
QString Monkey::drag()
{
    const QRectF screen = ui::screen::bounds();
    const auto x = [&] { return screen.left() + below(int(screen.width())); };
    const auto y = [&] { return screen.top() + below(int(screen.height())); };
    const int duration = chance(30) ? 60 + below(100) : 200 + below(600);
    // About 15 of 100 drags start 2 from the left edge, for the swipe back.
    const qreal fromX = chance(15) ? screen.left() + 2 : x();
    return "drag " + number(fromX) + ' ' + number(y()) + ' ' + number(x()) + ' ' + number(y()) + ' '
        + QString::number(duration);
}

QString Monkey::systemEvent()
{
    switch (below(5)) {
    case 0:
        m_landscape = !m_landscape;
        return m_landscape ? QStringLiteral("event landscape") : QStringLiteral("event portrait");
    case 1: return chance(50) ? QStringLiteral("event background") : QStringLiteral("event foreground");
    case 2:
        // An outage under way is not started anew, or it could go on past its drawn length.
        if (m_offlineFor > 0)
            return QStringLiteral("skip 5");
        m_offlineFor = 1 + below(kLongestOutage);
        return QStringLiteral("event offline");
    case 3: return QStringLiteral("event memory-warning");
    default:
        return chance(50) ? QStringLiteral("event interruption-began") : QStringLiteral("event interruption-ended");
    }
}

} // namespace vzt::fuzz
