/*
 * Plays generated tones through one sound player at a time, repeating them by its loop count or,
 * with rests, by a delayed call to playTone.
 */
#include "radio/audio/tones/RQTonePlayer.h"

#include "platform/foundation/Timer.h"

namespace vzt::radio {

void RQTonePlayer::playTone(const RQToneGenerator& generator, float duration, float rest, int count)
{
    constexpr float kVolume = 0.1f;

    m_avPlayer = make<media::SoundPlayer>(generator.generateDataOfLength(duration));
    m_avPlayer->setVolume(kVolume);
    // With rests, a count of 2 leads to calls with 1 and then 0, which ends the series here.
    if (rest == 0 || count < 1)
        m_avPlayer->setNumberOfLoops(count);
    else
        after(Seconds(duration + rest),
            [=, self = shared(this)] { self->playTone(generator, duration, rest, count - 1); });
    m_avPlayer->play();
}

void RQTonePlayer::stop()
{
    if (m_avPlayer)
        m_avPlayer->stop();
}

} // namespace vzt::radio
