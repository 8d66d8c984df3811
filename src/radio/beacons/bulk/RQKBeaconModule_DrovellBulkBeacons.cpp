/*
 * Turns beacon codes into lines of the beacon file. `setUp` fills `m_beaconMap` with one sender
 * for each supported code, and `handleBeacon` runs the sender it finds there. A sender picks the
 * name and fields, and `logEvent` builds the line through `beaconMessage` and hands it to the bulk
 * logger. Some senders also flush the logger afterwards, so that important beacons don't wait for
 * a later upload.
 */
#include "radio/beacons/bulk/RQKBeaconModule_DrovellBulkBeacons.h"

#include "radio/base/settings/Settings.h"
#include "radio/base/text/DrovellMiscUtil.h"
#include "radio/base/text/Strings.h"
#include "radio/beacons/BeaconItem.h"
#include "radio/beacons/BeaconManager.h"
#include "radio/beacons/bulk/RQBulkBeaconLogger.h"
#include "radio/service/core/ServiceCookies.h"

namespace vzt::radio {

namespace {

using DrovellMiscUtil::queryStringFromName;

constexpr char kAccountCookie[] = "A";

// Keeps only the short reason of the crash record. Without a record the result is empty, and the
// exception beacon is still written, with just the common pairs.
QVariantMap crashFields(const QVariantMap& data)
{
    const QVariant crash = data.value("crash");
    if (!crash.canConvert<RQCrashRecord>())
        return {};
    return {{"message", crash.value<RQCrashRecord>().simpleReason}};
}

// Reads the rating through its text, so the number 1 and the text "1" both give "heart", and -1
// gives "ban". A missing or unreadable rating converts to 0 and so gives "unrate".
QString ratingName(const QVariantMap& data)
{
    const int rating = data.value("rating").toString().toInt();
    return rating == 0 ? "unrate" : rating < 0 ? "ban" : "heart";
}

/// The message for the log, without the account cookie's value.
QString redacted(const QString& message)
{
    // The separator in the pattern keeps "UA=" from matching, and the captured group puts
    // separator and name back: "?x=1&A=abc&B=2" becomes "?x=1&A=[REDACTED]&B=2".
    static const QRegularExpression accountCookie("([?&]A=)[^&]*");
    return QString(message).replace(accountCookie, "\\1[REDACTED]");
}

} // namespace

void RQKBeaconModule_DrovellBulkBeacons::setUp()
{
    Object::setUp();
    initializeBeacons();
}

void RQKBeaconModule_DrovellBulkBeacons::initializeBeacons()
{
    // These beacons pass their data on unchanged and don't flush; their lines wait in the file
    // until something else starts an upload.
    const std::pair<BeaconCode, const char*> plainRows[] = {
        {BeaconCode::CreateAccountFailed, "createAccountFailed"},
        {BeaconCode::CreateAccountSuccess, "createAccountSuccess"},
        {BeaconCode::StartSearch, "startSearch"},
        {BeaconCode::FullSearch, "fullSearch"},
        {BeaconCode::PredictiveSearchClick, "predSearchClick"},
        {BeaconCode::FullSearchClick, "fullSearchClick"},
        {BeaconCode::StartTonesSearch, "startTonesSearch"},
        {BeaconCode::FullTonesSearch, "fullTonesSearch"},
        {BeaconCode::PredictiveTonesSearchClick, "predTonesSearchClick"},
        {BeaconCode::FullTonesSearchClick, "fullTonesSearchClick"},
        {BeaconCode::StationStart, "stationStart"},
        {BeaconCode::Pause, "pause"},
        {BeaconCode::Resume, "resume"},
        {BeaconCode::Skip, "skip"},
        {BeaconCode::FineTune, "finetune"},
        {BeaconCode::Restart, "restart"},
        {BeaconCode::Previous, "prev"},
        {BeaconCode::Shuffle, "shuffle"},
        {BeaconCode::Underrun, "underrun"},
        {BeaconCode::UnderrunResume, "underrunResume"},
        {BeaconCode::PlaybackError, "playbackError"},
        {BeaconCode::PlaybackStopped, "playbackStopped"},
        {BeaconCode::TrackEnd, "trackEnd"},
        {BeaconCode::NotificationOpened, "notificationOpened"},
        {BeaconCode::NotificationReceived, "notificationReceived"},
        {BeaconCode::FullLyrics, "fulllyrics"},
        {BeaconCode::UserSettings, "userSettings"},
        {BeaconCode::OpenedUrl, "openedURL"},
        {BeaconCode::AdClick, "ad/click"},
        {BeaconCode::AdDisplay, "ad/display"},
        {BeaconCode::AdDismiss, "ad/dismiss"},
        {BeaconCode::AdRequest, "ad/request"},
        {BeaconCode::OfflineSyncStart, "offlineSync/start"},
        {BeaconCode::OfflineSyncSkip, "offlineSync/skip"},
        {BeaconCode::OfflineSyncEnd, "offlineSync/end"},
    };
    for (const auto& [code, name] : plainRows)
        addBeacon(code, name);

    // The `true` in these four rows makes the beacon flush the logger once its line is written.
    addBeacon(BeaconCode::ClientStart, "clientStart", true, BeaconFields::dataByAddingFunnelParams);
    addBeacon(BeaconCode::LoadingComplete, "loadingComplete", true);
    addBeacon(BeaconCode::FirstTrackStarted, "firstTrackStarted", true);
    addBeacon(BeaconCode::UserRegistered, "userRegistered", true, BeaconFields::dataByAddingFunnelParams);
    addBeacon(BeaconCode::Exception, "exception", false, crashFields);
    // The beacon is named after the rating, so the sender works the name out on each call. The
    // rating also stays among the fields.
    addBeacon(
        BeaconCode::Rating, [](const QVariantMap& data) { return logEvent(ratingName(data), data), true; }, false);
    // The page moves from the fields into the name: a `Page` beacon with page "login" is written
    // as "pages/login" and has no "page" field.
    for (const auto& [code, prefix] : {std::pair{BeaconCode::Page, "pages/"}, {BeaconCode::Action, "action/"}}) {
        addBeacon(
            code,
            [prefix](const QVariantMap& data) {
                logEvent(prefix + data.value("page").toString(), dictionaryWithKeyRemoved(data, "page"));
                return true;
            },
            false);
    }
    // A name wins over an id. The name goes into the path and leaves the fields, while an id stays
    // a field of plain "dialog". With neither, nothing is written and the beacon counts as not
    // handled.
    addBeacon(
        BeaconCode::Dialog,
        [](const QVariantMap& data) {
            if (data.contains("name"))
                logEvent("dialog/" + data.value("name").toString(), dictionaryWithKeyRemoved(data, "name"));
            else if (data.contains("dialogId"))
                logEvent("dialog", data);
            else
                return false;
            return true;
        },
        false);
}

void RQKBeaconModule_DrovellBulkBeacons::addBeacon(
    BeaconCode code, const QString& name, bool flush, Converter converter)
{
    addBeacon(
        code,
        [name, converter = std::move(converter)](const QVariantMap& data) {
            // A default `Converter` is empty and tests false, so the data then goes through as it
            // came. A converter's result replaces the data entirely; fields it leaves out are not
            // written.
            logEvent(name, converter ? converter(data) : data);
            return true;
        },
        flush);
}

void RQKBeaconModule_DrovellBulkBeacons::addBeacon(BeaconCode code, Sender sender, bool flush)
{
    m_beaconMap.insert(code, [sender = std::move(sender), flush](const QVariantMap& data) {
        // A sender that declines has written nothing, so it must not cause a flush. The flush
        // comes after the sender so that the new line is part of what is uploaded.
        if (!sender(data))
            return false;
        if (flush)
            RQBulkBeaconLogger::defaultLogger().flush();
        return true;
    });
}

bool RQKBeaconModule_DrovellBulkBeacons::handleBeacon(BeaconCode code, const QVariantMap& data)
{
    // False means either that the code has no sender or that its sender declined the data.
    const auto sender = m_beaconMap.constFind(code);
    return sender != m_beaconMap.constEnd() && (*sender)(data);
}

QString RQKBeaconModule_DrovellBulkBeacons::beaconMessage(const QString& name, const QVariantMap& data)
{
    Settings& settings = Settings::sharedSettings();
    QStringList pairs = DrovellMiscUtil::queryArrayFromDictionary(data);
    // Without an account cookie the "A" pair is left out altogether, while the pairs below are
    // written for every beacon.
    if (const auto cookie = ServiceCookies::getACookie(); cookie && !cookie->value.isEmpty())
        pairs.append(queryStringFromName(kAccountCookie, cookie->value));
    pairs.append(queryStringFromName("B", settings.clientBCookie()));
    pairs.append(queryStringFromName("UA", settings.clientUserAgent()));
    pairs.append(queryStringFromName("s", QString::number(settings.beaconSession())));
    pairs.append(queryStringFromName("n", QString::number(settings.beaconCount())));
    // Multiplied by 1000 and cut to a whole number: 12 becomes 12000. The last cast narrows to 32
    // bits, so values above 2147483647 wrap round to negative ones.
    pairs.append(queryStringFromName("e", QString::number(qint32(qint64(settings.appElapsedTime() * 1000)))));
    // Raised after "n" was read, so this message carries the count from before it. Each call uses
    // up a number, even if the caller drops the text.
    settings.incrementBeaconCount();
    return '/' + name + '?' + DrovellMiscUtil::queryStringFromQueryArray(pairs);
}

void RQKBeaconModule_DrovellBulkBeacons::logEvent(const QString& name, const QVariantMap& data)
{
    // Built once and used twice, since a second call would raise the count again. The beacon file
    // needs the account cookie's value, but the log gets the redacted copy.
    const QString message = beaconMessage(name, data);
    RQBulkBeaconLogger::defaultLogger().Info(message);
    RQ_INFO(RQKBeaconModule_DrovellBulkBeacons, "Bulk beacon: %@", redacted(message));
}

} // namespace vzt::radio
