#pragma once

#include "platform/foundation/Object.h"
#include "radio/beacons/RQKBeaconModuleProtocol.h"

#include <QHash>

namespace vzt::radio {

/// Writes most beacons as lines of the beacon file, which goes to the service in batches.
class RQKBeaconModule_DrovellBulkBeacons : public Object, public RQKBeaconModuleProtocol {
public:
    using Sender = std::function<bool(const QVariantMap& data)>;
    using Converter = std::function<QVariantMap(const QVariantMap& data)>;

    bool handleBeacon(BeaconCode code, const QVariantMap& data) override;

    void addBeacon(BeaconCode code, const QString& name, bool flush = false, Converter converter = {});
    /// Replaces an earlier sender of the code. With `flush`, a written beacon starts an upload.
    void addBeacon(BeaconCode code, Sender sender, bool flush);

    /// "/name?fields&A&B&UA&s&n&e", which counts the beacon.
    static QString beaconMessage(const QString& name, const QVariantMap& data);
    /// Writes the message to the beacon file.
    static void logEvent(const QString& name, const QVariantMap& data);

protected:
    void setUp() override;

private:
    void initializeBeacons();

    QHash<BeaconCode, Sender> m_beaconMap;
};

} // namespace vzt::radio
