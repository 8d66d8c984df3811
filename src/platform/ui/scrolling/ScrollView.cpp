#include "platform/ui/scrolling/ScrollView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/core/StatusBar.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/scrolling/RefreshControl.h"
#include "platform/ui/scrolling/ScrollIndicators.h"
#include "platform/ui/scrolling/Scroller.h"
#include "platform/ui/scrolling/Zoomer.h"

namespace vzt::ui {
namespace {

/// Content that is larger than its view by less than this is so only through rounding.
constexpr qreal kLeastScrollableExcess = 0.5;

/// The start nearest to `start` from which a window of `length` shows the span, or else the span's beginning.
qreal startThatShows(qreal start, qreal length, qreal spanStart, qreal spanEnd)
{
    return std::min(std::max(start, spanEnd - length), spanStart);
}

} // namespace

ScrollView::ScrollView(const QRectF& frame)
    : View(frame)
    , m_scroller(std::make_unique<Scroller>(*this))
    , m_indicators(std::make_unique<ScrollIndicators>(*this))
{
}

ScrollView::~ScrollView() = default;

void ScrollView::setUp()
{
    View::setUp();
    setClipsToBounds(true);
    // A list is no element of its own: what it holds is read. A label given to it names it, and no more.
    setIsAccessibilityElement(false);
    m_scroller->attach();
}

void ScrollView::setContentOffset(const QPointF& offset)
{
    if (offset != contentOffset())
        setBoundsOrigin(offset);
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated)
{
    if (animated)
        return m_scroller->animateTo(offset);
    m_scroller->stop();
    setContentOffset(offset);
}

void ScrollView::scrollRectToVisible(const QRectF& rect, bool animated)
{
    const QRectF shown = inset(bounds(), m_contentInset);
    const QPointF origin(startThatShows(shown.left(), shown.width(), rect.left(), rect.right()),
        startThatShows(shown.top(), shown.height(), rect.top(), rect.bottom()));
    setContentOffset(clampedContentOffset(contentOffset() + origin - shown.topLeft()), animated);
}

void ScrollView::setContentSize(const QSizeF& size)
{
    if (std::exchange(m_contentSize, size) != size)
        keepWithinContent();
}

void ScrollView::setContentInset(const EdgeInsets& inset)
{
    if (inset == m_contentInset)
        return;
    const bool restsAtTop = !isScrolling() && contentOffset().y() == minimumContentOffset().y();
    m_contentInset = inset;
    setNeedsLayout();
    if (restsAtTop)
        setContentOffset({contentOffset().x(), minimumContentOffset().y()});
    keepWithinContent();
}

QPointF ScrollView::minimumContentOffset() const
{
    const auto refreshControl = m_refreshControl.lock();
    const qreal spinnerRoom = refreshControl && refreshControl->isRefreshing() ? RefreshControl::kHeight : 0;
    return {0 - m_contentInset.left, 0 - m_contentInset.top - spinnerRoom};
}

QPointF ScrollView::maximumContentOffset() const
{
    const QPointF minimum = minimumContentOffset();
    const QSizeF excess = m_contentSize - bounds().size();
    return {std::max(minimum.x(), excess.width() + m_contentInset.right),
        std::max(minimum.y(), excess.height() + m_contentInset.bottom)};
}

QPointF ScrollView::clampedContentOffset(const QPointF& offset) const
{
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    return {std::clamp(offset.x(), minimum.x(), maximum.x()), std::clamp(offset.y(), minimum.y(), maximum.y())};
}

bool ScrollView::isScrollEnabled() const
{
    return m_scroller->pan()->isEnabled();
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scroller->pan()->setEnabled(enabled);
}

bool ScrollView::canScroll(Qt::Orientation axis) const
{
    if (!isScrollEnabled())
        return false;
    const QPointF range = maximumContentOffset() - minimumContentOffset();
    if (axis == Qt::Horizontal)
        return range.x() >= kLeastScrollableExcess || (m_bounces && m_alwaysBounceHorizontal);
    return range.y() >= kLeastScrollableExcess
        || (m_bounces && (m_alwaysBounceVertical || !m_refreshControl.expired()));
}

bool ScrollView::isDragging() const
{
    return m_scroller->phase() == Scroller::Phase::Dragging || m_scroller->phase() == Scroller::Phase::Wheeling;
}

bool ScrollView::isDecelerating() const
{
    return m_scroller->phase() == Scroller::Phase::Decelerating;
}

bool ScrollView::isScrolling() const
{
    return m_scroller->phase() != Scroller::Phase::Resting;
}

std::shared_ptr<PanGestureRecognizer> ScrollView::panGestureRecognizer() const
{
    return m_scroller->pan();
}

void ScrollView::setMinimumZoomScale(qreal scale)
{
    m_minimumZoomScale = scale;
    prepareZooming();
}

void ScrollView::setMaximumZoomScale(qreal scale)
{
    m_maximumZoomScale = scale;
    prepareZooming();
}

qreal ScrollView::zoomScale() const
{
    return m_zoomer ? m_zoomer->scale() : 1;
}

void ScrollView::setZoomScale(qreal scale, bool animated)
{
    if (m_zoomer)
        m_zoomer->setScale(scale, animated);
}

void ScrollView::zoomToRect(const QRectF& rect, bool animated)
{
    if (m_zoomer)
        m_zoomer->zoomToRect(rect, animated);
}

bool ScrollView::isZooming() const
{
    return m_zoomer && m_zoomer->isZooming();
}

std::shared_ptr<PinchGestureRecognizer> ScrollView::pinchGestureRecognizer() const
{
    return m_zoomer ? m_zoomer->pinch() : nullptr;
}

View* ScrollView::hitTest(const QPointF& point)
{
    View* hit = View::hitTest(point);
    return hit && m_scroller->isCoasting() ? this : hit;
}

bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    return !m_scroller->isHeld() || !dynamic_cast<TapGestureRecognizer*>(&recognizer);
}

