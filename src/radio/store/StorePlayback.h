#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

namespace vzt::radio {

/// What the stores ask of playback, which installs itself. Until it has, nothing is loaded.
class StorePlayback {
public:
    virtual ~StorePlayback() = default;

    /// Null removes it.
    static void install(std::shared_ptr<StorePlayback> playback);

    // The play manager
    virtual std::shared_ptr<RQTrack> currentTrack() { return nullptr; }
    virtual std::shared_ptr<RQPlayable> getCurrentPlayable() { return nullptr; }
    virtual bool hasCurrentTrackPattern() { return false; }
    virtual void setShouldPlayAutomatically(bool) { }
    virtual void playObject(const std::shared_ptr<RQPlayable>&) { }

    // The preset manager
    virtual ListOf<RQPlayable> presets() { return {}; }
    virtual void removeLockedPlayable(const std::shared_ptr<RQPlayable>&) { }
};

StorePlayback& storePlayback();

} // namespace vzt::radio
