#pragma once

#include "radio/beacons/BeaconCode.h"

#include <QVariantMap>

namespace vzt::radio {

/// One way that beacons travel. It decides by the code whether to send a beacon.
class RQKBeaconModuleProtocol {
public:
    virtual ~RQKBeaconModuleProtocol() = default;

    /// True when the beacon was sent or recorded. Empty data mean a beacon without fields.
    virtual bool handleBeacon(BeaconCode code, const QVariantMap& data) = 0;
};

} // namespace vzt::radio