bool ScrollView::wheelScrolled(const WheelEvent& event)
{
    return m_scroller->wheelScrolled(event);
}

void ScrollView::boundsDidChange(const QRectF& oldBounds)
{
    const auto keepAlive = shared(this);
    View::boundsDidChange(oldBounds);
    if (contentOffset() != oldBounds.topLeft()) {
        if (isDragging() || isDecelerating())
            m_indicators->flash();
        else
            m_indicators->hide();
        if (const auto refreshControl = m_refreshControl.lock())
            refreshControl->scrollViewDidScroll();
        if (const auto delegate = m_delegate.lock())
            delegate->scrollViewDidScroll(*this);
    }
    if (bounds().size() != oldBounds.size())
        keepWithinContent();
}

void ScrollView::didMoveToWindow()
{
    View::didMoveToWindow();
    m_statusBarTapped = window()
        ? notifications().observe(kStatusBarTappedNotification, guarded(this, [this](auto&) { statusBarTapped(); }))
        : Subscription();
}

void ScrollView::keepWithinContent()
{
    m_scroller->keepWithinContent();
}

void ScrollView::prepareZooming()
{
    if (!m_zoomer && m_maximumZoomScale > m_minimumZoomScale)
        m_zoomer = std::make_unique<Zoomer>(*this);
}

void ScrollView::statusBarTapped()
{
    if (!m_scrollsToTop || !canScroll(Qt::Vertical))
        return;
    // A list that is covered, or beside the screen in a pager, keeps its place.
    const View* front = viewTakingTouchAt(convertPointToView(bounds().center(), nullptr));
    if (front && front->isDescendantOfView(this))
        setContentOffset({contentOffset().x(), minimumContentOffset().y()}, true);
}

} // namespace vzt::ui
