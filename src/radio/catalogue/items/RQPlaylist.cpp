/*
 * Keeps one shared playlist per uri in a process-wide hash and edits its track listing. Answers
 * and archives first look up or create the shared object by uri and then update it in place, so
 * whoever already holds it sees the change. The listing is optional: while it is absent, only the
 * announced number of songs is known, and index-based access finds nothing. Once it exists, its
 * length takes the place of that number.
 */
#include "radio/catalogue/items/RQPlaylist.h"

#include "radio/base/text/Format.h"
#include "radio/catalogue/core/CatalogueAccount.h"
#include "radio/catalogue/images/RQItemImageUrlConstructor.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"

namespace vzt::radio {
namespace {

QHash<QString, std::shared_ptr<RQPlaylist>>& cache()
{
    // Allocated once and never deleted, so the hash can still be used while other static objects
    // are being destroyed at exit.
    static auto* const playlists = new QHash<QString, std::shared_ptr<RQPlaylist>>;
    return *playlists;
}

// The uriKey must be the key from which the given update method reads uri. Both then see the same
// text, and the object's uri keeps matching its key in the cache. Null if the answer has no uri.
std::shared_ptr<RQPlaylist> updatedPlaylist(
    const Attributes& dict, const char* uriKey, void (RQPlaylist::*update)(const Attributes&))
{
    auto playlist = RQPlaylist::playlistFromUri(dict.find(uriKey));
    if (playlist)
        ((*playlist).*update)(dict);
    return playlist;
}

} // namespace

RQPlaylist::RQPlaylist(LoadSource source)
    : loadSource(source)
{
}

const QHash<QString, std::shared_ptr<RQPlaylist>>& RQPlaylist::allPlaylists()
{
    return cache();
}

void RQPlaylist::wipePlaylistCache()
{
    // Playlists still held elsewhere live on, but the next mention of their uri makes a new
    // object.
    cache().clear();
}

void RQPlaylist::addPlaylistToCache(const std::shared_ptr<RQPlaylist>& playlist)
{
    if (playlist && hasText(playlist->uri))
        cache().insert(*playlist->uri, playlist);
}

std::shared_ptr<RQPlaylist> RQPlaylist::playlistFromUri(const OptionalText& uri)
{
    if (!hasText(uri))
        return nullptr;
    // The lookup inserts a null entry for an unknown uri, and the reference lets the new playlist
    // be stored straight into it. Nothing may change the hash while that reference is in use.
    auto& playlist = cache()[*uri];
    if (!playlist) {
        playlist = make<RQPlaylist>();
        playlist->uri = uri;
    }
    return playlist;
}

std::shared_ptr<RQPlaylist> RQPlaylist::playlistFromId(const QString& playlistId)
{
    // The current account is part of the key: account 77 and id 5 give "playlists/77/5", so the
    // same id under another account is a different object.
    return playlistFromUri(stringWithFormat("playlists/%@/%@", {CatalogueAccount::accountID(), playlistId}));
}

std::shared_ptr<RQPlaylist> RQPlaylist::playlistFromPlaylistDict(const Attributes& dict)
{
    return updatedPlaylist(dict, "playlistid", &RQPlaylist::updateFromPlaylistDict);
}

std::shared_ptr<RQPlaylist> RQPlaylist::playlistFromPlaylistsDict(const Attributes& dict)
{
    return updatedPlaylist(dict, "id", &RQPlaylist::updateFromPlaylistsDict);
}

std::shared_ptr<RQPlaylist> RQPlaylist::playlistFromStationsDict(const Attributes& dict)
{
    return updatedPlaylist(dict, "sid", &RQPlaylist::updateFromStationsDict);
}

void RQPlaylist::updateFromPlaylistDict(const Attributes& dict)
{
    readAll(dict,
        {{"playlistid", uri}, {"image", imageUrl}, {"name", name}, {"lmtime", lmtime}, {"olicensed", olicensed},
            {"basicRadio", basicRadio}});
    readFlag(dict, "vzwRbt", ringback);
    readFlag(dict, "tone", tone);
}

void RQPlaylist::updateFromPlaylistsDict(const Attributes& dict)
{
    constexpr int kListFlagThreshold = 1;
    // No image is read from these entries, so imageUrl keeps what another answer gave it.
    readAll(dict,
        {{"id", uri}, {"songs", trackCountString}, {"name", name}, {"lmtime", lmtime}, {"olicensed", olicensed},
            {"basicRadio", basicRadio}});
    readFlag(dict, "vzwRbt", ringback, kListFlagThreshold);
    readFlag(dict, "tone", tone, kListFlagThreshold);
}

void RQPlaylist::updateFromStationsDict(const Attributes& dict)
{
    readAll(dict,
        {{"sid", uri}, {"image", imageUrl}, {"songs", trackCountString}, {"name", name}, {"lmtime", lmtime},
            {"olicensed", olicensed}, {"basicRadio", basicRadio}});
}

void RQPlaylist::updateFromPlaylist(const RQPlaylist& other)
{
    takeKnown(*this, other, &RQPlaylist::name, &RQPlaylist::uri, &RQPlaylist::imageUrl, &RQPlaylist::lmtime,
        &RQPlaylist::playlistDescription, &RQPlaylist::trackCountString, &RQPlaylist::tracks, &RQPlaylist::olicensed,
        &RQPlaylist::basicRadio);
    loadSource = other.loadSource;
}

void RQPlaylist::addTracks(ListOf<RQTrack> added)
{
    // Even an empty addition creates the listing, after which hasLoadedTrackListing is true and
    // trackCount counts the listing.
    if (!tracks)
        tracks.emplace();
    // Nulls are dropped because removeTrackAtIndex takes a null track to mean that there is
    // nothing to remove.
    std::erase(added, nullptr);
    tracks->insert(tracks->end(), added.begin(), added.end());
}

void RQPlaylist::removeTrackAtIndex(int index)
{
    if (trackAtIndex(index))
        tracks->erase(tracks->begin() + index);
}

void RQPlaylist::removeLastTrack()
{
    // An empty listing gives index -1, which removes nothing. With no listing and 12 announced
    // songs the index is 11, and trackAtIndex still returns null.
    removeTrackAtIndex(trackCount() - 1);
}

int RQPlaylist::trackCount() const
{
    return tracks ? int(tracks->size()) : integerIn(trackCountString);
}

std::shared_ptr<RQTrack> RQPlaylist::trackAtIndex(int index) const
{
    // The listing is tested first, so trackCount here is its real length and not the announced
    // number.
    return tracks && index >= 0 && index < trackCount() ? (*tracks)[index] : nullptr;
}

bool RQPlaylist::containsTrack(const OptionalText& tid) const
{
    return tracks && containsTrackId(*tracks, tid);
}

int RQPlaylist::containsNumTracksFromAlbum(const RQAlbum& album) const
{
    return tracks ? album.numTracksAmong(*tracks) : 0;
}

bool RQPlaylist::containsItem(const CatalogueItem& item) const
{
    // An album counts as contained when the number of its tracks found here equals the length of
    // its own listing: 9 out of 10 is not enough. Kinds other than albums and tracks are never
    // contained.
    if (const auto* album = item.as<RQAlbum>())
        return containsNumTracksFromAlbum(*album) == std::ssize(album->tracks);
    return item.kind() == Kind::Track && containsTrack(item.identity());
}

bool RQPlaylist::canEditDefinition() const
{
    // Ownership is read from the uri, and canEdit and canDelete rest on this answer too.
    return sameText(RQStation::accountPartForSid(uri), CatalogueAccount::accountID());
}

QString RQPlaylist::description() const
{
    return describe("RQPlaylist", this,
        {{"name", name}, {"uri", uri}, {"trackCount", QString::number(trackCount())}, {"olicensed", olicensed},
            {"basicRadio", basicRadio}});
}

OptionalText RQPlaylist::fullImageUrlForSize(int sizeClass) const
{
    return RQItemImageUrlConstructor::constructImageUrlFromBaseOrItem(imageUrl, *this, sizeClass);
}

void RQPlaylist::encodeWithCoder(Coder& coder) const
{
    encodeTexts(coder,
        {{"trackCount", trackCountString}, {"name", name}, {"uri", uri}, {"olicensed", olicensed},
            {"basicRadio", basicRadio}});
}

void RQPlaylist::decodeWithCoder(const Coder& coder)
{
    decodeTexts(coder,
        {{"trackCount", trackCountString}, {"name", name}, {"uri", uri}, {"olicensed", olicensed},
            {"basicRadio", basicRadio}});
}

std::shared_ptr<Archivable> RQPlaylist::replacementAfterDecoding()
{
    // The decoded object only carries the texts; the shared playlist of that uri is updated with
    // them and returned instead. The keys must therefore be those that updateFromPlaylistsDict
    // reads, such as "songs" for the track count. Without a uri the result is null.
    return playlistFromPlaylistsDict(attributesOf(dictionaryOf({{"id", uri}, {"songs", trackCountString},
        {"name", name}, {"olicensed", olicensed}, {"basicRadio", basicRadio}})));
}

} // namespace vzt::radio
