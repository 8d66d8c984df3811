#pragma once

#include "features/gallery/SlideShowDelegates.h"
#include "platform/foundation/Object.h"

#include <QRectF>

namespace vzt {

namespace ui {
class ImageView;
class View;
class ViewController;
} // namespace ui
class VZTChannel;
class VZTGeneralAnalyticsContext;
class VZTMainPlaceHolderViewController;
class VZTSlideShowViewController;

/// The large pictures of a gallery's items, each of which is given its item's link for sharing.
VZTPhotoList detailImagesOfGallery(const VZTChannel& gallery);

/// Opens the slide show by zooming a copy of the tapped photo up to the screen. The opener sets the screen, the photos
/// and the context, calls `present`, and keeps the presenter.
class VZTBasicSlideShowPresenter : public Object, public SlideShowViewControllerDelegate {
public:
    /// Without a view the photo grows from the middle of the window.
    VZTBasicSlideShowPresenter(
        std::shared_ptr<ui::ImageView> photoImageView, int index, std::shared_ptr<VZTStoryImage> photo);

    void setViewController(std::weak_ptr<ui::ViewController> opener) { m_viewController = std::move(opener); }
    void setPhotos(VZTPhotoList photos) { m_photos = std::move(photos); }
    void setAnalyticsContext(std::shared_ptr<VZTGeneralAnalyticsContext> context) { m_analyticsContext = context; }
    void setIsFromHandoff(bool isFromHandoff) { m_isFromHandoff = isFromHandoff; }

    void present();
    /// Null until it has been presented.
    const std::shared_ptr<VZTSlideShowViewController>& slideShowViewController() const { return m_slideShow; }

    void updateViewConstraintsForHidingStatusBar() override;
    void updateViewConstraintsForShowingStatusBar() override;

private:
    QRectF startRect(const ui::View& window) const;
    std::shared_ptr<ui::View> makeZoomingImageView(const QRectF& frame) const;
    void makeSlideShow();

    std::shared_ptr<ui::ImageView> m_photoImageView;
    int m_index;
    std::shared_ptr<VZTStoryImage> m_photo;
    VZTPhotoList m_photos;
    std::shared_ptr<VZTGeneralAnalyticsContext> m_analyticsContext;
    std::weak_ptr<ui::ViewController> m_viewController;
    std::shared_ptr<VZTSlideShowViewController> m_slideShow;
    std::shared_ptr<VZTMainPlaceHolderViewController> m_mainVC;
    bool m_isFromHandoff = false;
};

} // namespace vzt
