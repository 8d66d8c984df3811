/*
 * Plays the bytes through one playback at a time: its existence is the playing state, and each
 * reported end either rewinds it or drops it.
 */
#include "platform/media/SoundPlayer.h"

#include "platform/media/engine/Playback.h"

namespace vzt::media {

SoundPlayer::SoundPlayer(QByteArray data)
    : m_data(std::move(data))
{
}

void SoundPlayer::play()
{
    if (m_playback)
        return;
    m_loopsPlayed = 0;
    m_playback = make<Playback>(m_data);
    m_playback->fader().setVolume(m_volume);
    m_playback->setCallbacks({
        .changed = guarded(this,
            [this] {
                if (m_playback && m_playback->error())
                    stop();
            }),
        .ended = guarded(this, [this] { playbackDidEnd(); }),
    });
    m_playback->setRate(1);
}

void SoundPlayer::playbackDidEnd()
{
    // With 2 loops the counter reads 0, 1, then 2 at the third end, which stops. A negative count
    // never moves it.
    if (m_numberOfLoops >= 0 && m_loopsPlayed++ >= m_numberOfLoops)
        return stop();
    m_playback->seek(0s);
    m_playback->setRate(1);
}

} // namespace vzt::media
