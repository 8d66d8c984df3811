#pragma once

#include "platform/foundation/Xml.h"
#include "radio/base/settings/AdSettings.h"

#include <QStringList>

namespace vzt::radio {

/// The values of the service's settings document, and what they are when it does not give them.
struct ServerSettings {
    bool welcomeTourEnabled = true;

    bool videoAdPresent = false;
    QString videoAdShowOn;
    unsigned videoAdMinDisplayInterval = 0;
    unsigned videoAdMaxDisplayInterval = 0;
    unsigned videoAdMinDisplayOpportunities = 0;
    unsigned videoAdMinDisplayIntervalAfterAudio = 0;
    QSet<QString> videoAdNetworks;
    QSet<QString> videoAdTiers;
    int videoAdTrackDelay = 0;

    bool bannerAdPresent = false;
    QString bannerAdShowOn;
    unsigned bannerAdMinRequestInterval = 0;
    unsigned bannerAdMinDisplayInterval = 0;
    int bannerAdMinDismissLockout = 0;
    int bannerAdMinDismissGracePeriod = 0;
    QSet<QString> bannerAdNetworks;
    QSet<QString> bannerAdTiers;
    int bannerAdTrackDelay = 0;
    unsigned bannerAdAutoDismissTime = 0;

    int adMarvelFetchLock = 0;
    int adMarvelDismissalLock = 0;
    QMap<QString, AdArea> adMarvelAreas;

    /// In hours.
    std::optional<QString> ayslAnonymous;
    std::optional<QString> ayslBasic;
    std::optional<QString> ayslPlus;
    std::optional<QString> ayslPremium;
    bool allowAnon = false;
    bool prefetchAllowed = false;
    bool prefetchDefault = false;
    std::optional<QString> helpVideoUrl;
    std::optional<QString> helpStationId;
};

/// Reads a settings document. Elements count only at their exact place under the root.
class SettingsXmlParser : public ServerSettings, private xml::Handler {
public:
    /// Starts from the defaults. False for a syntax error.
    bool parseData(const QByteArray& document);

private:
    void didStartElement(const QString& name, const xml::Attributes& attributes) override;
    void didEndElement(const QString& name) override;
    void foundCharacters(QStringView text) override;

    void startAdElement(const QString& path, const xml::Attributes& attributes);
    void startAdNetworkElement(const QString& path, const xml::Attributes& attributes);
    void readVideoAd(const xml::Attributes& attributes);
    void readBannerAd(const xml::Attributes& attributes);

    /// The open elements, each after a slash.
    QString m_path;
    std::optional<QString> m_currentText;
    bool m_inAdMarvelNetwork = false;
    std::optional<QString> m_currentAdMarvelArea;
};

} // namespace vzt::radio
