/*
 * Plays one playable at a time by handing it to a track pattern, and tells the rest of the program
 * what happens through notifications and beacons. Requests meet in load(), which picks a pattern
 * or first has PlayableFactory make a station and then runs again. The pattern reports back
 * through the trackpattern methods, which ignore a pattern that is not current. Two members tie
 * requests together: m_loads numbers them, so that a late answer can be recognised, and
 * m_shouldPlayAutomatically holds for a single load.
 */
#include "radio/playback/PlayManagerMarkTwo.h"

#include "radio/base/bus/Notifications.h"
#include "radio/base/bus/RQActionCenter.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/beacons/BeaconManager.h"
#include "radio/beacons/actions/ServiceActions.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/playback/PlayableFactory.h"
#include "radio/playback/PresetManager.h"
#include "radio/playback/patterns/AlbumTrackPattern.h"
#include "radio/playback/patterns/LiveStreamTrackPattern.h"
#include "radio/playback/patterns/PlaylistTrackPattern.h"
#include "radio/playback/patterns/StationTrackPattern.h"
#include "radio/store/StorePlayback.h"

namespace vzt::radio {

namespace {

/// What the stores ask of playback.
class PlaybackForStores : public StorePlayback {
public:
    std::shared_ptr<RQTrack> currentTrack() override { return player().currentTrack(); }
    std::shared_ptr<RQPlayable> getCurrentPlayable() override { return player().getCurrentPlayable(); }
    bool hasCurrentTrackPattern() override { return player().currentTrackPattern() != nullptr; }
    void setShouldPlayAutomatically(bool should) override { player().setShouldPlayAutomatically(should); }
    void playObject(const std::shared_ptr<RQPlayable>& playable) override { player().playObject(playable); }

