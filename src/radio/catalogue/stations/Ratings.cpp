/*
 * Converts tracks and artists to stored ratings and back, and keeps a station's lists of them
 * current. Setting a list replaces the old one, subscribes the station to rating changes and
 * announces that the ratings are ready. Each change notification is then checked for its station,
 * and the entry is either updated in place or inserted by name. The subscription exists only while
 * there is a list, and the handlers rely on that.
 */
#include "radio/catalogue/stations/Ratings.h"

#include "radio/base/bus/Notifications.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"

namespace vzt::radio {
namespace {

constexpr int kBanned = -100;

// Returns a pointer into the vector, or null. Any insertion into the vector can make it invalid.
template <class Ratings, class Rating>
auto* findRating(Ratings& ratings, OptionalText Rating::*key, const OptionalText& id)
{
    const auto found = std::ranges::find_if(ratings, [&](const Rating& entry) { return sameText(entry.*key, id); });
    return found == ratings.end() ? nullptr : &*found;
}

// Ratings that have not been fetched and an item without an entry both give false, so false does
// not prove that the item was rated.
template <class Rating>
bool isBannedIn(const std::optional<std::vector<Rating>>& ratings, OptionalText Rating::*key, const QString& id)
{
    const Rating* entry = ratings ? findRating(*ratings, key, id) : nullptr;
    return entry && entry->rating == kBanned;
}

/// False when that is its rating already.
template <class Rating>
bool changeRating(Rating& entry, int rating)
{
    if (entry.rating == rating)
        return false;
    // Must run before the new rating is stored, since it reads the old one. Going from -100 to 0
    // sets the flag, going from -100 to 1 does not, and the next real change works it out afresh.
    entry.wasBanned = entry.rating < 0 && rating == 0;
    entry.rating = rating;
    return true;
}

// Expects the list to be sorted by that name already. "Bravo" goes between "Alpha" and "Delta",
// and an entry with an equal name goes after those already there. A missing name counts as empty.
template <class Rating>
void insertByName(std::vector<Rating>& ratings, OptionalText Rating::*name, const Rating& added)
{
    const auto sortsAfter
        = [&](const Rating& entry) { return orEmpty(entry.*name).localeAwareCompare(orEmpty(added.*name)) > 0; };
    ratings.insert(std::ranges::find_if(ratings, sortsAfter), added);
}

// A missing key or a value that does not convert gives a null pointer. The type must be the exact
// shared pointer that the sender put in.
template <class T>
std::shared_ptr<T> objectIn(const Notification& notification, const char* key)
{
    return notification.userInfo.value(key).value<std::shared_ptr<T>>();
}

} // namespace

// The track holds its rating as text, which becomes a number here. `lmtime` stays empty because it
// is not taken from the track.
TrackRating::TrackRating(const RQTrack& track)
    : pid(track.pid)
    , songId(track.songId)
    , tid(track.tid)
    , title(track.title())
    , artistId(track.artistId())
    , artistName(track.artistName())
    , albumId(track.albumId())
    , albumName(track.albumName)
    , sid(track.sid)
    , licensed(track.basicRadio)
    , olicensed(track.olicensed)
    , rating(integerIn(track.trate))
{
}

// Builds a new track on each call, holding just the fields that the rating has kept. Changing it
// does not change the rating.
std::shared_ptr<RQTrack> TrackRating::trackObject() const
{
    auto track = make<RQTrack>();
    track->pid = pid;
    track->songId = songId;
    track->tid = tid;
    track->sid = sid;
    track->setTitle(title);
    track->setArtistId(artistId);
    track->setArtistName(artistName);
    track->setAlbumId(albumId);
    track->albumName = albumName;
    track->basicRadio = licensed;
    track->olicensed = olicensed;
    track->trate = QString::number(rating);
    return track;
}

QString TrackRating::description() const
{
    return describe("TrackRating", this, {{"title", title}, {"rating", QString::number(rating)}});
}

std::shared_ptr<RQArtist> ArtistRating::artistObject() const
{
    auto artist = make<RQArtist>(artistId, artistName);
    // The rating carries no licence fields of its own, so both are filled in as granted.
    artist->basicRadio = artist->olicensed = "1";
    return artist;
}

QString ArtistRating::description() const
{
    return describe("ArtistRating", this, {{"title", artistName}, {"rating", QString::number(rating)}});
}

// How a station keeps its ratings current.

void RQStation::setTrackRatings(std::optional<std::vector<TrackRating>> ratings)
{
    m_trackRatings = std::move(ratings);
    // The old subscription ends even when the new ratings are absent. `trackRatingChanged`
    // dereferences `m_trackRatings` without a test, so it must not be called while there is no
    // list.
    m_trackRatingChanged.cancel();
    if (!m_trackRatings)
        return;
    m_trackRatingChanged = notifications().observe(kNotifyTrackRatingChanged,
        guarded(this, [this](const Notification& notification) { trackRatingChanged(notification); }));
    Notifications::postNotificationOnMain(kNotifyStationTrackRatingsReady, shared(this));
}

void RQStation::setArtistRatings(std::optional<std::vector<ArtistRating>> ratings)
{
    m_artistRatings = std::move(ratings);
    // As with tracks, `artistRatingChanged` needs a list, so the subscription must not outlast it.
    m_artistRatingChanged.cancel();
    if (!m_artistRatings)
        return;
    m_artistRatingChanged = notifications().observe(kNotifyArtistRatingChanged,
        guarded(this, [this](const Notification& notification) { artistRatingChanged(notification); }));
    Notifications::postNotificationOnMain(kNotifyStationArtistRatingsReady, shared(this));
}

bool RQStation::isTrackBanned(const QString& performanceId) const
{
    return isBannedIn(m_trackRatings, &TrackRating::pid, performanceId);
}

bool RQStation::isArtistBanned(const QString& id) const
{
    return isBannedIn(m_artistRatings, &ArtistRating::artistId, id);
}

bool RQStation::isSubjectOf(const Notification& notification) const
{
    return equalsPlayable(objectIn<RQStation>(notification, "station").get());
}

void RQStation::trackRatingChanged(const Notification& notification)
{
    const auto track = objectIn<RQTrack>(notification, "track");
    if (!track || !isSubjectOf(notification))
        return;

    TrackRating* entry = findRating(*m_trackRatings, &TrackRating::pid, track->pid);
    if (!entry)
        insertByName(*m_trackRatings, &TrackRating::title, TrackRating(*track));
    // `!entry` has to come first, as it keeps a null pointer from being dereferenced after an
    // insertion. A new track is announced too, but a repeat of the same rating is not.
    if (!entry || changeRating(*entry, integerIn(track->trate)))
        Notifications::postNotificationOnMain(kNotifyStationTrackRatingsReady, shared(this));
}

void RQStation::artistRatingChanged(const Notification& notification)
{
    const auto artist = objectIn<RQArtist>(notification, "artist");
    if (!artist || !isSubjectOf(notification))
        return;

    // The new rating comes with the notification, whereas a track carries its own in `trate`. If
    // the key is missing, this is 0.
    const int rating = notification.userInfo.value("rating").toInt();
    ArtistRating* entry = findRating(*m_artistRatings, &ArtistRating::artistId, artist->artistId);
    if (!entry) {
        insertByName(*m_artistRatings, &ArtistRating::artistName,
            {.artistId = artist->artistId, .artistName = artist->artistName, .sid = sid, .rating = rating});
    } else if (changeRating(*entry, rating)) {
        Notifications::postNotificationOnMain(kNotifyStationArtistRatingsReady, shared(this));
    }
}

} // namespace vzt::radio
