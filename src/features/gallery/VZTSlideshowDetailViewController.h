#pragma once

#include "features/gallery/SlideShowDelegates.h"
#include "kit/screens/ScreenInterfaces.h"
#include "kit/screens/VZTCollectionViewController.h"

namespace vzt {

namespace ui {
class ImageView;
}
class VZTBasicSlideShowPresenter;
class VZTGeneralAnalyticsContext;
class VZTNavigationBarItemsHelper;

/// A gallery's page in the article pager: its titles above two columns of thumbnails, which open the slide show.
class VZTSlideshowDetailViewController : public VZTCollectionViewController, public VZTWalksetItemDetailViewController {
public:
    /// The item must not be null.
    explicit VZTSlideshowDetailViewController(std::shared_ptr<VZTItemModel> slideshowItem);

    const std::shared_ptr<VZTItemModel>& slideshowModel() const { return m_slideshowModel; }
    void setSlideshowModel(std::shared_ptr<VZTItemModel> item);

    /// The thumbnails. A page that has been given none when its view loads fetches the gallery itself.
    void setImagesModels(VZTPhotoList thumbnails) { m_imagesModels = std::move(thumbnails); }
    void setDetailImagesModels(VZTPhotoList photos) { m_detailImagesModels = std::move(photos); }
    /// Sets both lists from the gallery's channel.
    void extractImagesForChannel(const VZTChannel& channel);

    /// Does the work of an appearance once, however often that is reported.
    void viewDidAppearReallyThisIsNotAFalseHitCausedByUIPageViewController();

    /// An index without a photo opens nothing.
    void showSlideShowForPhotos(const VZTPhotoList& photos, int index,
        const std::shared_ptr<ui::ImageView>& photoImageView,
        const std::shared_ptr<VZTGeneralAnalyticsContext>& analyticsContext);

    bool shouldAutorotate() const override { return false; }
    void setShowingInlineAd(bool showing) override;

    int collectionViewNumberOfItemsInSection(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
        ui::CollectionView& grid, ui::IndexPath indexPath) override;
    std::shared_ptr<ui::CollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        ui::CollectionView& grid, const QString& kind, ui::IndexPath indexPath) override;
    QString itemIdentifier(ui::CollectionView&, ui::IndexPath indexPath) override;
    QSizeF collectionViewSizeForItemAtIndexPath(ui::CollectionView& grid, ui::IndexPath) override;
    QSizeF collectionViewReferenceSizeForHeaderInSection(ui::CollectionView&, int section) override;
    void collectionViewDidSelectItemAtIndexPath(ui::CollectionView& grid, ui::IndexPath indexPath) override;
    void scrollViewDidScroll(ui::ScrollView& grid) override;

protected:
    void setUp() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void fetchAndExtractPhotoGalleryAtUrl(const QString& url);
    void reloadGrid();

    std::shared_ptr<VZTItemModel> m_slideshowModel;
    std::optional<VZTPhotoList> m_imagesModels;
    VZTPhotoList m_detailImagesModels;
    std::shared_ptr<VZTNavigationBarItemsHelper> m_navigationBarHelper;
    std::shared_ptr<VZTBasicSlideShowPresenter> m_slideshowPresenter;
    qreal m_lastHeightOffset = 0;
    bool m_isViewCurrentlyAppeared = false;
    bool m_isOpeningSlideShow = false;
};

} // namespace vzt
