#pragma once

#include "clients/measurement/AudienceMeasurement.h"

#include <memory>

namespace vzt {

class VZTVideo;

/// Keeps one streaming tag for the current video, and moves it between content and advertisements. A stop that does not
/// fit the state is ignored. Main thread only.
class VZTStreamingTagManager {
public:
    enum class State { Stopped = 0, AdStopped = 1, ContentPlaying = 2, AdPlaying = 3 };

    static VZTStreamingTagManager& sharedInstance();
    State state() const { return m_state; }

    static void trackPlayContentWithContentAssetID(
        std::optional<qint64> assetID, const std::shared_ptr<VZTVideo>& currentVideo);
    static void trackPlayAdForCurrentVideo(const std::shared_ptr<VZTVideo>& video);
    static void trackStopContent();
    static void trackStopAd();
    static void trackStopAll();
    static bool isStopped();

private:
    static QVariantMap buildMetadataUsingAssetID(std::optional<qint64> assetID);
    void ensurePresenceOfTagForCurrentVideo(const std::shared_ptr<VZTVideo>& video);
    void stop(State playing, State stopped);

    std::optional<audience::StreamingTag> m_streamingTag;
    State m_state = State::Stopped;
    std::weak_ptr<VZTVideo> m_currentVideo;
};

} // namespace vzt
