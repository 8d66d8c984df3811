/*
 * Turns catalogue answers into tracks, albums, artists and playlists. Constructors set up rules by
 * element path; attributes then fill the current item, while list entries gather in member vectors
 * that collect hands to the item. Parsers also nest, as when the albums in a track's answer are
 * each read by an album parser. The item has to exist before the rules for its children run, so it
 * is made at the start of the document or when its root element opens.
 */
#include "radio/responses/ItemParsers.h"

#include "radio/catalogue/core/CatalogueAccount.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/responses/ListParsers.h"
#include "radio/responses/TrackParsers.h"

namespace vzt::radio {

RQTrackInfoXmlParser::RQTrackInfoXmlParser()
{
    // Made as the root opens, so the rules below it can use the track unchecked. A document with
    // another root leaves it null.
    auto& root = at("songAllInfo").onStart([this](const Attributes&) { track = make<RQTrack>(); });
    root["song"].onStart([this](const Attributes& song) { track->updateWithFullSongDict(song); });
    // Passes a function and not the field itself, because no track exists yet when the rules are
    // set up.
    RQItemImageURLParser::readInto(
        root["song/albumCoverArt"], [this]() -> auto& { return track->albumImageURL; });
    root["lyrics"]
        .onStart([this](const Attributes& lyrics) { startLyrics(lyrics); })
        .onText([this](const QString& text) { track->trackLyricsInfo->lyrics = text; });
    root["albums"].collect(m_albums, [this](auto albums) { track->albums = albums; });
    AlbumInfoXmlParser::readListEntries(root["albums/album"], [this](auto album) { m_albums.push_back(album); });
    root["stations"].wrappedIn("results").readWith<ArtistSearchXmlParser>(
        [this](auto& parser) { track->stations = parser.allResults; });
}

void RQTrackInfoXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    track.reset();
}

void RQTrackInfoXmlParser::startLyrics(const Attributes& attributes)
{
    // Made at the start of the element, because the text rule writes the lyrics into it
    // afterwards.
    const auto info = track->trackLyricsInfo = make<RQTrackLyricsInfo>();
    readAll(attributes,
        {{"writers", info->lyricsWriters}, {"publishers", info->lyricsPublisher}, {"type", info->lyricsType},
            {"credit", info->lyricsCredit}});
    // Taken from the account at the time of reading, not from the answer.
    info->lyricsRequesterTier = CatalogueAccount::effectiveTier();
}

AlbumInfoXmlParser::AlbumInfoXmlParser()
{
    // Both root names share one set of rules.
    auto& root = at("albumInfo|albumAllInfo");
    root["album"].onStart([this](const Attributes& attributes) { readAlbum(attributes); });
    RQItemImageURLParser::readInto(
        root["album/albumCoverArt"], [this]() -> auto& { return album->albumImageURL; });
    root["albumReview"]
        .onStart([this](const Attributes& review) { album->reviewAuthor = review.find("author"); })
        .onText([this](const QString& text) { album->review = text; });
    root["tracks"].collect(m_tracks, [this](auto tracks) {
        album->tracks = tracks;
        // Called here once the tracks are in place, and by readAlbum once the album's attributes
        // are, so that it runs with both whichever comes first.
        album->updateInfoWithAlbumInfo();
    });
    root["tracks/track"].onStart(
        [this](const Attributes& track) { m_tracks.push_back(RQTrack::trackFromAlbumTrackDict(track)); });
    root["tracks/*/artist"].onStart([this](const Attributes& artist) { readTrackArtist(artist); });
}

void AlbumInfoXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    // Never null while reading, even if the document has no album element, so the rules need no
    // check.
    album = make<RQAlbum>();
}

// Lets other parsers read album entries by the same rules as a full answer. Each entry gets a
// parser of its own and so an album of its own, which goes to the callback when the entry has been
// read.
void AlbumInfoXmlParser::readListEntries(ElementRule& rule, std::function<void(std::shared_ptr<RQAlbum>)> add)
{
    rule.wrappedIn("albumInfo")
        .readWith<AlbumInfoXmlParser>(
            [](const Attributes&) {
                auto parser = std::make_shared<AlbumInfoXmlParser>();
                // Makes readAlbum mark the album as a list entry instead of a full one.
                parser->inPartialParser = true;
                return parser;
            },
            [add = std::move(add)](auto& parser) { add(parser.album); });
}

