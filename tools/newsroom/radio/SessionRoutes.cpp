/*
 * Hands out a station's tracks in turn, and answers requests for bulletins and the audio ad. The
 * handlers of next2 and peek share one Sessions object, so a peek shows the position that the last
 * next2 left. A request names the station by its id, while the reply carries a sid made from
 * station and account, which is also the key of the position.
 */
#include "tools/newsroom/media/Media.h"
#include "tools/newsroom/radio/Gate.h"
#include "tools/newsroom/radio/Programme.h"
#include "tools/newsroom/radio/RadioDesk.h"

#include <mutex>

namespace vzt::newsroom::radio {

namespace {

constexpr int kBlackoutStatus = 448;

/// Remembers how far each account has come on each station, so that the track on deck is the next one given out.
class Sessions {
public:
    explicit Sessions(QString site)
        : m_site(std::move(site))
    {
    }

    // With three tracks, the first advancing call gets position 0 and sends seqn 1, tracks[0] as
    // Next and tracks[1] as OnDeck. The second gets position 1 and starts with that tracks[1].
    Reply tracks(const Request& request, const QString& account, bool advances)
    {
        const Station* station = findStation(request.query.value("sid"));
        if (!station)
            return refusal(404, "No such station");

        const QString sid = sidOf(*station, account);
        const int position = positionOn(sid, advances);
        const auto slot = [&](const char* element, int index) {
            // The position itself does not wrap: at 3 of three tracks this picks tracks[0] again
            // while seqn reads 4. The remainder needs a station with at least one track.
            const Track& track = station->tracks[index % station->tracks.size()];
            QString xml = trackXml(track, m_site, request.query.value("format"));
            if (track.kind == Track::Kind::Ad)
                xml += "<ImpTracking>" + m_site + kImpressionPath + "</ImpTracking>";
            return QString("<%1>%2</%1>").arg(element, xml);
        };
        // A single arg() call fills all four places at once. Chained calls could take a %20 in the
        // track XML for a placeholder.
        return envelope(
            QString(R"(<NextTrack sid="%1" skips="6" seqn="%2">%3%4</NextTrack>)")
                .arg(sid, QString::number(position + 1), slot("Next", position), slot("OnDeck", position + 1)));
    }

private:
    int positionOn(const QString& sid, bool advances)
    {
        const std::lock_guard lock(m_mutex);
        // A new sid starts at 0, even on a peek. The increment returns the old value and happens
        // under the lock, so two simultaneous advancing calls get different positions.
        return advances ? m_positions[sid]++ : m_positions[sid];
    }

    const QString m_site;
    std::mutex m_mutex;
    QMap<QString, int> m_positions;
};

Reply ping(const Request& request, const QString&)
{
    const Station* station = findStation(request.query.value("sid"));
    if (!station)
        return refusal(404, "No such station");
    if (request.query.contains("forceblackout"))
        return refusal(kBlackoutStatus, "Blackout");
    return envelope(QString(R"(<nowplaying><station name="%1"><description>%2</description></station></nowplaying>)")
                        .arg(station->name, station->description));
}

Reply onDemandMedia(const Request& request, const QString& site)
{
    // An absent or unknown id gives an empty string: for tid that means a 404, for tid2 an empty
    // OnDeck.
    const auto xmlOf = [&](const char* parameter) {
        const auto found = std::ranges::find(bulletins(), request.query.value(parameter), &Track::id);
        return found == bulletins().end() ? QString() : trackXml(*found, site, request.query.value("format"));
    };
    const QString track = xmlOf("tid");
    if (track.isEmpty())
        return refusal(404, "No such track");
    return envelope("<GetMedia>" + track + "<OnDeck>" + xmlOf("tid2") + "</OnDeck></GetMedia>");
}

Reply audioAd(const QString& site)
{
    // Adding the seconds to midnight formats the duration as hh:mm:ss, so 30 becomes 00:00:30.
    // This holds for less than a day.
    return document(
        QString(R"(<VAST version="2.0"><Ad id="1"><InLine>
  <AdSystem>Newsroom</AdSystem><AdTitle>%1</AdTitle><Impression>%2%3</Impression>
  <Creatives><Creative><Linear>
    <Duration>%4</Duration><MediaFiles><MediaFile type="audio/mpeg">%2%5.mp3</MediaFile></MediaFiles>
  </Linear></Creative></Creatives>
</InLine></Ad></VAST>)")
            .arg(media::kAudioAd.title, site, kImpressionPath,
                QTime(0, 0).addSecs(int(media::kAudioAd.duration.count())).toString(), media::kAudioAd.path));
}

} // namespace

void serveSessions(Newsroom& newsroom)
{
    const QString site = newsroom.address();
    // The handlers own this together, which keeps the positions alive after the function returns.
    const auto sessions = std::make_shared<Sessions>(site);
    const auto tracks = [sessions](bool advances) {
        return authorized([=](const Request& request, const QString& account) {
            return sessions->tracks(request, account, advances);
        });
    };
    newsroom.route("/wsv1/session/next2", tracks(true));
    newsroom.route("/wsv1/session/peek", tracks(false));
    newsroom.route("/wsv1/session/ping", authorized(ping));
    for (const char* path : {"/wsv1/session/stop", "/wsv1/event/pause", "/wsv1/event/resume"})
        newsroom.route(path, authorized([](const Request&, const QString&) { return envelope(); }));

    newsroom.route("/wsv1/getodmedia",
        authorized([site](const Request& request, const QString&) { return onDemandMedia(request, site); }));
    newsroom.serve("/ondemand/ars", audioAd(site));
    newsroom.serve(kImpressionPath, {});
}

} // namespace vzt::newsroom::radio
