#pragma once

#include "platform/foundation/Error.h"

#include <QVariantMap>

#include <optional>

namespace vzt {

class VZTGeneralAnalyticsContext;
class VZTVideo;

/// The one way by which page views and named actions reach the web-analytics service. Nothing here waits or fails.
class VZTAnalyticsManager {
public:
    static VZTAnalyticsManager& sharedManager();

    // Page views. Without a dictionary nothing is sent.

    void trackPageViewWithContext(
        const VZTGeneralAnalyticsContext& context, bool appendTimeZone = false, bool isFromHandoff = false);
    void trackPageViewWithAnalyticsDictionary(
        const std::optional<QVariantMap>& dictionary, bool appendTimeZone = false, bool isFromHandoff = false);
    /// Reports the "page" of a request from the watch.
    void trackAppleWatch(const QVariantMap& request);

    // Actions

    void trackAction(const QString& name, QVariantMap dictionary = {});
    void trackAppLaunch();
    /// "wifi" when there is no carrier.
    static QString carrierName();

    // Video

    void trackPreRollAdStartWithContext(const VZTVideo& video);
    /// Live video is reported like any other.
    void trackVideoStartWithContext(const VZTVideo& video, bool liveVideo, bool isFromHandoff);
    void trackVideoFailedWithContext(const VZTVideo& video, const std::optional<Error>& error);
    /// Pings the ratings collector at "ratings/url" once, if the video has an analytics page name.
    void trackNeilsenVideoPlayed(const VZTVideo& video);

    // Topics

    void trackSlugSubscription(const QString& slug) { trackAction("TaggedAlertSubscribe_" + slug); }
    void trackSlugSubscriptionFromNotification(const QString& slug)
    {
        trackAction("TaggedAlertSubscribePushNotification_" + slug);
    }
    void trackSlugUnSubscription(const QString& slug) { trackAction("TaggedAlertUnsubscribe_" + slug); }

    // The inbox

    void trackMarkAllRead() { trackAction("inbox|mark-read"); }
    void trackApplyFilter() { trackAction("inbox|apply-filter"); }
    void trackBatchDelete() { trackAction("inbox|batch-delete"); }
    void trackBatchMarkRead() { trackAction("inbox|batch-mark-read"); }
    void trackOpenThread() { trackAction("inbox|open-thread"); }
    void trackOpenSavedContent() { trackAction("inbox|open-saved-content"); }
    void trackOpenAlertContent() { trackAction("inbox|open-alert-content"); }

    // The rating prompt

    void trackPopupShown() { trackAction("ratepopup|popupShown"); }
    void trackRateItNow() { trackAction("ratepopup|rateitNow"); }
    void trackSomethingsNotQuiteRight() { trackAction("ratepopup|notRight"); }
    void trackFirstDismiss() { trackAction("ratepopup|dismiss1"); }
    void trackSecondDismiss() { trackAction("ratepopup|dismiss2"); }

    // The ticker, the live tray and the players

    void trackBreakingNewsBarLink() { trackAction("BreakingNewsBarLink"); }
    void trackBreakingNewsBarLiveVideo() { trackAction("BreakingNewsBarLiveVideo"); }
    void trackPersistentTraySwipeOpen() { trackAction("livevideo|open-tray"); }
    void trackPersistentTrayMinimize() { trackAction("livevideo|open-audio-only"); }
    void trackVideoAirPlay() { trackAction("AirPlayInitiated"); }
    void trackLocalVideo() { trackAction("LocalVideoStart"); }
    void trackRadioStart() { trackAction("RadioStart"); }

    // The watch

    void trackWatchFollow() { trackAction("WatchAppFollow"); }
    void trackWatchUnfollow() { trackAction("WatchAppUnfollow"); }
    void trackWatchRadioStart() { trackAction("RadioStartFromWatch"); }
    void trackWatchRadioPause() { trackAction("RadioPauseWatch"); }
    void trackWatchRadioSkip() { trackAction("RadioSkipWatch"); }

    // Sharing and search

    void trackSharing() { trackAction("SharingInitiated"); }
    void trackSharingFromNotification() { trackAction("SharingInitiatedPushNotification"); }
    void trackSearch() { trackAction("SearchInitiated"); }

private:
    void fireDav(int type, const QString& title, const QString& clientID, const QString& cg, const QString& c6);
};

} // namespace vzt
