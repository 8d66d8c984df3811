#pragma once

#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

namespace vzt::radio {

/// A place where the ad network may show a banner.
struct AdArea {
    bool enabled = true;
    /// Positive, by the name of the ad size.
    QMap<QString, int> weights;

    bool operator==(const AdArea&) const = default;
};

/// What the service says about banner and full-screen ("interstitial") ads. Times are in seconds.
struct AdSettings {
    /// The account levels that see ads unless the service names others.
    static QSet<int> defaultAdTiers() { return {0, 1, 2, 3, 4}; }
    /// Counts up from a random start.
    static int nextAdRequestID();

    /// This client shows neither kind.
    bool displayBannerAdForTrigger(int trigger) const { return false; }
    bool displayInterstitialAdForTrigger(int trigger) const { return false; }
    bool isAdMarvelAreaEnabled(const QString& area) const;
    QMap<QString, int> weightedSizesForAdMarvelArea(const QString& area) const;

    bool displayBannerAdsSetting = false;
    QSet<int> bannerAdTiers = defaultAdTiers();
    int bannerAdTrackDelay = 0;
    QSet<QString> bannerAdNetworks;
    QSet<int> bannerAdDisplayTriggers;
    double bannerAdDismissTime = 0;
    double bannerAdMinRequestInterval = 0;
    double bannerAdMinDisplayInterval = 0;
    double bannerAdMinDismissLockoutInterval = 45;
    double bannerAdMinDismissGracePeriod = 0;
    std::optional<QString> bannerAdForcedNetwork;
    bool bannerAdUseTestIDs = false;

    bool displayInterstitialAdsSetting = false;
    QSet<int> interstitialAdTiers = defaultAdTiers();
    int interstitialAdTrackDelay = 0;
    QSet<QString> interstitialAdNetworks;
    QSet<int> interstitialAdDisplayTriggers;
    double interstitialAdMinDisplayInterval = 0;
    double interstitialAdMaxDisplayInterval = 0;
    double interstitialAdMinDisplayOpportunities = 0;
    double interstitialAdMinDisplayIntervalAfterAudio = 0;
    double interstitialAdAudioSessionLength = 3600;
    double interstitialAdAudioSessionSilenceGracePeriod = 300;
    bool interstitialAdUseTestIDs = false;

    QMap<QString, AdArea> adMarvelAreas;
    double adMarvelFetchLockTimeout = 0;
    double adMarvelDismissalLockTimeout = 0;
};

} // namespace vzt::radio
