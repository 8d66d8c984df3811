/*
 * Loads, fades and removes a screen's banner through one ad controller, made as soon as ad
 * settings are there, either when the view loads or when a configuration arrives. The ad
 * controller reports to a small delegate, which passes each report on to the screen's virtual
 * hooks. A load remembers its container, and the later fades, checks and removal all work on that
 * container.
 */
#include "content/config/VZTConfig.h"
#include "kit/screens/VZTViewController.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controllers/NavigationController.h"
#include "services/ads/VZTAdController.h"

namespace vzt {
namespace {

/// The banner takes this much longer than the navigation bar to come or go.
constexpr Seconds kBannerLag = 250ms;

} // namespace

/// Turns the ad controller's reports into the screen's hooks.
class VZTViewController::BannerDelegate : public VZTAdControllerDelegate {
public:
    explicit BannerDelegate(std::weak_ptr<VZTViewController> screen)
        : m_screen(std::move(screen))
    {
    }

    void adControllerWillLoadAd(VZTAdController&) override
    {
        if (const auto screen = m_screen.lock())
            screen->adControllerWillLoadAd();
    }

    void adControllerDidLoadAd(VZTAdController&) override
    {
        if (const auto screen = m_screen.lock())
            screen->didLoadBannerAd();
    }

    void adControllerFailedToLoadAdWithError(VZTAdController&, const std::optional<Error>& error) override
    {
        if (const auto screen = m_screen.lock())
            screen->didFailToLoadBannerAdWithError(error);
    }

private:
    // Weak because the screen owns this delegate; a strong pointer would form a cycle. Reports
    // that come after the screen has gone are dropped.
    std::weak_ptr<VZTViewController> m_screen;
};

void VZTViewController::loadAdController()
{
    if (const auto config = VZTConfig::current())
        loadAdControllerWithAdConfig(config->ad());
}

void VZTViewController::didReceiveDataProviderConfigurationLoadedNotification(const Notification& notification)
{
    if (const auto config = notification.objectAs<VZTConfig>())
        loadAdControllerWithAdConfig(config->ad());
}

void VZTViewController::loadAdControllerWithAdConfig(const std::shared_ptr<VZTAdConfig>& config)
{
    // The first settings win: once a controller exists, a later configuration does not replace it
    // or its settings.
    if (m_bannerAdController || !config)
        return;
    m_bannerDelegate = std::make_shared<BannerDelegate>(weak(this));
    m_bannerAdController = make<VZTAdController>(config);
    m_bannerAdController->setDelegate(m_bannerDelegate);
    didLoadAdController();
}

// The status alone is not enough: the container must also still hold a view, so an emptied
// container counts as not loaded and may be filled again.
bool VZTViewController::isBannerAdLoaded() const
{
    return m_bannerAdController && m_bannerAdController->status() == VZTAdController::Status::Loaded
        && m_bannerAdContainerView && !m_bannerAdContainerView->subviews().empty();
}

void VZTViewController::loadBannerAdWithSectionID(const QString& sectionID, const QString& assetID,
    const QVariantMap& userInfo, const std::shared_ptr<ui::View>& container)
{
    if (!isBannerAdLoaded() && container && container->superview())
        forceLoadBannerAdWithSectionID(sectionID, assetID, userInfo, container);
}

void VZTViewController::forceLoadBannerAdWithSectionID(const QString& sectionID, const QString& assetID,
    const QVariantMap& userInfo, const std::shared_ptr<ui::View>& container)
{
    // Kept even when there is no controller yet, so that showing, hiding and removing already act
    // on the right view.
    m_bannerAdContainerView = container;
    if (!m_bannerAdController)
        return;
    auto request = assetID.isEmpty()
        ? VZTAdRequest::bannerAdRequestForIndexPageWithSectionId(sectionID, userInfo)
        : VZTAdRequest::bannerAdRequestForStoryOrSlideshowPageWithSectionId(sectionID, assetID, userInfo);
    m_bannerAdController->loadAdWithAdRequest(std::move(request), container);
}

// Does nothing before a first request. If that request has left no banner in place, the failure
// hook runs with no error, which by default removes the container.
void VZTViewController::reloadBannerAd()
{
    if (!m_bannerAdController || !m_bannerAdController->adRequest())
        return;
    if (isBannerAdLoaded())
        m_bannerAdController->reloadAd();
    else
        didFailToLoadBannerAdWithError(std::nullopt);
}

void VZTViewController::didFailToLoadBannerAdWithError(const std::optional<Error>&)
{
    removeBannerAd();
}

void VZTViewController::removeBannerAd()
{
    if (m_bannerAdContainerView)
        m_bannerAdContainerView->removeFromSuperview();
}

void VZTViewController::showBannerAd(bool animated)
{
    fadeBannerAd(1, animated, [this] { didShowAd(); });
}

void VZTViewController::hideBannerAd(bool animated)
{
    fadeBannerAd(0, animated, [this] { didHideAd(); });
}

void VZTViewController::fadeBannerAd(qreal alpha, bool animated, std::function<void()> done)
{
    // Starting from the current state lets a hide overtake a show: a banner at 0.4 fades from 0.4
    // to 0 without jumping to 1 first. `done` runs without a container too, and whether or not the
    // animation finished.
    ui::animate(
        {.duration = durationForAnimation(animated), .beginFromCurrentState = true},
        [&] {
            if (m_bannerAdContainerView)
                m_bannerAdContainerView->setAlpha(alpha);
        },
        guarded(this, [done = std::move(done)](bool) { done(); }));
}

Seconds VZTViewController::durationForAnimation(bool animated)
{
    // If the bar took 200 ms, the banner would take 450 ms.
    return animated ? ui::kNavigationBarHideShowDuration + kBannerLag : 0s;
}

} // namespace vzt
