#pragma once

#include "radio/playback/patterns/OnDemandTrackPattern.h"

namespace vzt::radio {

class RQAlbum;

/// Plays an album on demand, after fetching its full information when only list data is known.
class AlbumTrackPattern : public OnDemandTrackPattern {
public:
    explicit AlbumTrackPattern(std::shared_ptr<RQAlbum> album, int startIndex = 0);

    std::shared_ptr<RQAlbum> album() const;

protected:
    void loadInitialTracks() override;
};

} // namespace vzt::radio
