#pragma once

#include "content/model/VZTItemModel.h"
#include "features/article/VZTArticleChangedFontDelegate.h"
#include "platform/ui/controllers/PageViewController.h"

#include <map>

namespace vzt {

struct Walkset;

/// Shows a list of items as pages to swipe through. A drag to the right leaves it, on whatever page.
class VZTArticlesPageViewController : public ui::PageViewController,
                                      public ui::PageViewControllerDataSource,
                                      public ui::PageViewControllerDelegate,
                                      public VZTArticleChangedFontDelegate {
public:
    /// Any `titleFontSize` but 0 selects the small title font.
    VZTArticlesPageViewController(const VZTItemList& items, QString sectionTitle, int titleFontSize = 0);

    /// With its flags and its current item set, ready to be pushed.
    static std::shared_ptr<VZTArticlesPageViewController> pagerForWalkset(const Walkset& walkset);
    /// Embedded pages and native ads have no page.
    static VZTItemList filteredItems(VZTItemList items);

    const VZTItemList& items() const { return m_items; }
    QString sectionTitle() const;

    // The flags are set before the current item.
    void setIsFromHandoff(bool isFromHandoff) { m_isFromHandoff = isFromHandoff; }
    void setHasShareBeenRequestedViaRemoteNotification(bool requested) { m_isShareRequested = requested; }
    bool doesProhibitShowingAlertCenter() const { return m_prohibitsShowingAlertCenter; }
    void setProhibitsShowingAlertCenter(bool prohibits) { m_prohibitsShowingAlertCenter = prohibits; }

    /// The item shown first. One that is not among the items stands for the first of them.
    const std::shared_ptr<VZTItemModel>& currentItem() const { return m_currentItem; }
    void setCurrentItem(std::shared_ptr<VZTItemModel> item);

    void fontSizeChangedForArticle(const std::shared_ptr<VZTItemModel>& article) override;
    /// Readers start at the story itself, its headline, rather than at the section's name in the bar.
    std::shared_ptr<ui::View> accessibilityScreenStart() const override;

    std::shared_ptr<ui::ViewController> viewControllerBefore(
        ui::PageViewController&, ui::ViewController& page) override;
    std::shared_ptr<ui::ViewController> viewControllerAfter(ui::PageViewController&, ui::ViewController& page) override;
    void pageViewControllerDidFinishAnimating(ui::PageViewController&, ui::ViewController&, bool completed) override;

protected:
    void setUp() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    struct GalleryImages {
        std::vector<std::shared_ptr<VZTStoryImage>> imageModels;
        std::vector<std::shared_ptr<VZTStoryImage>> detailImageModels;
    };

    int indexForItem(const std::shared_ptr<VZTItemModel>& item) const;
    /// A new page each time; null outside the items.
    std::shared_ptr<ui::ViewController> itemViewControllerAtIndex(int index);
    void fetchAndExtractPhotoGalleryAtUrl(const QString& url, int index);
    void extractImagesForChannel(const VZTChannel& channel, int index);
    void setupEmbedsForItemsBeginningWithIndex(int index);
    void prefetchArticleImagesAroundIndex(int index);
    void notifyChildOfFinishedPresentation();
    void swipe(ui::PanGestureRecognizer& drag);

    VZTItemList m_items;
    std::shared_ptr<VZTItemModel> m_currentItem;
    QString m_sectionTitle;
    int m_titleFontSize;
    /// By the index of their item.
    std::map<int, GalleryImages> m_galleries;
    bool m_isFromHandoff = false;
    bool m_isShareRequested = false;
    bool m_prohibitsShowingAlertCenter = false;
    bool m_hasPoppedContent = false;
};

} // namespace vzt
