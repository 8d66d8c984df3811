/*
 * Runs the page of one article: its text with embeds, a banner over the lower edge, and a video in
 * place of the text for video items. `setUp` makes the helpers, `viewDidLoad` builds the views,
 * and `viewWillAppear` takes the body from the embed cache. Work that belongs to a real showing,
 * such as reports, autoplay, the banner and recommendations, waits for the appearance step, which
 * a flag limits to one run per showing. A pinch changes the text size through the settings, whose
 * notification comes back here and goes on to the pager.
 */
#include "features/article/VZTArticleDetailsViewController.h"

#include "content/access/VZTDataProvider.h"
#include "content/access/VZTOfflineExperienceManager.h"
#include "content/config/VZTConfig.h"
#include "content/model/VZTChannel.h"
#include "content/settings/VZTAppSettings.h"
#include "features/article/body/VZTEmbedCacheManager.h"
#include "features/article/embeds/PostEmbeds.h"
#include "features/article/embeds/WebEmbeds.h"
#include "features/browser/KPModalWebBrowserViewController.h"
#include "features/browser/VZTTwitterAuthorPresenter.h"
#include "features/sections/VZTItemPresenter.h"
#include "features/video/VZTVideoController.h"
#include "kit/links/Handoff.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "kit/screens/navigation/VZTNavigationBarItemsHelper.h"
#include "kit/screens/navigation/VZTNavigationController.h"
#include "kit/widgets/KPAlertManager.h"
#include "kit/widgets/LiveTray.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/system/launch/Application.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "services/analytics/VZTAnalyticsManager.h"
#include "services/tracking/VZTEventTrackingManager.h"

