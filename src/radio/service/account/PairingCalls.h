#pragma once

#include "radio/service/core/ServiceCore.h"

namespace vzt::radio {

/// Links social networks to the account. Successes carry "paired" and "network", failures the error info, and all are
/// queued.
class PairingCalls : public virtual ServiceCore {
public:
    /// These end in `kNotifyPairSocialNetworkSuccess` or `kNotifyPairSocialNetworkFailure`.
    void pairSocialNetwork(const QString& network, const QVariantMap& params);
    void pairGooglePlusForId(const QString& id, const QString& token);
    void unpairGooglePlus();
    /// Posts nothing.
    void unpairFacebook();

    /// These end in `kNotifyCheckPairingForSocialNetworkSuccess` or `kNotifyCheckPairingForSocialNetworkFailure`.
    void checkPairingForSocialNetwork(const QString& network);
    void checkPairingForGooglePlus();

private:
    void pair(const QString& url, const QString& elements, const QString& network);
    void checkPairing(const QString& url, const QString& network);
    void pairingChanged(int code, bool paired, const QString& network);
    ErrorHandler failingWith(const char* handler, const QString& failure);
};

} // namespace vzt::radio
