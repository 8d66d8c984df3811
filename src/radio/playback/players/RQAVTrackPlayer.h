#pragma once

#include "radio/audio/players/RQAVPlayer.h"
#include "radio/playback/players/TrackPlayer.h"

namespace vzt::media {
class Asset;
}

namespace vzt::radio {

/// Plays a track through the media player, which loads it from the moment it is made: a track fetched ahead sounds
/// within milliseconds of `play`.
class RQAVTrackPlayer : public TrackPlayer, public RQAVPlayerDelegate {
public:
    using TrackPlayer::TrackPlayer;

    void setCrossfadeDuration(float seconds) { m_crossfadeDuration = seconds; }
    const std::shared_ptr<RQAVPlayer>& player() const { return m_player; }

    void play() override;
    void pause() override;
    void stop() override;
    void restart() override;
    bool isPlaying() const override;
    bool isPaused() const override;
    bool isStalled() const override;
    bool hasPausedItself() const override;
    double timeElapsed() const override;
    double duration() const override;
    float percentLoaded() const override { return m_loaded; }

    void seekToPosition(float fraction);
    void beginFastForward();
    void endFastForward();
    void beginRewind();
    void endRewind();

protected:
    void beginFetch() override;
    /// Makes the player on an address, once its length is known.
    void loadUrl(const Url& url);

private:
    void makePlayer();

    void rqavPlayerBeganBuffering(RQAVPlayer&) override { beginBuffering(); }
    void rqavPlayerEndedBuffering(RQAVPlayer&) override { endBuffering(); }
    void rqavPlayerLoaded(RQAVPlayer& player, float fraction) override;
    void rqavPlayerProgressed(RQAVPlayer& player, float seconds) override;
    void rqavPlayerStatusChanged(RQAVPlayer& player, media::PlayerItem::Status status) override;
    void rqavPlayerRateChange(RQAVPlayer& player, float rate) override;
    void rqavPlayerFinishedPlaying(RQAVPlayer& player) override;
    void rqavPlayerPaused(RQAVPlayer& player) override;

    std::shared_ptr<media::Asset> m_asset;
    std::shared_ptr<RQAVPlayer> m_player;
    float m_crossfadeDuration = 0;
    float m_loaded = 0;
    bool m_isPaused = false;
};

} // namespace vzt::radio
