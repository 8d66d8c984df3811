/*
 * Answers authentication challenges with a credential, or with nothing when the conditions for one
 * are not met. Two of the classes each handle their own kinds of protection space, and the group
 * passes a challenge to its first member that accepts the space. Accepting a space depends on its
 * method alone; the answer to the challenge applies the further conditions.
 */
#include "networking/auth/KPNetworkingAuthentication.h"

#include <algorithm>
#include <stdexcept>

namespace vzt {

using Method = KPProtectionSpace::Method;

KPServerTrustNetworkingAuthentication::KPServerTrustNetworkingAuthentication(QSet<QString> trustedHosts)
    : m_hosts(std::move(trustedHosts))
{
}

bool KPServerTrustNetworkingAuthentication::canAuthenticateAgainstProtectionSpace(const KPProtectionSpace& space) const
{
    return space.method == Method::ServerTrust;
}

std::optional<KPCredential> KPServerTrustNetworkingAuthentication::didReceiveAuthenticationChallenge(
    const KPAuthenticationChallenge& challenge)
{
    const KPProtectionSpace& space = challenge.protectionSpace;
    const bool verifies = space.serverTrust.chainVerifies && space.serverTrust.hostNameMatches;
    // Listing a host does not replace verification: a listed host whose chain fails or whose name
    // does not match gets nothing. The credential is empty because its presence alone is the
    // acceptance.
    if (canAuthenticateAgainstProtectionSpace(space) && m_hosts.contains(space.host) && verifies)
        return KPCredential{};
    return std::nullopt;
}

KPHTTPBasicNetworkingAuthentication::KPHTTPBasicNetworkingAuthentication(
    QString user, QString password, KPCredential::Persistence persistence)
    : m_credential{std::move(user), std::move(password), persistence}
{
}

bool KPHTTPBasicNetworkingAuthentication::canAuthenticateAgainstProtectionSpace(const KPProtectionSpace& space) const
{
    return space.method == Method::HTTPBasic || space.method == Method::Default;
}

std::optional<KPCredential> KPHTTPBasicNetworkingAuthentication::didReceiveAuthenticationChallenge(
    const KPAuthenticationChallenge& challenge)
{
    // Offered on the first attempt only. After one failure the same user and password would just
    // be sent again, so the answer is nothing.
    if (canAuthenticateAgainstProtectionSpace(challenge.protectionSpace) && challenge.previousFailureCount == 0)
        return m_credential;
    return std::nullopt;
}

KPNetworkingAuthenticationGroup::KPNetworkingAuthenticationGroup(
    std::vector<std::shared_ptr<KPNetworkingAuthentication>> authentications)
    : m_authentications(std::move(authentications))
{
    // Null members are refused here because `memberFor` calls each one without a test. An empty
    // list passes, and such a group accepts no space.
    if (std::ranges::any_of(m_authentications, std::logical_not())) {
        throw std::invalid_argument(
            "All items in the authentications array must conform to the KPNetworkingAuthenication protocol");
    }
}

bool KPNetworkingAuthenticationGroup::canAuthenticateAgainstProtectionSpace(const KPProtectionSpace& space) const
{
    return memberFor(space) != nullptr;
}

std::optional<KPCredential> KPNetworkingAuthenticationGroup::didReceiveAuthenticationChallenge(
    const KPAuthenticationChallenge& challenge)
{
    auto* member = memberFor(challenge.protectionSpace);
    // The chosen member's answer is final. With two basic members and one earlier failure, the
    // first gives nothing and the second is not asked.
    return member ? member->didReceiveAuthenticationChallenge(challenge) : std::nullopt;
}

KPNetworkingAuthentication* KPNetworkingAuthenticationGroup::memberFor(const KPProtectionSpace& space) const
{
    for (const auto& member : m_authentications) {
        // Order decides when several members accept the space. The pointer stays owned by the
        // group.
        if (member->canAuthenticateAgainstProtectionSpace(space))
            return member.get();
    }
    return nullptr;
}

} // namespace vzt
