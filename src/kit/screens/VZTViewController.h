#pragma once

#include "kit/links/VZTControllerCapableOfPresentingInlineLink.h"
#include "kit/screens/InlinePlayer.h"
#include "kit/screens/Router.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/controllers/ViewController.h"

namespace vzt {

namespace ui {
class ProgressOverlay;
}

class LayoutConstraint;
class VZTAdConfig;
class VZTAdController;
class VZTAnalyticsManager;
class VZTNavigationBar;
class VZTSocialAgent;

/// The base of every full screen: room for the bars and the live tray, a video player above the content, a progress
/// overlay, sharing and a banner ad. Overrides of `setUp` and of the view hooks call their base first.
class VZTViewController : public ui::ViewController,
                          public VZTVideoControllerDelegate,
                          public VZTControllerCapableOfPresentingInlineLink {
public:
    VZTViewController();
    ~VZTViewController() override;

    /// From `viewDidAppear` until `viewDidDisappear`.
    bool isViewAppearing() const { return m_isViewAppearing; }
    /// The inbox may not be opened over this screen, so its button is withheld.
    bool doesProhibitShowingAlertCenter() const { return m_prohibitsShowingAlertCenter; }
    void setProhibitsShowingAlertCenter(bool prohibits) { m_prohibitsShowingAlertCenter = prohibits; }
    /// The home screens say which of them they are.
    virtual PrimaryNavSection primaryNavSection() const { return PrimaryNavSection::None; }

    /// Dismisses what this screen presents, or else the screen itself.
    virtual void dismissModalViewController();
    /// Opens the item on this screen's navigation stack.
    void presentItem(const std::shared_ptr<Object>& item) override;

    static VZTAnalyticsManager& analyticsManager();
    const std::shared_ptr<VZTSocialAgent>& socialAgent();

    virtual std::shared_ptr<ui::ProgressOverlay> progressHUD();
    void showProgressHUDWithMessage(const QString& message) override;
    void hideProgressHUD(bool animated) override;

    // The status bar and the live tray

    /// 20, or 0 since `setStatusBarHidden` hid the bar.
    static qreal statusBarHeight();
    /// What the root controller tells the system.
    static bool shouldHideStatusBar();
    static void setShouldHideStatusBar(bool hides);
    /// Carries a request out. Screens make theirs through `StatusBarRequests.h`.
    void applyStatusBarHidden(bool hidden, ui::StatusBarAnimation animation);

    /// Both set the constraint to the height of the status bar and the tray, and lay the view out.
    void resetTopVerticalSpaceConstraintAnimated(bool animated, LayoutConstraint& constraint);
    void resetTopVerticalSpaceConstraintForStatusBarChange(LayoutConstraint& constraint);
    void postLiveVideoChangedContainerSize();

    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
    ui::InterfaceOrientationMask supportedInterfaceOrientations() const override
    {
        return ui::InterfaceOrientationMask::Portrait;
    }

    // The navigation bar

    /// Null outside a `VZTNavigationController`.
    std::shared_ptr<VZTNavigationBar> navigationBar() const;
    /// With the ticker. Without a bar it is what one would be likely to measure.
    qreal navigationBarHeight() const;
    /// What this screen last asked of the bar.
    bool navBarHidden() const { return m_navBarHidden; }
    void setNavBarHidden(bool hidden) { m_navBarHidden = hidden; }
    /// Animated. Does nothing when `navBarHidden` has that value already.
    virtual void showNavigationBarHidden(bool hidden);
    void hideNavBar() { showNavigationBarHidden(true); }
    void showNavBar() { showNavigationBarHidden(false); }

    // The video player

    /// `currentPlayer<VZTVideoController>()` answers it as the class that the screen made. May be null.
    template <class Player = InlinePlayer>
    std::shared_ptr<Player> currentPlayer() const
    {
        return std::dynamic_pointer_cast<Player>(m_currentPlayer);
    }
    void setCurrentPlayer(std::shared_ptr<InlinePlayer> player) { m_currentPlayer = std::move(player); }
    bool isPlayerVisible() const { return m_isPlayerVisible; }
    void setPlayerVisible(bool visible) { m_isPlayerVisible = visible; }
    bool usePlayerForLiveVideo() const { return m_usePlayerForLiveVideo; }
    void setUsePlayerForLiveVideo(bool isLive) { m_usePlayerForLiveVideo = isLive; }
    bool autoPlayVideo() const { return m_autoPlayVideo; }
    void setAutoPlayVideo(bool autoPlay) { m_autoPlayVideo = autoPlay; }
    /// Whether a player is open above the content, rather than in a cell.
    bool isInviewVideoAndNotInlined() const;
    /// Opens a player in the bar's place, or gives the open one a new queue.
    virtual void playVideos(const VZTVideoList& videos);

    void videoHeaderWillExpand(InlinePlayer& player) override;
    void videoHeaderWillCollapse(InlinePlayer& player) override;
    void shareVideo(const std::shared_ptr<VZTVideo>& video) override;
    void followVideo(const std::shared_ptr<VZTVideo>& video) override;
    bool videoIsFollowed(const std::shared_ptr<VZTVideo>& video) override;

    // The banner ad

    /// Whether the banner may show. True at first, and false while a player is open.
    bool isShowingInlineAd() const { return m_isShowingInlineAd; }
    virtual void setShowingInlineAd(bool showing) { m_isShowingInlineAd = showing; }
    /// Null until the view has loaded and there is a configuration.
    const std::shared_ptr<VZTAdController>& bannerAdController() const { return m_bannerAdController; }
    const std::shared_ptr<ui::View>& bannerAdContainerView() const { return m_bannerAdContainerView; }
    void setBannerAdContainerView(std::shared_ptr<ui::View> view) { m_bannerAdContainerView = std::move(view); }

    /// Both make the controller once, when there are ad settings.
    void loadAdController();
    virtual void loadAdControllerWithAdConfig(const std::shared_ptr<VZTAdConfig>& config);

    bool isBannerAdLoaded() const;
    /// Unless one is loaded or the container has no superview. Index screens pass no asset.
    void loadBannerAdWithSectionID(const QString& sectionID, const QString& assetID, const QVariantMap& userInfo,
        const std::shared_ptr<ui::View>& container);
    void forceLoadBannerAdWithSectionID(const QString& sectionID, const QString& assetID, const QVariantMap& userInfo,
        const std::shared_ptr<ui::View>& container);
    void reloadBannerAd();
    /// Takes the container out of its superview.
    virtual void removeBannerAd();
    // These fade the container.
    virtual void showBannerAd(bool animated);
    virtual void hideBannerAd(bool animated);
    static Seconds durationForAnimation(bool animated);

protected:
    void setUp() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    virtual void persistentLiveVideoHeightDidChange() { }
    virtual void persistentLiveVideoPositionDidChange() { }
    /// The notification's object is the new `VZTConfig`.
    virtual void didReceiveDataProviderConfigurationLoadedNotification(const Notification& notification);
    /// Every screen hears of every bar, its own or not.
    virtual void navigationBarDidChangeHeight(VZTNavigationBar& bar) { }
    /// Takes a playing video into and out of full screen.
    virtual void orientationChanged();

    virtual std::shared_ptr<InlinePlayer> playerForVideos(const VZTVideoList& videos);
    virtual void startAnimatingExpansionOfPlayerView();
    virtual void finishedAnimatingExpansionOfPlayerView() { }
    /// A full-screen player stays open.
    virtual void tryClosingVideoControlOnViewDisAppear();

    virtual Seconds loadingAdDelay() const { return 0s; }
    virtual void didLoadAdController() { }
    virtual void adControllerWillLoadAd() { }
    virtual void didLoadBannerAd() { }
    /// Removes the banner.
    virtual void didFailToLoadBannerAdWithError(const std::optional<Error>& error);
    virtual void didShowAd() { }
    virtual void didHideAd() { }

private:
    class BannerDelegate;

    void openPlayer(const VZTVideoList& videos);
    void fadeBannerAd(qreal alpha, bool animated, std::function<void()> done);

    std::vector<Subscription> m_observations;
    std::shared_ptr<ui::ProgressOverlay> m_progressHUD;
    std::shared_ptr<VZTSocialAgent> m_socialAgent;
    std::shared_ptr<InlinePlayer> m_currentPlayer;
    std::shared_ptr<BannerDelegate> m_bannerDelegate;
    std::shared_ptr<VZTAdController> m_bannerAdController;
    std::shared_ptr<ui::View> m_bannerAdContainerView;
    bool m_isViewAppearing = false;
    bool m_prohibitsShowingAlertCenter = false;
    bool m_navBarHidden = false;
    bool m_isPlayerVisible = false;
    bool m_usePlayerForLiveVideo = false;
    bool m_autoPlayVideo = false;
    bool m_isShowingInlineAd = true;
};

} // namespace vzt
