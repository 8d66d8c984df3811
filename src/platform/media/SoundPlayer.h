#pragma once

#include "platform/foundation/Object.h"

#include <QByteArray>

namespace vzt::media {

class Playback;

/// Plays a short sound file that lies in memory. Bytes that are no sound play nothing; destroying the player stops it.
class SoundPlayer : public Object {
public:
    explicit SoundPlayer(QByteArray data);

    /// How often the sound is repeated after the first time; until `stop` when negative.
    void setNumberOfLoops(int loops) { m_numberOfLoops = loops; }
    int numberOfLoops() const { return m_numberOfLoops; }
    /// 0 to 1, for the next `play`.
    void setVolume(float volume) { m_volume = volume; }

    void play();
    void stop() { m_playback.reset(); }
    bool isPlaying() const { return bool(m_playback); }

private:
    void playbackDidEnd();

    QByteArray m_data;
    std::shared_ptr<Playback> m_playback;
    float m_volume = 1;
    int m_numberOfLoops = 0;
    int m_loopsPlayed = 0;
};

} // namespace vzt::media
