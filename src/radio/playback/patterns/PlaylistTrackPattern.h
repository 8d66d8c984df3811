#pragma once

#include "radio/playback/patterns/OnDemandTrackPattern.h"

namespace vzt::radio {

class RQPlaylist;

/// Plays a playlist on demand, after fetching its songs when only list data is known.
class PlaylistTrackPattern : public OnDemandTrackPattern {
public:
    explicit PlaylistTrackPattern(std::shared_ptr<RQPlaylist> playlist, int startIndex = 0);

    std::shared_ptr<RQPlaylist> playlist() const;

protected:
    void loadInitialTracks() override;
};

} // namespace vzt::radio
