/*
 * Passes playback facts to the one shared MediaQualityClient and keeps no state of its own. Start
 * it with setConfigURL, then describe a video and hand over its player with
 * setCustomDataFromVideo, and finally report either completion or failure.
 */
#include "services/analytics/VZTAkamaiAnalytics.h"

#include "clients/quality/MediaQualityClient.h"
#include "content/model/VZTVideo.h"
#include "platform/foundation/Device.h"

namespace vzt {

void VZTAkamaiAnalytics::setConfigURL(const Url& url)
{
    MediaQualityClient::shared().start(url);
}

void VZTAkamaiAnalytics::setViewerId()
{
    setViewerId(device::vendorIdentifier());
}

void VZTAkamaiAnalytics::setViewerId(const QString& viewerId)
{
    MediaQualityClient::shared().setViewerId(viewerId);
}

void VZTAkamaiAnalytics::enableLocationAnalytics()
{
    MediaQualityClient::shared().enableLocationAnalytics();
}

void VZTAkamaiAnalytics::deinitAkamaiAnalytics()
{
    MediaQualityClient::shared().shutDown();
}

// The dimensions are set before the client is told to follow the player, so they are in place when
// it begins. The delivery type is "L" for live video and "O" for the rest.
void VZTAkamaiAnalytics::setCustomDataFromVideo(
    const VZTVideo& video, const std::shared_ptr<media::MoviePlayer>& player)
{
    // The client takes the length from the player, which spares opening the media twice. A live stream keeps this one.
    setCustomData({{"contentLength", "0"}, {"contentType", "inapp_video"}, {"source", video.url()},
        {"sourceUrl", video.url()}, {"device", getDeviceName()}, {"playerId", "VZTNews_iPhoneApp"},
        {"eventName", video.titleAttr()}, {"deliveryType", video.isLiveVideo() ? "L" : "O"}});
    setMPMoviePlayerController(player);
}

void VZTAkamaiAnalytics::setCustomData(const QVariantMap& dimensions)
{
    // Sets the dimensions one by one as text. Keys missing from the map are not touched here, so a
    // value from an earlier video stays unless the new map names it.
    for (auto entry = dimensions.begin(); entry != dimensions.end(); ++entry)
        MediaQualityClient::shared().setDimension(entry.key(), entry->toString());
}

void VZTAkamaiAnalytics::setMPMoviePlayerController(const std::shared_ptr<media::MoviePlayer>& player)
{
    MediaQualityClient::shared().follow(player);
}

void VZTAkamaiAnalytics::playbackCompleted()
{
    MediaQualityClient::shared().playbackCompleted();
}

void VZTAkamaiAnalytics::playbackFailed(const QString& errorText)
{
    MediaQualityClient::shared().playbackCompletedWithError(errorText);
}

QString VZTAkamaiAnalytics::getDeviceName()
{
    // Model "iPhone" with system version "9.3" gives "iPhone, 9.3".
    return device::model() + ", " + device::systemVersion();
}

} // namespace vzt
