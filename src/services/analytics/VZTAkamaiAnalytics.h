#pragma once

#include "platform/foundation/Url.h"

#include <QVariantMap>

#include <memory>

namespace vzt {

class VZTVideo;

namespace media {
class MoviePlayer;
}

/// Tells the media-quality service how each video played. Main thread only.
class VZTAkamaiAnalytics {
public:
    VZTAkamaiAnalytics() = delete;

    /// Starts the client. Until then nothing is reported.
    static void setConfigURL(const Url& url);
    /// Without an argument, the device's vendor identifier.
    static void setViewerId();
    static void setViewerId(const QString& viewerId);
    static void enableLocationAnalytics();
    static void deinitAkamaiAnalytics();

    /// Describes the video, and has the client follow the player.
    static void setCustomDataFromVideo(const VZTVideo& video, const std::shared_ptr<media::MoviePlayer>& player);
    static void setCustomData(const QVariantMap& dimensions);
    static void setMPMoviePlayerController(const std::shared_ptr<media::MoviePlayer>& player);
    static void playbackCompleted();
    static void playbackFailed(const QString& errorText);

    static QString getDeviceName();
};

} // namespace vzt
