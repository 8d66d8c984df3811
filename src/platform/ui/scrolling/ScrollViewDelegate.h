#pragma once

#include <QPointF>

namespace vzt::ui {

class ScrollView;
class View;

/// Follows a scroll view. A drag reports, in order: will begin dragging, did scroll (often), will end dragging, did end
/// dragging and, when the content goes on moving, will begin and did end decelerating. A turn of the wheel is reported
/// as a drag.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    /// Every change of the offset, whether by the user, by an animation or from code.
    virtual void scrollViewDidScroll(ScrollView&) { }
    virtual void scrollViewWillBeginDragging(ScrollView&) { }
    /// May change where the content comes to rest. The velocity is that of the offset, in points per millisecond.
    virtual void scrollViewWillEndDragging(ScrollView&, QPointF /*velocity*/, QPointF& /*targetContentOffset*/) { }
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) { }
    virtual void scrollViewWillBeginDecelerating(ScrollView&) { }
    /// Not sent when a new drag takes over from the deceleration.
    virtual void scrollViewDidEndDecelerating(ScrollView&) { }
    /// An animated change of the offset has arrived.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) { }

    /// The subview that zooming scales; null for no zooming.
    virtual View* viewForZoomingInScrollView(ScrollView&) { return nullptr; }
    /// Sent for pinches and for animated zooms, like `scrollViewDidEndZooming`.
    virtual void scrollViewWillBeginZooming(ScrollView&, View&) { }
    virtual void scrollViewDidZoom(ScrollView&) { }
    virtual void scrollViewDidEndZooming(ScrollView&, View&, qreal /*scale*/) { }
};

} // namespace vzt::ui
