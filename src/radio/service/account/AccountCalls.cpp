#include "radio/service/account/AccountCalls.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Device.h"
#include "radio/base/device/DeviceInfo.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/RQRemoteConfiguration.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/settings/SettingsDocument.h"
#include "radio/responses/AccountParsers.h"
#include "radio/service/User.h"
#include "radio/service/core/ServiceUrl.h"

namespace vzt::radio {

namespace {

QString profileLine(const char* name, const QString& value)
{
    const QString text = value.trimmed().toHtmlEscaped().replace('\'', "&#x27;");
    return text.isEmpty() ? QString("    <%1/>\n").arg(name) : QString("    <%1>%2</%1>\n").arg(name, text);
}

QByteArray deviceProfile()
{
    const Settings& settings = Settings::sharedSettings();
    const std::pair<const char*, QString> fields[] = {
        {"carrier", orEmpty(settings.carrier())},
        {"did", settings.clientDID},
        {"clientstr", settings.clientId()},
        {"apptype", "player"},
        {"appver", bundle::buildVersion()},
        {"os", device::systemName()},
        {"osver", device::systemVersion()},
        {"devicetype", settings.clientName},
        {"manufacturer", "Apple"},
        {"model", hardwareModel()},
        {"deviceid", settings.semiPermanentId()},
        {"accountid", orEmpty(User::sharedUser().accountID())},
    };
    QString lines;
    for (const auto& [name, value] : fields)
        lines += profileLine(name, value);
    return "<Request>\n  <deviceprofile>\n" + lines.toUtf8() + "  </deviceprofile>\n</Request>";
}

/// An error's envelope is well-formed too, and would wipe the account record.
bool isPolicy(const QByteArray& data)
{
    const auto root = xml::Element::parse(data);
    return root && root->name == u"userpolicy";
}

ServiceUrl accountUrl()
{
    return ServiceUrl::www("/wsv1/account").segment(orEmpty(User::sharedUser().accountID()));
}

} // namespace

void AccountCalls::fetchSettings()
{
    send({.url = ServiceUrl::www("/wsv1/player/simplesettings"),
        .method = "POST",
        .body = deviceProfile(),
        .onSuccess = [this](const NetworkResult& result) { onSettingsSuccess(*result.request); },
        .onError = postingOnMain("onSettingsError", kNotifyFetchSettingsFailure)});
}

void AccountCalls::onSettingsSuccess(const NetworkDelegate& request)
{
    if (request.statusCode() != 200) {
        RQ_ERROR(StreamingService, "fetchSettings received http error <%ld>", request.statusCode());
        return postOnMain(kNotifyFetchSettingsFailure);
    }
    RQ_INFO(StreamingService, "fetchSettings - success");
    handleSettingsData(request.recvData());
}

void AccountCalls::handleSettingsData(const QByteArray& data)
{
    applySettingsDocument(data, shared(this));
}

void AccountCalls::fetchUserPolicyAsRefresh(bool isRefresh)
{
    RQ_INFO(StreamingService, "fetchUserPolicy");
    send({.url = ServiceUrl::www("/wsv1/userpolicy"),
        .onSuccess = [=, this](const NetworkResult& result) { onUserPolicySuccess(*result.request, isRefresh); },
        .onError = postingOnMain("onUserPolicyError", kNotifyUserPolicyFailure)});
}

void AccountCalls::onUserPolicySuccess(const NetworkDelegate& request, bool isRefresh)
{
    if (request.statusCode() != 200) {
        RQ_ERROR(StreamingService, "Received bad user policy (%ld) <%@>", request.statusCode(), request.dataString());
        Prefs::deletePrefForKey(kPrefUserPolicyCache);
        return postOnMain(kNotifyUserPolicyFailure, codeInfo(request.statusCode()));
    }
    RQ_INFO(StreamingService, "fetchUserPolicy - success");
    Prefs::setPref(request.recvData(), kPrefUserPolicyCache);
    handleUserPolicyData(request.recvData(), isRefresh);
}

bool AccountCalls::fetchCachedUserPolicy()
{
    const QVariant stored = Prefs::getPrefForKey(kPrefUserPolicyCache);
    if (stored.isValid())
        handleUserPolicyData(stored.toByteArray(), false);
    return stored.isValid();
}

void AccountCalls::handleUserPolicyData(const QByteArray& data, bool isRefresh)
{
    UserPolicyXmlParser policy;
    if (!isPolicy(data) || !policy.parseData(data)) {
        RQ_ERROR(StreamingService, "fetchUserPolicy - unknown error");
        Prefs::deletePrefForKey(kPrefUserPolicyCache);
        return postOnMain(kNotifyUserPolicyFailure);
    }
    handleUserPolicyParsedData(policy);
    postOnMain(kNotifyUserPolicySuccess, {{"isRefresh", isRefresh}});
}

void AccountCalls::handleUserPolicyParsedData(const UserPolicyXmlParser& policy)
{
    User& user = User::sharedUser();
    user.setUsername(policy.user);
    user.setAccountTier(integerIn(policy.tier));
    user.countryAccount = policy.countryAccount;
    user.countryCalculated = policy.countryCalculated;
    user.postalCode = policy.postalCode;
    user.demo1 = policy.demo1;
    user.demo2 = policy.demo2;
    user.age = policy.age;
    user.ageGroup = policy.ageGroup;
    user.uage = policy.uage;
    user.setActivePromo(policy.promoId);
    RQRemoteConfiguration::defaultConfiguration().setConfigurationDictionary(
        policy.remoteConfigurationDictionary.value_or(QMap<QString, QString>()));

    user.googlePlusUid.reset();
    for (const auto& entry : policy.socialNetworks) {
        if (entry.network == u"googleplus" && entry.site == Settings::sharedSettings().appSiteId)
            user.googlePlusUid = entry.uid;
    }
}

void AccountCalls::fetchAccountFlags()
{
    send({.url = accountUrl(),
        .onSuccess = [this](const NetworkResult& result) { onFetchAccountFlagsSuccess(*result.request); },
        .onError = posting("onFetchAccountFlagsError", kNotifyFetchAccountFlagsFailure)});
}

void AccountCalls::onFetchAccountFlagsSuccess(const NetworkDelegate& request)
{
    RQKAccountXmlParser flags;
    if (request.statusCode() != 200 || !flags.parseData(request.recvData()))
        return post(kNotifyFetchAccountFlagsFailure);

    User& user = User::sharedUser();
    user.setExplicitContent(flags.explicitContent);
    user.setHeadlineNews(flags.headlineNews);
    user.setHeadlineSports(flags.headlineSports);
    post(kNotifyFetchAccountFlagsSuccess);
}

void AccountCalls::setExplicitContent(bool allowed)
{
    RQ_INFO(StreamingService, "setExplicitContent (%@)", allowed ? "YES" : "NO");
    const auto onSuccess = [this, allowed](const NetworkResult& result) {
        RQ_INFO(StreamingService, "setExplicitContent - [%ld]", result.request->statusCode());
        if (result.request->statusCode() != 200)
            return post(kNotifySetExplicitFailure);
        User::sharedUser().setExplicitContent(allowed);
        post(kNotifySetExplicitSuccess);
    };
    send({.url = accountUrl().param("explicit", allowed ? "true" : "false"),
        .onSuccess = onSuccess,
        .onError = posting("onSetExplicitContentError", kNotifySetExplicitFailure)});
}

void AccountCalls::setHeadlineNews(bool on)
{
    setHeadlineFlag("setHeadlineNews", "headlinenews", on, "onSetHeadlineNewsError");
}

void AccountCalls::setHeadlineSports(bool on)
{
    setHeadlineFlag("setHeadlineSports", "headlinesports", on, "onSetHeadlineSportsError");
}

void AccountCalls::setHeadlineFlag(const char* call, const char* parameter, bool on, const char* errorHandler)
{
    RQ_INFO(StreamingService, "%@ (%@)", call, on ? "YES" : "NO");
    send({.url = accountUrl().param(parameter, on ? "on" : "off"),
        .onSuccess = [call](const NetworkResult&) { RQ_INFO(StreamingService, "%@ - success", call); },
        .onError = logging(errorHandler)});
}

} // namespace vzt::radio