    ListOf<RQPlayable> presets() override { return PresetManager::sharedManager().presets(); }
    void removeLockedPlayable(const std::shared_ptr<RQPlayable>& playable) override
    {
        // The preset manager takes a reference, so null has to stop here.
        if (playable)
            PresetManager::sharedManager().removeLockedPlayable(*playable);
    }

private:
    // Looked up at each call, so this object keeps no pointer to the player.
    static PlayManagerMarkTwo& player() { return PlayManagerMarkTwo::instance(); }
};

/// Null for what plays only as a station that the factory makes of it. What the factory gave back plays as it is, so
/// a stub that could not be made is not sent round again.
std::shared_ptr<TrackPattern> patternFor(
    const std::shared_ptr<RQPlayable>& playable, std::optional<int> startIndex, bool isMade)
{
    // Counts only for albums and playlists; stations and single tracks ignore it.
    const int start = startIndex.value_or(0);
    if (const auto station = std::dynamic_pointer_cast<RQStation>(playable)) {
        if (!isMade && PlayableFactory::needsMaking(*station))
            return nullptr;
        // Asked before the general case, because a streaming station is an RQStation too and would
        // otherwise get a StationTrackPattern.
        if (station->isStreamingStation())
            return make<LiveStreamTrackPattern>(station);
        return make<StationTrackPattern>(station);
    }
    if (const auto album = std::dynamic_pointer_cast<RQAlbum>(playable))
        return make<AlbumTrackPattern>(album, start);
    if (const auto playlist = std::dynamic_pointer_cast<RQPlaylist>(playable))
        return make<PlaylistTrackPattern>(playlist, start);
    // Any other value of `olicensed`, or none, falls through to null, and load() then asks the
    // factory for a station instead.
    if (const auto track = std::dynamic_pointer_cast<RQTrack>(playable); track && track->olicensed == u"1")
        return make<OnDemandTrackPattern>(track, ListOf<RQTrack>{track});
    return nullptr;
}

} // namespace

PlayManagerMarkTwo& PlayManagerMarkTwo::instance()
{
    return sharedInstanceOf<PlayManagerMarkTwo>();
}

void PlayManagerMarkTwo::setUp()
{
    PlayManager::setUp();
    // Passed as a function, so the count is taken at the moment it is asked for and not fixed at
    // setup.
    BeaconManager::defaultManager().setLockedPresetSource(
        [] { return PresetManager::sharedManager().numberOfLockedItems(); });
    StorePlayback::install(std::make_shared<PlaybackForStores>());
}

void PlayManagerMarkTwo::playItemWithId(const QString& itemId)
{
    // Three forms are told apart by their start: "http" is a link to resolve first, "stations/" a
    // sid, and anything else a station id.
    if (!itemId.startsWith(u"http")) {
        playObject(
            itemId.startsWith(u"stations/") ? RQStation::stationFromSid(itemId) : RQStation::stationFromId(itemId));
        return;
    }
    // If this takes 4 and the listener's next choice makes m_loads 5 before the link is resolved,
    // 4 no longer matches and the answer is dropped.
    const int load = ++m_loads;
    RQActionCenter::defaultCenter().performAction(RQAction_ResolveSeoUrl::actionWithSeoUrl(Url(itemId)), shared(this),
        [this, load](const std::shared_ptr<RQAction>& done) {
            // Whatever the outcome, what was resolved plays, unless the listener has chosen since.
            const auto resolved = std::static_pointer_cast<RQAction_ResolveSeoUrl>(done);
            // The captured number hides the method of the same name, hence `this->`. load()
            // ignores a null object.
            if (load == m_loads)
                this->load(resolved->resolvedObject, std::nullopt, resolved->resolvedStartId);
        });
}

void PlayManagerMarkTwo::playObject(const std::shared_ptr<RQPlayable>& playable, std::optional<int> startIndex)
{
    load(playable, startIndex, std::nullopt);
}

void PlayManagerMarkTwo::load(
    std::shared_ptr<RQPlayable> playable, std::optional<int> startIndex, const OptionalText& startId, bool isMade)
{
    // The wish not to play holds for one load: reading it sets it back to true, even when the load
    // then ends early.
    const bool playsAutomatically = std::exchange(m_shouldPlayAutomatically, true);
    if (!playable)
        return;
    // Choosing what is already loaded just plays on, unless a start index asks for a certain
    // place. A pattern that gave up must not take this path: play() would send it back here
    // through playObject(), without end.
    if (m_currentTrackPattern && !m_currentTrackPattern->hasGivenUp()
        && m_currentTrackPattern->playable()->equalsPlayable(playable.get()) && !startIndex) {
        if (playsAutomatically)
            play();
        return;
    }

    // Raised before a pattern is sought, so answers still awaited by earlier requests are out of
    // date even if this playable starts at once.
    const int load = ++m_loads;
    auto pattern = patternFor(playable, startIndex, isMade);
    // The cast also gives null when there is no pattern or one of another kind; the start id is
    // then dropped.
    if (const auto station = std::dynamic_pointer_cast<StationTrackPattern>(pattern))
        station->setStartingId(startId);
    if (!pattern) {
        // Only the latest choice of the listener plays.
        PlayableFactory::stationForPlayable(playable, guarded(this, [this, load, playsAutomatically](auto station) {
            if (load != m_loads)
                return;
            if (!station) {
                RQ_WARN(Playback, "No station could be made");
                return;
            }
            // The first load used up the flag and set it back to true, so the listener's wish has
            // to be restored for the second.
            setShouldPlayAutomatically(playsAutomatically);
            // With `isMade` true, patternFor() finds a pattern for any station, so the factory is
            // not asked again. The start index and start id do not carry over to the made station.
            this->load(station, std::nullopt, std::nullopt, true);
        }));
        return;
    }
    // The old pattern goes only now that a new one exists. While the factory works, or if it makes
    // nothing, the old one stays loaded.
    unloadCurrentPattern();
    m_trackHistory.clear();
    // Without this, the first track of the new pattern would push the old playable's last track
    // into the fresh history.
    m_trackShown.reset();
    recordNewPlayable(*playable);
    m_currentTrackPattern = pattern;
    // Set before start(), so that reports made during the start arrive. The pointer is weak, so
    // the pattern does not keep the manager alive.
    pattern->setDelegate(std::weak_ptr<TrackPatternDelegate>(shared(this)));
    // Posted once the pattern is in place, so a listener that asks theCurrentStation() gets the
    // new station.
    if (const auto station = std::dynamic_pointer_cast<RQStation>(playable))
        Notifications::postNotification(
            kNotifyNewStationStarted, shared(this), {{"station", QVariant::fromValue(station)}});
    pattern->start(playsAutomatically);
    postPlayState();
}

void PlayManagerMarkTwo::recordNewPlayable(const RQPlayable& playable)
{
    Prefs::deletePrefForKey(kPrefBlockAutoPlay);
    // Removed for every playable, so after an album or a track no earlier station remains to be
    // loaded at the next start.
    Prefs::deletePrefForKey(kPrefLastStation);
    // Only what plays as a station or a playlist is loaded again at the next start.
    const bool isRemembered = playable.as<RQStation>() || playable.as<RQPlaylist>();
    if (const QString id = orEmpty(playable.identity()); isRemembered && !id.isEmpty())
        Prefs::setPref(id, kPrefLastStation);
}

void PlayManagerMarkTwo::unloadCurrentPattern()
{
    // The member is emptied and the delegate removed before stop(), so nothing the old pattern
    // does while stopping is reported as current playback.
    if (const auto pattern = std::exchange(m_currentTrackPattern, nullptr)) {
        pattern->setDelegate({});
        pattern->stop(StopSkipReason::ChangeStation);
    }
}

void PlayManagerMarkTwo::play()
{
    if (!m_currentTrackPattern)
        return;
    if (m_currentTrackPattern->hasGivenUp()) {
        // A playable that ended or failed starts again from the beginning. Loading drops the pattern that holds it.
        const auto playable = m_currentTrackPattern->playable();
        playObject(playable);
        return;
    }
    // Read before play(), which ends the pause. Requiring hasStarted() keeps a first start from
    // being sent as a resume.
    const bool resumes = m_currentTrackPattern->hasStarted() && m_currentTrackPattern->isPaused();
    m_currentTrackPattern->play();
    if (resumes)
        BeaconManager::defaultManager().beaconPlaybackEvent(
            BeaconCode::Resume, currentTrack().get(), m_currentTrackPattern->playable().get());
    postPlayState();
}

void PlayManagerMarkTwo::pause()
{
    if (m_currentTrackPattern)
        m_currentTrackPattern->pause();
    postPlayState();
}

bool PlayManagerMarkTwo::canSkip() const
{
    return m_currentTrackPattern && m_currentTrackPattern->canSkip();
}

void PlayManagerMarkTwo::skip()
{
    if (!canSkip())
        return;
    // Posted before the pattern moves on, so listeners can still ask about the track that is being
    // skipped.
    Notifications::postNotification(kNotifyPrepareNextTrack, shared(this));
    m_currentTrackPattern->skip();
    postPlayState();
}

void PlayManagerMarkTwo::previous()
{
    // No state is posted here; what changes is announced when the pattern reports it.
    if (m_currentTrackPattern)
        m_currentTrackPattern->previous();
}

void PlayManagerMarkTwo::shuffle()
{
    // Sent even when nothing is loaded, then with a null track and a null playable.
    BeaconManager::defaultManager().beaconPlaybackEvent(BeaconCode::Shuffle, currentTrack().get(),
        m_currentTrackPattern ? m_currentTrackPattern->playable().get() : nullptr);
    if (m_currentTrackPattern)
        m_currentTrackPattern->shuffle();
}

void PlayManagerMarkTwo::restartCurrentTrackForReason(const QString& reason)
{
    RQ_INFO(Playback, "Restarting the current track: %@", reason);
    // Sent before the restart, so what the beacon reads from this object is the playback as it
    // was.
    BeaconManager::defaultManager().beaconPlaybackEvent(BeaconCode::Restart, *this);
    if (m_currentTrackPattern)
        m_currentTrackPattern->restartCurrentTrack();
}

void PlayManagerMarkTwo::stop()
{
    if (!m_currentTrackPattern)
        return;
    // The same order as in unloadCurrentPattern(), but with Stop as the reason. The track history
    // stays until the next load.
    if (const auto pattern = std::exchange(m_currentTrackPattern, nullptr)) {
        pattern->setDelegate({});
        pattern->stop(StopSkipReason::Stop);
    }
    // Nothing is current by now, so a listener that asks for the track or the playable gets null.
    Notifications::postNotification(kNotifyPlayerStopped, shared(this));
    postPlayState();
}

bool PlayManagerMarkTwo::isPlaying() const
{
    return m_currentTrackPattern && m_currentTrackPattern->isPlaying();
}

bool PlayManagerMarkTwo::isPaused() const
{
    const auto& pattern = m_currentTrackPattern;
    // A pattern that was never paused, or that gave up, does not count as paused even if it is not
    // playing.
    return pattern && pattern->hasBeenPaused() && pattern->isPaused() && !pattern->hasGivenUp();
}

bool PlayManagerMarkTwo::isStalled() const
{
    const auto player = m_currentTrackPattern ? m_currentTrackPattern->currentTrackPlayer() : nullptr;
    return player && player->isStalled();
}

std::shared_ptr<RQTrack> PlayManagerMarkTwo::currentTrack() const
{
    return m_currentTrackPattern ? m_currentTrackPattern->currentTrack() : nullptr;
}

std::shared_ptr<RQStation> PlayManagerMarkTwo::theCurrentStation() const
{
    // Null also while an album, a playlist or a single track is playing.
    return m_currentTrackPattern ? std::dynamic_pointer_cast<RQStation>(m_currentTrackPattern->playable()) : nullptr;
}

std::shared_ptr<RQPlayable> PlayManagerMarkTwo::getCurrentPlayable() const
{
    return m_currentTrackPattern ? m_currentTrackPattern->playable() : nullptr;
}

double PlayManagerMarkTwo::timeElapsed() const
{
    const auto player = m_currentTrackPattern ? m_currentTrackPattern->currentTrackPlayer() : nullptr;
    // Zero stands for "no player yet" as well as for the very beginning.
    return player ? player->timeElapsed() : 0;
}

double PlayManagerMarkTwo::duration() const
{
    const auto player = m_currentTrackPattern ? m_currentTrackPattern->currentTrackPlayer() : nullptr;
    return player ? player->duration() : 0;
}

void PlayManagerMarkTwo::postPlayState()
{
    // Posts only when one of these three has changed, so callers may call this freely. Repeated
    // progress reports of one playing track lead to a single notification.
    const auto state = std::make_tuple(isPlaying(), isStalled(), currentTrack().get());
    if (m_postedState == state)
        return;
    // Stored before posting, so a listener that calls back into the manager does not set off the
    // same notification again.
    m_postedState = state;
    Notifications::postNotification(kNotifyPlayStateChanged, shared(this));
}

void PlayManagerMarkTwo::trackpatternStateChanged(TrackPattern& pattern)
{
    if (isCurrent(pattern))
        postPlayState();
}

void PlayManagerMarkTwo::trackpatternProgressed(TrackPattern& pattern, double elapsed, double remaining)
{
    if (!isCurrent(pattern))
        return;
    postPlayState();
    // The total is derived: 30 elapsed and 150 remaining give a duration of 180.
    Notifications::postNotification(
        kNotifyPlayProgressChanged, shared(this), {{"elapsed", elapsed}, {"duration", elapsed + remaining}});
}

void PlayManagerMarkTwo::trackpatternNewCurrentTrack(TrackPattern& pattern, const std::shared_ptr<RQTrack>& track)
{
    if (!isCurrent(pattern))
        return;
    // A track enters the history when another replaces it. Reports of A, B, B leave only A there,
    // with B as the track shown.
    if (const auto before = std::exchange(m_trackShown, track); before && before != track)
        m_trackHistory.push_back(before);
    Notifications::postNotification(kNotifyTrackDataReady, shared(this), {{"track", QVariant::fromValue(track)}});
    postPlayState();
}

void PlayManagerMarkTwo::trackpatternWouldLikeToSetTrackHistory(TrackPattern& pattern, ListOf<RQTrack> tracks)
{
    // Replaces the whole history but leaves m_trackShown alone, so the track now shown is still
    // added when the next one comes.
    if (isCurrent(pattern))
        m_trackHistory = std::move(tracks);
}

void PlayManagerMarkTwo::trackpatternGaveUp(TrackPattern& pattern)
{
    if (!isCurrent(pattern))
        return;
    // The pattern stays current although it gave up, so getCurrentPlayable() still answers and
    // play() can start the playable again.
    Notifications::postNotification(kNotifyPlayerStopped, shared(this));
    postPlayState();
}

} // namespace vzt::radio
