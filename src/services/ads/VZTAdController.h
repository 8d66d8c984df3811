#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "services/ads/VZTAdRequest.h"

#include <deque>
#include <optional>
#include <vector>

namespace vzt {

namespace ads {
class AdContext;
class AdManager;
class AdSlot;
} // namespace ads
namespace ui {
class View;
}
class VZTAdConfig;
class VZTAdController;

class VZTAdControllerDelegate {
public:
    virtual ~VZTAdControllerDelegate() = default;

    virtual void adControllerWillLoadAd(VZTAdController& controller) = 0;
    virtual void adControllerDidLoadAd(VZTAdController& controller) = 0;
    virtual void adControllerFailedToLoadAdWithError(VZTAdController& controller, const std::optional<Error>& error)
        = 0;

    virtual void adControllerWillPlayVideoPreRollAds(VZTAdController& controller) { }
    /// Also when the last of them failed, or there was none.
    virtual void adControllerDidPlayVideoPreRollAds(VZTAdController& controller) { }
    /// Never sent: a pre-roll that fails counts as played.
    virtual void adControllerFailedToLoadVideoPreRollAdWithError(
        VZTAdController& controller, const std::optional<Error>& error)
    {
    }
};

/// Loads a banner into a view, or pre-rolls to play over one. Main thread only.
class VZTAdController : public Object {
public:
    enum class Status { Idle = 0, Loading = 1, Loaded = 2, NoAd = 3 };
    enum class VideoAdStatus { None = 0, Preloaded = 1, Stopped = 2, Playing = 3, Paused = 4 };

    /// With a null configuration every load fails.
    explicit VZTAdController(std::shared_ptr<VZTAdConfig> adConfig);
    ~VZTAdController() override;

    /// How the status bar is hidden and shown around an ad's page. The handler is to leave it alone while a video is
    /// full screen.
    static void setStatusBarHandler(std::function<void(bool hidden)> handler);

    std::shared_ptr<VZTAdControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<VZTAdControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    /// Ignored while a load runs. Otherwise the delegate hears "will load" at once, and later exactly one outcome. A
    /// banner replaces the subviews of `baseView`.
    void loadAdWithAdRequest(VZTAdRequest request, const std::shared_ptr<ui::View>& baseView);
    void reloadAd();

    /// Plays the next pre-roll, resumes a paused one, or reports at once that all have played.
    void playVideoAd();
    void pauseVideoAd();
    void stopVideoAd();
    void videoContentIsPlaying();
    bool hasMoreVideoPreRollAds() const { return !m_videoPreRollSlots.empty(); }
    bool hasPlayedAllVideoPreRollAds() const;

    Status status() const { return m_status; }
    VideoAdStatus videoAdStatus() const { return m_videoAdStatus; }
    /// Whether the page of a tapped ad is showing.
    bool adBrowserOpen() const { return m_adBrowserOpen; }
    const std::shared_ptr<VZTAdConfig>& adConfig() const { return m_adConfig; }
    /// The last one loaded.
    const std::optional<VZTAdRequest>& adRequest() const { return m_adRequest; }
    std::shared_ptr<ui::View> baseView() const { return m_baseView.lock(); }
    const std::shared_ptr<ads::AdContext>& context() const { return m_context; }
    const std::shared_ptr<ads::AdSlot>& currentSlot() const { return m_currentSlot; }
    /// Those not yet played.
    const std::deque<std::shared_ptr<ads::AdSlot>>& videoPreRollSlots() const { return m_videoPreRollSlots; }

private:
    std::shared_ptr<ads::AdManager> adManager() const;
    std::shared_ptr<ads::AdContext> contextWithAdRequest(const VZTAdRequest& request) const;
    std::shared_ptr<ads::AdContext> bannerAdContext() const;
    std::shared_ptr<ads::AdContext> videoAdContext() const;
    void observeContext();

    void didReceiveAdContextRequestCompleteNotification();
    bool preloadPreRolls();
    bool placeBanner();
    std::shared_ptr<ads::AdSlot> dequeueNextVideoPreRollAd();
    void didReceiveSlotEndedNotification();
    void adBrowserDidOpen();
    void setAdBrowserOpen(bool open);

    std::shared_ptr<VZTAdConfig> m_adConfig;
    std::optional<VZTAdRequest> m_adRequest;
    std::weak_ptr<ui::View> m_baseView;
    std::weak_ptr<VZTAdControllerDelegate> m_delegate;
    std::shared_ptr<ads::AdContext> m_context;
    std::deque<std::shared_ptr<ads::AdSlot>> m_videoPreRollSlots;
    std::shared_ptr<ads::AdSlot> m_currentSlot;
    Status m_status = Status::Idle;
    VideoAdStatus m_videoAdStatus = VideoAdStatus::None;
    bool m_adBrowserOpen = false;
    std::vector<Subscription> m_contextEvents;
    Subscription m_adBrowserClosing;
};

} // namespace vzt
