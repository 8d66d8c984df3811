/*
 * Declares the stored forms of a played track and of an account's playlist, which refer to each
 * other and to the play history. Every attribute registers itself with its object under the given
 * name, and each relationship also names the entity and field at its other end, so these strings
 * must agree on both sides.
 */
#pragma once

#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/store/objects/StoredObject.h"

namespace vzt::radio {

// Declared rather than included, because the history header includes this one.
class RQKHistory;
class RQKPlaylist;

/// A track that has been played.
class RQKTrack : public StoredObject {
public:
    static constexpr QLatin1String kEntityName{"RQKTrack"};

    RQKTrack()
        : StoredObject(kEntityName)
    {
    }

    /// The caller gives a new one its `trackId`.
    static std::shared_ptr<RQKTrack> findOrCreateWithIdentifier(const OptionalText& tid, ObjectContext& context);
    static std::shared_ptr<RQTrack> makeRQTrackForManagedObjectTrack(const RQKTrack& stored);
    /// What the track lacks is cleared. A deleted object stays as it is.
    void updateWithTrack(const RQTrack& track);

    // The key that findOrCreateWithIdentifier searches by.
    TextAttribute trackId{*this, "trackId"};
    TextAttribute songId{*this, "songId"};
    // The `pid` of the catalogue track.
    TextAttribute performanceId{*this, "performanceId"};
    TextAttribute title{*this, "title"};
    TextAttribute artistId{*this, "artistId"};
    TextAttribute artistName{*this, "artistName"};
    TextAttribute albumId{*this, "albumId"};
    TextAttribute albumName{*this, "albumName"};
    TextAttribute imageUrl{*this, "imageUrl"};
    // These four are passed on as text, and an unset one stays unset.
    TextAttribute basicRadio{*this, "basicRadio"};
    TextAttribute olicensed{*this, "olicensed"};
    TextAttribute canartistrate{*this, "canartistrate"};
    TextAttribute cantrackrate{*this, "cantrackrate"};
    ToMany<RQKHistory> history{*this, "history", RelationshipBase::Kind::Unordered, "RQKHistory", "track"};
    // Unordered here, while the other end, `tracks`, keeps the playlist's order.
    ToMany<RQKPlaylist> playlists{*this, "playlists", RelationshipBase::Kind::Unordered, "RQKPlaylist", "tracks"};
};

/// One of the account's playlists.
class RQKPlaylist : public StoredObject {
public:
    static constexpr QLatin1String kEntityName{"RQKPlaylist"};

    RQKPlaylist()
        : StoredObject(kEntityName)
    {
    }

    static void setupMaps();

    // The key by which an import matches a playlist to its stored object.
    TextAttribute remoteID{*this, "remoteID"};
    DateAttribute dateFetchMatched{*this, "dateFetchMatched"};
    TextAttribute name{*this, "name"};
    TextAttribute playlistDescription{*this, "playlistDescription"};
    TextAttribute imagePath{*this, "imagePath"};
    TextAttribute lmtime{*this, "lmtime"};
    ToMany<RQKTrack> tracks{*this, "tracks", RelationshipBase::Kind::Ordered, "RQKTrack", "playlists"};
};

} // namespace vzt::radio
