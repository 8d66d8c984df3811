#include "platform/ui/scrolling/ScrollIndicators.h"

#include "platform/ui/animation/Animation.h"
#include "platform/ui/scrolling/ScrollView.h"

namespace vzt::ui {
namespace {

constexpr qreal kThickness = 2.5;
constexpr qreal kMargin = 3;
constexpr qreal kShortestBar = 36;
constexpr qreal kShortestSqueezedBar = 7;
constexpr Seconds kLinger = 300ms;

struct Span {
    qreal start;
    qreal length;
};

/// The bar within a lane, for content that has travelled so far of its range. A bounce squeezes it against the end.
Span barSpan(Span lane, qreal travelled, qreal range)
{
    const qreal within = std::clamp(travelled, 0.0, range);
    const qreal fullLength = std::max(lane.length * lane.length / (lane.length + range), kShortestBar);
    const qreal length = std::round(std::max(fullLength - std::abs(travelled - within), kShortestSqueezedBar));
    return {lane.start + (lane.length - length) * within / range, length};
}

} // namespace

ScrollIndicators::ScrollIndicators(ScrollView& view)
    : m_view(view)
{
}

void ScrollIndicators::flash()
{
    const QRectF lanes = inset(inset(m_view.bounds(), m_view.scrollIndicatorInsets()), kMargin, kMargin);
    const QPointF range = m_view.maximumContentOffset() - m_view.minimumContentOffset();
    const QPointF travelled = m_view.contentOffset() - m_view.minimumContentOffset();
    if (lanes.isEmpty())
        return;

    if (m_view.showsVerticalScrollIndicator() && range.y() >= 1) {
        const Span bar = barSpan({lanes.top(), lanes.height()}, travelled.y(), range.y());
        show(m_vertical, {lanes.right() - kThickness, bar.start, kThickness, bar.length});
    }
    if (m_view.showsHorizontalScrollIndicator() && range.x() >= 1) {
        const Span bar = barSpan({lanes.left(), lanes.width()}, travelled.x(), range.x());
        show(m_horizontal, {bar.start, lanes.bottom() - kThickness, bar.length, kThickness});
    }
}

void ScrollIndicators::hide()
{
    m_fadeTimer.stop();
    for (const auto& bar : {m_vertical, m_horizontal}) {
        if (bar)
            bar->removeFromSuperview();
    }
}

void ScrollIndicators::show(std::shared_ptr<View>& bar, const QRectF& frame)
{
    if (!bar) {
        bar = make<View>();
        bar->setUserInteractionEnabled(false);
        bar->setCornerRadius(kThickness / 2);
    }
    const bool isWhite = m_view.indicatorStyle() == ScrollIndicatorStyle::White;
    performWithoutAnimation([&] {
        if (!bar->superview() || bar->alpha() < 1)
            m_view.addSubview(bar);
        bar->removeAllAnimations();
        bar->setBackgroundColor(isWhite ? QColor(255, 255, 255, 128) : QColor(0, 0, 0, 90));
        bar->setAlpha(1);
        bar->setFrame(frame);
    });
    m_fadeTimer.start(kLinger, [this] { fade(); });
}

void ScrollIndicators::fade()
{
    animate({.duration = 250ms}, [this] {
        for (const auto& bar : {m_vertical, m_horizontal}) {
            if (bar)
                bar->setAlpha(0);
        }
    });
}

} // namespace vzt::ui
