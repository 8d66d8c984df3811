#pragma once

#include "clients/ads/native/NativeAdClient.h"
#include "content/model/VZTItemModel.h"
#include "features/sections/SectionDelegates.h"
#include "kit/screens/VZTCollectionViewController.h"

namespace vzt {

class VZTBaseChannelViewRenderer;
class VZTBasicSlideShowPresenter;
class VZTItemPresenter;
class VZTPageItem;
class VZTSectionResponse;
class VZTTwitterAuthorPresenter;
struct VZTDataProviderResponse;

using VZTRendererList = std::vector<std::shared_ptr<VZTBaseChannelViewRenderer>>;

/// The screen of one news section, and the base of the home, video and big-story screens. It loads its page's feed,
/// has each channel drawn by a renderer as one section of the list, and carries either a native ad or a banner.
///
/// Whoever makes it sets its title. The page item may be null.
class VZTIndexViewController : public VZTCollectionViewController,
                               public VZTChannelAssistantDelegate,
                               public VZTItemPresenterShowDelegate,
                               public VZTImageCarouselViewRendererDelegate,
                               public ads::NativeAdDelegate {
public:
    static constexpr Seconds kRefreshInterval = 300s;
    static constexpr qint64 kBannerSlotTag = 573829106;

    explicit VZTIndexViewController(std::shared_ptr<VZTPageItem> pageItem);

    /// Never null: a missing page is an empty one.
    const std::shared_ptr<VZTPageItem>& pageItem() const { return m_pageItem; }
    /// Its place in the menu's pager.
    int sectionIndex() const { return m_sectionIndex; }
    void setSectionIndex(int index) { m_sectionIndex = index; }
    /// Null until a feed has loaded.
    const std::shared_ptr<VZTSectionResponse>& theSection() const { return m_theSection; }
    /// One for each section of the list.
    const VZTRendererList& channelRenderers() const { return m_channelRenderers; }
    /// Null beyond the last section.
    std::shared_ptr<VZTBaseChannelViewRenderer> rendererForSection(int section) const;

    // Loading

    /// Loads then prefer the stored feed, and never ask for a fresh one.
    bool fetchCachedDataOnly() const { return m_fetchCachedDataOnly; }
    void setFetchCachedDataOnly(bool cachedOnly) { m_fetchCachedDataOnly = cachedOnly; }
    /// Ignored while a load is under way.
    virtual void refresh();
    /// Loads the view first.
    void forceRefresh();
    /// When nothing has loaded yet, or not for `kRefreshInterval`.
    void refreshIfNecessary();
    /// For the next time that the screen is about to appear.
    void scheduleRefresh() { m_refreshScheduled = true; }
    bool isCurrentlyRefreshing() const { return m_isCurrentlyRefreshing; }
    bool isDataPopulated() const { return m_isDataPopulated; }
    /// Invalid until a feed has loaded.
    const QDateTime& lastRefreshTime() const { return m_lastRefreshTime; }
    /// On screen as the pager's page, rather than dragged into view.
    bool isCurrentlyPresented() const { return m_didLoadAsANewPage && isViewAppearing(); }

    // The menu's pager reports a swipe to both screens that take part in it.

    virtual void inProgressOfTransitioningToNextOrPreviousViewController();
    virtual void finishedTransitioningToNextOrPreviousViewController();
    virtual void finishedTransitioningWithoutGoingToNextOrPreviousViewController();

    // The list

    int numberOfSectionsInCollectionView(ui::CollectionView&) override;
    int collectionViewNumberOfItemsInSection(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
        ui::CollectionView& list, ui::IndexPath indexPath) override;
    /// The renderer's, or the native ad's.
    QString itemIdentifier(ui::CollectionView&, ui::IndexPath indexPath) override;
    std::shared_ptr<ui::CollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        ui::CollectionView& list, const QString& kind, ui::IndexPath indexPath) override;
    QSizeF collectionViewSizeForItemAtIndexPath(ui::CollectionView&, ui::IndexPath indexPath) override;
    ui::EdgeInsets collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section) override;
    qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(ui::CollectionView&, int) override { return 0; }
    QSizeF collectionViewReferenceSizeForHeaderInSection(ui::CollectionView& list, int section) override;
    void collectionViewDidSelectItemAtIndexPath(ui::CollectionView&, ui::IndexPath indexPath) override;
    /// Hides the bar on the way down the list, and shows it on the way back.
    void scrollViewDidScroll(ui::ScrollView& list) override;
    void carouselPageUpdatedTo(int page) override { m_currentCarouselPage = page; }

    void showNavigationBarHidden(bool hidden) override;
    void videoHeaderWillExpand(InlinePlayer& player) override;
    void videoHeaderWillCollapse(InlinePlayer& player) override;
    void viewDidLayoutSubviews() override;

    // Opening things, at most once a second

    void showItem(const std::shared_ptr<VZTItemModel>& item, int section, int index) override;
    void showItemWithContext(const std::shared_ptr<VZTItemModel>& item, int section, int index,
        const std::shared_ptr<VZTGeneralAnalyticsContext>& analyticsContext) override;
    void showSlideShowForPhotos(const VZTPhotoList& photos, int index,
        const std::shared_ptr<ui::ImageView>& photoImageView,
        const std::shared_ptr<VZTGeneralAnalyticsContext>& analyticsContext) override;
    void showSection(const QString& ref) override;
    void shareStory(const std::shared_ptr<VZTItemModel>& item) override;
    void viewTwitterPageForAuthors(const std::vector<std::shared_ptr<VZTAuthor>>& authors) override;
    void presentViewController(
        std::shared_ptr<ui::ViewController> controller, bool animated, ui::Completion completion = {}) override;

    // Ads

    /// Whether this page carries a native ad instead of a banner.
    bool shouldAttemptToShowSharethrough() const;
    /// The native ad's row exists only while this holds.
    bool adLoaded() const { return m_adLoaded; }
    /// Which of the placement's ads this page view shows.
    int sharethroughIndex() const { return m_sharethroughIndex; }
    /// Floats over the list, and follows the header of `sectionIndexForAd`. Null until the view has loaded.
    const std::shared_ptr<ui::View>& adContainerView() const { return m_adContainerView; }
    void setShowingInlineAd(bool showing) override;

    void didFetchAdForPlacementKey(const QString& placementKey, int index) override;
    void didFailToFetchAdForPlacementKey(const QString& placementKey, int index) override;
    void willDismissModalForPlacementKey(const QString& placementKey) override;
    void didPrefetchAdvertisement(const ads::NativeAd& advertisement) override;
    void didFailToPrefetchForPlacementKey(const QString& placementKey) override;

