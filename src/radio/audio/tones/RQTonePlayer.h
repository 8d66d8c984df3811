#pragma once

#include "platform/media/SoundPlayer.h"
#include "radio/audio/tones/RQToneGenerator.h"

namespace vzt::radio {

/// Sounds quiet signal tones. On the main thread.
class RQTonePlayer : public Object {
public:
    /// Sounds the tone once and `count` more times, `rest` seconds apart; without end when `count` is negative. A
    /// series with rests keeps the player alive until its last tone begins.
    void playTone(const RQToneGenerator& generator, float duration, float rest, int count);
    /// Stops only the tone that sounds now: a series with rests goes on.
    void stop();

    const std::shared_ptr<media::SoundPlayer>& avPlayer() const { return m_avPlayer; }

private:
    std::shared_ptr<media::SoundPlayer> m_avPlayer;
};

} // namespace vzt::radio
