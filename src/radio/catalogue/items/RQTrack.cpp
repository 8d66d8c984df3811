/*
 * Reads songs from the differently keyed answers of the service, keeps their artwork, biography
 * and album up to date, and decides what a listener may do with them. Each factory but the
 * full-song one names the keys of its answer and passes through readSong, which sets the
 * identifiers before the common fields. Setting an artist or album id also subscribes the track to
 * news about that id, so ids have to go through the setters. The rating, sharing and info rules
 * are derived from the type texts, with an absent text usually meaning that nothing is forbidden.
 */
#include "radio/catalogue/items/RQTrack.h"

#include "radio/base/bus/Notifications.h"
#include "radio/catalogue/images/RQItemImageUrlConstructor.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQArtist.h"

namespace vzt::radio {
namespace {

// This class is part of the identifier under which image news is awaited, so a track takes only
// pictures announced for this size.
constexpr int kTrackImageSizeClass = 0;

/// Being handed its own id again is no news to a track, but being told an id anew is, even an equal one.
bool isSameInstance(const OptionalText& first, const OptionalText& second)
{
    // Copies of a QString share one buffer until changed, so equal data pointers mean that the
    // very same text came back. An equal id read from a new answer has its own buffer and counts
    // as news. Two absent ids count as the same.
    return first == second && (!first || first->constData() == second->constData());
}

void takeImage(const Notification& notification, QImage& image)
{
    // A missing or unsuitable value converts to a null image, and the picture already held is then
    // kept.
    if (const auto announced = notification.userInfo.value("_image").value<QImage>(); !announced.isNull())
        image = announced;
}

/// The keys of one answer for the three identifiers of a song.
struct SongKeys {
    const char* track;
    const char* performance;
    const char* song;
};

constexpr SongKeys kSongInfoKeys{"trackId", "perfId", "id"};

void readSong(RQTrack& track, const Attributes& dict, const SongKeys& keys)
{
    // This has to run before updateFromCommonDict, which fills track and song ids only where they
    // are still absent. An album entry with "id" 7 and "songId" 9 gives tid and songTid 7 and
    // songId 9, and a "trackId" in the same entry would not replace the 7.
    readAll(dict,
        {{keys.track, track.tid}, {keys.track, track.songTid}, {keys.performance, track.pid},
            {keys.song, track.songId}});
    track.updateFromCommonDict(dict);
}

std::shared_ptr<RQTrack> trackFrom(const Attributes& dict, const SongKeys& keys)
{
    auto track = make<RQTrack>();
    readSong(*track, dict, keys);
    return track;
}

} // namespace

QString RQTrackContent::description() const
{
    QStringList entries;
    // Contents can nest, and each level describes its own children in turn.
    for (const auto& content : contentList)
        entries.append(content->description());
    // With no children the entry is left absent instead of being shown as "()".
    const auto list = entries.isEmpty() ? std::nullopt : OptionalText('(' + entries.join(", ") + ')');
    return describe(
        "RQTrackContent", this, {{"format", format}, {"container", container}, {"url", url}, {"list", list}});
}

void RQTrackLyricsInfo::encodeWithCoder(Coder& coder) const
{
    encodeTexts(coder,
        {{"TrackLyricsInfo_lyrics", lyrics}, {"TrackLyricsInfo_lyricsWriters", lyricsWriters},
            {"TrackLyricsInfo_lyricsPublisher", lyricsPublisher}, {"TrackLyricsInfo_lyricsType", lyricsType},
            {"TrackLyricsInfo_lyricsCredit", lyricsCredit}});
    // The tier is a number, so it is stored apart from the texts; if the archive lacks it, it
    // decodes as 0.
    coder.encode("TrackLyricsInfo_lyricsRequesterTier", lyricsRequesterTier);
}

void RQTrackLyricsInfo::decodeWithCoder(const Coder& coder)
{
    decodeTexts(coder,
        {{"TrackLyricsInfo_lyrics", lyrics}, {"TrackLyricsInfo_lyricsWriters", lyricsWriters},
            {"TrackLyricsInfo_lyricsPublisher", lyricsPublisher}, {"TrackLyricsInfo_lyricsType", lyricsType},
            {"TrackLyricsInfo_lyricsCredit", lyricsCredit}});
    lyricsRequesterTier = coder.value("TrackLyricsInfo_lyricsRequesterTier").toInt();
}

std::shared_ptr<RQTrack> RQTrack::trackFromSearchSongDict(const Attributes& dict)
{
    return trackFrom(dict, kSongInfoKeys);
}

std::shared_ptr<RQTrack> RQTrack::trackFromArtistSongDict(const Attributes& dict)
{
    return trackFrom(dict, kSongInfoKeys);
}

std::shared_ptr<RQTrack> RQTrack::trackFromStationSongDict(const Attributes& dict)
{
    return trackFrom(dict, kSongInfoKeys);
}

std::shared_ptr<RQTrack> RQTrack::trackFromAlbumTrackDict(const Attributes& dict)
{
    // In album listings "id" is the track, whereas in the song answers above it is the song.
    return trackFrom(dict, {"id", "perfId", "songId"});
}

std::shared_ptr<RQTrack> RQTrack::trackFromPlaylistSongDict(const Attributes& dict)
{
    return trackFrom(dict, {"tid", "pid", "id"});
}

std::shared_ptr<RQTrack> RQTrack::trackFromFavoriteSongDict(const Attributes& dict)
{
    return trackFromPlaylistSongDict(dict);
}

std::shared_ptr<RQTrack> RQTrack::trackFromFullSongDict(const Attributes& dict)
{
    // Only the common keys are read here, so the song id comes from "songId" and a plain "id" is
    // not used.
    auto track = make<RQTrack>();
    track->updateFromCommonDict(dict);
    return track;
}

void RQTrack::updateWithFullSongDict(const Attributes& dict)
{
    readSong(*this, dict, kSongInfoKeys);
}

void RQTrack::updateFromCommonDict(const Attributes& dict)
{
    // Here the first key wins and a known id is never replaced: "trackId" 5 with "tid" 6 gives tid
    // 5, and a later update leaves it at 5.
    for (const auto& [key, field] : std::initializer_list<FieldByKey>{
             {"trackId", tid}, {"trackId", songTid}, {"tid", tid}, {"tid", songTid}, {"songId", songId}}) {
        if (!field)
            field = dict.find(key);
    }
    // Of several keys for one field, the last wins.
    readPresent(dict,
        {{"perfId", pid}, {"performanceId", pid}, {"pid", pid}, {"title", m_title}, {"name", m_title},
            {"artistName", m_artistName}, {"albumName", albumName}, {"olicensed", olicensed},
            {"basicRadio", basicRadio}, {"token", odToken}, {"link", trackLink}, {"trackNumber", trackNumber},
            {"discNumber", discNumber}, {"length", tlen}, {"advisory", advisory}, {"copyright", copyright},
            {"popularity", popularity}});
    // These two ids go through their setters because a change must also renew the subscriptions.
    // The test keeps a missing key from clearing the id.
    if (auto id = dict.find("artistId"))
        setArtistId(std::move(id));
    if (auto id = dict.find("albumId"))
        setAlbumId(std::move(id));
    readFlag(dict, "vzwRbt", ringback);
    readFlag(dict, "vzwRbt", tone);
}

QVariantMap RQTrack::asSearchDictionary() const
{
    // The title and artist come from the accessors, so a "tritonaudio" advert is exported without
    // a title and under the artist name "Advertisement".
    return dictionaryOf({{"id", songId}, {"name", title()}, {"artistId", m_artistId}, {"artistName", artistName()},
        {"albumId", m_albumId}, {"albumName", albumName}, {"performanceId", pid}, {"olicensed", olicensed},
        {"basicRadio", basicRadio}});
}

OptionalText RQTrack::title() const
{
    return isTritonAdType() ? std::nullopt : m_title;
}

OptionalText RQTrack::artistName() const
{
    return isTritonAdType() ? OptionalText("Advertisement") : m_artistName;
}

// Ties a member function to one notification name and one identifier, so that the track hears
// about its own artist or album and no other. The caller must keep the returned subscription in
// order to cancel it later.
Subscription RQTrack::listen(const QString& name, const QString& identifier, Receiver receiver)
{
    return notifications().observe(Notifications::identifiedName(name, identifier),
        guarded(this, [this, receiver](const Notification& notification) { (this->*receiver)(notification); }));
}

void RQTrack::setArtistId(OptionalText id)
{
    if (isSameInstance(id, m_artistId))
        return;
    // The exchange stores the new id and yields the old one. If there was an old one, its
    // subscriptions end and its picture and biography go, so nothing of the former artist remains
    // beside the new id. The id is copied, not moved, because it is still needed below.
    if (std::exchange(m_artistId, id)) {
        m_artistImageReady.cancel();
        m_artistInfoReady.cancel();
        artistImage = {};
        artistInfo.reset();
    }
    if (!id)
        return;
    // Pictures are announced under an identifier built from image type, id and size class, but
    // artist information under the bare id.
    const QString imageId = notificationIdForCacheImageType(kCacheImageTypeArtist, *id, kTrackImageSizeClass);
    m_artistImageReady = listen(kNotifyCacheImageReady, imageId, &RQTrack::newArtistImage);
    m_artistInfoReady = listen(kNotifyArtistInfoReady, *id, &RQTrack::newArtistInfo);
}

void RQTrack::setAlbumId(OptionalText id)
{
    if (isSameInstance(id, m_albumId))
        return;
    // Works as in setArtistId. Dropping the album object matters as well, since albumInfo would
    // otherwise go on returning the former album.
    if (std::exchange(m_albumId, id)) {
        m_albumArtReady.cancel();
        m_albumInfoReady.cancel();
        albumArt = {};
        m_albumInfo.reset();
    }
    if (!id)
        return;
    const QString imageId = notificationIdForCacheImageType(kCacheImageTypeAlbum, *id, kTrackImageSizeClass);
    m_albumArtReady = listen(kNotifyCacheImageReady, imageId, &RQTrack::newAlbumArt);
    m_albumInfoReady = listen(kNotifyAlbumInfoReady, *id, &RQTrack::newAlbumInfo);
}

void RQTrack::newAlbumArt(const Notification& notification)
{
    takeImage(notification, albumArt);
}

void RQTrack::newArtistImage(const Notification& notification)
{
    takeImage(notification, artistImage);
}

void RQTrack::newAlbumInfo(const Notification& notification)
{
    // If the notification carries no album, this becomes null and albumInfo builds a basic one on
    // the next call.
    m_albumInfo = notification.userInfo.value("AlbumInfo").value<std::shared_ptr<RQAlbum>>();
}

void RQTrack::newArtistInfo(const Notification& notification)
{
    const auto artist = notification.userInfo.value("ArtistInfo").value<std::shared_ptr<RQArtist>>();
    // Only the biography is kept from the announced artist; one without a biography clears the
    // text.
    artistInfo = artist ? artist->artistBio : std::nullopt;
}

std::shared_ptr<RQArtist> RQTrack::artistObject() const
{
    return make<RQArtist>(m_artistId, artistName());
}

std::shared_ptr<RQAlbum> RQTrack::albumInfo()
{
    // Until news of the album arrives, one is made from what the track knows and then kept, so
    // later calls return the same object. Without an album or an album id the result is null.
    if (!m_albumInfo && m_albumId) {
        m_albumInfo = make<RQAlbum>();
        m_albumInfo->albumId = m_albumId;
        m_albumInfo->albumName = albumName;
        m_albumInfo->albumImageURL = albumImageURL;
    }
    return m_albumInfo;
}

bool RQTrack::isEmbeddedAdType() const
{
    return type == u"adembedded";
}

bool RQTrack::isAdType() const
{
    // This covers every kind of advert, so rating and sharing need no separate test for the
    // embedded or "tritonaudio" ones.
    return type == u"ad" || type == u"spot" || isTritonAdType() || isEmbeddedAdType();
}

bool RQTrack::isTritonAdType() const
{
    return type == u"tritonaudio";
}

bool RQTrack::isDJType() const
{
    return type == u"imaging" || type == u"intro" || type == u"outtro"; // The service's own spelling.
}

bool RQTrack::isNewsType() const
{
    // Both texts are needed: a "radio" type alone is not news.
    return type == u"radio" && songType == u"news";
}

bool RQTrack::isStreamingType() const
{
    return songType == u"livestream";
}

bool RQTrack::isSkippable() const
{
    // Either field can forbid skipping by itself. An absent field differs from any text, so a
    // track that says nothing can be skipped.
    return skips != u"0" && skip != u"no";
}

bool RQTrack::isRateableType() const
{
    return !isDJType() && !isAdType() && !isStreamingType();
}

bool RQTrack::canRateTrack() const
{
    // Rating needs a performance id. The text "false" in cantrackrate rules it out, while an
    // absent value allows it.
    return hasText(pid) && cantrackrate != u"false" && isRateableType();
}

bool RQTrack::canRateArtist() const
{
    return RQArtist::isValidId(m_artistId) && canartistrate != u"false" && isRateableType();
}

bool RQTrack::canShowInfo() const
{
    return isRateableType() && !isNewsType();
}

bool RQTrack::canShowArtistInfo() const
{
    // Stricter than RQArtist::isValidId, which compares texts: "-5" passes there but not here.
    return integerIn(m_artistId) >= 1 && canShowInfo();
}

bool RQTrack::canBeShared() const
{
    // Unlike canShowInfo, this does not exclude the DJ types, so an "intro" can be shared although
    // it shows no info.
    return !isStreamingType() && !isAdType() && !isNewsType();
}

QString RQTrack::description() const
{
    return describe("RQTrack", this,
        {{"title", title()}, {"tid", tid}, {"pid", pid}, {"songId", songId}, {"fid", fid}, {"artistId", m_artistId},
            {"artist", artistName()}, {"albumId", m_albumId}, {"album", albumName}, {"popularity", popularity},
            {"olicensed", olicensed}, {"basicRadio", basicRadio}});
}

QString RQTrack::watchId() const
{
    return tid ? "track:" + *tid : QString();
}

OptionalText RQTrack::fullImageUrlForSize(int sizeClass) const
{
    const auto& [base, raw] = trackImageURL;
    // A base address can be turned into one for the wanted size. The raw address is the fallback
    // and is returned as it is, whatever the size class.
    if (hasText(base))
        return RQItemImageUrlConstructor::constructImageUrlFromBaseOrItem(base, *this, sizeClass);
    return raw ? OptionalText(raw.toString()) : std::nullopt;
}

void RQTrack::encodeWithCoder(Coder& coder) const
{
    // The stored fields are written and not the accessors' results, so the "Advertisement" label
    // never gets into the archive as an artist name.
    encodeTexts(coder,
        {{"Track_sid", sid}, {"Track_tid", tid}, {"Track_fid", fid}, {"Track_pid", pid}, {"Track_songId", songId},
            {"Track_type", type}, {"Track_songType", songType}, {"Track_tlen", tlen}, {"Track_artist", m_artistName},
            {"Track_album", albumName}, {"Track_title", m_title}, {"Track_trackNumber", trackNumber},
            {"Track_discNumber", discNumber}, {"Track_arate", arate}, {"Track_trate", trate}, {"Track_skip", skip},
            {"Track_cantrackrate", cantrackrate}, {"Track_canartistrate", canartistrate},
            {"Track_copyright", copyright}, {"Track_upNext", upNext}, {"Track_upNextAlbumId", upNextAlbumId},
            {"Track_artistInfo", artistInfo}, {"Track_artistId", m_artistId}, {"Track_albumId", m_albumId}});
    coder.encode("Track_audiogain", audioGain);
    coder.encode("Track_albumInfo", m_albumInfo);
    coder.encode("Track_trackLyricsInfo", trackLyricsInfo);
}

void RQTrack::decodeWithCoder(const Coder& coder)
{
    // The ids come first because replacing an id clears the biography or album that belongs to it.
    // Decoded afterwards, artistInfo and the album object survive. Using the setters also
    // subscribes the restored track to news.
    setArtistId(coder.string("Track_artistId"));
    setAlbumId(coder.string("Track_albumId"));
    decodeTexts(coder,
        {{"Track_sid", sid}, {"Track_tid", tid}, {"Track_fid", fid}, {"Track_pid", pid}, {"Track_songId", songId},
            {"Track_type", type}, {"Track_songType", songType}, {"Track_tlen", tlen}, {"Track_artist", m_artistName},
            {"Track_album", albumName}, {"Track_title", m_title}, {"Track_trackNumber", trackNumber},
            {"Track_discNumber", discNumber}, {"Track_arate", arate}, {"Track_trate", trate}, {"Track_skip", skip},
            {"Track_cantrackrate", cantrackrate}, {"Track_canartistrate", canartistrate},
            {"Track_copyright", copyright}, {"Track_upNext", upNext}, {"Track_upNextAlbumId", upNextAlbumId},
            {"Track_artistInfo", artistInfo}});
    // songTid is not archived and is restored from tid, the value it shares when a song is first
    // read.
    songTid = tid;
    audioGain = coder.value("Track_audiogain").toInt();
    m_albumInfo = coder.object<RQAlbum>("Track_albumInfo");
    trackLyricsInfo = coder.object<RQTrackLyricsInfo>("Track_trackLyricsInfo");
}

bool containsTrackId(const ListOf<RQTrack>& tracks, const OptionalText& tid)
{
    // Every entry is dereferenced, so the list must not contain nulls.
    return std::ranges::any_of(tracks, [&](const auto& track) { return sameText(track->tid, tid); });
}

} // namespace vzt::radio
