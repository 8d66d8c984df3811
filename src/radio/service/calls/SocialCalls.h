#pragma once

#include "radio/service/core/ServiceCore.h"

namespace vzt::radio {

class RQShareTargets;

/// The social networks that the service keeps for the account.
class SocialCalls : public virtual ServiceCore {
public:
    /// Empties the targets' server networks, and fills them again from a good answer. Always ends in
    /// `kNotifySocialNetworkAccountStatus`, without user info.
    void fetchSocialNetworkAccountStatus(const std::shared_ptr<RQShareTargets>& shareTargets);
    /// Ends in `kNotifySocialNetworkMessage`, with "code" (the network's, or the transport's as text) and
    /// "socialNetworkName" when there is a code. Without a network it sends nothing.
    void postSocialNetworkMessage(const QString& message, const QString& socialNetworkName);
};

} // namespace vzt::radio
