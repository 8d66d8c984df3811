/*
 * Fetches in two steps: it asks for an ad and waits for the notification, then copies the ad's
 * details into the track and loads the ad's address through the base class.
 */
#include "radio/playback/players/TritonAdTrackPlayer.h"

#include "radio/base/bus/Notifications.h"
#include "radio/catalogue/ads/VastAudioAd.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/service/StreamingService.h"

namespace vzt::radio {

void TritonAdTrackPlayer::beginFetch()
{
    // The server answers one request at a time, in order, so the first answer after ours is ours.
    Notifications::registerForNotification(kNotifyVastAdReceived, this, [this](const Notification& notification) {
        // One answer is enough; staying registered would also take in the answers to later
        // requests.
        Notifications::unregisterForNotification(kNotifyVastAdReceived, this);
        adReceived(std::dynamic_pointer_cast<VastAudioAd>(notification.object));
    });
    // Sent after registering, so that the answer cannot be missed.
    StreamingService::streamingService().requestTritonAd();
}

void TritonAdTrackPlayer::adReceived(const std::shared_ptr<VastAudioAd>& ad)
{
    const auto linear = ad ? ad->getLinearCreative() : nullptr;
    if (!linear || !hasText(linear->mediaUrl)) {
        reportError({{kAudioErrorIdKey, kRQAudioPlayerError_Network_FileNotFound}});
        return;
    }
    m_ad = ad;
    RQTrack& slot = *track();
    slot.impTracking = ad->impressionUrls;
    // "00:00:30" gives 30. A missing or unreadable duration gives 0, and the slot keeps its own
    // length.
    if (const int seconds = QTime(0, 0).secsTo(QTime::fromString(orEmpty(linear->duration), "hh:mm:ss")); seconds > 0)
        slot.tlen = QString::number(seconds);
    loadUrl(Url(*linear->mediaUrl));
}

} // namespace vzt::radio
