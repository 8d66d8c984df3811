/*
 * Fills a page from one item by answering a list's questions: how many rows there are, how tall
 * they are, which cell each gets and what a tap does. The answers come from the item, its parsed
 * body and the sponsored response, and the rows past the authors exist only once the body is
 * there. Embeds and pictures can change after their rows are shown; they call back, which either
 * lays the rows out again or reloads a single one. Taps on story rows end in the methods that
 * present an item, a related story or an address.
 */
#pragma once

#include "clients/recommendations/Recommendations.h"
#include "content/model/VZTItemModel.h"
#include "features/article/VZTArticleChangedFontDelegate.h"
#include "features/article/VZTVideoInItemPageHelper.h"
#include "features/article/cells/CellDelegates.h"
#include "features/article/embeds/EmbedHost.h"
#include "kit/screens/ScreenInterfaces.h"
#include "kit/screens/VZTViewController.h"
#include "kit/widgets/VZTRichTextViewDataSource.h"
#include "platform/ui/lists/CollectionViewDelegate.h"

namespace vzt {

namespace ui {
class PinchGestureRecognizer;
}

// Declaring these names is enough here, because the members below hold the classes through
// shared_ptr; a source file that calls into them has to include their headers.
class PostEmbeds;
class VZTNavigationBarItemsHelper;
class VZTTwitterAuthorPresenter;
class WebEmbeds;
struct VZTItemEmbedsModel;

/// The pager's page for a story or a video: title, picture, authors and one row for each segment of the body, then a
/// big story, sponsored stories and related ones. A video's page shows only its player.
class VZTArticleDetailsViewController : public VZTViewController,
                                        public VZTWalksetItemDetailViewController,
                                        public VZTArticlesPageViewControllerChild,
                                        public ui::CollectionViewDataSource,
                                        public ui::CollectionViewDelegateFlowLayout,
                                        public VZTItemEmbedsModelDelegate,
                                        public VZTVideoInItemPageHelperDelegate,
                                        public VZTArticleDetailsImageViewCellDelegate,
                                        public VZTOutbrainPrivacyProtocol,
                                        public VZTAuthorTappedDelegate,
                                        public VZTAttributedTextViewTextDelegateLinkProcessor,
                                        public EmbedHost {
public:
    /// The article must not be null.
    explicit VZTArticleDetailsViewController(std::shared_ptr<VZTItemModel> newsArticle);

    const std::shared_ptr<VZTItemModel>& newsArticle() const { return m_newsArticle; }
    /// Null until the view has loaded.
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return m_collectionView; }
    // Kept as a weak reference, so the page does not keep its delegate alive and has to lock the
    // reference before each use.
    void setArticleDetailsDelegate(std::weak_ptr<VZTArticleChangedFontDelegate> delegate) { m_pager = delegate; }
    /// Reported with the first page view or video start.
    void setIsFromHandoff(bool isFromHandoff) { m_isFromHandoff = isFromHandoff; }

    void articleEmbedContentHasBeenUpdated() override { refreshEmbedContent(); }

    // Where the page leads

    void presentItem(const std::shared_ptr<Object>& item) override;
    void processLinkWithURL(const QString& url) override;
    // Related rows come here with the story object itself, while the big story goes through
    // presentItem and sponsored rows through processLinkWithURL.
    void showRelatedStory(const VZTRelatedStory& story);
    void showPrivacy() override;
    void authorTapped() override;
    void handleRemoteNotificationShareRequest() override;
    void openEmbedLink(const Url& url) override;

    // Rows

    int numberOfSectionsInCollectionView(ui::CollectionView&) override;
    int collectionViewNumberOfItemsInSection(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
        ui::CollectionView&, ui::IndexPath path) override;
    std::shared_ptr<ui::CollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        ui::CollectionView&, const QString& kind, ui::IndexPath path) override;
    /// The parts of the story, each once in the page, and the stories it links to.
    QString itemIdentifier(ui::CollectionView&, ui::IndexPath path) override;
    // Has to measure with the same content and width that the cell is later filled with, or text
    // is cut off or leaves a gap.
    QSizeF collectionViewSizeForItemAtIndexPath(ui::CollectionView&, ui::IndexPath path) override;
    QSizeF collectionViewReferenceSizeForHeaderInSection(ui::CollectionView&, int section) override;
    ui::EdgeInsets collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section) override;
    // False for the story's own rows, true for the sections below it. The method that decides on
    // selection returns this same answer, so the two cannot drift apart.
    bool collectionViewShouldHighlightItemAtIndexPath(ui::CollectionView&, ui::IndexPath path) override;
    bool collectionViewShouldSelectItemAtIndexPath(ui::CollectionView& list, ui::IndexPath path) override;
    void collectionViewDidSelectItemAtIndexPath(ui::CollectionView&, ui::IndexPath path) override;
    void imageHeightDidChange() override { embedHeightDidChange(); }
    // Only invalidates the layout, so heights are asked for again; use embedViewDidChange when a
    // row has to show a different view.
    void embedHeightDidChange() override;
    // The index counts parts of the body from 0, not rows: the title, picture and authors above
    // are added inside.
    void embedViewDidChange(int embedIndex) override;

    // The bar, the player and the insets

    void scrollViewDidScroll(ui::ScrollView&) override;
    /// Does nothing while the player is expanded or playing.
    void showNavigationBarHidden(bool hidden) override;
    void embeddedVideoTapped() override;
    void playerFrameMayHaveChanged() override { updateScrollViewInset(); }
    using VZTViewController::videoHeaderDidCollapse;
    // An override hides all base overloads of its name, so the using-declaration above is what
    // keeps the others callable on this class.
    void videoHeaderDidCollapse() override;
    void setupNavigationBarHelperForDefaultContent() override;
    void setupNavigationBarHelperForVideo(const std::shared_ptr<VZTVideo>& video) override;
    QString defaultAnnotationTitle() override { return m_newsArticle->title(); }
    std::shared_ptr<VZTItemModel> fallbackItemModelForPopulatingAnnotationView() override { return m_newsArticle; }
    bool isThereAnyVideo() override { return !m_newsArticle->videos().empty(); }

    /// A video's page has no banner.
    void loadAdControllerWithAdConfig(const std::shared_ptr<VZTAdConfig>& config) override;

