/*
 * Runs two players, the current one and the one on deck, and moves tracks between them. A subclass
 * delivers tracks to tracksArrived, which fills both places; when the current track ends, fails or
 * is skipped, advance reports it, lets the one on deck take over and asks the subclass for what
 * follows. m_wantsToPlay holds the listener's wish apart from the players, so a track that arrives
 * later plays or merely loads according to it. Reports from a player that is not the current one
 * are ignored.
 */
#include "radio/playback/patterns/TrackPattern.h"

#include "platform/foundation/Queue.h"
#include "radio/audio/session/PersistentAudioSession.h"
#include "radio/audio/session/SuspendPreventor.h"
#include "radio/base/http/NetworkDelegate.h"
#include "radio/base/log/RQLogger.h"
#include "radio/beacons/BeaconManager.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/playback/players/TrackPlaybackReport.h"
#include "radio/playback/players/TrackPlayerFactory.h"
#include "radio/store/categories/RQKCategoryStore.h"

namespace vzt::radio {

namespace {

constexpr int kFirstServerFailure = 500;

/// Silences a player that is done with. It may be reporting to us from inside its engine, so it lives until the next
/// turn of the main loop.
void retire(std::shared_ptr<TrackPlayer> player)
{
    if (!player)
        return;
    // The delegate goes first, so that nothing stop() sets off comes back as news of a track.
    player->setDelegate({});
    player->stop();
    mainQueue().post([player = std::move(player)] {});
}

/// What the service lists as recently played, and what the next start may begin with when nothing is asked for.
bool isKeptInRecents(const RQPlayable& playable)
{
    if (const auto* station = playable.as<RQStation>())
        return station->canAddToRecentlyPlayed();
    return playable.as<RQPlaylist>() || playable.as<RQAlbum>();
}

} // namespace

TrackPattern::TrackPattern(std::shared_ptr<RQPlayable> playable)
    : m_playable(std::move(playable))
{
}

TrackPattern::~TrackPattern()
{
    // Nothing is reported to the service here: endSession belongs to the subclass, whose part of
    // the object is already destroyed. An owner that wants the end reported calls stop() first.
    for (const auto& player : {m_current, m_onDeck})
        if (player) {
            player->setDelegate({});
            player->stop();
        }
}

bool TrackPattern::isRetryable(int code)
{
    // A service that is down for a while comes back; only its refusals are final.
    return code <= 0 || code == kNetworkDelegateTimeoutCode || code >= kFirstServerFailure;
}

std::shared_ptr<RQTrack> TrackPattern::currentTrack() const
{
    return m_current ? m_current->track() : nullptr;
}

void TrackPattern::start(bool playsAutomatically)
{
    // Set before loading begins, so a play() that comes while tracks are awaited does not load
    // again. It only records the wish, which becomeCurrent reads when a track arrives.
    if (std::exchange(m_hasStarted, true))
        return;
    m_wantsToPlay = playsAutomatically;
    loadInitialTracks();
}

void TrackPattern::play()
{
    // reachEnd sets this flag too, so a list that has run out stays silent as well.
    if (m_hasGivenUp)
        return;
    const bool wasPaused = !std::exchange(m_wantsToPlay, true);
    m_hasBeenPaused = false;
    if (!m_hasStarted) {
        start(true);
        return;
    }
    if (m_current)
        m_current->play();
    // Only a return from a pause gets here with wasPaused set; the very first start has left the
    // method above.
    if (wasPaused)
        pausedOrResumed();
    tellStateChanged();
}

void TrackPattern::pause()
{
    // The wish falls before the player pauses. A state change reported from inside the player's
    // pause() then fails the m_wantsToPlay test in trackPlayerStateChanged and cannot call pause()
    // again.
    const bool wasPlaying = std::exchange(m_wantsToPlay, false);
    m_hasBeenPaused = m_hasBeenPaused || wasPlaying;
    BeaconManager::defaultManager().beaconPlaybackEvent(BeaconCode::Pause, currentTrack().get(), m_playable.get());
    if (m_current)
        m_current->pause();
    if (wasPlaying)
        pausedOrResumed();
    tellStateChanged();
}

bool TrackPattern::canSkip() const
{
    // With no current track a skip is allowed: advance then has nothing to report and simply asks
    // for tracks.
    return !m_current || m_current->track()->isSkippable();
}

void TrackPattern::skip()
{
    if (!canSkip() || m_hasGivenUp)
        return;
    SuspendPreventor::sharedPreventor().beginPrevent();
    // Sent before advance, while currentTrack() is still the skipped one.
    BeaconManager::defaultManager().beaconPlaybackEvent(BeaconCode::Skip, currentTrack().get(), m_playable.get());
    advance(StopSkipReason::Skip);
}

void TrackPattern::restartCurrentTrack()
{
    if (m_current) {
        m_current->restart();
        // Whatever the restart does to the player, a paused pattern stays paused.
        if (!m_wantsToPlay)
            m_current->pause();
    }
    tellStateChanged();
}

void TrackPattern::stop(StopSkipReason reason)
{
    // The service hears of the end once.
    if (std::exchange(m_hasStopped, true))
        return;
    // With the retry cancelled and the wish gone, no repeated call goes out, and a track that
    // still arrives is fetched but not played.
    m_retry.stop();
    m_wantsToPlay = false;
    const auto status = clearPlayers(reason);
    endSession(status, reason);
    tellStateChanged();
}

bool TrackPattern::isPlaying() const
{
    return m_wantsToPlay && m_current && m_current->isPlaying();
}

bool TrackPattern::isStalled() const
{
    // Waiting for the service counts too: a pattern that wants to play but has no current player
    // is stalled. A player that says it plays while it buffers makes both this and isPlaying()
    // true.
    return m_wantsToPlay && (!m_current || m_current->isStalled() || !m_current->isPlaying());
}

std::shared_ptr<TrackPlayer> TrackPattern::playerFor(const std::shared_ptr<RQTrack>& track)
{
    return TrackPlayerFactory::trackPlayerForTrack(track, std::weak_ptr<TrackPlayerDelegate>(shared(this)));
}

void TrackPattern::tracksArrived(const std::shared_ptr<RQTrack>& next, const std::shared_ptr<RQTrack>& onDeck)
{
    m_retryDelay = kFirstRetryDelay;
    // Tracks are compared by tid, not by pointer. If track 8 has just moved up from the deck and
    // the answer names 8 next and 9 on deck, 8 plays on undisturbed and only 9 gets a new player.
    if (next && (!m_current || m_current->track()->tid != next->tid)) {
        if (m_onDeck && m_onDeck->track()->tid == next->tid && !m_onDeck->hasFailed())
            becomeCurrent(std::exchange(m_onDeck, nullptr));
        else {
            finishCurrent(StopSkipReason::ChangeStation);
            becomeCurrent(playerFor(next));
        }
    }
    // A track that follows itself, as a live stream does, needs no second player.
    const bool followsItself = onDeck && m_current && m_current->track()->tid == onDeck->tid;
    if (onDeck && !followsItself && (!m_onDeck || m_onDeck->track()->tid != onDeck->tid)) {
        retire(std::exchange(m_onDeck, playerFor(onDeck)));
        // The deck is normally fetched from trackPlayerStarted. When the current track has already
        // started, that moment has passed, so the fetch is made here.
        if (m_current && m_current->hasStarted())
            fetchOnDeck();
    }
    tellStateChanged();
}

void TrackPattern::becomeCurrent(std::shared_ptr<TrackPlayer> player)
{
    m_current = player;
    // An empty deck gives null here; the place stays empty until tracksArrived fills it.
    if (!player)
        return;
    if (m_wantsToPlay)
        player->play();
    else
        player->fetch();
}

std::optional<RQTrackPlaybackStatus> TrackPattern::finishCurrent(StopSkipReason reason)
{
    // Emptied first, so that a late report from this player no longer matches m_current. The
    // status is read before retire() stops the player, which may let go of the engine that knows
    // its position.
    const auto finished = std::exchange(m_current, nullptr);
    if (!finished)
        return std::nullopt;
    auto status = finished->currentStatus();
    TrackPlaybackReport::trackEndedForReason(status, reason, finished->startTime());
    retire(finished);
    return status;
}

void TrackPattern::advance(StopSkipReason reason)
{
    auto status = finishCurrent(reason);
    auto next = std::exchange(m_onDeck, nullptr);
    // The status of the failed track replaces that of the one before in the request, but the
    // earlier track has already had its own playback report from finishCurrent. The start time is
    // 0 because this track never played.
    if (next && next->hasFailed()) {
        // It failed while it waited on deck: the service hears of it in place of the track before.
        status = next->currentStatus();
        TrackPlaybackReport::trackEndedForReason(*status, StopSkipReason::Error, 0);
        retire(std::exchange(next, nullptr));
        // On false, giveUp has already stopped the pattern and told the delegate, so no request
        // may follow.
        if (!countFailure())
            return;
        passedOver();
    }
    // The track on deck starts before the service is asked, so it need not wait for the answer.
    becomeCurrent(std::move(next));
    requestTracksAfter(status);
    tellStateChanged();
}

void TrackPattern::fetchOnDeck()
{
    if (!m_onDeck || m_onDeck->hasFetched())
        return;
    // How far the current track had played when loading of the next one began.
    m_onDeck->playbackStatus().prefetchStart = m_current ? m_current->timeElapsed() : 0;
    m_onDeck->fetch();
}

void TrackPattern::retryLater(std::function<void()> retry)
{
    RQ_INFO(Playback, "Trying the service again in %f s", m_retryDelay.count());
    // Starts with the present delay, then doubles it for the next time: 1, 2, 4, 8 and 16 seconds,
    // then 30 for as long as failures continue.
    m_retry.start(m_retryDelay, guarded(this, std::move(retry)));
    m_retryDelay = std::min(m_retryDelay * 2, Seconds(kLongestRetryDelay));
}

bool TrackPattern::countFailure()
{
    // With a limit of 3, the first two failures answer true and the third gives up. A track that
    // starts sets the count back to 0.
    if (++m_failuresInARow < kMostFailuresInARow)
        return true;
    giveUp();
    return false;
}

void TrackPattern::giveUp()
{
    // Set before stop(), whose listeners may command the pattern from inside: they find it given
    // up, and play() refuses.
    if (std::exchange(m_hasGivenUp, true))
        return;
    RQ_ERROR(Playback, "Giving up on %@ after %ld failures", m_playable ? m_playable->description() : QString(),
        m_failuresInARow);
    m_retry.stop();
    stop(StopSkipReason::Error);
    if (const auto listener = delegate())
        listener->trackpatternGaveUp(*this);
}

void TrackPattern::reachEnd()
{
    // This does not go through stop(), so the session stays open, and a later stop() still reports
    // the current track and ends it.
    m_retry.stop();
    m_wantsToPlay = false;
    m_hasGivenUp = true;
    if (const auto listener = delegate())
        listener->trackpatternGaveUp(*this);
    tellStateChanged();
}

std::optional<RQTrackPlaybackStatus> TrackPattern::clearPlayers(StopSkipReason reason)
{
    dropOnDeck();
    return finishCurrent(reason);
}

void TrackPattern::dropOnDeck()
{
    retire(std::exchange(m_onDeck, nullptr));
}

void TrackPattern::tellStateChanged()
{
    // Told last of all, since listeners may command the pattern from inside.
    const auto listener = delegate();
    if (!listener)
        return;
    // An expired m_announced locks to null, which differs from a current player, so a new player
    // is announced even after the old one is gone. The mark is set before the call, so a listener
    // that causes another telling does not hear of the same player twice.
    if (m_current && m_current != m_announced.lock()) {
        m_announced = m_current;
        listener->trackpatternNewCurrentTrack(*this, m_current->track());
    }
    listener->trackpatternStateChanged(*this);
}

void TrackPattern::trackPlayerLoaded(TrackPlayer&, float) { }

void TrackPattern::trackPlayerStarted(TrackPlayer& player)
{
    if (&player != m_current.get())
        return;
    m_failuresInARow = 0;
    if (!std::exchange(m_isInRecents, true) && m_playable && isKeptInRecents(*m_playable))
        RQKCategoryStore::sharedStore().addRecentlyPlayedItem(m_playable);
    fetchOnDeck();
    tellStateChanged();
}

void TrackPattern::trackPlayerProgressed(TrackPlayer& player, double elapsed, double remaining)
{
    if (&player != m_current.get())
        return;
    SuspendPreventor::sharedPreventor().endPrevent();
    if (const auto listener = delegate())
        listener->trackpatternProgressed(*this, elapsed, remaining);
}

void TrackPattern::trackPlayerStateChanged(TrackPlayer& player, int)
{
    if (&player != m_current.get())
        return;
    // Pulled-out headphones, or an interruption that ended without leave to resume, stop the sound until the listener
    // plays again: that is a pause like the listener's own. An interruption that still runs only holds it.
    if (m_wantsToPlay && player.hasPausedItself() && !PersistentAudioSession::sharedSession().isInterrupted()) {
        RQ_INFO(Playback, "The track paused by itself; playback pauses");
        // pause() tells the delegate itself, so the telling at the end is left out.
        return pause();
    }
    // The end of a call resumes the engine, though the listener may have paused meanwhile.
    if (!m_wantsToPlay && m_hasStarted && player.isPlaying()) {
        RQ_INFO(Playback, "The track played on while paused; it pauses again");
        player.pause();
    }
    tellStateChanged();
}

void TrackPattern::trackPlayerBufferingBegan(TrackPlayer& player)
{
    if (&player != m_current.get())
        return;
    SuspendPreventor::sharedPreventor().beginPrevent();
    tellStateChanged();
}

void TrackPattern::trackPlayerBufferingEnded(TrackPlayer& player)
{
    if (&player != m_current.get())
        return;
    SuspendPreventor::sharedPreventor().endPrevent();
    tellStateChanged();
}

void TrackPattern::trackPlayerError(TrackPlayer& player, const QVariantMap&)
{
    // A track on deck is passed over when its turn comes.
    if (&player != m_current.get())
        return;
    // After the last permitted failure, stop() has already ended this track with the same reason;
    // advancing as well would ask for more.
    if (countFailure())
        advance(StopSkipReason::Error);
}

void TrackPattern::trackPlayerCompletedPlayback(TrackPlayer& player)
{
    if (&player != m_current.get())
        return;
    SuspendPreventor::sharedPreventor().beginPrevent();
    advance(StopSkipReason::End);
}

} // namespace vzt::radio
