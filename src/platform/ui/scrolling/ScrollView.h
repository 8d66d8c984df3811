#pragma once

#include "platform/ui/core/View.h"
#include "platform/ui/scrolling/ScrollViewDelegate.h"

namespace vzt::ui {

class PanGestureRecognizer;
class PinchGestureRecognizer;
class RefreshControl;
class ScrollIndicators;
class Scroller;
class Zoomer;

/// The share of its speed that coasting content keeps each millisecond.
inline constexpr qreal kDecelerationRateNormal = 0.998;
inline constexpr qreal kDecelerationRateFast = 0.99;

enum class ScrollIndicatorStyle { Default, White };

/// A clipping window onto larger content. The content offset is the origin of its bounds.
///
/// Scroll views may be nested freely. A drag goes to the innermost one that scrolls along the drag's axis, unless that
/// one is already at its end and one around it is not.
class ScrollView : public View {
public:
    explicit ScrollView(const QRectF& frame = {});
    ~ScrollView() override;

    std::shared_ptr<ScrollViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // Content

    QPointF contentOffset() const { return bounds().topLeft(); }
    /// Takes any offset, also one beyond the content. A drag or a deceleration goes on from there.
    void setContentOffset(const QPointF& offset);
    /// The same, but ends a deceleration.
    void setContentOffset(const QPointF& offset, bool animated);
    /// Scrolls as little as it takes.
    void scrollRectToVisible(const QRectF& rect, bool animated);
    /// A view at rest is kept within its content when that, its insets or its own size change.
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size);
    /// Room around the content: at its top the view rests at minus the top inset, and it stays there when that changes.
    EdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(const EdgeInsets& inset);
    /// The range of offsets at which the view can rest.
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;
    QPointF clampedContentOffset(const QPointF& offset) const;

    // Behaviour

    bool isScrollEnabled() const;
    /// Disabling ends a drag under way. Code can scroll either way.
    void setScrollEnabled(bool enabled);
    /// Stops at multiples of the view's size, and moves by at most one page for each drag.
    bool isPagingEnabled() const { return m_isPagingEnabled; }
    void setPagingEnabled(bool enabled) { m_isPagingEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    /// Lets content that fits be dragged all the same. A refresh control does so too.
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool always) { m_alwaysBounceVertical = always; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool always) { m_alwaysBounceHorizontal = always; }
    qreal decelerationRate() const { return m_decelerationRate; }
    void setDecelerationRate(qreal rate) { m_decelerationRate = rate; }
    /// Whether a tap on the status bar returns the view to its top while it is on screen. True at first.
    bool scrollsToTop() const { return m_scrollsToTop; }
    void setScrollsToTop(bool scrolls) { m_scrollsToTop = scrolls; }
    /// Whether the user can move the content along an axis.
    bool canScroll(Qt::Orientation axis) const;

    bool isDragging() const;
    bool isDecelerating() const;
    /// Dragging, decelerating or on the way to an animated offset.
    bool isScrolling() const;
    /// Others may add actions to it; they run after the view has moved.
    std::shared_ptr<PanGestureRecognizer> panGestureRecognizer() const;

    // Indicators

    bool showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVerticalIndicator = shows; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontalIndicator = shows; }
    EdgeInsets scrollIndicatorInsets() const { return m_indicatorInsets; }
    void setScrollIndicatorInsets(const EdgeInsets& insets) { m_indicatorInsets = insets; }
    ScrollIndicatorStyle indicatorStyle() const { return m_indicatorStyle; }
    void setIndicatorStyle(ScrollIndicatorStyle style) { m_indicatorStyle = style; }

    // Zooming scales the delegate's view, puts it at the content's origin and makes its size the content size.

    qreal minimumZoomScale() const { return m_minimumZoomScale; }
    void setMinimumZoomScale(qreal scale);
    qreal maximumZoomScale() const { return m_maximumZoomScale; }
    void setMaximumZoomScale(qreal scale);
    qreal zoomScale() const;
    /// Zooms about the middle of the view. The scale it already has changes and reports nothing.
    void setZoomScale(qreal scale, bool animated = false);
    /// Fills the view with a rectangle of the zoomed view's own coordinates. An empty one does nothing.
    void zoomToRect(const QRectF& rect, bool animated);
    bool isZooming() const;
    /// Null until the zoom scales differ.
    std::shared_ptr<PinchGestureRecognizer> pinchGestureRecognizer() const;

    /// While the content coasts, a touch stops it and does not reach the subviews.
    View* hitTest(const QPointF& point) override;
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;
    bool wheelScrolled(const WheelEvent& event) override;

protected:
    void setUp() override;
    void boundsDidChange(const QRectF& oldBounds) override;
    void didMoveToWindow() override;
    /// Where a released drag comes to rest, before the delegate has its say. The velocity is in points a millisecond.
    virtual QPointF targetContentOffset(QPointF proposed, QPointF velocity) { return proposed; }

private:
    friend class RefreshControl;
    friend class Scroller;

    void keepWithinContent();
    void prepareZooming();
    void statusBarTapped();

    std::weak_ptr<ScrollViewDelegate> m_delegate;
    std::unique_ptr<Scroller> m_scroller;
    std::unique_ptr<ScrollIndicators> m_indicators;
    std::unique_ptr<Zoomer> m_zoomer;
    std::weak_ptr<RefreshControl> m_refreshControl;
    Subscription m_statusBarTapped;
    QSizeF m_contentSize{0, 0};
    EdgeInsets m_contentInset;
    EdgeInsets m_indicatorInsets;
    qreal m_decelerationRate = kDecelerationRateNormal;
    qreal m_minimumZoomScale = 1;
    qreal m_maximumZoomScale = 1;
    ScrollIndicatorStyle m_indicatorStyle = ScrollIndicatorStyle::Default;
    bool m_isPagingEnabled = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_scrollsToTop = true;
    bool m_showsVerticalIndicator = true;
    bool m_showsHorizontalIndicator = true;
};

} // namespace vzt::ui
