/*
 * Closes a slide show by shrinking a copy of the photo back into its strip. The copy is the one
 * that the presenter left hidden in the key window; its tag identifies it and its source leads to
 * the strip. The strip is scrolled to the photo last shown, and the slide show goes without
 * animation, since the copy provides the movement. When the copy, the strip or the photo is
 * missing, the slide show is dismissed with animation and any copy found is removed.
 */
#include "features/gallery/VZTBasicSlideShowDismisser.h"

#include "clients/images/RemoteImage.h"
#include "features/gallery/ZoomingPhotoView.h"
#include "kit/screens/ScreenInterfaces.h"
#include "kit/widgets/StatusBarRequests.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/scrolling/ScrollView.h"

#include <ranges>

namespace vzt {

namespace {

constexpr QSizeF kRevealedSize(200, 62);
constexpr qreal kStripLeft = 47;

/// The topmost, which belongs to the slide show opened last.
std::shared_ptr<ZoomingPhotoView> findZoomingCopy()
{
    const ui::Window* window = ui::Window::keyWindow();
    const auto views = window ? window->subviews() : std::vector<std::shared_ptr<ui::View>>();
    // Subviews run from back to front, hence the reverse walk. Without a key window the list is
    // empty and the result is null.
    for (const auto& view : views | std::views::reverse) {
        if (view->tag() == ZoomingPhotoView::kTag)
            return std::dynamic_pointer_cast<ZoomingPhotoView>(view);
    }
    return nullptr;
}

/// Scrolls the strip to the photo, and answers the frame that the copy ends in, with a top of 0.
QRectF revealPhoto(PhotoStrip& strip, ui::ScrollView& scrollView, const QString& caption)
{
    // Not animated, because the content offset read below must already be the final one.
    scrollView.scrollRectToVisible({QPointF(strip.rectForImageWithCaption(caption).left(), 0), kRevealedSize}, false);
    strip.reloadImagesIfNecessary();

    // Turns a place in the strip's content into one in the window: a photo at 500, in a strip
    // scrolled to 400, ends at 100 + 47 = 147. Without a thumbnail view the size is empty, and the
    // copy shrinks to nothing.
    const qreal x = strip.rectForImageWithCaption(caption).left() - scrollView.contentOffset().x() + kStripLeft;
    const auto thumbnail = strip.imageViewForImageWithCaption(caption);
    return {QPointF(std::max(x, 0.0), 0), thumbnail ? thumbnail->bounds().size() : QSizeF(0, 0)};
}

void shrink(const std::shared_ptr<ZoomingPhotoView>& copy, const QRectF& frame)
{
    ui::animate(
        {.duration = ZoomingPhotoView::kDuration}, [&] { copy->setFrame(frame); },
        [copy](bool) { copy->removeFromSuperview(); });
}

} // namespace

VZTBasicSlideShowDismisser::VZTBasicSlideShowDismisser(
    std::weak_ptr<ui::ViewController> slideShow, std::shared_ptr<VZTAsyncImageView> photoImageView)
    : m_viewController(std::move(slideShow))
    , m_photoImageView(std::move(photoImageView))
{
}

void VZTBasicSlideShowDismisser::dismiss()
{
    const auto slideShow = m_viewController.lock();
    if (!slideShow)
        return;
    // Done ahead of the choice below, so that both ways of closing announce it and bring the
    // status bar back.
    notifications().post(kSlideshowWasDismissedNotification, shared(this));
    statusBarRequests::setStatusBarHidden(false);

    const auto copy = findZoomingCopy();
    const auto scrollView = std::dynamic_pointer_cast<ui::ScrollView>(copy ? copy->source() : nullptr);
    const auto strip = std::dynamic_pointer_cast<PhotoStrip>(scrollView);
    if (!strip || !m_photoImageView) {
        slideShow->dismissViewController(true, [copy] {
            if (copy)
                copy->removeFromSuperview();
        });
        return;
    }

    const QRectF target = revealPhoto(*strip, *scrollView, m_photoImageView->metaData().value("caption").toString());
    // The presenter began a load into this copy; if still under way, it could replace the picture
    // set on the next line.
    remote_image::cancel(*copy);
    copy->setImage(m_photoImageView->image());
    copy->setHidden(false);
    // The top of the target is added only now, after the dismissal, so that it reflects where the
    // strip lies at that moment.
    slideShow->dismissViewController(false, [copy, scrollView, target] {
        if (ui::View* window = copy->superview())
            window->bringSubviewToFront(copy);
        shrink(copy, target.translated(0, ZoomingPhotoView::topInWindow(*scrollView)));
    });
}

} // namespace vzt
