#pragma once

#include "radio/service/core/ServiceCore.h"

namespace vzt::radio {

class RQTrack;

/// Speaks to the audio-ad server and to trackers, never with the account's token.
class AudioAdCalls : public virtual ServiceCore {
public:
    /// Always ends in `kNotifyVastAdReceived`, whose object is the `VastAudioAd`, or null.
    void requestTritonAd();
    /// Reports that an ad has begun to play. Only for tracks of an ad type.
    void impressionTrackAudioAd(const RQTrack& ad);
    void fireTrackingUrl(const QString& url);
};

} // namespace vzt::radio
