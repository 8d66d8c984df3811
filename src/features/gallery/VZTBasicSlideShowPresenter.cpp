/*
 * Opens a slide show behind a copy of the tapped photo that grows to fill the screen. The copy
 * starts over the thumbnail in the key window, while the slide show is built and presented with an
 * alpha of 0; when the animation ends, the two trade places. The copy is hidden and not removed,
 * because the dismisser looks it up later for the way back. Status bar requests from the slide
 * show are passed on to the container around it.
 */
#include "features/gallery/VZTBasicSlideShowPresenter.h"

#include "clients/images/RemoteImage.h"
#include "content/model/VZTChannel.h"
#include "features/gallery/VZTSlideShowViewController.h"
#include "features/gallery/ZoomingPhotoView.h"
#include "kit/screens/VZTMainPlaceHolderViewController.h"
#include "kit/screens/navigation/VZTNavigationController.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controllers/DrawerController.h"
#include "platform/ui/core/Window.h"

namespace vzt {

namespace {

constexpr qreal kStartLeft = 45;
constexpr qreal kStartExtraWidth = 2;
/// Centres the copy on the whole screen, although the opener lies below the status bar.
constexpr qreal kEndTop = -10;

// Prefers what the drawer already presents, then the drawer's centre. The opener itself serves
// when there is no drawer, or one without a centre.
std::shared_ptr<ui::ViewController> hostFor(const std::shared_ptr<ui::ViewController>& opener)
{
    const auto drawer = opener->drawerController();
    if (drawer && drawer->presentedViewController())
        return drawer->presentedViewController();
    return drawer && drawer->centerController() ? drawer->centerController() : opener;
}

} // namespace

VZTPhotoList detailImagesOfGallery(const VZTChannel& gallery)
{
    VZTPhotoList photos;
    for (const auto& item : gallery.items()) {
        // Items without a detail image are skipped, so positions can differ: if the second of
        // three items has none, the third item's photo is at index 1. The link is set on the photo
        // that the item hands out, not on a copy made here.
        if (const auto photo = item->detailImage()) {
            photo->setSocialLink(item->socialLink());
            photos.push_back(photo);
        }
    }
    return photos;
}

VZTBasicSlideShowPresenter::VZTBasicSlideShowPresenter(
    std::shared_ptr<ui::ImageView> photoImageView, int index, std::shared_ptr<VZTStoryImage> photo)
    : m_photoImageView(std::move(photoImageView))
    , m_index(index)
    , m_photo(std::move(photo))
{
}

void VZTBasicSlideShowPresenter::present()
{
    const auto opener = m_viewController.lock();
    ui::Window* window = ui::Window::keyWindow();
    // Checked before anything is built, so returning here leaves nothing behind.
    if (!opener || !window)
        return;

    const auto copy = makeZoomingImageView(startRect(*window));
    // The copy will be a child of the window, so the opener's area is converted to the window's
    // coordinates, which a null target stands for.
    const QRectF endRect = opener->view()->convertRectToView({QPointF(0, kEndTop), opener->view()->size()}, nullptr);
    makeSlideShow();
    m_slideShow->view()->setAlpha(0);
    hostFor(opener)->presentViewController(m_mainVC, true);

    // Added after the presentation has been asked for, in front of the subviews that the window
    // has by then.
    window->addSubview(copy);
    // The completion holds the copy and the slide show's view, not this presenter, so it does not
    // depend on the presenter still existing.
    ui::animate(
        {.duration = ZoomingPhotoView::kDuration}, [&] { copy->setFrame(endRect); },
        [copy, slideShow = m_slideShow->view()](bool) {
            slideShow->setAlpha(1);
            copy->setHidden(true);
        });
}

QRectF VZTBasicSlideShowPresenter::startRect(const ui::View& window) const
{
    const ui::View* holder = m_photoImageView ? m_photoImageView->superview() : nullptr;
    // Without a thumbnail on the screen, the copy grows from a point in the middle of the window.
    if (!holder)
        return {window.bounds().center(), QSizeF(0, 0)};

    // The bounds of a strip begin at its content offset.
    const QRectF shown = holder->bounds();
    // A photo from 300 to 400 in a strip showing 250 to 350 starts at 300 - 250 + 45 = 95. Its
    // width stops at the strip's visible edge: 350 - 300 + 2 = 52. A photo scrolled off to the
    // left starts no further out than 0.
    const QRectF photo = m_photoImageView->frame();
    return {std::max(photo.left() - shown.left() + kStartLeft, 0.0), ZoomingPhotoView::topInWindow(*holder),
        std::min(photo.right(), shown.right()) - photo.left() + kStartExtraWidth, photo.height()};
}

std::shared_ptr<ui::View> VZTBasicSlideShowPresenter::makeZoomingImageView(const QRectF& frame) const
{
    const auto copy = make<ZoomingPhotoView>(frame);
    copy->setTag(ZoomingPhotoView::kTag);
    copy->setContentMode(ui::ContentMode::ScaleAspectFit);
    // The dismisser follows this link back to the strip; being weak, it does not keep the strip
    // alive.
    if (m_photoImageView)
        copy->setSource(weak(m_photoImageView->superview()));
    if (m_photo)
        remote_image::load(*copy, m_photo->url());
    return copy;
}

void VZTBasicSlideShowPresenter::makeSlideShow()
{
    m_slideShow = make<VZTSlideShowViewController>(m_photos, m_index, m_analyticsContext);
    // The delegate is weak too, so the status bar requests arrive only while somebody keeps this
    // presenter.
    m_slideShow->setDelegate(weak(this));
    m_slideShow->setIsFromHandoff(m_isFromHandoff);
    extendToFullScreenLayout(*m_slideShow);

    const auto stack = make<VZTNavigationController>();
    stack->setShouldHidePrimaryNavButton(true);
    stack->setShouldAlwaysHideAlertsTicker(true);
    stack->setViewControllers({m_slideShow});
    stack->view()->setBackgroundColor(Qt::black);

    m_mainVC = VZTMainPlaceHolderViewController::around(stack);
    m_mainVC->view()->setBackgroundColor(Qt::transparent);
    // Applies to an animated dismissal as well, which is how the slide show fades out when there
    // is no strip to return to.
    m_mainVC->setModalTransitionStyle(ui::ModalTransitionStyle::CrossDissolve);
}

void VZTBasicSlideShowPresenter::updateViewConstraintsForHidingStatusBar()
{
    // The container is null until present has built it, and a request before then is ignored.
    if (m_mainVC)
        m_mainVC->hideStatusBarSpacing();
}

void VZTBasicSlideShowPresenter::updateViewConstraintsForShowingStatusBar()
{
    if (m_mainVC)
        m_mainVC->showStatusBarSpacing();
}

} // namespace vzt
