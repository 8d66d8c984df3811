#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

namespace vzt::radio {

/// What the beacons read of the play manager. The play manager implements it and posts `kNotifyPlayStateChanged` with
/// itself as the object; notifications from anything else do not count as play states.
class BeaconPlayback {
public:
    virtual ~BeaconPlayback() = default;

    virtual bool isPlaying() const = 0;
    /// Waiting for audio while meaning to play, which counts as playing.
    virtual bool isStalled() const = 0;
    virtual std::shared_ptr<RQTrack> theCurrentTrack() const = 0;
    virtual std::shared_ptr<RQStation> theCurrentStation() const = 0;
};

} // namespace vzt::radio
