#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

namespace vzt::radio {

/// How the listener rated a track on one station. A negative rating is a ban.
struct TrackRating {
    TrackRating() = default;
    explicit TrackRating(const RQTrack& track);
    std::shared_ptr<RQTrack> trackObject() const;
    QString description() const;

    OptionalText pid, songId, tid, title, artistId, artistName, albumId, albumName, sid, lmtime;
    /// For radio and for on-demand play.
    OptionalText licensed, olicensed;
    int rating = 0;
    /// The last change lifted a ban.
    bool wasBanned = false;
};

/// The same for an artist.
struct ArtistRating {
    std::shared_ptr<RQArtist> artistObject() const;
    QString description() const;

    OptionalText artistId, artistName, sid, lmtime;
    int rating = 0;
    bool wasBanned = false;
};

} // namespace vzt::radio
