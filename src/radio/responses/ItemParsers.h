#pragma once

#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/responses/framework/RQSimpleSaxParser.h"

/// The answers that describe one song, album, artist or playlist.
namespace vzt::radio {

/// A song with its lyrics, and the albums and stations that have it.
class RQTrackInfoXmlParser : public RQSimpleSaxParser {
public:
    RQTrackInfoXmlParser();
    void parserDidStartDocument() override;

    /// Null for a document of another kind.
    std::shared_ptr<RQTrack> track;

private:
    void startLyrics(const Attributes& attributes);

    ListOf<RQAlbum> m_albums;
};

class AlbumInfoXmlParser : public RQSimpleSaxParser {
public:
    AlbumInfoXmlParser();
    void parserDidStartDocument() override;
    /// Makes `rule` read "album" entries of a list.
    static void readListEntries(ElementRule& rule, std::function<void(std::shared_ptr<RQAlbum>)> add);

    /// Set before parsing when the album is only an entry of a list.
    bool inPartialParser = false;
    /// Empty for a document of another kind.
    std::shared_ptr<RQAlbum> album;

private:
    void readAlbum(const Attributes& attributes);
    void readTrackArtist(const Attributes& attributes);

    ListOf<RQTrack> m_tracks;
};

class ArtistInfoXmlParser : public RQSimpleSaxParser {
public:
    ArtistInfoXmlParser();
    void parserDidStartDocument() override;

    /// Empty for a document of another kind.
    std::shared_ptr<RQArtist> artist;

private:
    void readRelatedArtists(ElementRule& list);
    void readSongs(ElementRule& list);
    void readAlbums(ElementRule& list);
    void readStations(ElementRule& list);
    void readPortraits(ElementRule& list);
    void updateItemsWithArtist();

    ListOf<RQArtist> m_relatedArtists;
    ListOf<RQTrack> m_tracks;
    ListOf<RQAlbum> m_albums;
    ListOf<RQStation> m_stations;
    QStringList m_portraits;
};

class ArtistSongsXmlParser : public RQSimpleSaxParser {
public:
    ArtistSongsXmlParser();
    void parserDidStartDocument() override;

    OptionalText artistId, artistName;
    ListOf<RQTrack> tracks;

private:
    void addSong(const Attributes& attributes);

    bool m_artistNodeSeen = false;
};

/// Fills the shared playlist that the document names.
class PlaylistXmlParser : public RQSimpleSaxParser {
public:
    /// Whether the element is a whole playlist or a list's entry, which have different attributes.
    enum class Source { Document, StationList, PlaylistList };

    explicit PlaylistXmlParser(Source source = Source::Document);
    void parserDidStartDocument() override;

    /// Null when the document names none.
    std::shared_ptr<RQPlaylist> playlist;

private:
    ListOf<RQTrack> m_tracks;
};

} // namespace vzt::radio
