#pragma once

#include "radio/playback/patterns/TrackPattern.h"

namespace vzt::radio {

/// Plays a list of tracks in order, asking the service for the audio of each together with the next one's. One such
/// call is under way at a time.
class OnDemandTrackPattern : public TrackPattern {
public:
    OnDemandTrackPattern(std::shared_ptr<RQPlayable> playable, ListOf<RQTrack> tracks, int startIndex = 0);

    const ListOf<RQTrack>& tracks() const { return m_tracks; }
    int currentIndex() const { return m_index; }
    void previous() override;
    /// Plays the tracks after the current one in another order.
    void shuffle() override;

protected:
    void loadInitialTracks() override;
    void requestTracksAfter(std::optional<RQTrackPlaybackStatus> lastStatus) override;
    void endSession(const std::optional<RQTrackPlaybackStatus>& lastStatus, StopSkipReason reason) override;
    void passedOver() override { ++m_index; }

    /// For patterns whose tracks have to be fetched first. No tracks ends the pattern.
    void startWithTracks(ListOf<RQTrack> tracks);
    int startIndex() const { return m_startIndex; }

private:
    std::shared_ptr<RQTrack> trackAt(int index) const;
    void playFromIndex(int index);
    void requestAudio(std::optional<RQTrackPlaybackStatus> lastStatus);
    void audioAnswered(const Notification& outcome);
    void audioFailed(const Notification& outcome);
    void stopListening();

    ListOf<RQTrack> m_tracks;
    int m_startIndex = 0;
    int m_index = 0;
    bool m_isCallUnderWay = false;
    bool m_hasAsked = false;
    std::optional<RQTrackPlaybackStatus> m_requestStatus;
    /// A request that waits for the call under way, with the report it carries.
    std::optional<std::optional<RQTrackPlaybackStatus>> m_waitingRequest;
};

} // namespace vzt::radio