void AlbumInfoXmlParser::readAlbum(const Attributes& attributes)
{
    // Without an id nothing is filled in, and the load source stays as it was.
    if (!attributes.contains("id"))
        return;
    album->updateWithAlbumDict(attributes);
    album->loadSource = inPartialParser ? RQAlbum::LoadSource::List : RQAlbum::LoadSource::Full;
    album->updateInfoWithAlbumInfo();
}

/// A track's artists follow it in an element of their own.
void AlbumInfoXmlParser::readTrackArtist(const Attributes& attributes)
{
    // An artist that comes before the first track has nothing to attach to. Of a track's artists
    // only the one of type "main" is kept, so a guest listed after it does not replace it.
    if (m_tracks.empty() || attributes.find("type") != u"main")
        return;
    m_tracks.back()->setArtistId(attributes.find("id"));
    m_tracks.back()->setArtistName(attributes.find("name"));
}

ArtistInfoXmlParser::ArtistInfoXmlParser()
{
    auto& root = at("artistInfo|artistAllInfo");
    root["artist"].onStart([this](const Attributes& attributes) {
        artist->updateFromArtistDict(attributes);
        artist->loadSource = RQArtist::LoadSource::Full;
        // Called here and again when the songs are in, because it does nothing until the artist's
        // name, id and tracks are all known.
        updateItemsWithArtist();
    });
    root["genres/genre"].onStart([this](const Attributes& genre) {
        // The first genre wins: after "Rock", "Pop" is passed over. So does one the artist already
        // had.
        if (!hasText(artist->genre))
            artist->genre = genre.find("name");
    });
    root["artistBio"].onText([this](const QString& text) { artist->artistBio = text; });
    readRelatedArtists(root["relatedArtists"]);
    readSongs(root["songs"]);
    readAlbums(root["artistAlbums"]);
    readStations(root["stations"]);
    readPortraits(root["artistImage"]);
}

void ArtistInfoXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    // A new artist for each document, made before any rule runs, because the rules use it
    // unchecked.
    artist = make<RQArtist>();
}

void ArtistInfoXmlParser::readRelatedArtists(ElementRule& list)
{
    list.collect(m_relatedArtists, [this](auto artists) { artist->relatedArtists = artists; });
    list["artist"].onStart([this](const Attributes& related) {
        m_relatedArtists.push_back(RQArtist::artistFromArtistRelatedArtistDict(related));
        // Marks the entry as coming from a list, so that it is not taken for a fully loaded
        // artist.
        m_relatedArtists.back()->loadSource = RQArtist::LoadSource::Search;
    });
    // The portrait lies inside the artist element, whose rule has just added the entry, so the
    // last one is the right one.
    list["artist/artistPortrait"].onStart(
        [this](const Attributes& portrait) { m_relatedArtists.back()->updateWithArtworkDict(portrait); });
}

void ArtistInfoXmlParser::readSongs(ElementRule& list)
{
    list.collect(m_tracks, [this](auto tracks) {
        artist->tracks = tracks;
        updateItemsWithArtist();
    });
    list["song"].onStart(
        [this](const Attributes& song) { m_tracks.push_back(RQTrack::trackFromArtistSongDict(song)); });
    // Looks up the last song when the cover is read, so the address goes to the song whose element
    // is open.
    RQItemImageURLParser::readInto(
        list["song/albumCoverArt"], [this]() -> auto& { return m_tracks.back()->albumImageURL; });
}

void ArtistInfoXmlParser::readAlbums(ElementRule& list)
{
    list.collect(m_albums, [this](auto albums) { artist->albums = albums; });
    auto& entry = list["albums/album"].onStart([this](const Attributes& album) {
        m_albums.push_back(RQAlbum::albumFromArtistAlbumDict(album));
        m_albums.back()->loadSource = RQAlbum::LoadSource::List;
    });
    RQItemImageURLParser::readInto(
        entry["albumCoverArt"], [this]() -> auto& { return m_albums.back()->albumImageURL; });
}

