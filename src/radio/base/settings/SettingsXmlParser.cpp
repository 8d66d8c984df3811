#include "radio/base/settings/SettingsXmlParser.h"

#include "platform/foundation/Numbers.h"
#include "radio/base/text/DrovellMiscUtil.h"

#include <algorithm>

namespace vzt::radio {
namespace {

constexpr QLatin1String kAds("/Settings/ads/");
constexpr QLatin1String kNetwork("/Settings/ads/networks/network/");
constexpr QLatin1String kFetchLock("/Settings/ads/networks/network/fetchLock");
constexpr QLatin1String kDismissalLock("/Settings/ads/networks/network/dismissalLock");
constexpr QLatin1String kHelpVideo("/Settings/resources/help/video");

bool isTrue(const QString& text)
{
    return text == "true";
}

/// The service marks absence with "0" or nothing, so even "false" means present.
bool isPresent(const QString& text)
{
    return !text.isEmpty() && text != "0";
}

unsigned unsignedValue(const QString& text)
{
    return std::max(0, intValue(text));
}

} // namespace

bool SettingsXmlParser::parseData(const QByteArray& document)
{
    *this = SettingsXmlParser();
    return xml::Reader().parse(document, *this);
}

void SettingsXmlParser::didStartElement(const QString& name, const xml::Attributes& attributes)
{
    m_path += '/' + name;
    if (m_path.startsWith(kAds)) {
        startAdElement(m_path.mid(kAds.size()), attributes);
    } else if (m_path == "/Settings/prompts/welcometour") {
        welcomeTourEnabled = isTrue(attributes.value("enabled"));
    } else if (m_path == "/Settings/Banner") {
        bannerAdAutoDismissTime = unsignedValue(attributes.value("autoDismissTime"));
    } else if (m_path == kHelpVideo) {
        m_currentText = "";
    } else if (m_path == "/Settings/resources/help/station") {
        helpStationId = attributes.find("stationid");
    } else if (m_path == "/Settings/session/aysl") {
        ayslAnonymous = attributes.find("anon");
        ayslBasic = attributes.find("basic");
        ayslPlus = attributes.find("plus");
        ayslPremium = attributes.find("premium");
    } else if (m_path == "/Settings/session/login") {
        if (const auto allowed = attributes.find("allowAnon"))
            allowAnon = boolValue(*allowed);
    } else if (m_path == "/Settings/preferences/prefetching") {
        prefetchAllowed = isTrue(attributes.value("allow"));
        prefetchDefault = isTrue(attributes.value("default"));
    }
}

void SettingsXmlParser::startAdElement(const QString& path, const xml::Attributes& attributes)
{
    if (path == "video")
        readVideoAd(attributes);
    else if (path == "banner")
        readBannerAd(attributes);
    else if (path == "networks/network")
        m_inAdMarvelNetwork = attributes.value("id") == "admarvel";
    else if (m_inAdMarvelNetwork && m_path.startsWith(kNetwork))
        startAdNetworkElement(m_path.mid(kNetwork.size()), attributes);
}

void SettingsXmlParser::startAdNetworkElement(const QString& path, const xml::Attributes& attributes)
{
    if (m_path == kFetchLock || m_path == kDismissalLock) {
        m_currentText = "";
    } else if (path == "areas/area") {
        m_currentAdMarvelArea = attributes.find("name");
        if (m_currentAdMarvelArea)
            adMarvelAreas[*m_currentAdMarvelArea].enabled = true;
    } else if (path == "areas/area/size") {
        const auto size = attributes.find("name");
        const int weight = intValue(attributes.value("weight"));
        if (m_currentAdMarvelArea && size && weight >= 1)
            adMarvelAreas[*m_currentAdMarvelArea].weights.insert(*size, weight);
    }
}

void SettingsXmlParser::readVideoAd(const xml::Attributes& attributes)
{
    videoAdPresent = isPresent(attributes.value("present"));
    videoAdShowOn = attributes.value("showOn");
    videoAdMinDisplayInterval = unsignedValue(attributes.value("minDisplayInterval"));
    videoAdMaxDisplayInterval = unsignedValue(attributes.value("maxDisplayInterval"));
    videoAdMinDisplayOpportunities = unsignedValue(attributes.value("minDisplayOpportunities"));
    videoAdMinDisplayIntervalAfterAudio = unsignedValue(attributes.value("minDisplayIntervalAfterAudio"));
    videoAdNetworks = DrovellMiscUtil::setFromCSV(attributes.value("networks"));
    videoAdTiers = DrovellMiscUtil::setFromCSV(attributes.value("tier"));
    videoAdTrackDelay = intValue(attributes.value("trackDelay"));
}

void SettingsXmlParser::readBannerAd(const xml::Attributes& attributes)
{
    bannerAdPresent = isPresent(attributes.value("present"));
    bannerAdShowOn = attributes.value("showOn");
    bannerAdMinRequestInterval = unsignedValue(attributes.value("minRequestInterval"));
    bannerAdMinDisplayInterval = unsignedValue(attributes.value("minDisplayInterval"));
    bannerAdMinDismissLockout = intValue(attributes.value("minDismissLockout"));
    bannerAdMinDismissGracePeriod = intValue(attributes.value("minDismissGracePeriod"));
    bannerAdNetworks = DrovellMiscUtil::setFromCSV(attributes.value("networks"));
    bannerAdTiers = DrovellMiscUtil::setFromCSV(attributes.value("tier"));
    bannerAdTrackDelay = intValue(attributes.value("trackDelay"));
}

void SettingsXmlParser::didEndElement(const QString& name)
{
    if (m_path == kHelpVideo) {
        helpVideoUrl = std::exchange(m_currentText, std::nullopt);
    } else if (m_path == kFetchLock || m_path == kDismissalLock) {
        const QString text = std::exchange(m_currentText, std::nullopt).value_or(QString());
        if (!text.isEmpty())
            (m_path == kFetchLock ? adMarvelFetchLock : adMarvelDismissalLock) = intValue(text);
    }
    m_path.chop(name.size() + 1);
}

void SettingsXmlParser::foundCharacters(QStringView text)
{
    if (m_currentText)
        m_currentText->append(text);
}

} // namespace vzt::radio
