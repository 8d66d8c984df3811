#include "platform/ui/scrolling/RefreshControl.h"

#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/scrolling/ScrollView.h"

#include <numbers>

namespace vzt::ui {
namespace {

constexpr qreal kPullThatRefreshes = 72;
/// The spinner stays invisible for the small pulls that every bounce makes.
constexpr qreal kPullThatShows = 16;

} // namespace

RefreshControl::RefreshControl()
    : View({0, -kHeight, 0, kHeight})
{
}

void RefreshControl::setUp()
{
    View::setUp();
    setUserInteractionEnabled(false);
    setAccessibilityRole(AccessibilityRole::Indicator);
    m_spinner = add<ActivityIndicatorView>(ActivityIndicatorView::Style::WhiteLarge);
    m_spinner->setHidesWhenStopped(false);
    m_spinner->setAlpha(0);
    m_spinner->setColor(QColor(128, 128, 134));
}

void RefreshControl::beginRefreshing()
{
    m_isRefreshing = true;
    setNeedsLayout();
}

void RefreshControl::endRefreshing()
{
    if (!std::exchange(m_isRefreshing, false))
        return;
    setNeedsLayout();
    // Content that is moving springs back by itself.
    if (ScrollView* view = scrollView(); view && !view->isScrolling())
        view->setContentOffset(view->clampedContentOffset(view->contentOffset()), true);
    else if (view)
        view->keepWithinContent();
}

QString RefreshControl::accessibilityText() const
{
    return m_isRefreshing ? QStringLiteral("Refreshing") : QString();
}

void RefreshControl::layoutSubviews()
{
    const ScrollView* view = scrollView();
    if (!view)
        return;
    setFrame({0, -std::max(pull(), kHeight), view->bounds().width(), kHeight});

    constexpr qreal kSpinnerScale = 0.75;
    const qreal progress = std::clamp((pull() - kPullThatShows) / (kPullThatRefreshes - kPullThatShows), 0.0, 1.0);
    const qreal turn = m_isRefreshing ? 0 : (progress - 1) * std::numbers::pi;
    m_spinner->setCenter(bounds().center());
    m_spinner->setTransform(QTransform::fromScale(kSpinnerScale, kSpinnerScale).rotateRadians(turn));
    m_spinner->setAlpha(m_isRefreshing ? 1 : progress);
    if (m_isRefreshing)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
}

void RefreshControl::willMoveToSuperview(View*)
{
    if (ScrollView* view = scrollView()) {
        view->m_refreshControl.reset();
        view->keepWithinContent();
    }
}

void RefreshControl::didMoveToSuperview()
{
    if (ScrollView* view = scrollView())
        view->m_refreshControl = weak(this);
    setNeedsLayout();
}

void RefreshControl::setTintColor(const QColor& color)
{
    m_spinner->setColor(color);
}

ScrollView* RefreshControl::scrollView() const
{
    return dynamic_cast<ScrollView*>(superview());
}

qreal RefreshControl::pull() const
{
    const ScrollView* view = scrollView();
    return -view->contentOffset().y() - view->contentInset().top;
}

void RefreshControl::scrollViewDidScroll()
{
    if (pull() > 0 || m_spinner->alpha() > 0)
        setNeedsLayout();
    if (pull() < kPullThatShows)
        m_isArmed = true;
    if (!m_isArmed || m_isRefreshing || pull() < kPullThatRefreshes || !scrollView()->isDragging())
        return;

    m_isArmed = false;
    beginRefreshing();
    for (const auto& action : std::vector(m_actions))
        action();
}

} // namespace vzt::ui
