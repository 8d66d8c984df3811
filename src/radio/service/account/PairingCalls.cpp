/*
 * Links the account to social networks, ends such links and looks them up. The public methods
 * build an address and, for pairing, the XML elements; pair() and checkPairing() send them and
 * attach the handlers. An answer is judged by the code inside its XML envelope, not by the HTTP
 * status, and pairingChanged() turns that code into a notification for pairing and unpairing
 * alike. Transport errors take the separate failingWith() route.
 */
#include "radio/service/account/PairingCalls.h"

#include "radio/base/settings/Settings.h"
#include "radio/responses/framework/DrovellBaseSaxParser.h"
#include "radio/responses/framework/XmlUtils.h"
#include "radio/service/User.h"
#include "radio/service/core/ServiceUrl.h"

namespace vzt::radio {

namespace {

constexpr QLatin1String kGooglePlusNetwork("googlePlus");
/// The "status" of a failure that the caller can do nothing about.
constexpr int kOtherFailure = 500;

// An unreadable body gives 0, which matches none of the codes accepted below, so it ends as a
// failure with code 0.
int envelopeCode(const NetworkResult& result)
{
    DrovellBaseSaxParser envelope;
    return envelope.parseData(result.request->recvData()) ? integerIn(envelope.code) : 0;
}

QString element(const QString& name, const QString& value)
{
    return XmlUtils::xmlStringWithKey(name, XmlUtils::CanonicalizeString(value));
}

QString googlePlusUrl(ServiceUrl (*host)(const QString&))
{
    const Settings& settings = Settings::sharedSettings();
    return host("/wsv1/gp/pair")
        .segment(settings.appSiteId)
        .segment(settings.googlePlusClientType())
        .segment(orEmpty(User::sharedUser().accountID()));
}

} // namespace

void PairingCalls::pairSocialNetwork(const QString& network, const QVariantMap& params)
{
    // A QVariantMap is walked in key order, so the elements come out sorted by name, not in the
    // order the caller inserted them.
    QString elements;
    for (const auto& [name, value] : params.asKeyValueRange())
        elements += element(name, value.toString());
    const QString site = Settings::sharedSettings().appSiteId;
    pair(ServiceUrl::www("/wsv1/sn/pair").segment(site).segment(accountID()).segment(network), elements, network);
}

void PairingCalls::pairGooglePlusForId(const QString& id, const QString& token)
{
    pair(googlePlusUrl(ServiceUrl::secureWww),
        element("gp-uid", id) + element("gp-token", token) + "<options><upload-profile/></options>",
        kGooglePlusNetwork);
}

// The elements go into the body unchanged, so values must already have passed through element().
void PairingCalls::pair(const QString& url, const QString& elements, const QString& network)
{
    send({.url = url,
        .method = "POST",
        .body = "<request>" + elements.toUtf8() + "</request>",
        .onSuccess = [=, this](const NetworkResult& result) { pairingChanged(envelopeCode(result), true, network); },
        .onError = failingWith("onPairSocialNetworkError", kNotifyPairSocialNetworkFailure)});
}

void PairingCalls::unpairGooglePlus()
{
    send({.url = googlePlusUrl(ServiceUrl::www),
        .method = "DELETE",
        .onSuccess
        = [this](const NetworkResult& result) { pairingChanged(envelopeCode(result), false, kGooglePlusNetwork); },
        .onError = failingWith("onUnpairSocialNetworkError", kNotifyPairSocialNetworkFailure)});
}

void PairingCalls::unpairFacebook()
{
    send({.url = ServiceUrl::www("/wsv1/fb/pair").segment(accountID()), .as = ReturnType::None, .method = "DELETE"});
}

void PairingCalls::pairingChanged(int code, bool paired, const QString& network)
{
    if (code == 200)
        return postOnMain(kNotifyPairSocialNetworkSuccess, {{"paired", paired}, {"network", network}});

    // 403 is passed on only for pairing and 404 only for unpairing. An unpair answered with 404
    // has status 404, while a pair answered with 404 has status 500; the raw code goes along in
    // both cases.
    const bool isExpected = code == 401 || code == 405 || code == (paired ? 403 : 404);
    postOnMain(kNotifyPairSocialNetworkFailure,
        basicErrorInfoWithOrigin(ErrorOrigin::Service, isExpected ? code : kOtherFailure, code));
}

void PairingCalls::checkPairingForSocialNetwork(const QString& network)
{
    checkPairing(ServiceUrl::www("/wsv1/sn/pair").segment(accountID()).segment(network), network);
}

void PairingCalls::checkPairingForGooglePlus()
{
    checkPairing(googlePlusUrl(ServiceUrl::www), kGooglePlusNetwork);
}

void PairingCalls::checkPairing(const QString& url, const QString& network)
{
    const auto onSuccess = [this, network](const NetworkResult& result) {
        const int code = envelopeCode(result);
        // Here 404 is a valid answer and posts the success with "paired" false. A 401 posts the
        // failure with status 500 and code 401.
        if (code == 200 || code == 404) {
            postOnMain(kNotifyCheckPairingForSocialNetworkSuccess, {{"paired", code == 200}, {"network", network}});
        } else {
            postOnMain(kNotifyCheckPairingForSocialNetworkFailure,
                basicErrorInfoWithOrigin(ErrorOrigin::Service, kOtherFailure, code));
        }
    };
    send({.url = url,
        .onSuccess = onSuccess,
        .onError = failingWith("onCheckPairingForSocialNetworkError", kNotifyCheckPairingForSocialNetworkFailure)});
}

// The closure keeps the handler pointer until the request fails, so pass a string literal or other
// static text. The failure name is copied.
ServiceCore::ErrorHandler PairingCalls::failingWith(const char* handler, const QString& failure)
{
    return [this, handler, failure](const Error& error) {
        logError(handler, error);
        postOnMain(failure, transportErrorInfo(error));
    };
}

} // namespace vzt::radio
