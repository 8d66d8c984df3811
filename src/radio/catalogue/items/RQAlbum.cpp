/*
 * Fills an album from the service's attributes, passes its facts down to its tracks, and writes it
 * out as a dictionary, an archive or a picture address. Attributes can be applied more than once,
 * since a partial set changes only the fields it names. Tracks and review arrive through
 * updateWithAlbum, and updateInfoWithAlbumInfo can then fill the gaps in those tracks. The tracks
 * are shared pointers, so whoever else holds them sees these changes.
 */
#include "radio/catalogue/items/RQAlbum.h"

#include "radio/catalogue/images/RQItemImageUrlConstructor.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQTrack.h"

namespace vzt::radio {

std::shared_ptr<RQAlbum> RQAlbum::albumFromSearchDict(const Attributes& dict)
{
    auto album = make<RQAlbum>();
    album->updateWithCommonDict(dict);
    return album;
}

std::shared_ptr<RQAlbum> RQAlbum::albumFromArtistAlbumDict(const Attributes& dict)
{
    return albumFromSearchDict(dict);
}

QString RQAlbum::uriFromId(const QString& albumId)
{
    // Album "7" becomes "albumplaylists/7", from which albumPartForUri gets "7" back.
    return "albumplaylists/" + albumId;
}

OptionalText RQAlbum::albumPartForUri(const QString& uri)
{
    // Exactly one slash is required, so "7" and "a/b/c" give nothing. The part before the slash is
    // not checked, and "albumplaylists/" gives an empty text rather than nothing.
    return uri.count('/') == 1 ? OptionalText(uri.section('/', 1)) : std::nullopt;
}

void RQAlbum::updateWithCommonDict(const Attributes& dict)
{
    readPresent(dict,
        {{"id", albumId}, {"name", albumName}, {"link", albumLink}, {"albumType", albumType},
            {"recordingType", recordingType}, {"artistId", artistId}, {"artistName", artistName},
            {"releaseYear", releaseYear}, {"releaseMonth", releaseMonth}, {"releaseDay", releaseDay},
            {"popularity", popularity}, {"copyright", copyright}, {"advisory", advisory}, {"trackCount", trackCount},
            {"olicensed", olicensed}, {"basicRadio", basicRadio}, {"streamCount", streamCount}});
    // One key drives both flags: "1" sets ringback and tone, "0" clears them, and without the key
    // both stay as they are.
    readFlag(dict, "vzwRbt", ringback);
    readFlag(dict, "vzwRbt", tone);
}

// Takes over just these three fields and keeps the rest, such as id and name. They are copied even
// when the other album lacks them, so a missing review there clears the one here.
void RQAlbum::updateWithAlbum(const RQAlbum& other)
{
    tracks = other.tracks;
    albumLink = other.albumLink;
    review = other.review;
}

void RQAlbum::updateInfoWithAlbumInfo()
{
    for (const auto& track : tracks) {
        // The id decides for the name as well: a track with its own artist id keeps both, and one
        // without is given both from the album.
        if (!track->artistId()) {
            track->setArtistName(artistName);
            track->setArtistId(artistId);
        }
        if (!track->albumId()) {
            track->albumName = albumName;
            track->setAlbumId(albumId);
        }
    }
}

QVariantMap RQAlbum::asSearchDictionary() const
{
    // The keys are among those that updateWithCommonDict reads, so an album can be rebuilt from
    // the result by way of attributesOf. Tracks and the tone flags are not included.
    return dictionaryOf({{"id", albumId}, {"name", albumName}, {"releaseYear", releaseYear}, {"popularity", popularity},
        {"artistId", artistId}, {"artistName", artistName}, {"advisory", advisory}, {"olicensed", olicensed},
        {"basicRadio", basicRadio}});
}

std::shared_ptr<RQArtist> RQAlbum::artistObject() const
{
    // A new object on each call that knows only id and name. Changes to it do not reach the album.
    return make<RQArtist>(artistId, artistName);
}

int RQAlbum::numTracksAmong(const ListOf<RQTrack>& others) const
{
    // Counts this album's own entries: with tracks 1, 2, 2 here and 2, 3 among the others, the
    // result is 2.
    return int(std::ranges::count_if(tracks, [&](const auto& track) { return containsTrackId(others, track->tid); }));
}

QString RQAlbum::description() const
{
    return describe("RQAlbum", this,
        {{"albumName", albumName}, {"albumId", albumId}, {"artistName", artistName}, {"artistId", artistId},
            {"releaseYear", releaseYear}, {"releaseMonth", releaseMonth}, {"releaseDay", releaseDay},
            {"popularity", popularity}, {"copyright", copyright}, {"advisory", advisory}, {"trackCount", trackCount},
            {"olicensed", olicensed}, {"basicRadio", basicRadio}, {"streamCount", streamCount},
            {"tracks", QString::number(tracks.size())}});
}

OptionalText RQAlbum::fullImageUrlForSize(int sizeClass) const
{
    const auto& [base, raw] = albumImageURL;
    // The complete address is the same for every size class, so it is used only when there is no
    // base that can be sized. With neither, the address is made from the album's id.
    if (raw && !RQItemImageUrlConstructor::isImageConstructorBaseUrl(base))
        return raw.toString();
    return RQItemImageUrlConstructor::constructImageUrlFromBaseOrItem(base, *this, sizeClass);
}

void RQAlbum::encodeWithCoder(Coder& coder) const
{
    // Tracks, release date, popularity, counts, tone flags and the picture's address are not
    // written, so a restored album lacks them.
    encodeTexts(coder,
        {{"AlbumInfo_albumId", albumId}, {"AlbumInfo_albumName", albumName}, {"AlbumInfo_artistId", artistId},
            {"AlbumInfo_artistName", artistName}, {"AlbumInfo_albumLink", albumLink},
            {"AlbumInfo_albumType", albumType}, {"AlbumInfo_recordingType", recordingType},
            {"AlbumInfo_advisory", advisory}, {"AlbumInfo_olicensed", olicensed}, {"AlbumInfo_basicRadio", basicRadio},
            {"AlbumInfo_copyright", copyright}, {"AlbumInfo_review", review},
            {"AlbumInfo_reviewAuthor", reviewAuthor}});
}

void RQAlbum::decodeWithCoder(const Coder& coder)
{
    // The keys must match those of encodeWithCoder one for one. Fields that are not archived keep
    // their present values.
    decodeTexts(coder,
        {{"AlbumInfo_albumId", albumId}, {"AlbumInfo_albumName", albumName}, {"AlbumInfo_artistId", artistId},
            {"AlbumInfo_artistName", artistName}, {"AlbumInfo_albumLink", albumLink},
            {"AlbumInfo_albumType", albumType}, {"AlbumInfo_recordingType", recordingType},
            {"AlbumInfo_advisory", advisory}, {"AlbumInfo_olicensed", olicensed}, {"AlbumInfo_basicRadio", basicRadio},
            {"AlbumInfo_copyright", copyright}, {"AlbumInfo_review", review},
            {"AlbumInfo_reviewAuthor", reviewAuthor}});
}

} // namespace vzt::radio
