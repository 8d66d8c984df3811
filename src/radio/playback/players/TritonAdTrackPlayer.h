#pragma once

#include "radio/playback/players/RQAVTrackPlayer.h"

namespace vzt::radio {

class VastAudioAd;

/// Fills a slot for the audio-ad server: asks it for an ad, and plays the ad's sound. The ad's impressions become the
/// track's, so that they are reported when it starts. Without an ad the slot fails, and is passed over.
class TritonAdTrackPlayer : public RQAVTrackPlayer {
public:
    using RQAVTrackPlayer::RQAVTrackPlayer;

    const std::shared_ptr<VastAudioAd>& ad() const { return m_ad; }

protected:
    void beginFetch() override;

private:
    void adReceived(const std::shared_ptr<VastAudioAd>& ad);

    std::shared_ptr<VastAudioAd> m_ad;
};

} // namespace vzt::radio
