#pragma once

#include "radio/service/core/ServiceCore.h"

namespace vzt::radio {

class UserPolicyXmlParser;

/// The service's settings, and the account's policy and flags.
class AccountCalls : public virtual ServiceCore {
public:
    /// Both end in `kNotifyFetchSettingsSuccess` or `kNotifyFetchSettingsFailure`, queued. No token is needed.
    void fetchSettings();
    void handleSettingsData(const QByteArray& data);

    /// These end in `kNotifyUserPolicySuccess` ("isRefresh") or `kNotifyUserPolicyFailure`, queued. The failure has
    /// "code" for a status other than 200.
    void fetchUserPolicy() { fetchUserPolicyAsRefresh(false); }
    void fetchUserPolicyAsRefresh(bool isRefresh);
    /// Applies the stored policy. False, without a notification, when there is none.
    bool fetchCachedUserPolicy();
    void handleUserPolicyData(const QByteArray& data, bool isRefresh);
    /// Copies it into the account record and the remote configuration.
    static void handleUserPolicyParsedData(const UserPolicyXmlParser& policy);

    /// Ends in `kNotifyFetchAccountFlagsSuccess` or `kNotifyFetchAccountFlagsFailure`.
    void fetchAccountFlags();
    /// Ends in `kNotifySetExplicitSuccess` or `kNotifySetExplicitFailure`.
    void setExplicitContent(bool allowed);
    /// These two post nothing, and the account record learns of them from the next `fetchAccountFlags`.
    void setHeadlineNews(bool on);
    void setHeadlineSports(bool on);

private:
    void onSettingsSuccess(const NetworkDelegate& request);
    void onUserPolicySuccess(const NetworkDelegate& request, bool isRefresh);
    void onFetchAccountFlagsSuccess(const NetworkDelegate& request);
    void setHeadlineFlag(const char* call, const char* parameter, bool on, const char* errorHandler);
};

} // namespace vzt::radio
