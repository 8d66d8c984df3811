#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "radio/base/settings/AdSettings.h"
#include "radio/base/settings/DebugSettings.h"
#include "radio/base/settings/RadioConfiguration.h"

#include <QStringList>

namespace vzt::radio {

class RQReachability;

enum class AudioFormatType { MP3_128 = 1, AACv1_64 = 2, MP3_320 = 4 };
enum class NetworkConnectionType { None = 0, WiFi = 1, Cellular = 2 };
enum class NetworkStatus;

inline constexpr QLatin1String kSettingsKeyPathNetworkConnectionType("networkConnectionType");

/// The radio client's configuration: fixed defaults, preferences, what the service sent and what other components
/// report. Plain values are public fields; those with rules have accessors. Times are in seconds. It is changed on the
/// main thread only.
class Settings : public Object, public AdSettings, public DebugSettings {
public:
    static Settings& sharedSettings();
    Settings();

    // Hosts. All are empty when no domain is configured, and requests to them then fail as bad URLs.

    bool hasService() const { return !getDomain().isEmpty(); }
    QString getDomain() const;
    QString getWWWDomain() const { return hostInDomain("www.%@"); }
    QString getSideDomain() const { return hostInDomain("side.%@"); }
    QString getSyncDomain() const { return hostInDomain("sync.%@"); }
    QString getStoreDomain() const { return hostInDomain("store.%@"); }
    QString getSapiDomain() const { return hostInDomain("sapi.%@"); }
    QString getShareDomain() const { return getWWWDomain(); }
    QString getImagesDomain() const;
    QString getWordPressDomain() const;
    QString getProductionDomain() const;
    QString getStagingDomain() const;
    bool isUsingProductionDomain() const { return getDomain() == getProductionDomain(); }
    /// Remembered across starts.
    void setDomain(const QString& domain);
    void setDomainToProductionDomain() { setDomain(getProductionDomain()); }

    QString supportUrl() const;
    QString termsUrl() const;
    QString privacyUrl() const;
    std::optional<QString> helpVideoUrl;
    std::optional<QString> helpStationId = "sid=prog:2755";

    // Identity

    QString clientName = "dizar";
    QString clientVersion = "3.0.39";
    QString clientDID = "APL001";
    QString clientApplication;
    QStringList clientLaunchUris = {"drovell"};
    QString appSiteId = "drovell";

    /// Both are made on first use and stored.
    QString permanentId() const;
    QString semiPermanentId() const;
    QString clientBCookie() const { return semiPermanentId(); }
    QString clientLogID() const;
    QString clientId() const;
    std::optional<QString> carrier() const;
    static QString safeUserAgentClientPartForString(QString text);
    QString clientUserAgent() const;
    QString nativeUserAgent() const;
    QString googlePlusClientType() const { return "ios"; }
    bool isClientLaunchUrl(const QString& url) const;

    ApplicationUIType defaultApplicationUIType() const;
    ApplicationUIType currentApplicationUIType() const;
    bool useV6() const;

    // Network

    NetworkConnectionType networkConnectionType() const { return m_networkConnectionType; }
    /// Tells the observers, also when the type stays the same.
    void setNetworkConnectionType(NetworkConnectionType type);
    Subscription observeNetworkConnectionType(std::function<void()> observer);
    bool haveNetworkConnection() const { return m_networkConnectionType != NetworkConnectionType::None; }
    bool haveWiFiNetworkConnection() const { return m_networkConnectionType == NetworkConnectionType::WiFi; }
    bool haveFullConnection() const { return haveNetworkConnection() && !siteDegradedState; }
    void refreshReachability();
    static QString dbgReachabilityStringForCode(NetworkStatus status);
    bool debugForceNoNetwork() const { return m_debugForceNoNetwork; }
    void setDebugForceNoNetwork(bool force);
    bool siteDegradedState = false;

    // Account

    /// The account's effective tier, which the account record supplies. Below 1 is anonymous, as it is without a
    /// source.
    int accountLevel() const { return m_accountLevelSource ? m_accountLevelSource() : 0; }
    void setAccountLevelSource(std::function<int()> source) { m_accountLevelSource = std::move(source); }
    bool anonymousLoginAllowed = false;
    bool canShowWelcomeTour = false;
    bool showTalkDelete = false;
    bool inAppAccountCreationAllowed = true;
    bool allowsSignInFromAnonymous = true;
    bool canBanArtists = true;
    int itemNameMaxEntry = 50;
    int itemDescriptionMaxEntry = 500;
    int homeAnimationType = 0;

    // Listening

