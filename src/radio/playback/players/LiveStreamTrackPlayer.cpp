#include "radio/playback/players/LiveStreamTrackPlayer.h"

#include "radio/catalogue/items/RQTrack.h"

namespace vzt::radio {

void LiveStreamTrackPlayer::beginFetch()
{
    const auto content = chosenContent(*track());
    if (!content) {
        reportError({{kAudioErrorIdKey, kRQAudioPlayerError_Network_FileNotFound}});
        return;
    }
    audio().loadHLSURL(Url(*content->url));
    audio().setAudioDelegate(std::weak_ptr<RQAudioPlayerDelegate>(shared(this)));
    if (std::exchange(m_playPending, false))
        play();
}

void LiveStreamTrackPlayer::play()
{
    if (!audio().hasHLSURLLoaded()) {
        m_playPending = true;
        fetch();
        return;
    }
    TrackPlayer::play();
    m_playPending = false;
    m_hasBegunPlaying = true;
    if (const auto listener = delegate()) {
        listener->trackPlayerLoaded(*this, 1);
        listener->trackPlayerStateChanged(*this, -1);
    }
}

void LiveStreamTrackPlayer::pause()
{
    TrackPlayer::pause();
    m_hasBegunPlaying = false;
}

void LiveStreamTrackPlayer::stop()
{
    TrackPlayer::stop();
    m_hasBegunPlaying = false;
}

void LiveStreamTrackPlayer::audioPlayerFinishedPlaying()
{
    TrackPlayer::audioPlayerFinishedPlaying();
    m_hasBegunPlaying = false;
}

} // namespace vzt::radio
