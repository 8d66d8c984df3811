#pragma once

#include <QVariantMap>

namespace vzt::radio {

class RQAudioPlayerBasic;

/// Called on the main thread, in the order in which things happened.
class RQAudioPlayerBasicDelegate {
public:
    virtual ~RQAudioPlayerBasicDelegate() = default;

    /// The player has wound down for good: at the end, after a stop or after an error.
    virtual void finishedPlayingAudioPlayer(RQAudioPlayerBasic& player) = 0;
    /// The reasons to pause have changed. The only call that comes from inside the command that causes it.
    virtual void audioPlayerBasicStateChanged(RQAudioPlayerBasic& player) = 0;
    virtual void audioPlayerBasicPostNotification(
        RQAudioPlayerBasic& player, const QString& name, const QVariantMap& userInfo)
        = 0;
    virtual void audioPlayerBasicError(RQAudioPlayerBasic& player, const QVariantMap& errorDict) = 0;
    virtual void audioPlayerBasicExperiencingBufferUnderrun(RQAudioPlayerBasic& player) = 0;
    virtual void audioPlayerBasicProgress(RQAudioPlayerBasic& player, float seconds) = 0;
    virtual void audioPlayerBasicLoad(RQAudioPlayerBasic& player, float fraction) = 0;
    /// The stream has been played to its end.
    virtual void audioPlayerBasicFinishedPlaying(RQAudioPlayerBasic& player) = 0;
};

} // namespace vzt::radio