namespace vzt {

namespace {

constexpr QLatin1String VZTOutbrainWidgetID("SDK_1");
constexpr QLatin1String VZTItemModelAdConfigKeyAssetId("caid");

constexpr qreal kBannerHeight = 50;
// These ends repeat the range of `VZTAppSettings::storyFontSize` and have to change together with
// it.
constexpr int kSmallestFontStep = -1;
constexpr int kLargestFontStep = 2;

} // namespace

VZTArticleDetailsViewController::VZTArticleDetailsViewController(std::shared_ptr<VZTItemModel> newsArticle)
    : m_newsArticle(std::move(newsArticle))
{
}

void VZTArticleDetailsViewController::setUp()
{
    VZTViewController::setUp();
    m_navigationBarHelper = make<VZTNavigationBarItemsHelper>(weak(this));
    m_navigationBarHelper->setItemModel(m_newsArticle);
    m_videoHelper = make<VZTVideoInItemPageHelper>(m_newsArticle->adSectionId(), weak(this), m_newsArticle->isVideo());
    m_webEmbeds = make<WebEmbeds>(weak(this));
    m_postEmbeds = make<PostEmbeds>(weak(this));
    // Observed from set-up on, so the notification also reaches pages that are not on the screen;
    // the handler sorts those out.
    m_fontSizeChange = notifications().observe(VZTAppSettingsStoryFontSizeDidChangeNotification,
        guarded(this, [this](const Notification&) { storyFontSizeDidChange(); }));
}

void VZTArticleDetailsViewController::viewDidLoad()
{
    VZTViewController::viewDidLoad();
    extendToFullScreenLayout(*this);
    view()->setBackgroundColor(colors::white());
    addCollectionView();
    // Added after the collection view, so that the banner lies above the text.
    addBannerContainer();
    setupCollectionViewDataSource();
}

void VZTArticleDetailsViewController::addCollectionView()
{
    const auto layout = make<ui::CollectionViewFlowLayout>();
    layout->setMinimumLineSpacing(0);
    m_collectionView = view()->add<ui::CollectionView>(view()->bounds(), layout);
    m_collectionView->setAutoresizingMask(ui::FlexibleSize);
    m_collectionView->setBackgroundColor(colors::white());
    m_collectionView->setAlwaysBounceVertical(true);
    // A story is read through, from its headline to its end.
    m_collectionView->setAccessibilityReadsThrough(true);
    // On a video page the text stays hidden, though its view exists and is filled like that of
    // other pages.
    m_collectionView->setHidden(m_newsArticle->isVideo());
    m_collectionView->setDataSource(weak(this));
    m_collectionView->setDelegate(weak(this));
    m_collectionView->addGesture<ui::PinchGestureRecognizer>(
        guarded(this, [this](ui::PinchGestureRecognizer& pinch) { pinchContentView(pinch); }));
    registerCells();
}

void VZTArticleDetailsViewController::addBannerContainer()
{
    // In a view 800 points high the strip starts at 750. The flexible top margin keeps it at the
    // lower edge when the height changes.
    m_bannerContainerView = view()->add(QRectF(0, view()->height() - kBannerHeight, view()->width(), kBannerHeight));
    m_bannerContainerView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
    // Until there is a banner, the text shows through and takes the touches.
    m_bannerContainerView->setUserInteractionEnabled(false);
}

void VZTArticleDetailsViewController::setupCollectionViewDataSource()
{
    auto body = VZTEmbedCacheManager::sharedManager().embedsModelForItem(*m_newsArticle);
    // The cache forgets the bodies of covered pagers, which is no reason to lose the reader's place.
    if (!body || !body->isNewsArticleEmbedContentLoaded())
        return;
    // Bodies are compared by identity. The same object keeps its measured heights and its web
    // views, so coming back to the page does not measure and load them again.
    if (body != m_newsArticleEmbedsModel) {
        m_newsArticleEmbedsModel = std::move(body);
        // The heights were measured for the previous body's rows and would give the new rows wrong
        // sizes.
        m_textHeights.clear();
        m_webEmbeds->preloadWebviews(m_newsArticleEmbedsModel->newsArticleAsEmbeds);
    }
    // Stands outside the condition, so posts are requested at each refresh, also for an unchanged
    // body.
    m_postEmbeds->preloadTweets(m_newsArticleEmbedsModel->newsArticleAsEmbeds);
}

void VZTArticleDetailsViewController::refreshEmbedContent()
{
    // Before the view is loaded there is nothing to refresh, and `viewDidLoad` fetches the body
    // itself.
    if (!m_collectionView)
        return;
    setupCollectionViewDataSource();
    m_collectionView->reloadData();
}

// Coming and going

void VZTArticleDetailsViewController::viewWillAppear(bool animated)
{
    VZTViewController::viewWillAppear(animated);
    // Registering ahead of the refresh leaves no gap between reading the cache and hearing of
    // later updates to the body.
    m_newsArticle->setEmbedContentUpdateDelegate(weak(this));
    refreshEmbedContent();
    updateScrollViewInset();
    VZTNavigationController::setPrimaryNavButtonHidden(*this, true);
    m_videoHelper->setupCurrentPlayerWithVideos(m_newsArticle->videos());
}

void VZTArticleDetailsViewController::viewDidAppear(bool animated)
{
    VZTViewController::viewDidAppear(animated);
    viewDidAppearReallyThisIsNotAFalseHitCausedByUIPageViewController();

    // The pages share one bar, which the last of them may have left hidden.
    if (const auto navigation = navigationController(); navigation && navigation->isNavigationBarHidden()) {
        setNavBarHidden(true);
        showNavBar();
    }
}

void VZTArticleDetailsViewController::viewDidDisappear(bool animated)
{
    VZTViewController::viewDidDisappear(animated);
    // Arms the appearance step for the next showing. Until then, banner requests and changes of
    // font size are ignored here.
    m_isViewCurrentlyAppeared = false;
    m_videoHelper->closeVideo();
    // Another page of the same item may have appeared over this one.
    if (m_newsArticle->embedContentUpdateDelegate().lock().get() == this)
        m_newsArticle->setEmbedContentUpdateDelegate({});
}

void VZTArticleDetailsViewController::viewDidAppearReallyThisIsNotAFalseHitCausedByUIPageViewController()
{
    // The order of the two tests matters. Without a navigation controller the flag stays
    // untouched, so a later call can still do the work. With one, the first call swaps false for
    // true and goes on, and a second call reads true and returns.
    if (!navigationController() || std::exchange(m_isViewCurrentlyAppeared, true))
        return;

    m_navigationBarHelper->setupRightHandButtons();
    if (m_newsArticle->isVideo())
        autoplayVideo();
    else
        reportPageView();
    // Has to come after the flag is set above, because `loadBannerAd` returns while the page does
    // not count as appeared.
    loadBannerAd();
    m_webEmbeds->reloadVZTWebviewWebviews(rowWidth());
    fetchRecommendations();
    startUserActivity();
}

void VZTArticleDetailsViewController::reportPageView()
{
    // The exchange uses up the handoff mark, so that a later showing of the same page is reported
    // as an ordinary view.
    analyticsManager().trackPageViewWithContext(*m_newsArticle, false, std::exchange(m_isFromHandoff, false));
    VZTEventTrackingManager::sharedManager().trackEventWithAnalytics(m_newsArticle->analytics());
}

void VZTArticleDetailsViewController::autoplayVideo()
{
    // Only the page at index 0 of its walkset starts by itself, and only while the live tray is
    // closed. Leaving here keeps the handoff mark for a later start.
    if (viewControllerIndexInWalkset() != 0 || liveTray().isTrayOpen() || !VZTAppSettings::isAutoplayEnabled())
        return;
    const bool isFromHandoff = std::exchange(m_isFromHandoff, false);
    // The player learns of the handoff before playback starts, so that it knows the origin from
    // the beginning.
    if (const auto player = currentPlayer<VZTVideoController>())
        player->setIsFromHandoff(isFromHandoff);
    m_videoHelper->startPlayingVideo();
}

void VZTArticleDetailsViewController::fetchRecommendations()
{
    const auto config = VZTConfig::current();
    // A stored answer is kept for the life of the page. A failed request stores nothing, so the
    // next showing asks again.
    if (!config || !config->shouldDisplayOutbrain() || m_outbrainResponse)
        return;
    recommendations::fetch(
        m_newsArticle->link(), VZTOutbrainWidgetID, guarded(this, [this](const RecommendationResponse& response) {
            if (response.error)
                return;
            m_outbrainResponse = response.recommendations;
            // The answer arrives after the text was laid out, so the list has to be loaded again
            // to take it in.
            m_collectionView->reloadData();
        }));
}

void VZTArticleDetailsViewController::startUserActivity()
{
    sys::UserActivity activity;
    activity.type = VZTHandoffTypeView;
    activity.title = m_newsArticle->title();
    activity.userInfo[VZTHandoffKeyArticleView] = QString("vztnewsapplink://deeplink?link=" + m_newsArticle->link());
    sys::setCurrentUserActivity(std::move(activity));
}

// The banner

void VZTArticleDetailsViewController::loadAdControllerWithAdConfig(const std::shared_ptr<VZTAdConfig>& config)
{
    // Video pages skip the base class's ad controller, in line with `loadBannerAd`, which requests
    // nothing for them.
    if (!m_newsArticle->isVideo())
        VZTViewController::loadAdControllerWithAdConfig(config);
}

void VZTArticleDetailsViewController::loadBannerAd()
{
    if (!m_isViewCurrentlyAppeared || m_newsArticle->isVideo())
        return;
    const QString assetId = m_newsArticle->adConfig().value(VZTItemModelAdConfigKeyAssetId).toString();
    loadBannerAdWithSectionID(
        m_newsArticle->adSectionId(), assetId, m_newsArticle->adUserInfo(), m_bannerContainerView);
}

void VZTArticleDetailsViewController::didLoadBannerAd()
{
    m_bannerContainerView->setBackgroundColor(colors::white());
    // From here on the strip covers the text and takes touches, which `addBannerContainer` had
    // switched off.
    m_bannerContainerView->setUserInteractionEnabled(true);
    view()->setNeedsLayout();
}

// The size of the text

void VZTArticleDetailsViewController::pinchContentView(const ui::PinchGestureRecognizer& pinch)
{
    // Acting only at the end makes a pinch worth one step, however far the fingers move.
    if (pinch.state() != ui::GestureState::Ended)
        return;
    const int step = VZTAppSettings::storyFontSize();
    // At step 0 a scale of 0.8 stores -1 and a scale of 1.3 stores 1. At -1 or 2, a pinch further
    // outwards in the range changes nothing and sends no change from here.
    if (pinch.scale() < 1 && step > kSmallestFontStep)
        VZTAppSettings::setStoryFontSize(step - 1);
    else if (pinch.scale() >= 1 && step < kLargestFontStep)
        VZTAppSettings::setStoryFontSize(step + 1);
}

void VZTArticleDetailsViewController::storyFontSizeDidChange()
{
    // Several pages may hear the same notification. Only the one on the screen passes it on, so
    // the pager is told about the article being read.
    if (const auto pager = m_pager.lock(); pager && m_isViewCurrentlyAppeared)
        pager->fontSizeChangedForArticle(m_newsArticle);
}

// Where the page leads

void VZTArticleDetailsViewController::presentItem(const std::shared_ptr<Object>& item)
{
    showNavBar();
    auto& presenter = VZTItemPresenter::sharedPresenter();
    presenter.setItem(item);
    // The presenter is shared, so its item, view controller and navigation controller are all set
    // anew before it presents; otherwise values from an earlier use would remain.
    presenter.setViewController(weak(this));
    presenter.setNavController(navigationController());
    presenter.present();
}

void VZTArticleDetailsViewController::processLinkWithURL(const QString& url)
{
    // Links in the text may carry white space at their ends, which has to go before escaping would
    // make it part of the address.
    VZTDeepLinkManager::defaultManager().processInlineLinkWithUrl(Url(percentEscape(url.trimmed())), weak(this));
}

void VZTArticleDetailsViewController::showRelatedStory(const VZTRelatedStory& story)
{
    // While one story is loading, further taps are dropped, so that two answers cannot open two
    // screens.
    if (std::exchange(m_isLoadingRelatedStory, true))
        return;

    showProgressHUDWithMessage(VZTProgressHUDLoadingText);
    // The address is copied, because `story` is a reference that may no longer be valid when the
    // answer comes.
    const auto show = [this, url = story.url()](const VZTDataProviderResponse& response) {
        hideProgressHUD(true);
        // Cleared before the outcome is examined, so a failure also lets the reader tap again.
        m_isLoadingRelatedStory = false;
        // After an error the story opens from its plain address as an embedded item, unless the
        // app is offline. The alert further down is for answers that arrive without an error but
        // hold no item.
        if (response.hasError()) {
            return VZTOfflineExperienceManager::runBlockIfNotInOffline(
                [&] { presentItem(VZTItemModel::embeddedModelWithURL(url)); });
        }
        const auto content = response.dataObjectAs<VZTItemRepresentable>();
        const auto item = content ? content->representativeModel() : nullptr;
        // A gallery comes as its photos, of which none opens anything by itself: the gallery opens as its own entry
        // opens it, in the slide show from its first photo.
        if (const auto gallery = response.dataObjectAs<VZTChannel>(); gallery && item && item->isImage())
            presentItem(gallery);
        else if (item)
            presentItem(item);
        else
            KPAlertManager::showAlertViewWithTitle("Error", "Story is currently unavailable.");
    };
    VZTDataProvider::defaultProvider().remoteItemAtExactURL(story.url() + "&view=json", guarded(this, show));
}

void VZTArticleDetailsViewController::showPrivacy()
{
    // Without a configuration or a privacy address the tap does nothing.
    if (const auto config = VZTConfig::current(); config && !config->outbrainPrivacy().isEmpty())
        KPModalWebBrowserViewController::present(*this, Url(percentEscape(config->outbrainPrivacy())));
}

void VZTArticleDetailsViewController::authorTapped()
{
    // Held in a member so that the presenter outlives this call; the next tap replaces it.
    m_twitterAuthorPresenter = make<VZTTwitterAuthorPresenter>(m_newsArticle->authors());
    m_twitterAuthorPresenter->setViewController(weak(this));
    m_twitterAuthorPresenter->present();
}

void VZTArticleDetailsViewController::handleRemoteNotificationShareRequest()
{
    m_navigationBarHelper->shareFromNotification();
}

void VZTArticleDetailsViewController::openEmbedLink(const Url& url)
{
    // An embed's scripts run on while the page is covered, and could pile browser upon browser.
    if (url.isWeb() && view()->window() && !presentedViewController())
        KPModalWebBrowserViewController::present(*this, url);
}

} // namespace vzt
