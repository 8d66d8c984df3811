#pragma once

#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/service/RQTrackPlaybackStatus.h"
#include "radio/service/core/ServiceCore.h"

#include <QSet>

namespace vzt::radio {

/// A listening session. A status is read during the call, and may be null. A failure's "code" is 0 or below where
/// trying again may help, and otherwise the HTTP status or the service's code.
class SessionCalls : public virtual ServiceCore {
public:
    /// Ends in `kNotifyNextStationTrackSuccess` ("nextTrack", "onDeck") or `kNotifyNextStationTrackFailure` ("code"),
    /// the latter inside the call for a station without a sid. A starting id is sent in place of the sid.
    void nextTrack(const std::shared_ptr<RQStation>& station, const RQTrackPlaybackStatus* lastTrackStatus,
        const OptionalText& stationStartingId = {});
    /// Asks what would play, without starting a session. Ends in `kNotifyPeekStationTrackSuccess` ("nextTrack",
    /// "station") or `kNotifyPeekStationTrackFailure` ("code"). Does nothing while that station's peek is under way.
    void peekTrack(const std::shared_ptr<RQStation>& station);

    /// Both always end in `kNotifySessionStopped`, queued. An on-demand session is reported as stopped, whatever the
    /// reason.
    void stopStation(const RQStation* station, const RQTrackPlaybackStatus* lastTrackStatus, StopSkipReason reason);
    void stopODSSessionWithLastTrackStatus(const RQTrackPlaybackStatus* status, StopSkipReason reason);
    /// For a process about to end: blocks for up to five seconds, and posts nothing.
    void stopStationSynchronously(
        const RQStation* station, const RQTrackPlaybackStatus* lastTrackStatus, StopSkipReason reason);

    /// End in `kNotifyPauseSessionSuccess`, `kNotifyResumeSessionSuccess` or their failures, queued.
    void pauseSession(const RQPlayable* playable);
    void resumeSession(const RQPlayable* playable);
    /// Refreshes the names of the station and the track, with `kNotifyStationListingChanged` if any differed. Ends in
    /// `kNotifyPingSessionSuccess` or `kNotifyPingSessionFailure`, which has "code" 0 in a blackout.
    void pingStation(const std::shared_ptr<RQStation>& station, const RQTrackPlaybackStatus* trackStatus);

    /// Fills in the length, the station and the formats that an answer left out.
    static void fixTrack(RQTrack& track, const RQStation& station);
    static QString stringForStopSkipReason(StopSkipReason reason);
    /// Adds what the device is and how it is connected.
    static QString appendTrackParamsToUrl(const QString& url);
    /// Adds the report on the last track, if there is one.
    static QString appendToUrl(const QString& url, const RQTrackPlaybackStatus* lastTrackStatus, StopSkipReason reason);

private:
    void onNextTrackSuccess(const NetworkDelegate& request, const RQStation& station);
    void onPeekTrackSuccess(const NetworkDelegate& request, const std::shared_ptr<RQStation>& station);
    void onPingSessionSuccess(const NetworkDelegate& request, RQStation* station, RQTrack* track);
    void postTrackFailure(const QString& failure, int code);
    void sendEvent(const char* path, const RQPlayable* playable, const QString& success, const QString& failure,
        const char* errorHandler);

    /// Sids.
    QSet<QString> m_peeksInFlight;
};

} // namespace vzt::radio
