#pragma once

#include "radio/catalogue/core/RQPlayable.h"

namespace vzt::radio {

/// An account's list of songs, known as "playlists/<account>/<id>". There is one shared object for each uri, which
/// every answer and archive updates in place.
class RQPlaylist : public RQPlayable {
public:
    /// `SingleTrack` is a playlist made on the device to stand for one track.
    enum class LoadSource { List = 0, Full = 1, SingleTrack = 4 };

    explicit RQPlaylist(LoadSource source = LoadSource::List);

    static const QHash<QString, std::shared_ptr<RQPlaylist>>& allPlaylists();
    static void wipePlaylistCache();
    /// Replaces the shared playlist of that uri.
    static void addPlaylistToCache(const std::shared_ptr<RQPlaylist>& playlist);
    /// Made on first mention. Null for a missing or empty uri.
    static std::shared_ptr<RQPlaylist> playlistFromUri(const OptionalText& uri);
    static std::shared_ptr<RQPlaylist> playlistFromId(const QString& playlistId);

    /// From the whole playlist, an entry of a list of playlists, and an entry of a list of stations.
    static std::shared_ptr<RQPlaylist> playlistFromPlaylistDict(const Attributes& dict);
    static std::shared_ptr<RQPlaylist> playlistFromPlaylistsDict(const Attributes& dict);
    static std::shared_ptr<RQPlaylist> playlistFromStationsDict(const Attributes& dict);
    /// Unlike other items, a playlist forgets the texts whose keys are missing.
    void updateFromPlaylistDict(const Attributes& dict);
    void updateFromPlaylistsDict(const Attributes& dict);
    void updateFromStationsDict(const Attributes& dict);
    /// Takes over what the other one knows, and its load source.
    void updateFromPlaylist(const RQPlaylist& other);

    void addTrack(const std::shared_ptr<RQTrack>& track) { addTracks({track}); }
    void addTracks(ListOf<RQTrack> added);
    void removeTrackAtIndex(int index);
    void removeLastTrack();
    /// The length of the listing, or else the announced number.
    int trackCount() const;
    std::shared_ptr<RQTrack> trackAtIndex(int index) const;
    bool containsTrack(const OptionalText& tid) const;
    int containsNumTracksFromAlbum(const RQAlbum& album) const;
    bool containsItem(const CatalogueItem& item) const;

    bool canCache() const { return true; }
    bool canFavorite() const { return true; }
    bool canEditDefinition() const;
    bool canEdit() const { return canEditDefinition(); }
    bool canDelete() const { return canEditDefinition(); }
    bool isFavorite() const { return favoriteOrder > 0; }
    bool isDeleted() const { return deleted; }
    bool hasLoadedTrackListing() const { return tracks.has_value(); }
    bool hasLoadedFullInfo() const { return loadSource == LoadSource::Full; }

    Kind kind() const override { return Kind::Playlist; }
    OptionalText identity() const override { return uri; }
    QString sortName() const override { return displayName(); }
    QString description() const override;
    QString watchId() const override { return orEmpty(uri); }
    OptionalText linkUrl() const override { return customLinkUrl("playlist", uri); }
    QString displayName() const override { return orEmpty(name); }
    QString typeName() const override { return QStringLiteral("Playlist"); }
    OptionalText fullImageUrlForSize(int sizeClass) const override;

    QString archiveClassName() const override { return QStringLiteral("RQPlaylist"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;
    std::shared_ptr<Archivable> replacementAfterDecoding() override;

    OptionalText name, uri, imageUrl, lmtime, playlistDescription, trackCountString, olicensed, basicRadio;
    std::optional<ListOf<RQTrack>> tracks;
    int favoriteOrder = 0;
    int playlistType = 0;
    bool deleted = false;
    LoadSource loadSource;
};

} // namespace vzt::radio
