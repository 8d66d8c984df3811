#pragma once

#include "platform/foundation/Object.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace vzt {

/// What the connection found out about a server's certificate.
struct KPServerTrust {
    bool chainVerifies = false;
    bool hostNameMatches = false;
};

struct KPProtectionSpace {
    enum class Method { Default, HTTPBasic, HTTPDigest, ServerTrust };

    Method method = Method::Default;
    QString host;
    QString realm;
    KPServerTrust serverTrust;
};

struct KPAuthenticationChallenge {
    KPProtectionSpace protectionSpace;
    int previousFailureCount = 0;
};

/// A user and a password, or with both empty the acceptance of a server's certificate.
struct KPCredential {
    enum class Persistence { None = 0, ForSession = 1, Permanent = 2 };

    QString user;
    QString password;
    Persistence persistence = Persistence::None;
};

/// Answers the authentication questions of a request, on the network thread.
class KPNetworkingAuthentication : public Object {
public:
    virtual bool canAuthenticateAgainstProtectionSpace(const KPProtectionSpace& space) const = 0;
    /// Nothing continues without a credential.
    virtual std::optional<KPCredential> didReceiveAuthenticationChallenge(const KPAuthenticationChallenge& challenge)
        = 0;
};

/// Accepts the listed hosts' certificates when they verify. It cannot make a connection accept one that does not.
class KPServerTrustNetworkingAuthentication : public KPNetworkingAuthentication {
public:
    explicit KPServerTrustNetworkingAuthentication(QSet<QString> trustedHosts);

    bool canAuthenticateAgainstProtectionSpace(const KPProtectionSpace& space) const override;
    std::optional<KPCredential> didReceiveAuthenticationChallenge(const KPAuthenticationChallenge& challenge) override;

private:
    const QSet<QString> m_hosts;
};

/// Offers one user and password, and gives up when the server has refused them.
class KPHTTPBasicNetworkingAuthentication : public KPNetworkingAuthentication {
public:
    KPHTTPBasicNetworkingAuthentication(
        QString user, QString password, KPCredential::Persistence persistence = KPCredential::Persistence::None);

    bool canAuthenticateAgainstProtectionSpace(const KPProtectionSpace& space) const override;
    std::optional<KPCredential> didReceiveAuthenticationChallenge(const KPAuthenticationChallenge& challenge) override;

private:
    const KPCredential m_credential;
};

/// Hands each challenge to the first member that can answer it.
class KPNetworkingAuthenticationGroup : public KPNetworkingAuthentication {
public:
    /// Throws `std::invalid_argument` for a null member.
    explicit KPNetworkingAuthenticationGroup(std::vector<std::shared_ptr<KPNetworkingAuthentication>> authentications);

    bool canAuthenticateAgainstProtectionSpace(const KPProtectionSpace& space) const override;
    std::optional<KPCredential> didReceiveAuthenticationChallenge(const KPAuthenticationChallenge& challenge) override;

private:
    KPNetworkingAuthentication* memberFor(const KPProtectionSpace& space) const;

    const std::vector<std::shared_ptr<KPNetworkingAuthentication>> m_authentications;
};

} // namespace vzt
