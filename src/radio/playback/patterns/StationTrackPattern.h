#pragma once

#include "radio/playback/patterns/TrackPattern.h"

namespace vzt::radio {

class RQStation;

/// Plays a station: the service chooses each track, and is told how the last one played. One call to it is under way at
/// a time; a request made meanwhile waits for that call's end and replaces its answer.
class StationTrackPattern : public TrackPattern {
public:
    explicit StationTrackPattern(std::shared_ptr<RQStation> station);

    std::shared_ptr<RQStation> station() const;
    bool isCallUnderWay() const { return m_isCallUnderWay; }
    /// Where the service is to start the station: sent in place of the sid with the first request.
    void setStartingId(OptionalText startId) { m_startingId = std::move(startId); }
    /// A station that streams, as its definition or its track says. The service hears when its listener pauses.
    virtual bool isLive() const;

protected:
    void loadInitialTracks() override;
    void requestTracksAfter(std::optional<RQTrackPlaybackStatus> lastStatus) override;
    void endSession(const std::optional<RQTrackPlaybackStatus>& lastStatus, StopSkipReason reason) override;
    void trackPlayerStateChanged(TrackPlayer& player, int state) override;
    void pausedOrResumed() override;

private:
    void fetchStationInfo();
    void startListening();
    void beaconStart();
    void callNextTrack();
    /// What would play, without starting a session: for a station loaded without playing.
    void callPeekTrack();
    void nextTrackAnswered(const Notification& notification);
    void nextTrackFailed(int code);
    void stopListeningForNextTrack();

    bool m_isCallUnderWay = false;
    bool m_hasListened = false;
    /// The current track is only what a peek showed; playing starts the session.
    bool m_hasOnlyPeeked = false;
    /// A request that waits for the call under way: the report it carries, if any.
    std::optional<std::optional<RQTrackPlaybackStatus>> m_waitingRequest;
    std::optional<RQTrackPlaybackStatus> m_requestStatus;
    OptionalText m_startingId;
};

} // namespace vzt::radio
