#pragma once

#include "radio/playback/players/TrackPlayer.h"

namespace vzt::radio {

/// Plays a live stream, which has no length: it counts as fully loaded once it plays.
class LiveStreamTrackPlayer : public TrackPlayer {
public:
    using TrackPlayer::TrackPlayer;

    void play() override;
    void pause() override;
    void stop() override;
    bool hasBegunPlaying() const { return m_hasBegunPlaying; }

protected:
    void beginFetch() override;
    void audioPlayerFinishedPlaying() override;

private:
    bool m_hasBegunPlaying = false;
};

} // namespace vzt::radio
