#pragma once

#include "radio/base/http/NetworkDelegate.h"

namespace vzt {
struct Notification;
}

/// The filters of the retry chain. Each serves one request, and counts its own retries.
namespace vzt::radio {

/// Whether the answer says that the service is degraded.
bool indicatesDisasterRecovery(const NetworkDelegate& request);

/// Posts `kNotifySiteDegraded` and `kNotifySiteRecovered` when an answer disagrees with the known state.
class RQNetworkDelegate_DisasterRecoveryHandler : public RQNetworkDelegateCompletionHandler {
public:
    bool handleCompletedNetworkDelegate(const std::shared_ptr<NetworkDelegate>& request) override;
};

/// Answers a 401 by fetching a token and sending the request again, at most twice.
class RQNetworkDelegate_ReauthHandler : public Object, public RQNetworkDelegateCompletionHandler {
public:
    bool handleCompletedNetworkDelegate(const std::shared_ptr<NetworkDelegate>& request) override;

private:
    void tokenResponse(const Notification& notification);

    int m_authRetries = 0;
    /// No token could be had, so every answer passes.
    bool m_invalid = false;
    std::shared_ptr<NetworkDelegate> m_waitingRequest;
};

/// Answers a 503 by sending the request again after 5, 10 and 15 seconds.
class RQNetworkDelegate_OutageHandler : public RQNetworkDelegateCompletionHandler {
public:
    bool handleCompletedNetworkDelegate(const std::shared_ptr<NetworkDelegate>& request) override;

private:
    int m_outageRetries = 0;
};

} // namespace vzt::radio
