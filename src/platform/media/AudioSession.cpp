/*
 * Holds the declared category and mixing, and turns reports about the output into notifications.
 * Posting consults none of the declared values and stops no sound. Observers such as `MoviePlayer`
 * do the pausing and resuming themselves.
 */
#include "platform/media/AudioSession.h"

#include "platform/foundation/NotificationCenter.h"

namespace vzt::media {

AudioSession& AudioSession::sharedInstance()
{
    return sharedInstanceOf<AudioSession>();
}

void AudioSession::setCategory(Category category, Mixing mixing)
{
    m_category = category;
    m_mixing = mixing;
}

void AudioSession::beginInterruption()
{
    notifications().post(kAudioSessionInterruptionNotification, shared(this),
        {{kAudioSessionInterruptionTypeKey, int(InterruptionType::Began)}});
}

void AudioSession::endInterruption(bool shouldResume)
{
    // An end without `kShouldResume` is posted too, with option 0, so that observers can drop
    // their intention to resume.
    notifications().post(kAudioSessionInterruptionNotification, shared(this),
        {{kAudioSessionInterruptionTypeKey, int(InterruptionType::Ended)},
            {kAudioSessionInterruptionOptionKey, shouldResume ? kShouldResume : 0}});
}

void AudioSession::changeRoute(RouteChangeReason reason, const QString& previousRoute)
{
    notifications().post(kAudioSessionRouteChangeNotification, shared(this),
        {{kAudioSessionRouteChangeReasonKey, int(reason)}, {kAudioSessionRouteChangePreviousRouteKey, previousRoute}});
}

} // namespace vzt::media
