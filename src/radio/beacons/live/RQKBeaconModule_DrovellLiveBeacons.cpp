/*
 * Sends selected beacons to the streaming service as soon as they are handled. `setUp` registers
 * the senders in `m_beaconMap`, and `handleBeacon` looks up the code and returns its sender's
 * answer. Named beacons go out whenever they arrive, while page and action beacons first have to
 * pass `shouldHandlePage`. Both kinds turn their fields into text pairs with `argsFromData`.
 */
#include "radio/beacons/live/RQKBeaconModule_DrovellLiveBeacons.h"

#include "radio/base/text/Strings.h"
#include "radio/beacons/BeaconItem.h"
#include "radio/service/StreamingService.h"

namespace vzt::radio {

namespace {

// Files the error under the side it came from: an error of 5 with "from" set to "server" gives
// "sstatus" 5, and "client" would give "cstatus" 5. Without an error, or with another origin, the
// result is empty and the beacon goes out without fields.
QVariantMap accountAttemptFields(const QVariantMap& data)
{
    const QVariant error = data.value("error");
    const QString from = data.value("from").toString();
    if (!error.isValid() || (from != u"client" && from != u"server"))
        return {};
    return {{from == u"client" ? "cstatus" : "sstatus", error}};
}

} // namespace

void RQKBeaconModule_DrovellLiveBeacons::setUp()
{
    Object::setUp();
    initializeLiveBeacons();
}

void RQKBeaconModule_DrovellLiveBeacons::initializeLiveBeacons()
{
    addBeacon(BeaconCode::ClientStart, "clientStart", BeaconFields::dataByAddingFunnelParams);
    addBeacon(BeaconCode::LoadingComplete, "loadingComplete");
    addBeacon(BeaconCode::FirstTrackStarted, "firstTrackStarted");
    addBeacon(BeaconCode::UserRegistered, "userRegistered", BeaconFields::dataByAddingFunnelParams);
    addBeacon(BeaconCode::FacebookLogin, "fbLogin");
    addBeacon(BeaconCode::GooglePlusLogin, "gpLogin");
    addBeacon(BeaconCode::CreateAccountSuccess, "createAccountSuccess");
    // A failure is reported as an attempt, with the status field telling which side refused.
    addBeacon(BeaconCode::CreateAccountFailed, "createAccountAttempt", accountAttemptFields);
    addBeacon(BeaconCode::OpenedUrl, "openedURL");
    addBeacon(BeaconCode::NotificationOpened, "notificationOpened");
    addBeacon(BeaconCode::NotificationReceived, "notificationReceived");
    addBeacon(BeaconCode::FullLyrics, "fullLyrics");
    // Both codes share the list of pages, so an action is sent only if it belongs to one of those
    // pages.
    addPageBeacon(BeaconCode::Page, "pages/");
    addPageBeacon(BeaconCode::Action, "action/");
}

void RQKBeaconModule_DrovellLiveBeacons::addPageBeacon(BeaconCode code, const char* prefix)
{
    addBeacon(code, [prefix](const QVariantMap& data) {
        const QString page = data.value("page").toString();
        // Declining here sends nothing and makes `handleBeacon` return false.
        if (!shouldHandlePage(page))
            return false;
        // The page becomes part of the name, as in "pages/login", so it is removed from the fields
        // to avoid sending it twice.
        StreamingService::streamingService().sendBeacon(
            prefix + page, argsFromData(dictionaryWithKeyRemoved(data, "page")));
        return true;
    });
}

void RQKBeaconModule_DrovellLiveBeacons::addBeacon(BeaconCode code, const QString& name, Converter converter)
{
    addBeacon(code, [name, converter = std::move(converter)](const QVariantMap& data) {
        // The converter's result stands in for the data, so fields it doesn't copy are not sent.
        StreamingService::streamingService().sendBeacon(name, argsFromData(converter ? converter(data) : data));
        return true;
    });
}

void RQKBeaconModule_DrovellLiveBeacons::addBeacon(BeaconCode code, Sender sender)
{
    m_beaconMap.insert(code, std::move(sender));
}

bool RQKBeaconModule_DrovellLiveBeacons::handleBeacon(BeaconCode code, const QVariantMap& data)
{
    const auto sender = m_beaconMap.constFind(code);
    return sender != m_beaconMap.constEnd() && (*sender)(data);
}

QList<RQTuple> RQKBeaconModule_DrovellLiveBeacons::argsFromData(const QVariantMap& data)
{
    QList<RQTuple> args;
    // Values go out as text; one that `QVariant` can't turn into text gives an empty string, but
    // its key is still sent.
    for (auto field = data.begin(); field != data.end(); ++field)
        args.append({field.key(), field->toString()});
    return args;
}

bool RQKBeaconModule_DrovellLiveBeacons::shouldHandlePage(const QString& page)
{
    // Whole names are compared and letter case counts, so "Login" or "login/help" would not match.
    static const QStringList pages{
        "login", "welcometour", "onboarding", "confirmpassword", "forgotpassword", "relogin", "captcha", "neterror"};
    return pages.contains(page);
}

} // namespace vzt::radio