void ArtistInfoXmlParser::readStations(ElementRule& list)
{
    // An entry without an id is null until the list ends.
    list.collect(m_stations, [this](auto stations) {
        // The empty entries have done their work once the images are read, and are taken out
        // before the artist gets the list.
        std::erase(stations, nullptr);
        artist->stations = stations;
    });
    list["station"].onStart([this](const Attributes& entry) {
        // Added even when null, to keep images with their entries. For the ids 7, none and 9, the
        // second image finds null and is skipped instead of landing on station 7.
        const auto& station = m_stations.emplace_back(RQStation::stationFromId(entry.find("id")));
        // A name the station already has is kept.
        if (station && !station->name())
            station->stationName = entry.find("name");
    });
    list["station/stationImage"].onStart([this](const Attributes& image) {
        if (const auto& station = m_stations.back())
            station->updateWithArtworkDict(image);
    });
}

void ArtistInfoXmlParser::readPortraits(ElementRule& list)
{
    list.collect(m_portraits, [this](auto urls) { artist->imageUrls = urls; });
    list["artistPortrait"].onStart([this](const Attributes& portrait) {
        const QString path = portrait.value("path");
        // A full address is taken as it is. Otherwise host and path are joined with nothing put
        // between them, and an entry that lacks either is dropped.
        if (path.startsWith(u"http://") || path.startsWith(u"https://"))
            m_portraits.append(path);
        else if (portrait.contains("host") && portrait.contains("path"))
            m_portraits.append(portrait.value("host") + path);
    });
}

void ArtistInfoXmlParser::updateItemsWithArtist()
{
    if (!artist->artistName || !artist->artistId || !artist->tracks)
        return;
    for (const auto& track : *artist->tracks) {
        // A track that names its own artist keeps it. Name and id are set together, so that they
        // belong to the same artist.
        if (!hasText(track->artistName())) {
            track->setArtistName(artist->artistName);
            track->setArtistId(artist->artistId);
        }
    }
}

ArtistSongsXmlParser::ArtistSongsXmlParser()
{
    anywhere("song").onStart([this](const Attributes& song) { addSong(song); });
    anywhere("artist").onStart([this](const Attributes& artist) {
        // Only the first artist element describes the list; later ones must not replace its id and
        // name.
        if (!std::exchange(m_artistNodeSeen, true))
            readAll(artist, {{"id", artistId}, {"name", artistName}});
    });
}

void ArtistSongsXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    tracks.clear();
    artistId = artistName = std::nullopt;
    // Left set, it would make the next document's artist be ignored.
    m_artistNodeSeen = false;
}

void ArtistSongsXmlParser::addSong(const Attributes& attributes)
{
    const auto& track = tracks.emplace_back(make<RQTrack>());
    readAll(attributes,
        {{"id", track->fid}, {"rating", track->trate}, {"pid", track->pid}, {"tid", track->tid},
            {"albumName", track->albumName}});
    track->setTitle(attributes.find("name"));
    track->setArtistId(attributes.find("artistId"));
    // Uses the name read so far, so songs get it only if the artist element came before them. The
    // id comes from the song itself.
    track->setArtistName(artistName);
    track->setAlbumId(attributes.find("aid"));
}

PlaylistXmlParser::PlaylistXmlParser(Source source)
{
    // Stubs are accepted only in a list of stations.
    auto& root = at(source == Source::StationList ? "Playlist|Station|StationStub" : "Playlist|Station");
    root.onStart([this, source](const Attributes& attributes) {
        // The source decides how the attributes are read. The rules below check the playlist for
        // null, as the root may not have yielded one.
        switch (source) {
        case Source::StationList: playlist = RQPlaylist::playlistFromStationsDict(attributes); break;
        case Source::PlaylistList: playlist = RQPlaylist::playlistFromPlaylistsDict(attributes); break;
        case Source::Document: playlist = RQPlaylist::playlistFromPlaylistDict(attributes); break;
        }
        // Only a playlist's own document counts as a full load; list entries keep the load source
        // they were made with.
        if (playlist && source == Source::Document)
            playlist->loadSource = RQPlaylist::LoadSource::Full;
    });
    root["description"].onText([this](const QString& text) {
        if (playlist)
            playlist->playlistDescription = text;
    });
    // Songs gather even without a playlist, and are then given to no one.
    root["songs"].collect(m_tracks, [this](auto tracks) {
        if (playlist)
            playlist->tracks = tracks;
    });
    root["songs/song"].onStart(
        [this](const Attributes& song) { m_tracks.push_back(RQTrack::trackFromPlaylistSongDict(song)); });
}

void PlaylistXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    // Without this, a document with no matching root would still show the playlist read before.
    playlist.reset();
}

} // namespace vzt::radio
