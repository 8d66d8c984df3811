/*
 * Closes the report on a played track: the reason goes into the status, and the whole status then
 * becomes the text fields of the track-end beacon. The fields are built from the status alone,
 * apart from the start time, the settings and the account. So the status has to be up to date
 * before they are made.
 */
#include "radio/playback/players/TrackPlaybackReport.h"

#include "radio/base/settings/Settings.h"
#include "radio/beacons/BeaconManager.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/playback/players/TrackPlayer.h"
#include "radio/service/User.h"

namespace vzt::radio::TrackPlaybackReport {

QString endTypeForReason(StopSkipReason reason)
{
    // Codes 4 and 5 are skips of other kinds, which the service may send back.
    switch (int(reason)) {
    // Cast to int so that 4 and 5, which have no named case here, can stand beside the
    // enumerators.
    case int(StopSkipReason::End): return QStringLiteral("End");
    case int(StopSkipReason::Error): return QStringLiteral("Error");
    case int(StopSkipReason::Skip):
    case 4:
    case 5: return QStringLiteral("Skip");
    default: return QStringLiteral("Unknown");
    }
}

QVariantMap beaconFields(const RQTrackPlaybackStatus& status, double startTime)
{
    // Cuts to whole milliseconds rather than rounding: 0.0129 s gives "12".
    const auto milliseconds = [](double seconds) { return QString::number(qint64(seconds * 1000)); };
    const Settings& settings = Settings::sharedSettings();
    // Chosen again from the current format setting. Without a track or a content with an address,
    // the media type is sent empty.
    const auto content = status.track ? TrackPlayer::chosenContent(*status.track) : nullptr;
    return {
        {"endType", endTypeForReason(status.skipReason)},
        {"numBufferingEvents", QString::number(status.numBufferingEvents)},
        {"totalBufferingTime", milliseconds(status.bufferingTime)},
        {"startTime", milliseconds(startTime)},
        {"mediaType", content ? orEmpty(content->format) : QString()},
        {"connectionType", settings.haveWiFiNetworkConnection() ? "wifi" : "ota"},
        {"carrier", orEmpty(settings.carrier())},
        {"accountId", orEmpty(User::sharedUser().accountID())},
        {"prefetchPercent", QString::number(status.prefetchPercent * 100, 'f', 0)},
        {"prefetchStart", QString::number(status.prefetchStart, 'f', 0)},
    };
}

void trackEndedForReason(RQTrackPlaybackStatus& status, StopSkipReason reason, double startTime)
{
    // Set before the beacon is fired, because beaconFields reads the end type back from the
    // status.
    status.skipReason = reason;
    status.skipped = reason == StopSkipReason::Skip;
    BeaconManager::defaultManager().fireBeacon(BeaconCode::TrackEnd, beaconFields(status, startTime));
}

} // namespace vzt::radio::TrackPlaybackReport
