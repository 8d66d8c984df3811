/*
 * Sets the one shared audio session to playback, either mixed with other sound or exclusive, and
 * activates it; the session is shared, so the later call decides.
 */
#include "features/radio/VZTAudioHelper.h"

#include "platform/media/AudioSession.h"

namespace vzt::VZTAudioHelper {

void enableMixingBackgroundAudio()
{
    auto& session = media::AudioSession::sharedInstance();
    session.setCategory(media::AudioSession::Category::Playback, media::AudioSession::Mixing::WithOthers);
    session.setActive(true);
}

void disableMixingBackgroundAudio()
{
    auto& session = media::AudioSession::sharedInstance();
    session.setCategory(media::AudioSession::Category::Playback);
    session.setActive(true);
}

} // namespace vzt::VZTAudioHelper