protected:
    static constexpr qreal kSectionMargin = 10;
    /// How many scroll reports pass between two looks at the speed.
    static constexpr int kIgnoredScrollReports = 2;

    void setUp() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    /// When it has appeared, and again when a swipe has brought it in. Sends the page view and renews the ads.
    virtual void viewDidFullyAppear();
    virtual void viewDidFullyDisappear();
    void navigationBarDidChangeHeight(VZTNavigationBar& bar) override;
    void performRefreshFromControl(VZTRefreshControl& control) override;

    /// `didStart` runs at once, unless the load was refused.
    void refreshWithSubclassableRefreshFunctionality(const std::function<void()>& didStart);
    /// A null text loads nothing.
    virtual QString getSectionUrl();
    virtual void setIndexViewControllerInternalsUponRefresh() { m_didLoadAsANewPage = true; }
    /// Hears every answer. An error, or an answer without a section, leaves section and renderers as they are.
    virtual void processDataProviderResponse(const VZTDataProviderResponse& response);
    /// Builds the renderers of `theSection`, and hands them to `setChannelRenderers`.
    virtual void regenerateChannelViewRenderers();
    /// Sends at most one page view for each appearance, and none for null.
    virtual void trackPageViewWithSectionResponse(const std::shared_ptr<VZTSectionResponse>& section);
    virtual bool shouldAppendTimeZoneToAnalytics() const { return false; }
    virtual QColor indexBackgroundColor() const;
    virtual void startCachingArticles();

    void setChannelRenderers(VZTRendererList renderers) { m_channelRenderers = std::move(renderers); }
    /// Gives the renderer the next section's index and this screen as both its delegates, and appends it.
    void appendRenderer(VZTRendererList& renderers, std::shared_ptr<VZTBaseChannelViewRenderer> renderer);
    /// The standard renderer of a channel, which may carry this page's native ad.
    std::shared_ptr<VZTBaseChannelViewRenderer> standardRenderer(
        const std::shared_ptr<VZTChannel>& channel, bool showSharethrough);
    void setTheSection(std::shared_ptr<VZTSectionResponse> section) { m_theSection = std::move(section); }
    void setIsCurrentlyRefreshing(bool refreshing) { m_isCurrentlyRefreshing = refreshing; }
    void setIsDataPopulated(bool populated) { m_isDataPopulated = populated; }
    void setLastRefreshTime(const QDateTime& time) { m_lastRefreshTime = time; }
    void setNeedFreshAdForCurrentPageView(bool needs) { m_needFreshAdForCurrentPageView = needs; }
    void setIgnoreScrollingCount(int count) { m_ignoreScrollingCount = count; }
    /// Asks for a page view, unless one has been sent since the screen appeared.
    void setShouldSendAnalytics(bool should) { m_shouldSendAnalytics = should; }
    /// Lets `trackPageViewWithSectionResponse` send again.
    void expectPageView()
    {
        m_didSendAnalytics = false;
        m_shouldSendAnalytics = true;
    }

    bool isSharethroughCellWithRenderer(const VZTBaseChannelViewRenderer& renderer, ui::IndexPath indexPath) const;
    int numberOfAdsBeforeIndexPath(ui::IndexPath indexPath, const VZTBaseChannelViewRenderer& renderer) const;
    bool isSectionAnImageCarouselSection(int section) const;
    bool isSectionABigStorySection(int section) const;
    /// What a section's bottom inset gains above the banner and at the end of the list.
    qreal extraBottomInsetForSection(int section);

    /// Fills the title view of the parent, which is the menu's pager.
    virtual void setupNavBarTitle();
    virtual void configureNavBarHiddenState();
    virtual void updateScrollViewInsets();

    /// Records the request, unless it comes within a second of the last.
    bool shouldContinueToNavigate();
    /// Makes this page's ad section that of whatever opens next.
    void itemSelected();
    void showPlaylist(const VZTItemModel& item);
    /// The item, and all that follows it on the screen.
    VZTItemList walksetForItem(const std::shared_ptr<VZTItemModel>& item) const;

    /// Takes the placement's next index, once for each page view.
    void loadNextSharethroughAd();
    virtual void reloadSharethroughAd();
    virtual void loadAdContainer();
    virtual void loadBannerAd();
    void reloadBannerAd();
    void updateAdContainerView();
    /// The section whose header is the banner's slot.
    virtual int sectionIndexForAd();
    /// The slot's frame in the list's content; null while it has no view.
    QRectF getAdReferenceFrame() const;
    void setShowingInlineAdWithReferenceFrame(bool showing, const QRectF& frame);
    bool shouldDequeueAdViewAtIndexPath(ui::IndexPath indexPath, const QString& kind) override;
    void didLoadBannerAd() override;
    void didFailToLoadBannerAdWithError(const std::optional<Error>& error) override;

