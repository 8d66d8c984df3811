#pragma once

#include "features/sections/VZTIndexViewController.h"
#include "features/sections/big_story/VZTBigStoryCollectionViewRenderer.h"
#include "kit/screens/ScreenInterfaces.h"

namespace vzt {

class VZTNavigationBarItemsHelper;

/// A big story's page in the article pager. Its rows show at once from the story's short records, and give way to the
/// members' feed. A member that is tapped before then opens when the feed arrives. It carries no ads.
class VZTBigStoryViewController : public VZTIndexViewController,
                                  public VZTWalksetItemDetailViewController,
                                  public VZTDelayedItemPresenterDelegate {
public:
    /// The item must not be null.
    explicit VZTBigStoryViewController(std::shared_ptr<VZTItemModel> bigStoryItem);

    const std::shared_ptr<VZTItemModel>& initialBigStory() const { return m_initialBigStory; }
    /// Read when the view loads.
    void setSectionTitle(const QString& title) { m_sectionTitle = title; }
    QString bigStoryTitle() const;

    /// Does the work of an appearance once, however often that is reported.
    void viewDidAppearReallyThisIsNotAFalseHitCausedByUIPageViewController();

    /// Goes by the index alone.
    void showItem(const std::shared_ptr<VZTItemModel>& item, int section, int index) override;
    VZTItemList delayedChannelItems() const override;
    void setShowingInlineAd(bool) override { }

    QSizeF collectionViewReferenceSizeForHeaderInSection(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        ui::CollectionView& list, const QString& kind, ui::IndexPath indexPath) override;
    qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(ui::CollectionView&, int) override { return kGap; }
    qreal collectionViewMinimumLineSpacingForSectionAtIndex(ui::CollectionView&, int) override { return kGap; }

protected:
    void setUp() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void processDataProviderResponse(const VZTDataProviderResponse& response) override;
    void regenerateChannelViewRenderers() override;
    QColor indexBackgroundColor() const override;

    // The bar belongs to the pager, and there is no banner.
    void viewDidFullyAppear() override { }
    void setupNavBarTitle() override { }
    void loadAdContainer() override { }
    void loadBannerAd() override { }

private:
    static constexpr qreal kGap = 10;

    /// Null until the feed has arrived.
    std::shared_ptr<VZTChannel> memberChannel() const;
    void loadItemFromSavedIndexToLoad();

    std::shared_ptr<VZTItemModel> m_initialBigStory;
    std::shared_ptr<VZTNavigationBarItemsHelper> m_navigationBarHelper;
    QString m_sectionTitle;
    /// The row that waits to be opened.
    std::optional<int> m_indexToLoad;
    bool m_isViewCurrentlyAppeared = false;
};

} // namespace vzt
