#pragma once

#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/playback/PlayManagerMarkTwo.h"
#include "radio/playback/patterns/TrackPattern.h"
#include "radio/playback/players/RQAVTrackPlayer.h"
#include "tests/support/media/SoundCapture.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {

using test::waitUntil;

inline constexpr char kNext[] = "/wsv1/session/next2";
inline constexpr char kStop[] = "/wsv1/session/stop";

/// A signed-in listener and the one play manager, against the newsroom's radio service and the real audio engine.
class PlaybackFixture : public test::RadioFixture {
protected:
    PlaybackFixture() { signIn(); }

    ~PlaybackFixture() override { manager.stop(); }

    static std::shared_ptr<RQStation> station(const char* id) { return RQStation::stationFromId(id); }

    QString currentTid() const
    {
        const auto track = manager.currentTrack();
        return track ? orEmpty(track->tid) : QString();
    }

    /// Until the track plays and has been heard.
    [[nodiscard]] bool waitUntilPlaying(const QString& tid, Seconds limit = 20s)
    {
        return waitUntil(
            [&] { return currentTid() == tid && manager.isPlaying() && manager.timeElapsed() > 0.2; }, limit);
    }

    /// Moves the current track close to its end, so that the next one follows soon.
    void nearTheEnd()
    {
        const auto player = std::dynamic_pointer_cast<RQAVTrackPlayer>(pattern()->currentTrackPlayer());
        ASSERT_TRUE(player);
        player->seekToPosition(0.85f);
    }

    std::shared_ptr<TrackPattern> pattern() const { return manager.currentTrackPattern(); }

    /// The query of the `index`th request for `path`, from the end when negative.
    QMap<QString, QString> queryOf(const QString& path, int index = -1) const
    {
        const auto requests = newsroom.requests(path);
        const int at = index < 0 ? int(requests.size()) + index : index;
        return at >= 0 && at < requests.size() ? requests[at].query : QMap<QString, QString>();
    }

    PlayManagerMarkTwo& manager = PlayManagerMarkTwo::instance();
    test::SoundCapture sound;
};

} // namespace vzt::radio
