/*
 * Turns pinches and requested scales into a scale for the content view and a matching content size
 * and offset for the scroll view. Each route holds a point of the unscaled content in place, gets
 * the offset from offsetFor and hands the result to apply. An animated zoom repeats apply from the
 * display link. begin and end report a pinch or an animation to the delegate, while a plain jump
 * reports only the zoom step.
 */
#include "platform/ui/scrolling/Zoomer.h"

#include "platform/ui/animation/Animation.h"
#include "platform/ui/scrolling/ScrollView.h"

namespace vzt::ui {
namespace {

constexpr Seconds kZoomDuration = 300ms;

} // namespace

Zoomer::Zoomer(ScrollView& view)
    : m_view(view)
    , m_pinch(view.addGesture<PinchGestureRecognizer>(guarded(&view, [this] { pinched(); })))
{
}

void Zoomer::setScale(qreal scale, bool animated)
{
    if (allowedScale(scale) != m_scale)
        zoom(allowedScale(scale), m_view.bounds().center() / m_scale, animated);
}

void Zoomer::zoomToRect(const QRectF& rect, bool animated)
{
    if (rect.isEmpty())
        return;
    const QSizeF size = m_view.bounds().size();
    // The smaller ratio lets the whole rectangle fit: a 400 by 300 view and a 100 by 100 rectangle
    // give 4 and 3, so 3 goes on to be clamped.
    zoom(allowedScale(std::min(size.width() / rect.width(), size.height() / rect.height())), rect.center(), animated);
}

std::shared_ptr<View> Zoomer::contentFromDelegate() const
{
    const auto delegate = m_view.delegate();
    return shared(delegate ? delegate->viewForZoomingInScrollView(m_view) : nullptr);
}

qreal Zoomer::allowedScale(qreal scale) const
{
    return std::max(std::min(scale, m_view.maximumZoomScale()), m_view.minimumZoomScale());
}

QPointF Zoomer::offsetFor(const View& content, qreal scale, const QPointF& focus, const QPointF& anchor) const
{
    const QPointF wanted = focus * scale - anchor;
    const EdgeInsets insets = m_view.contentInset();
    const QSizeF excess = content.bounds().size() * scale - m_view.bounds().size();
    // The lower bound is applied last, so content smaller than the view rests against its top left
    // inset. Without insets, content 600 wide in a view 400 wide allows 0 to 200.
    return {std::max(std::min(wanted.x(), excess.width() + insets.right), -insets.left),
        std::max(std::min(wanted.y(), excess.height() + insets.bottom), -insets.top)};
}

QPointF Zoomer::middle() const
{
    return m_view.bounds().center() - m_view.contentOffset();
}

void Zoomer::zoom(qreal scale, const QPointF& focus, bool animated)
{
    auto content = contentFromDelegate();
    if (!content)
        content = m_content.lock();
    if (!content || m_pinch->isActive())
        return;

    const QPointF offset = offsetFor(*content, scale, focus, middle());
    m_view.setContentOffset(m_view.contentOffset(), false);
    if (!animated) {
        apply(*content, scale, offset);
        end();
        return;
    }

    // Progress comes from elapsed time, not from a count of ticks, so dropped frames don't
    // lengthen the zoom, and the last step applies the exact target.
    m_link.start(guarded(&m_view,
        [this, content, scale, offset, startScale = m_scale, startOffset = m_view.contentOffset(),
            start = clock::uptime()] {
            const double progress = (clock::uptime() - start) / kZoomDuration;
            if (progress >= 1) {
                apply(*content, scale, offset);
                end();
                return;
            }
            const double share = ease(Curve::EaseInOut, progress);
            apply(*content, std::lerp(startScale, scale, share), startOffset + (offset - startOffset) * share);
        }));
    begin(*content);
}

void Zoomer::apply(View& content, qreal scale, const QPointF& offset)
{
    m_content = weak(&content);
    m_scale = scale;
    const QSizeF size = content.bounds().size() * scale;
    content.setScale(scale);
    // Half the scaled size keeps the top left corner at the origin: 200 by 100 at scale 2 is
    // centred on 200, 100.
    content.setCenter({size.width() / 2, size.height() / 2});
    m_view.setContentSize(size);
    m_view.setContentOffset(offset);
    if (const auto delegate = m_view.delegate())
        delegate->scrollViewDidZoom(m_view);
}

void Zoomer::pinched()
{
    if (!m_pinch->isActive())
        return end();

    const QPointF location = m_pinch->locationInView(&m_view);
    if (m_pinch->state() == GestureState::Began) {
        // The link stops but m_isZooming stays set, so a pinch that takes over an animation causes
        // no second begin call.
        m_link.stop();
        m_scaleBeforePinch = m_scale;
        m_pinchFocus = location / m_scale;
    }
    // The delegate may allow only a part of a pinch, so it is asked at every step.
    if (const auto content = contentFromDelegate()) {
        begin(*content);
        const qreal scale = allowedScale(m_scaleBeforePinch * m_pinch->scale());
        // The anchor is where the fingers are now within the view, so moving them also pans the
        // content.
        apply(*content, scale, offsetFor(*content, scale, m_pinchFocus, location - m_view.contentOffset()));
    }
}

void Zoomer::begin(View& content)
{
    m_content = weak(&content);
    const auto delegate = m_view.delegate();
    if (!std::exchange(m_isZooming, true) && delegate)
        delegate->scrollViewWillBeginZooming(m_view, content);
}

void Zoomer::end()
{
    m_link.stop();
    const auto delegate = m_view.delegate();
    const auto content = m_content.lock();
    // The flag is cleared before the call, so a delegate that starts another zoom from it gets a
    // new begin call.
    if (std::exchange(m_isZooming, false) && delegate && content)
        delegate->scrollViewDidEndZooming(m_view, *content, m_scale);
}

} // namespace vzt::ui
