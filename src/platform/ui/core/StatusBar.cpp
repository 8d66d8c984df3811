/*
 * Draws the status bar in a window of its own, and keeps its state in one shared view. Showing it
 * starts a timer that sets itself again for each new minute; changes of the indicators or the
 * style also ask for a redraw. Hiding slides or fades the view but leaves it in its window.
 */
#include "platform/ui/core/StatusBar.h"

#include "platform/foundation/Indicators.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/Window.h"

#include <QLocale>
#include <QPainter>

namespace vzt::ui {
namespace {

constexpr Seconds kHidingDuration = 300ms;
constexpr qreal kMargin = 7;
constexpr qreal kMiddle = kStatusBarHeight / 2;

/// The time between a signal and a battery. Both are ornaments, and say nothing of the real machine.
class StatusBarView : public View {
public:
    StatusBarStyle style = StatusBarStyle::Default;
    // Changes at once when hiding or showing begins, while the position and opacity may still be
    // on their way.
    bool isPutAway = false;

    // Redraws, then waits for the next full minute. At 12:34:56 it is 56,000 ms into the minute,
    // so the wait is 4,000 ms. Each wait is measured afresh from the clock, so late calls do not
    // add up.
    void followClock()
    {
        setNeedsDisplay();
        constexpr int kMinute = 60'000;
        const int intoMinute = clock::now().time().msecsSinceStartOfDay() % kMinute;
        m_nextMinute.start(std::chrono::milliseconds(kMinute - intoMinute), [this] { followClock(); });
    }

private:
    void setUp() override
    {
        View::setUp();
        setFrame({0, 0, screen::width(), kStatusBarHeight});
        m_indicatorsChanged = notifications().observe(
            indicators::kChangedNotification, [this](const Notification&) { setNeedsDisplay(); });
    }

    void draw(QPainter& painter) override
    {
        const QColor ink = style == StatusBarStyle::LightContent ? Qt::white : Qt::black;
        drawSignal(painter, ink);
        drawTime(painter, ink);
        drawBattery(painter, ink);
        // Must stay last: it moves and turns the painter without restoring it, which would
        // displace whatever was drawn after it.
        if (indicators::isNetworkActivityVisible())
            drawActivity(painter, ink);
    }

    static void drawSignal(QPainter& painter, const QColor& ink)
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        for (int bar = 0; bar < 4; ++bar) {
            // The bars are 4, 6, 8 and 10 high and share a foot at 15, so their tops lie at 11, 9,
            // 7 and 5.
            const qreal height = 4 + 2 * bar;
            painter.drawRoundedRect(QRectF(kMargin + 4 * bar, kMiddle + 5 - height, 3, height), 0.8, 0.8);
        }
    }

    void drawTime(QPainter& painter, const QColor& ink) const
    {
        QFont font("Lato");
        font.setPixelSize(12);
        font.setBold(true);
        font.setHintingPreference(QFont::PreferNoHinting);
        painter.setFont(font);
        painter.setPen(ink);
        // The C locale keeps the form of the time, such as 9:05 AM, the same whatever the
        // desktop's language.
        painter.drawText(bounds(), Qt::AlignCenter, QLocale::c().toString(clock::now().time(), "h:mm AP"));
    }

    void drawBattery(QPainter& painter, const QColor& ink) const
    {
        // On a width of 375 the body runs from 344.5 to 365.5 and its knob from 366.5 to 368,
        // which leaves just the margin of 7.
        const QRectF body(bounds().width() - kMargin - 23.5, kMiddle - 4.5, 21, 9);
        painter.setPen(QPen(ink, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(body, 2, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawRoundedRect(inset(body, 1.5, 1.5), 1, 1);
        painter.drawRoundedRect(QRectF(body.right() + 1, kMiddle - 1.5, 1.5, 3), 0.7, 0.7);
    }

    static void drawActivity(QPainter& painter, QColor ink)
    {
        constexpr int kSpokes = 8;
        painter.translate(kMargin + 27, kMiddle);
        for (int spoke = 1; spoke <= kSpokes; ++spoke) {
            // The turns add up, 45 degrees at a time. The first spoke is an eighth opaque, and the
            // eighth, back at the top after a full circle, is solid.
            ink.setAlphaF(float(spoke) / kSpokes);
            painter.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap));
            painter.rotate(360.0 / kSpokes);
            painter.drawLine(QPointF(0, -2.5), QPointF(0, -5));
        }
    }

    Timer m_nextMinute;
    Subscription m_indicatorsChanged;
};

StatusBarView& bar()
{
    return sharedInstanceOf<StatusBarView>();
}

} // namespace

void stage::showStatusBar()
{
    if (bar().window())
        return;
    const auto window = make<Window>(Window::Level::StatusBar);
    window->setUserInteractionEnabled(false);
    window->addSubview(shared(&bar()));
    window->show();
    // The view may have been made earlier, by a question about its style for instance, so the
    // screen's width is taken again.
    bar().setWidth(screen::width());
    bar().followClock();
}

bool statusBar::isHidden()
{
    return bar().isPutAway;
}

void statusBar::setHidden(bool hidden, StatusBarAnimation animation)
{
    if (isHidden() == hidden)
        return;
    // Posted before the state changes, so an observer that asks for the frame during the call
    // still gets the old one.
    notifications().post(kStatusBarWillChangeFrameNotification);
    bar().isPutAway = hidden;

    const bool slides = animation == StatusBarAnimation::Slide;
    // Sets both position and opacity each time, so nothing is left over from another kind of
    // animation. Away is y = -20 for a slide, and opacity 0 otherwise.
    const auto place = [slides](bool away) {
        bar().setY(away && slides ? -kStatusBarHeight : 0);
        bar().setAlpha(away && !slides ? 0 : 1);
    };
    // Puts the bar at this animation's own starting place first. A bar that slid away and now
    // fades in would otherwise slide down as well.
    performWithoutAnimation([&] { place(!hidden); });
    animate({.duration = animation == StatusBarAnimation::None ? 0s : kHidingDuration}, [&] { place(hidden); });
}

QRectF statusBar::frame()
{
    return isHidden() ? QRectF() : QRectF(0, 0, screen::width(), kStatusBarHeight);
}

StatusBarStyle statusBar::style()
{
    return bar().style;
}

void statusBar::setStyle(StatusBarStyle style)
{
    if (std::exchange(bar().style, style) != style)
        bar().setNeedsDisplay();
}

} // namespace vzt::ui
