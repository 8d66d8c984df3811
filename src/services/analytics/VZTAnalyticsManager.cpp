/*
 * Shapes page views and named actions into dictionaries and sends them to web analytics. Page
 * views meet in trackPageViewWithAnalyticsDictionary and actions in trackAction, which add the
 * common keys. Video events first merge the video's own dictionary with extras through
 * withAdditions. The ratings ping takes a separate path: fireDav builds a link and fetches it
 * directly.
 */
#include "services/analytics/VZTAnalyticsManager.h"

#include "clients/measurement/WebAnalytics.h"
#include "content/model/VZTVideo.h"
#include "platform/foundation/Configuration.h"

#include "platform/http/Connection.h"
#include "platform/ui/core/Screen.h"
#include "services/analytics/DeviceHardware.h"

#include <QRandomGenerator>

namespace vzt {
namespace {

const QString kPageNameKey = "pageName";
const QString kActionNameKey = "pev2";
const QString kOrientationKey = "prop17";
const QString kReferrerKey = "Referrer";
/// Only a marker: nothing is ever fetched from it.
const QString kHandoffReferrer = "http://handoff.invalid/";

QString timeZoneAbbreviation()
{
    // Asked for the present moment, because the abbreviation changes with daylight saving time, as
    // from EST to EDT.
    return clock::timeZone().abbreviation(clock::now());
}

/// A video without a dictionary gets none of the additions either.
QVariantMap withAdditions(const std::optional<QVariantMap>& dictionary, const QVariantMap& additions)
{
    if (!dictionary)
        return {};
    QVariantMap data = *dictionary;
    // On a shared key the addition replaces the video's own value.
    data.insert(additions);
    return data;
}

QVariantMap urlEntry(const VZTVideo& video)
{
    // A null link adds no entry, rather than an empty one.
    return video.url().isNull() ? QVariantMap() : QVariantMap{{"url", video.url()}};
}

} // namespace

VZTAnalyticsManager& VZTAnalyticsManager::sharedManager()
{
    static VZTAnalyticsManager manager;
    return manager;
}

void VZTAnalyticsManager::trackPageViewWithContext(
    const VZTGeneralAnalyticsContext& context, bool appendTimeZone, bool isFromHandoff)
{
    trackPageViewWithAnalyticsDictionary(context.analytics(), appendTimeZone, isFromHandoff);
}

void VZTAnalyticsManager::trackPageViewWithAnalyticsDictionary(
    const std::optional<QVariantMap>& dictionary, bool appendTimeZone, bool isFromHandoff)
{
    // Only a missing dictionary stops the report; an empty one is still sent, with the orientation
    // and an empty state name.
    if (!dictionary)
        return;

    QVariantMap data = *dictionary;
    QString stateName;
    if (data.contains(kPageNameKey)) {
        // The page name is taken out of the data because it travels as the state name. "home" with
        // a time zone becomes "home|EST"; without a page name no zone is added either.
        stateName = data.take(kPageNameKey).toString();
        if (appendTimeZone)
            stateName += '|' + timeZoneAbbreviation();
    }
    // Replaces a referrer that the dictionary already holds.
    if (isFromHandoff)
        data[kReferrerKey] = kHandoffReferrer;
    data[kOrientationKey] = ui::isLandscape(ui::screen::orientation()) ? "Landscape" : "Portrait";
    web_analytics::trackState(stateName, data);
}

void VZTAnalyticsManager::trackAppleWatch(const QVariantMap& request)
{
    // A request whose page is missing or not a map is dropped here.
    if (const QVariant page = request.value("page"); page.typeId() == QMetaType::QVariantMap)
        trackPageViewWithAnalyticsDictionary(page.toMap());
}

void VZTAnalyticsManager::trackAction(const QString& name, QVariantMap dictionary)
{
    // The name goes out both as the action and inside the data, where it replaces an entry under
    // the same key. The dictionary is a copy, so the caller's stays as it was.
    dictionary[kActionNameKey] = name;
    web_analytics::trackAction(name, dictionary);
}

void VZTAnalyticsManager::trackAppLaunch()
{
    const DeviceHardware hardware;
    // Gives, for example, "News/iOS/iPhone/4S/9.3/5.0/wifi".
    trackAction(QString("News/iOS/%1/%2/%3/%4/%5")
                    .arg(hardware.platformType(), hardware.platformVersion(), hardware.osVersion(),
                        bundle::shortVersion(), carrierName()));
}

QString VZTAnalyticsManager::carrierName()
{
    // Read once per run; a later change of the setting is not seen.
    static const QString name = configuration::value("device/carrier");
    return name.isEmpty() ? "wifi" : name;
}

void VZTAnalyticsManager::trackPreRollAdStartWithContext(const VZTVideo& video)
{
    // If the video has no dictionary, the action is still sent, but without the link.
    trackAction("adStart", withAdditions(video.adStartAnalytics(), urlEntry(video)));
}

void VZTAnalyticsManager::trackVideoStartWithContext(const VZTVideo& video, bool, bool isFromHandoff)
{
    QVariantMap additions = urlEntry(video);
    if (isFromHandoff)
        additions[kReferrerKey] = kHandoffReferrer;
    trackAction("videoStart", withAdditions(video.videoStartAnalytics(), additions));
}

void VZTAnalyticsManager::trackVideoFailedWithContext(const VZTVideo& video, const std::optional<Error>& error)
{
    // The same word serves as the action's name and as the key for the error text. Without an
    // error nothing is sent.
    const QString name = "videoDidFail";
    if (error)
        trackAction(name, withAdditions(video.videoStartAnalytics(), {{name, error->localizedDescription}}));
}

void VZTAnalyticsManager::trackNeilsenVideoPlayed(const VZTVideo& video)
{
    if (!video.analyticsPageName().isEmpty())
        fireDav(0, video.analyticsPageName(), configuration::value("ratings/key"), "vztnews", "c07");
}

void VZTAnalyticsManager::fireDav(
    int type, const QString& title, const QString& clientID, const QString& cg, const QString& c6)
{
    // Leaving the collector's address empty turns the ping off.
    const QString collector = configuration::value("ratings/url");
    if (collector.isEmpty())
        return;

    constexpr int kLargestRandom = 1'000'000'000;
    // bounded() excludes its limit, so adding one lets the largest number itself occur; the sum
    // still fits an int.
    const QString random = QString::number(QRandomGenerator::global()->bounded(kLargestRandom + 1));
    // The values are filled in by a single arg() call, since in a chain of calls the "%26" of an
    // escaped title would be taken for a place marker. A title "A&B" becomes "A%26B" here and
    // "A%2526B" once the whole link is escaped below.
    const QString query
        = QString("ci=%1&cg=%2&tl=dav%3-%4&c6=%5&cc=1&rnd=%6")
              .arg(clientID, cg, QString::number(type), percentEscape(title, "!*'();:@&=+$,/?%#[]"), c6, random);
    // The collector has always been sent the title escaped twice.
    http::fetch({.url = Url(percentEscape(collector + "/cgi-bin/m?" + query, "%"))});
}

} // namespace vzt
