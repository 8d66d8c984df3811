#pragma once

#include "platform/foundation/Object.h"
#include "radio/base/text/DrovellMiscUtil.h"
#include "radio/beacons/RQKBeaconModuleProtocol.h"

#include <QHash>

namespace vzt::radio {

/// Sends the beacons of installation, start-up and sign-in at once, one GET each, and forgets them.
class RQKBeaconModule_DrovellLiveBeacons : public Object, public RQKBeaconModuleProtocol {
public:
    using Sender = std::function<bool(const QVariantMap& data)>;
    using Converter = std::function<QVariantMap(const QVariantMap& data)>;

    bool handleBeacon(BeaconCode code, const QVariantMap& data) override;

    void addBeacon(BeaconCode code, const QString& name, Converter converter = {});
    /// Replaces an earlier sender of the code.
    void addBeacon(BeaconCode code, Sender sender);

    /// One pair for each field, in no particular order.
    static QList<RQTuple> argsFromData(const QVariantMap& data);
    /// The pages whose views are sent at once. The names arrive lower-cased.
    static bool shouldHandlePage(const QString& page);

protected:
    void setUp() override;

private:
    void initializeLiveBeacons();
    void addPageBeacon(BeaconCode code, const char* prefix);

    QHash<BeaconCode, Sender> m_beaconMap;
};

} // namespace vzt::radio
