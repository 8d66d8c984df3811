#include "radio/playback/patterns/OnDemandTrackPattern.h"

#include "radio/base/bus/Notifications.h"
#include "radio/base/log/RQLogger.h"
#include "radio/beacons/BeaconManager.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/service/StreamingService.h"

#include <random>

namespace vzt::radio {

OnDemandTrackPattern::OnDemandTrackPattern(std::shared_ptr<RQPlayable> playable, ListOf<RQTrack> tracks, int startIndex)
    : TrackPattern(std::move(playable))
    , m_tracks(std::move(tracks))
    , m_startIndex(std::max(0, startIndex))
{
}

std::shared_ptr<RQTrack> OnDemandTrackPattern::trackAt(int index) const
{
    return index >= 0 && index < int(m_tracks.size()) ? m_tracks[index] : nullptr;
}

void OnDemandTrackPattern::loadInitialTracks()
{
    startWithTracks(m_tracks);
}

void OnDemandTrackPattern::startWithTracks(ListOf<RQTrack> tracks)
{
    std::erase(tracks, nullptr);
    m_tracks = std::move(tracks);
    if (m_tracks.empty()) {
        reachEnd();
        return;
    }
    m_index = std::min(m_startIndex, int(m_tracks.size()) - 1);
    requestAudio(std::nullopt);
}

void OnDemandTrackPattern::requestTracksAfter(std::optional<RQTrackPlaybackStatus> lastStatus)
{
    ++m_index;
    if (!trackAt(m_index)) {
        endSession(lastStatus, StopSkipReason::End);
        reachEnd();
        return;
    }
    // The track on deck has already taken over; the answer confirms it and names the one after.
    requestAudio(std::move(lastStatus));
}

void OnDemandTrackPattern::requestAudio(std::optional<RQTrackPlaybackStatus> lastStatus)
{
    cancelRetry();
    if (m_isCallUnderWay) {
        m_waitingRequest = std::move(lastStatus);
        return;
    }
    m_requestStatus = std::move(lastStatus);
    m_isCallUnderWay = true;
    m_hasAsked = true;
    Notifications::registerForNotification(
        kNotifyOnDemandUrlSuccess, this, [this](const Notification& outcome) { audioAnswered(outcome); });
    Notifications::registerForNotification(
        kNotifyOnDemandUrlFailure, this, [this](const Notification& outcome) { audioFailed(outcome); });
    StreamingService::streamingService().fetchOnDemandUrlForTrack(
        trackAt(m_index), m_requestStatus ? &*m_requestStatus : nullptr, trackAt(m_index + 1), playable());
}

void OnDemandTrackPattern::stopListening()
{
    m_isCallUnderWay = false;
    Notifications::unregisterForNotification(kNotifyOnDemandUrlSuccess, this);
    Notifications::unregisterForNotification(kNotifyOnDemandUrlFailure, this);
}

void OnDemandTrackPattern::audioAnswered(const Notification& outcome)
{
    stopListening();
    if (m_waitingRequest) {
        requestAudio(*std::exchange(m_waitingRequest, std::nullopt));
        return;
    }
    tracksArrived(outcome.userInfo.value("track").value<std::shared_ptr<RQTrack>>(),
        outcome.userInfo.value("onDeckTrack").value<std::shared_ptr<RQTrack>>());
}

void OnDemandTrackPattern::audioFailed(const Notification& outcome)
{
    stopListening();
    if (m_waitingRequest) {
        requestAudio(*std::exchange(m_waitingRequest, std::nullopt));
        return;
    }
    const QVariant code = outcome.userInfo.value("code");
    RQ_WARN(Playback, "The audio of track %ld failed with %@", m_index, code.toString());
    if (code.isValid() && isRetryable(code.toInt())) {
        retryLater([this] { requestAudio(m_requestStatus); });
        return;
    }
    // The track has no audio for us. One that already plays from the deck goes on; another is passed over.
    const auto current = currentTrack();
    if (current && current->tid == trackAt(m_index)->tid)
        return;
    if (countFailure())
        requestTracksAfter(m_requestStatus);
}

void OnDemandTrackPattern::endSession(const std::optional<RQTrackPlaybackStatus>& lastStatus, StopSkipReason reason)
{
    stopListening();
    m_waitingRequest.reset();
    if (std::exchange(m_hasAsked, false))
        StreamingService::streamingService().stopODSSessionWithLastTrackStatus(
            lastStatus ? &*lastStatus : nullptr, reason);
}

void OnDemandTrackPattern::playFromIndex(int index)
{
    if (!trackAt(index))
        return;
    const auto status = clearPlayers(StopSkipReason::Skip);
    m_index = index;
    tellStateChanged();
    requestAudio(status);
}

void OnDemandTrackPattern::previous()
{
    BeaconManager::defaultManager().beaconPlaybackEvent(BeaconCode::Previous, currentTrack().get(), playable().get());
    if (m_index > 0)
        playFromIndex(m_index - 1);
    else
        restartCurrentTrack();
}

void OnDemandTrackPattern::shuffle()
{
    if (m_index + 2 >= int(m_tracks.size()))
        return;
    std::shuffle(m_tracks.begin() + m_index + 1, m_tracks.end(), std::mt19937(std::random_device()()));
    dropOnDeck();
    requestAudio(std::nullopt);
}

} // namespace vzt::radio
