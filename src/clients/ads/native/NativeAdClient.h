#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Url.h"
#include "platform/ui/images/Image.h"

#include <map>
#include <vector>

namespace vzt::ui {
class View;
class ViewController;
} // namespace vzt::ui

namespace vzt::ads {

struct NativeAdPlacement;

/// A sponsored story.
struct NativeAd {
    QString placementKey;
    QString title;
    QString advertiser;
    ui::Image thumbnail;
    Url link;
    Url impressionTracker;
    Url clickTracker;
    Seconds fetchedAt{};
    bool wasShown = false;
};

/// What a native-ad server answers: the ad without its picture, and where the picture is.
struct NativeAdAnswer {
    NativeAd ad;
    Url thumbnail;
};

/// Nothing when the answer is no JSON object, or lacks a title, an advertiser or a thumbnail's web address.
std::optional<NativeAdAnswer> readNativeAd(const QString& placementKey, const QByteArray& answer);

/// Answers come on the main thread, and never from inside the call that asks.
class NativeAdDelegate {
public:
    virtual ~NativeAdDelegate() = default;

    virtual void didFetchAdForPlacementKey(const QString& placementKey, int index) { }
    virtual void didFailToFetchAdForPlacementKey(const QString& placementKey, int index) { }
    /// The ad's full-screen view is about to close.
    virtual void willDismissModalForPlacementKey(const QString& placementKey) { }
    virtual void didPrefetchAdvertisement(const NativeAd& advertisement) { }
    virtual void didFailToPrefetchForPlacementKey(const QString& placementKey) { }
};

/// Fetches, caches and places native ads. Without the setting "nativeAds/url" every fetch fails. Main thread only.
class NativeAdClient : public Object {
public:
    static constexpr Seconds kTimeout = 10s;

    static NativeAdClient& sharedInstance();

    /// How long an ad is shown again before its index gets a new one.
    Seconds adCacheTime() const { return m_cacheTime; }
    void setAdCacheTime(Seconds time) { m_cacheTime = time; }

    /// Gets an ad ready for the next index of the placement that needs one.
    void prefetchAdForPlacementKey(const QString& placementKey, std::weak_ptr<NativeAdDelegate> delegate);

    /// Fills `view`, which adopts `NativeAdView`: at once from the cache, or when the ad arrives. A later call for the
    /// same view takes the place of this one.
    void placeAdInView(const std::shared_ptr<ui::View>& view, const QString& placementKey,
        std::weak_ptr<ui::ViewController> presentingViewController, int index,
        std::weak_ptr<NativeAdDelegate> delegate);

private:
    /// A placement key with an index.
    using Position = std::pair<QString, int>;
    /// Hears null after a failure.
    using Completion = std::function<void(const std::shared_ptr<NativeAd>&)>;

    static NativeAdPlacement& placementOf(const std::shared_ptr<ui::View>& view);

    std::shared_ptr<NativeAd> cachedAd(const Position& position);
    void load(const Position& position, Completion completion);
    void didLoad(const Position& position, const std::shared_ptr<NativeAd>& ad);

    std::map<Position, std::shared_ptr<NativeAd>> m_cache;
    std::map<Position, std::vector<Completion>> m_waiting;
    Seconds m_cacheTime = 120s;
};

} // namespace vzt::ads
