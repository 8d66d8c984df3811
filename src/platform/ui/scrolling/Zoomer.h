#pragma once

#include "platform/ui/core/DisplayLink.h"
#include "platform/ui/gestures/Gestures.h"

#include <QRectF>

namespace vzt::ui {

class ScrollView;

/// Scales a scroll view's content for pinches and for code.
class Zoomer {
public:
    explicit Zoomer(ScrollView& view);

    const std::shared_ptr<PinchGestureRecognizer>& pinch() const { return m_pinch; }
    qreal scale() const { return m_scale; }
    bool isZooming() const { return m_isZooming; }
    void setScale(qreal scale, bool animated);
    void zoomToRect(const QRectF& rect, bool animated);

private:
    std::shared_ptr<View> contentFromDelegate() const;
    qreal allowedScale(qreal scale) const;
    /// The offset that puts a point of the unscaled content at a point of the view.
    QPointF offsetFor(const View& content, qreal scale, const QPointF& focus, const QPointF& anchor) const;
    QPointF middle() const;
    void zoom(qreal scale, const QPointF& focus, bool animated);
    void apply(View& content, qreal scale, const QPointF& offset);
    void pinched();
    void begin(View& content);
    void end();

    ScrollView& m_view;
    std::shared_ptr<PinchGestureRecognizer> m_pinch;
    std::weak_ptr<View> m_content;
    DisplayLink m_link;
    qreal m_scale = 1;
    qreal m_scaleBeforePinch = 1;
    QPointF m_pinchFocus;
    bool m_isZooming = false;
};

} // namespace vzt::ui