private:
    static inline const QString kSupplementaryViewID = QStringLiteral("supplementaryView");

    enum class Visibility { Appeared = 1, Disappeared = 2 };
    enum class Swipe { None = 0, UnderWay = 1, JustFinished = 2 };

    void loadForTheFirstTime(const QString& url);
    void loadAgain(const QString& url);
    void showSectionResponse(const std::shared_ptr<VZTSectionResponse>& section);
    void breakingNewsDidChange();
    void hideItemMenus();
    std::shared_ptr<VZTBaseChannelViewRenderer> takeLeadRenderer(VZTChannel& firstChannel);
    bool hasAdRow(const VZTBaseChannelViewRenderer& renderer) const;
    void applyTopInset(qreal top, bool animated);
    void moveNavigationBarForScroll(qreal y, qreal previousY);

    void showEmbeddedItem(const std::shared_ptr<VZTItemModel>& item);
    void showArticle(const std::shared_ptr<VZTItemModel>& item);
    void playlistDidLoad(const VZTDataProviderResponse& response);
    QString playlistAdSectionId() const;

    void prefetchSharethroughAd();
    void setAdLoaded(bool loaded, const QString& placementKey);
    std::shared_ptr<ui::CollectionViewCell> sharethroughCell(
        const VZTBaseChannelViewRenderer& renderer, ui::IndexPath indexPath);
    static void setupBarButtonAppearanceForSharethroughView();

    std::shared_ptr<VZTPageItem> m_pageItem;
    std::shared_ptr<VZTSectionResponse> m_theSection;
    VZTRendererList m_channelRenderers;
    std::vector<Subscription> m_subscriptions;
    int m_sectionIndex = 0;

    QDateTime m_lastRefreshTime;
    bool m_fetchCachedDataOnly = false;
    bool m_refreshScheduled = false;
    bool m_isCurrentlyRefreshing = false;
    bool m_isDataPopulated = false;
    bool m_shouldSendAnalytics = false;
    bool m_didSendAnalytics = false;
    bool m_didLoadAsANewPage = true;
    Visibility m_indexVCStatus = Visibility::Disappeared;
    Swipe m_paginationStatus = Swipe::None;

    /// The view loaded outside a navigation stack, so the bar's height had to be guessed.
    bool m_isTopInsetAssumed = false;
    int m_currentCarouselPage = 0;
    int m_ignoreScrollingCount = 0;
    qreal m_lastOffset = 0;
    qreal m_lastSampledOffset = 0;
    std::optional<Seconds> m_lastOffsetCapture;

    bool m_isInPresentation = false;
    std::optional<Seconds> m_lastNavigationRequest;
    std::shared_ptr<VZTItemPresenter> m_itemPresenter;
    std::shared_ptr<VZTBasicSlideShowPresenter> m_slideshowPresenter;
    std::shared_ptr<VZTTwitterAuthorPresenter> m_twitterAuthorPresenter;

    std::shared_ptr<ui::View> m_adContainerView;
    QRectF m_adContainerReferenceFrame;
    int m_sharethroughIndex = 0;
    bool m_adLoaded = false;
    bool m_needFreshAdForCurrentPageView = true;
    bool m_populatedInitialAdRequest = false;
    bool m_isPageReturningFromSlideshowDismiss = false;
    bool m_fromSharethroughAdModal = false;
};

} // namespace vzt
