#include "radio/service/calls/SocialCalls.h"

#include "radio/base/settings/Settings.h"
#include "radio/base/text/Format.h"
#include "radio/catalogue/social/RQShareTargets.h"
#include "radio/responses/SocialParsers.h"
#include "radio/responses/framework/XmlUtils.h"
#include "radio/service/User.h"
#include "radio/service/core/ServiceUrl.h"

namespace vzt::radio {

namespace {

ServiceUrl messagesUrl()
{
    return ServiceUrl::www("/wsv1/snmessage").segment(orEmpty(User::sharedUser().accountID()));
}

void forget(RQShareTargets& targets)
{
    targets.clear();
    targets.loaded = false;
}

} // namespace

void SocialCalls::fetchSocialNetworkAccountStatus(const std::shared_ptr<RQShareTargets>& shareTargets)
{
    if (!shareTargets)
        return;
    forget(*shareTargets);
    const auto onSuccess = [=, this](const NetworkResult& result) {
        SocialNetworkAccountStatusXmlParser status;
        if (status.parseData(result.request->recvData()) && status.status == u"ok" && status.shareTargets) {
            forget(*shareTargets);
            shareTargets->copySocialNetworks(*status.shareTargets);
            shareTargets->loaded = true;
        }
        post(kNotifySocialNetworkAccountStatus);
    };
    send({.url = messagesUrl().param("site", Settings::sharedSettings().appSiteId),
        .as = ReturnType::Data,
        .onSuccess = onSuccess,
        .onError = posting("onSocialNetworkAccountStatusError", kNotifySocialNetworkAccountStatus)});
}

void SocialCalls::postSocialNetworkMessage(const QString& message, const QString& socialNetworkName)
{
    if (socialNetworkName.isEmpty())
        return post(kNotifySocialNetworkMessage);

    const auto escaped = [](const QString& text) { return XmlUtils::CanonicalizeString(text); };
    const QString body = stringWithFormat("<messagerequest site=\"%@\">", {Settings::sharedSettings().appSiteId})
        + "<message id=\"1\">" + stringWithFormat("<network name=\"%@\" options=\"\"/>", {escaped(socialNetworkName)})
        + stringWithFormat("<text>%@</text>", {escaped(message)}) + "</message></messagerequest>";
    const auto outcome = [this, socialNetworkName](const OptionalText& code) {
        post(kNotifySocialNetworkMessage,
            dictionaryUpToFirstGap({{"code", code}, {"socialNetworkName", socialNetworkName}}));
    };
    send({.url = messagesUrl(),
        .as = ReturnType::Data,
        .method = "POST",
        .body = body.toUtf8(),
        .onSuccess =
            [outcome](const NetworkResult& result) {
                // The reader gives "0" for a message it did not find, but an answer that is no document has no code.
                SocialNetworkMessageXmlParser answer;
                outcome(answer.parseData(result.request->recvData()) ? answer.code : std::nullopt);
            },
        .onError =
            [outcome](const Error& error) {
                logError("onPostSocialNetworkMessageError", error);
                outcome(QString::number(error.code));
            }});
}

} // namespace vzt::radio
