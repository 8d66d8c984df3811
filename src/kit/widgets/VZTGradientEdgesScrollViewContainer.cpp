/*
 * Lays two white fades over a scroll view and adjusts them as its delegate. The fades are siblings
 * of the scrolled content, added after the scroll view, so they stay at the edges while the
 * content moves beneath. Near an end, the scroll position decides whether that end's fade shows
 * and how wide it is.
 */
#include "kit/widgets/VZTGradientEdgesScrollViewContainer.h"

#include "kit/theme/Colors.h"

namespace vzt {

namespace {

// Shares of the way that can be scrolled. The middle two are also where the fades end at their widest.
constexpr float kAtLeftEnd = 0.02f;
constexpr float kNearLeftEnd = 0.15f;
constexpr float kNearRightEnd = 0.85f;
constexpr float kAtRightEnd = 0.97f;

} // namespace

void VZTGradientEdgesScrollViewContainer::setUp()
{
    View::setUp();
    m_scrollView = add<ui::ScrollView>(bounds());
    m_scrollView->setDelegate(shared(this));
    m_leftFade = addFade({colors::white(), colors::withWhite(1, 0)}, 0, kNearLeftEnd);
    m_rightFade = addFade({colors::withWhite(1, 0), colors::white()}, kNearRightEnd, 1);
    // Needs both fades to exist, so it comes last.
    enableGradientEdges(false);
}

std::shared_ptr<ui::GradientView> VZTGradientEdgesScrollViewContainer::addFade(
    const QList<QColor>& colors, qreal from, qreal to)
{
    auto fade = add<ui::GradientView>(bounds());
    fade->setColors(colors);
    // Both points share the same height, so the colours change only from left to right.
    fade->setStartPoint({from, 1});
    fade->setEndPoint({to, 1});
    return fade;
}

void VZTGradientEdgesScrollViewContainer::layoutSubviews()
{
    View::layoutSubviews();
    m_scrollView->setFrame(bounds());
    m_leftFade->setFrame(bounds());
    m_rightFade->setFrame(bounds());
}

void VZTGradientEdgesScrollViewContainer::enableGradientEdges(bool enabled)
{
    m_leftFade->setHidden(!enabled);
    m_rightFade->setHidden(!enabled);
}

void VZTGradientEdgesScrollViewContainer::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    // The distance that can be scrolled: content 500 wide in a view 300 wide leaves 200.
    const qreal range = scrollView.contentSize().width() - scrollView.width();
    if (range <= 0) {
        // Whatever fits shows whole, with nothing beyond either edge to hint at.
        m_leftFade->setHidden(true);
        m_rightFade->setHidden(true);
        return;
    }

    // With a range of 200, an offset of 20 gives 0.1, so the left fade ends a tenth of the way
    // across. Pulling past an end gives a value below 0 or above 1, which hides the fade there.
    const auto position = float(scrollView.contentOffset().x() / range);
    if (position < kAtLeftEnd) {
        m_leftFade->setHidden(true);
    } else if (position < kNearLeftEnd) {
        m_leftFade->setEndPoint({position, 1});
        m_leftFade->setHidden(false);
    } else if (position > kAtRightEnd) {
        m_rightFade->setHidden(true);
    } else if (position > kNearRightEnd) {
        m_rightFade->setStartPoint({position, 1});
        m_rightFade->setHidden(false);
    }
}

} // namespace vzt
