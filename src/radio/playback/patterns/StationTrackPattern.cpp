#include "radio/playback/patterns/StationTrackPattern.h"

#include "radio/base/bus/Notifications.h"
#include "radio/base/log/RQLogger.h"
#include "radio/beacons/BeaconManager.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/service/StreamingService.h"
#include "radio/store/recents/RQKRecentsManager.h"

namespace vzt::radio {

StationTrackPattern::StationTrackPattern(std::shared_ptr<RQStation> station)
    : TrackPattern(std::move(station))
{
}

std::shared_ptr<RQStation> StationTrackPattern::station() const
{
    return std::static_pointer_cast<RQStation>(playable());
}

void StationTrackPattern::loadInitialTracks()
{
    if (station()->loadSource() == RQStation::LoadSource::Full)
        startListening();
    else
        fetchStationInfo();
}

void StationTrackPattern::fetchStationInfo()
{
    const QString sid = orEmpty(station()->sid);
    const auto done = [this, sid](const Notification&) {
        Notifications::unregisterForNotification(kNotifyStationInfoSuccess, sid, this);
        Notifications::unregisterForNotification(kNotifyStationInfoFailure, sid, this);
        // Without its full definition the station still plays what the service gives it.
        startListening();
    };
    Notifications::registerForNotification(kNotifyStationInfoSuccess, sid, this, done);
    Notifications::registerForNotification(kNotifyStationInfoFailure, sid, this, done);
    StreamingService::streamingService().fetchStationInfo(sid);
}

void StationTrackPattern::startListening()
{
    if (std::exchange(m_hasListened, true))
        return;
    beaconStart();
    auto history = RQKRecentsManager::defaultManager().recentTracksForPlayable(*station());
    if (const auto listener = delegate())
        listener->trackpatternWouldLikeToSetTrackHistory(*this, history.value_or(ListOf<RQTrack>()));
    if (currentTrackPlayer())
        return;
    if (isPaused())
        callPeekTrack();
    else
        requestTracksAfter(std::nullopt);
}

void StationTrackPattern::callPeekTrack()
{
    m_isCallUnderWay = true;
    m_hasOnlyPeeked = true;
    const auto ended = [this](const Notification& outcome) {
        // A peek at the station loaded before this one may still be answered.
        const auto peeked = outcome.userInfo.value("station").value<std::shared_ptr<RQStation>>();
        if (peeked && peeked->sid != station()->sid)
            return;
        Notifications::unregisterForNotification(kNotifyPeekStationTrackSuccess, this);
        Notifications::unregisterForNotification(kNotifyPeekStationTrackFailure, this);
        m_isCallUnderWay = false;
        if (m_waitingRequest) {
            requestTracksAfter(*std::exchange(m_waitingRequest, std::nullopt));
            return;
        }
        // A peek that failed leaves the session's first call to the play command.
        if (outcome.name == kNotifyPeekStationTrackSuccess)
            tracksArrived(outcome.userInfo.value("nextTrack").value<std::shared_ptr<RQTrack>>(), nullptr);
    };
    Notifications::registerForNotification(kNotifyPeekStationTrackSuccess, this, ended);
    Notifications::registerForNotification(kNotifyPeekStationTrackFailure, this, ended);
    StreamingService::streamingService().peekTrack(station());
}

void StationTrackPattern::beaconStart()
{
    BeaconManager::defaultManager().beaconStationStart(station().get());
}

void StationTrackPattern::requestTracksAfter(std::optional<RQTrackPlaybackStatus> lastStatus)
{
    if (hasGivenUp())
        return;
    cancelRetry();
    if (m_isCallUnderWay) {
        m_waitingRequest = std::move(lastStatus);
        return;
    }
    m_requestStatus = std::move(lastStatus);
    m_hasOnlyPeeked = false;
    callNextTrack();
}

void StationTrackPattern::callNextTrack()
{
    m_isCallUnderWay = true;
    Notifications::registerForNotification(
        kNotifyNextStationTrackSuccess, this, [this](const Notification& outcome) { nextTrackAnswered(outcome); });
    Notifications::registerForNotification(kNotifyNextStationTrackFailure, this,
        [this](const Notification& outcome) { nextTrackFailed(outcome.userInfo.value("code").toInt()); });
    StreamingService::streamingService().nextTrack(
        station(), m_requestStatus ? &*m_requestStatus : nullptr, m_startingId);
}

void StationTrackPattern::stopListeningForNextTrack()
{
    m_isCallUnderWay = false;
    Notifications::unregisterForNotification(kNotifyNextStationTrackSuccess, this);
    Notifications::unregisterForNotification(kNotifyNextStationTrackFailure, this);
}

void StationTrackPattern::nextTrackAnswered(const Notification& outcome)
{
    const auto next = outcome.userInfo.value("nextTrack").value<std::shared_ptr<RQTrack>>();
    // An answer for the station played before this one is not ours.
    if (next && next->sid != station()->sid)
        return;
    stopListeningForNextTrack();
    m_startingId.reset();
    if (m_waitingRequest) {
        requestTracksAfter(*std::exchange(m_waitingRequest, std::nullopt));
        return;
    }
    tracksArrived(next, outcome.userInfo.value("onDeck").value<std::shared_ptr<RQTrack>>());
}

void StationTrackPattern::nextTrackFailed(int code)
{
    stopListeningForNextTrack();
    RQ_WARN(Playback, "The next track of %@ failed with %ld", orEmpty(station()->sid), code);
    if (m_waitingRequest) {
        requestTracksAfter(*std::exchange(m_waitingRequest, std::nullopt));
        return;
    }
    if (!isRetryable(code) && !countFailure())
        return;
    retryLater([this] { requestTracksAfter(m_requestStatus); });
}

bool StationTrackPattern::isLive() const
{
    const auto track = currentTrack();
    return station()->isStreamingStation() || (track && track->isStreamingType());
}

void StationTrackPattern::trackPlayerStateChanged(TrackPlayer& player, int state)
{
    if (&player == currentTrackPlayer().get())
        pausedOrResumed();
    TrackPattern::trackPlayerStateChanged(player, state);
}

void StationTrackPattern::pausedOrResumed()
{
    if (m_hasOnlyPeeked && !isPaused()) {
        requestTracksAfter(std::nullopt);
        return;
    }
    if (!isLive() || !currentTrackPlayer())
        return;
    auto& service = StreamingService::streamingService();
    if (isPaused())
        service.pauseSession(station().get());
    else
        service.resumeSession(station().get());
}

void StationTrackPattern::endSession(const std::optional<RQTrackPlaybackStatus>& lastStatus, StopSkipReason reason)
{
    stopListeningForNextTrack();
    Notifications::unregisterForNotification(kNotifyPeekStationTrackSuccess, this);
    Notifications::unregisterForNotification(kNotifyPeekStationTrackFailure, this);
    m_waitingRequest.reset();
    if (m_hasListened)
        StreamingService::streamingService().stopStation(station().get(), lastStatus ? &*lastStatus : nullptr, reason);
}

} // namespace vzt::radio