protected:
    void setUp() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void navigationBarDidChangeHeight(VZTNavigationBar& bar) override;
    // Deliberately empty: whatever a base class does here does not happen for this page.
    void tryClosingVideoControlOnViewDisAppear() override { }
    void didLoadAdController() override { loadBannerAd(); }
    void didLoadBannerAd() override;

private:
    // The order here is not the order on screen: sectionAt decides that, and the configuration can
    // put Relateds ahead of Outbrain.
    enum class Section { Article, BigStory, Outbrain, Relateds };
    // These values are kinds, not row numbers. Without a picture the authors sit in row 1 although
    // Authors is 2, and Embed stands for every row of the body. Convert with
    // segmentTypeForIndexPath, never with a cast.
    enum class Segment { Title = 0, Image = 1, Authors = 2, Embed = 3 };
    struct StoryLink;

    /// Where the page was at earlier moments of scrolling.
    struct ScrollSamples {
        qreal lastOffset = 0;
        qreal lastIntervalOffset = 0;
        qreal lastHeightOffset = 0;
        std::optional<Seconds> lastOffsetCapture;
    };

    void addCollectionView();
    void addBannerContainer();
    void setupCollectionViewDataSource();
    void refreshEmbedContent();
    void viewDidAppearReallyThisIsNotAFalseHitCausedByUIPageViewController();
    void reportPageView();
    void loadBannerAd();
    void autoplayVideo();
    void fetchRecommendations();
    void startUserActivity();
    void pinchContentView(const ui::PinchGestureRecognizer& pinch);
    void storyFontSizeDidChange();

    void registerCells();
    static Section sectionAt(int section);
    Segment segmentTypeForIndexPath(ui::IndexPath path) const;
    int numberOfSegmentsAboveBody() const;
    int numberOfRowsIn(Section section) const;
    int numberOfOutbrainRecommendationsToShow() const;
    // In whole units, which also makes it an exact key for m_textHeights.
    unsigned rowWidth() const;
    StoryLink storyLinkAt(ui::IndexPath path) const;
    std::shared_ptr<ui::CollectionViewCell> cellForSegment(ui::IndexPath path);
    // Here and in the height methods below, index is the part's place in the body; the same number
    // finds its embed, its attributed text and its web view.
    std::shared_ptr<ui::CollectionViewCell> cellForEmbed(int index, ui::IndexPath path);
    QSizeF sizeForSegment(ui::IndexPath path);
    qreal heightForEmbed(int index);
    qreal heightForText(int index);

    void updateScrollViewInset();
    void moveBarForScrollSpeed(qreal offset, bool isMovingDown);

    std::shared_ptr<VZTItemModel> m_newsArticle;
    /// Null until the cache has built it.
    std::shared_ptr<const VZTItemEmbedsModel> m_newsArticleEmbedsModel;
    /// Of the text segments of that body, by index and width: every embed that reports in lays all rows out again.
    std::map<std::pair<int, unsigned>, qreal> m_textHeights;
    // Without a value there are no sponsored rows, so code that has checked an item against the
    // row count may dereference it.
    std::optional<std::vector<Recommendation>> m_outbrainResponse;

    std::weak_ptr<VZTArticleChangedFontDelegate> m_pager;
    // The row, size and embed methods dereference this unchecked, so they may run only after the
    // view has loaded.
    std::shared_ptr<ui::CollectionView> m_collectionView;
    std::shared_ptr<ui::View> m_bannerContainerView;
    // Looked up by index in the body, unlike m_postEmbeds, which is asked by tweet id.
    std::shared_ptr<WebEmbeds> m_webEmbeds;
    std::shared_ptr<PostEmbeds> m_postEmbeds;
    std::shared_ptr<VZTVideoInItemPageHelper> m_videoHelper;
    std::shared_ptr<VZTNavigationBarItemsHelper> m_navigationBarHelper;
    std::shared_ptr<VZTTwitterAuthorPresenter> m_twitterAuthorPresenter;
    Subscription m_fontSizeChange;

    ScrollSamples m_samples;
    bool m_ignoreScrolling = false;
    bool m_isFromHandoff = false;
    bool m_isLoadingRelatedStory = false;
    /// Unlike a page that the pager merely uncovers.
    bool m_isViewCurrentlyAppeared = false;
};

} // namespace vzt
