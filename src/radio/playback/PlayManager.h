#pragma once

#include "radio/beacons/BeaconPlayback.h"
#include "radio/catalogue/core/RQPlayable.h"

namespace vzt::radio {

/// What every play manager answers. The beacons read it from the object of `kNotifyPlayStateChanged`.
class PlayManager : public Object, public BeaconPlayback {
public:
    /// The station, artist, album, playlist or track that a link to the service names, or null.
    static std::shared_ptr<RQPlayable> itemFromDrovellUrl(const QString& url) { return radio::itemFromDrovellUrl(url); }
};

} // namespace vzt::radio
