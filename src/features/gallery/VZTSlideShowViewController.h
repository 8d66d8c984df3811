/*
 * Declares the screen that owns the slides and is data source, layout delegate and cell delegate
 * to its own collection view. The presenter hands over the photos, the starting index and an
 * optional analytics context, and may set a delegate that is told when the status bar is hidden or
 * comes back. Taps and swipes arrive from the pages through the overridden protocol methods. The
 * index is both input and state: it picks the first photo and then follows the pages.
 */
#pragma once

#include "features/gallery/SlideShowDelegates.h"
#include "features/gallery/VZTParallaxCollectionView.h"
#include "kit/screens/VZTViewController.h"

namespace vzt {

class VZTBasicSlideShowDismisser;
class VZTDoneButton;
class VZTGeneralAnalyticsContext;

/// The black, full-screen photo viewer. `VZTBasicSlideShowPresenter` makes and presents it.
class VZTSlideShowViewController : public VZTViewController,
                                   public ui::CollectionViewDataSource,
                                   public ui::CollectionViewDelegateFlowLayout,
                                   public VZTSlideShowCollectionViewCellProtocol {
public:
    /// The context may be null.
    VZTSlideShowViewController(VZTPhotoList slides, int index, std::shared_ptr<VZTGeneralAnalyticsContext> context);

    // Held weakly, because the presenter that acts as delegate itself holds this controller, and
    // two strong references would keep both alive.
    void setDelegate(std::weak_ptr<SlideShowViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    /// Goes with the first page view.
    void setIsFromHandoff(bool isFromHandoff) { m_isFromHandoff = isFromHandoff; }

    const VZTPhotoList& slides() const { return m_slides; }
    /// The photo to open at, and then the one last reported.
    int index() const { return m_index; }
    /// Null until the view has loaded.
    const std::shared_ptr<VZTSlideShowCollectionView>& collectionView() const { return m_collectionView; }

    // Does nothing before the view has loaded or once a dismissal has begun.
    void dismiss();

    void tapGestureRecognized() override;
    void swipeRecognizedToDismissView() override { dismiss(); }
    void shareSlideshowImage(const QVariantMap& sharingDictionary) override;
    void processLinkWithURL(const QString& url) override;

    /// Readers start at the photo shown, and its caption, rather than at Done in the corner.
    std::shared_ptr<ui::View> accessibilityScreenStart() const override { return m_collectionView; }
    bool prefersStatusBarHidden() const override { return true; }
    bool shouldAutorotate() const override { return false; }
    void viewDidLayoutSubviews() override { relayoutSubviewsDueToChangeInContainerSize(); }

    // One section holds all the photos, so an index path's item is also the position in
    // `m_slides`.
    int collectionViewNumberOfItemsInSection(ui::CollectionView&, int) override { return int(m_slides.size()); }
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
        ui::CollectionView& pages, ui::IndexPath indexPath) override;
    QString itemIdentifier(ui::CollectionView&, ui::IndexPath indexPath) override;
    QSizeF collectionViewSizeForItemAtIndexPath(ui::CollectionView& pages, ui::IndexPath) override;
    void scrollViewDidScroll(ui::ScrollView& pages) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void createCollectionView();
    void relayoutSubviewsDueToChangeInContainerSize();
    void prefetchImagesForIndexPath(ui::IndexPath indexPath);
    void trackPageView(bool isFromHandoff);
    void trackEvent();

    VZTPhotoList m_slides;
    int m_index;
    std::shared_ptr<VZTGeneralAnalyticsContext> m_analyticsContext;
    std::weak_ptr<SlideShowViewControllerDelegate> m_delegate;
    std::shared_ptr<VZTSlideShowCollectionView> m_collectionView;
    std::shared_ptr<VZTDoneButton> m_closeButton;
    // Null until `dismiss` is called; from then on it also marks the show as closing.
    std::shared_ptr<VZTBasicSlideShowDismisser> m_slideshowDismisser;
    bool m_isFromHandoff = false;
    // Whether Done and the captions show. Each page has a flag of its own that is set from this
    // one when the page is configured.
    bool m_showingAddOns = true;
};

} // namespace vzt
