/*
 * Measures one viewing of a movie at a time and hands the results to an EventOutbox. A viewing
 * opens in follow, gathers its figures in playerDidChange and closes in endViewing, which sends
 * the totals. Measuring goes on even while no address for the reports is known; report then simply
 * drops the event.
 */
#include "clients/quality/MediaQualityClient.h"

#include "clients/reporting/EventOutbox.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/http/Connection.h"
#include "platform/media/MoviePlayer.h"

#include <QJsonDocument>

namespace vzt {

MediaQualityClient& MediaQualityClient::shared()
{
    return sharedInstanceOf<MediaQualityClient>();
}

void MediaQualityClient::start(const Url& configUrl)
{
    if (m_configConnection)
        m_configConnection->cancel();
    m_configConnection = http::fetch({.url = configUrl}, guarded(this, [this, configUrl](const http::Result& result) {
        const QString beacon = QJsonDocument::fromJson(result.body).object().value("beacon").toString();
        if (!result.isSuccess() || beacon.isEmpty())
            return;
        m_beaconUrl = configUrl.resolved(beacon);
        // The outbox is made once and asks for m_beaconUrl anew each time, so a later start
        // redirects it and shutDown turns it off.
        if (!m_outbox)
            m_outbox = make<EventOutbox>("quality", [this] { return ServiceEndpoint{m_beaconUrl}; });
    }));
}

void MediaQualityClient::shutDown()
{
    // Comes before the address is cleared, because report does nothing once isOn is false.
    endViewing("abandoned");
    if (m_configConnection)
        m_configConnection->cancel();
    m_beaconUrl = {};
}

void MediaQualityClient::follow(const std::shared_ptr<media::MoviePlayer>& player)
{
    endViewing("abandoned");
    if (!player)
        return;

    m_viewing = Viewing{.dimensions = m_dimensions, .began = clock::uptime()};
    for (const QString& name : {media::kMoviePlayerPlaybackStateDidChangeNotification,
             media::kMoviePlayerLoadStateDidChangeNotification, media::kMovieDurationAvailableNotification}) {
        m_viewing->observations.push_back(notifications().observe(name, player.get(),
            guarded(player.get(), [this, &player = *player](const Notification&) { playerDidChange(player); })));
    }
    // The player may be playing already, with no further notification to tell of it.
    playerDidChange(*player);
}

void MediaQualityClient::playbackCompleted()
{
    endViewing("completed");
}

void MediaQualityClient::playbackCompletedWithError(const QString& errorText)
{
    endViewing("failed", errorText);
}

// Reads the player's state afresh, so it doesn't matter which notification led here. It needs an
// open viewing.
void MediaQualityClient::playerDidChange(const media::MoviePlayer& player)
{
    Viewing& viewing = *m_viewing;
    if (player.duration() > 0s)
        viewing.dimensions["contentLength"] = QString::number(player.duration().count(), 'f');

    // Waiting before the first playback counts as startup, not as a stall. Followed at 100 s and
    // playing at 102.5 s, the player gets a startup time of 2.5.
    if (!viewing.startupTime) {
        if (player.playbackState() != media::MoviePlayer::PlaybackState::Playing)
            return;
        viewing.startupTime = clock::uptime() - viewing.began;
        report("start", {{"startupSeconds", viewing.startupTime->count()}});
    }

    if (!(player.loadState() & media::MoviePlayer::Stalled)) {
        endStall();
    } else if (!viewing.stalledSince) {
        // Set only when no stall is open, so several notifications during one stall count it once.
        viewing.stalledSince = clock::uptime();
        ++viewing.stallCount;
    }
}

// Stalls from 110 to 113 s and from 200 to 201 s add up to 4 s. Without an open stall it does
// nothing.
void MediaQualityClient::endStall()
{
    if (const auto since = std::exchange(m_viewing->stalledSince, std::nullopt))
        m_viewing->stalledTime += clock::uptime() - *since;
}

void MediaQualityClient::endViewing(const QString& outcome, const QString& errorText)
{
    if (!m_viewing)
        return;
    endStall();
    QJsonObject fields{
        {"outcome", outcome}, {"stalls", m_viewing->stallCount}, {"stalledSeconds", m_viewing->stalledTime.count()}};
    if (!errorText.isEmpty())
        fields["error"] = errorText;
    // Reads the dimensions of m_viewing, and so must precede the reset.
    report("end", fields);
    m_viewing.reset();
}

void MediaQualityClient::report(const QString& type, QJsonObject fields)
{
    if (!isOn())
        return;
    fields["viewer"] = m_viewerId;
    fields["location"] = m_allowsLocation;
    fields["dimensions"] = m_viewing->dimensions;
    // m_outbox exists whenever isOn is true, since the callback in start sets both.
    m_outbox->post(type, fields);
}

} // namespace vzt
