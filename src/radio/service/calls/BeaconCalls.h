#pragma once

#include "radio/base/text/DrovellMiscUtil.h"
#include "radio/service/core/ServiceCore.h"

namespace vzt::radio {

/// Carries usage reports and the log to the service.
class BeaconCalls : public virtual ServiceCore {
public:
    /// Adds the session, the count and the elapsed time, and counts the beacon. Nobody hears whether it arrived.
    void sendBeacon(const QString& name, const QList<RQTuple>& args);
    /// Leaves the file alone. Ends in `kNotifySendBulkBeaconSuccess` or `kNotifySendBulkBeaconFailure` ("file").
    void sendBulkBeaconFile(const QString& path);
    /// Ends in an alert.
    void uploadLogWithUserDescription(const QString& description);
    /// The service sends this client no pushes, so there is nothing to register.
    void sendPushRegistration() { }
};

} // namespace vzt::radio