    /// How long a listener of each level may go without a touch before being asked "are you still listening?".
    unsigned ayslTimeoutAnonymous = 7200;
    unsigned ayslTimeoutBasic = 14400;
    unsigned ayslTimeoutPlus = 28800;
    unsigned ayslTimeoutPremium = 28800;
    unsigned currentAyslTimeout() const;
    void decreaseAyslTimeoutAnonymous(unsigned timeout);
    void decreaseAyslTimeoutBasic(unsigned timeout);
    void decreaseAyslTimeoutPlus(unsigned timeout);
    void decreaseAyslTimeoutPremium(unsigned timeout);

    double streamingPingTime() const { return m_streamingPingTime; }
    /// Anything outside 30 to 120 counts as 120.
    void setStreamingPingTime(double seconds);
    double maxRetryNetworkOutage = 300;

    bool prefetchingAllowed() const;
    void setPrefetchingAllowed(bool allowed) { m_prefetchingAllowed = allowed; }
    bool prefetchingDefault() const { return m_prefetchingDefault; }
    /// Also becomes the listener's choice, unless there is one.
    void setPrefetchingDefault(bool enabled);

    bool forceLowBitRate = false;
    AudioFormatType currentAudioFormatType() const;
    QString currentAudioFormatTypeString() const;
    void setCurrentAudioFormatType(AudioFormatType type);
    /// The service's name for a format; nothing for an unknown one.
    static std::optional<QString> stringForAudioFormatType(AudioFormatType type);

    /// Whether the listener or a car link keeps the device awake.
    bool preventSleep() const { return m_preventSleep; }
    void setPreventSleepForSync(bool prevent);
    void setPreventSleepForAirbiquity(bool prevent);
    bool connectedToFordSync = false;
    bool connectedToAirbiquity = false;

    // Counters

    /// Seconds since 1970.
    double appLaunchTime = 0;
    double appElapsedTime() const;
    /// One more than in the previous process that asked.
    int beaconSession();
    int beaconCount() const { return m_beaconCount; }
    void incrementBeaconCount() { ++m_beaconCount; }

    /// The radio's identities at outside services.
    struct OutsideServices {
        QString appStoreAppId = configuredValue("appStoreAppId");
        QString appStoreShareUrl = configuredValue("appStoreShareUrl");
        QString facebookAppId = configuredValue("facebookAppId");
        QString facebookUrlSchemeId = "rqkrd";
        QString linkSynergyId = configuredValue("linkSynergyId");
        QString flurryApiKey = configuredValue("flurryApiKey");
        QString smuaPartner = "itunes";
        QString transperaAdUrl = configuredValue("transperaAdUrl");
        QString yumeAdUrl = configuredValue("yumeAdUrl");
        QString yumeId = configuredValue("yumeId");
    } outsideServices;

    // Product texts

    QString stringAppNameSimple() const { return "Drovell"; }
    QString stringAppName() const { return "Drovell Radio"; }
    QString stringTwitterAppTag() const { return "#Drovell"; }
    QString stringPremiumRadioName() const { return "Drovell Premium"; }
    QString stringPlusRadioName() const { return "Drovell Plus"; }
    QString stringBasicRadioName() const { return "Drovell Basic"; }
    QString stringSimpleCompanyName() const { return "Drovell"; }
    QString stringCompanyName() const { return "Drovell, Inc."; }
    QString customerSupportEmail() const;
    /// Fills placeholders such as "$$APP_NAME$$" with the texts above.
    QString replaceCommonStrings(QString text) const;

private:
    static constexpr double kLongestPingTime = 120;

    QString hostInDomain(const char* pattern) const;
    QString webPageUrl(const char* path) const;
    void reachabilityChanged();
    void updatePreventSleep();
    void checkPermanentId() const;

    std::optional<QString> m_overrideDomain;
    std::shared_ptr<RQReachability> m_reachability;
    std::atomic<NetworkConnectionType> m_networkConnectionType = NetworkConnectionType::None;
    NotificationCenter m_observers;
    bool m_debugForceNoNetwork = false;
    std::function<int()> m_accountLevelSource;
    double m_streamingPingTime = kLongestPingTime;
    bool m_prefetchingAllowed = false;
    bool m_prefetchingDefault = false;
    bool m_preventSleep = false;
    bool m_preventSleepForSync = false;
    bool m_preventSleepForAirbiquity = false;
    int m_beaconSession = 0;
    int m_beaconCount = 0;
    Subscription m_reachabilityChanged;
    Subscription m_preventSleepChanged;
};

} // namespace vzt::radio
