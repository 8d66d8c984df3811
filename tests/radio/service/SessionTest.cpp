/*
 * Plays a station against the newsroom server and checks what each session call reports and what
 * comes back when it fails. The fixture signs in and holds one station, which the helper for the
 * next track reads at the moment of the call, so a test can swap it. A track taken from one answer
 * becomes the playback status sent with the following call, which is why most steps here can't be
 * reordered. Ads, pings and the documents the parsers read are checked along the same route.
 */
#include "platform/foundation/Device.h"
#include "platform/http/Connection.h"
#include "radio/base/device/ServerTime.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/text/DrovellMiscUtil.h"
#include "radio/catalogue/ads/VastAudioAd.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/responses/ItemParsers.h"
#include "radio/responses/ListParsers.h"
#include "radio/responses/StationParsers.h"
#include "radio/responses/TrackParsers.h"
#include "radio/service/core/RQKWSAuthRetryCall.h"
#include "radio/service/core/ServiceUrl.h"
#include "tests/support/newsroom/OtherHost.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {
namespace {

constexpr char kNext[] = "/wsv1/session/next2";

class Session : public test::RadioFixture {
protected:
    Session()
    {
        signIn();
        station = RQStation::stationFromId(newsroom::news::kRadioStationId);
    }

    // Without a last track nothing is reported as played. Pass the failure name as outcome when a
    // fault is set, since only the named notification is waited for.
    Notification next(
        const RQTrackPlaybackStatus* last = nullptr, const QString& outcome = kNotifyNextStationTrackSuccess)
    {
        return outcomeOf([&] { service.nextTrack(station, last); }, outcome);
    }

    // A missing key gives a null pointer, because QVariant::value returns a default-constructed
    // value then.
    static std::shared_ptr<RQTrack> trackIn(const Notification& outcome, const char* key = "nextTrack")
    {
        return outcome.userInfo[key].value<std::shared_ptr<RQTrack>>();
    }

    // Goes through the retry chain and blocks until the answer is in, as the callback writes into
    // a local variable. The optional lets an empty body count as an answer.
    static QByteArray bodyAt(const QString& url)
    {
        std::optional<QByteArray> body;
        RQKWSAuthRetryCall::fetchURLString(
            {.url = url, .onSuccess = [&](const NetworkResult& result) { body = result.request->recvData(); }});
        EXPECT_TRUE(test::waitUntil([&] { return body.has_value(); }));
        return body.value_or(QByteArray());
    }

    std::shared_ptr<RQStation> station;
};

TEST_F(Session, NextSkipAndStopCarryTheLastTracksReport)
{
    // Two peeks in a row and one next make 2 requests in all, not 3, and next must return the very
    // track the peek showed.
    const auto peeked = trackIn(outcomeOf(
        [&] {
            service.peekTrack(station);
            service.peekTrack(station);
        },
        kNotifyPeekStationTrackSuccess));
    const auto first = next();
    EXPECT_EQ(newsroom.requests().size(), 2);
    EXPECT_EQ(trackIn(first)->tid, peeked->tid);
    EXPECT_EQ(trackIn(first)->title(), "Marrow Bay headlines");

    // The query is kept in pieces because the calls join them in different orders: next puts the
    // report before the device part, the plain stop after it.
    const QString who = "?aid=" + account();
    const QString sid = "&sid=" + DrovellMiscUtil::urlEncode(*station->sid);
    const QString format = "&format=" + Settings::sharedSettings().currentAudioFormatTypeString();
    const QString device = "&site=drovell&client=" + DrovellMiscUtil::urlEncode(Settings::sharedSettings().clientId())
        + "&conntype=wifi&carrier=";
    // Traced into the query below: 9.9 is cut to elapsed=9, 1.25 becomes urtime=1250, 0.5 becomes
    // itt=500 and the fraction 0.5f becomes pfp=50.
    const RQTrackPlaybackStatus played{trackIn(first), true, 9.9, 2, 1.25, 0.5, 7, 0.5f, StopSkipReason::Skip};
    const auto second = next(&played);
    // The track announced as on deck by one answer is the one the next call delivers.
    EXPECT_EQ(trackIn(second)->tid, trackIn(first, "onDeck")->tid);
    // Two tracks were taken by next; the peeks do not add to the count.
    EXPECT_EQ(user.trackSequenceCount(), 2u);
    EXPECT_EQ(lastTarget(),
        kNext + who + sid + format
            + "&last=5001&fid=85001&end=Skip&len=12&elapsed=9&ur=2&urtime=1250&itt=500&pfs=7&pfp=50" + device);

    // A status made from the track alone reports elapsed=0 and leaves out the ur, urtime, itt, pfs
    // and pfp values.
    const RQTrackPlaybackStatus unplayed{trackIn(second)};
    // The %1 takes the reason for the stop, so one text serves all three stops.
    const QString report = "&last=5002&fid=85002&end=%1&len=12&elapsed=0";
    const QString stop = "/wsv1/session/stop" + who;
    outcomeOf(
        [&] { service.stopStation(station.get(), &unplayed, StopSkipReason::ChangeStation); }, kNotifySessionStopped);
    EXPECT_EQ(lastTarget(), stop + "&ul=1" + sid + device + report.arg("ChangeStation"));
    // With no station the sid stays empty, and the report says Stop although Skip was passed in.
    outcomeOf(
        [&] { service.stopODSSessionWithLastTrackStatus(&unplayed, StopSkipReason::Skip); }, kNotifySessionStopped);
    EXPECT_EQ(lastTarget(), stop + "&ul=1&sid=" + device + report.arg("Stop"));
    // Returns after the request was made, so the target can be read without waiting for a
    // notification. It sends no ul=1 and puts the report ahead of the device part.
    service.stopStationSynchronously(station.get(), &unplayed, StopSkipReason::End);
    EXPECT_EQ(lastTarget(), stop + sid + report.arg("End") + device);
    EXPECT_EQ(lastRequest().header("Drovell-Authorization"), user.userToken());
}

TEST_F(Session, TheTokenNeverFollowsTheCallsToAnotherHost)
{
    // A track has to be fetched before the redirect is served, since afterwards no call gets one.
    const RQTrackPlaybackStatus played{trackIn(next())};
    test::OtherHost other;
    newsroom.serve("/wsv1/session/*", newsroom::Reply::redirect(other.url("/landing")));
    next(&played, kNotifyNextStationTrackFailure);
    service.stopStationSynchronously(station.get(), &played, StopSkipReason::End);

    // One request from next and one from the stop. ASSERT guards the loop below, which would pass
    // without checking a thing if the list were empty.
    ASSERT_EQ(other.requests().size(), 2);
    // The first host must still get the token; otherwise the test would also pass if it were never
    // sent at all.
    EXPECT_EQ(newsroom.requests("/wsv1/session/*").last().header("Drovell-Authorization"), user.userToken());
    for (const auto& request : other.requests())
        EXPECT_EQ(request.header("Drovell-Authorization"), "") << qPrintable(request.target);
}

TEST_F(Session, AnInterstitialIsReportedOnceAndSigned)
{
    // The time is stored relative to the reference date; the report adds that date's distance from
    // 1970 and the offset to the server's clock.
    Prefs::setIntegerPref(1000, kPrefLastInterstitialAdShowTime);
    // Marks the time as not yet reported. The first next clears this, so the second one has
    // neither vad nor the signature in sh.
    Prefs::setBoolPref(true, kPrefLastInterstitialAdShowTimeUnsent);
    next();
    EXPECT_EQ(lastRequest().query["vad"].toDouble(), 1000 + kReferenceDateSince1970 + offsetToServerTime());
    next();
    EXPECT_FALSE(lastRequest().query.contains("vad") || lastRequest().query.contains("sh"));
}

TEST_F(Session, FailuresHaveTheCodesThatPlayersRetryOn)
{
    // A bad status is passed on as the code, an unreadable answer gives 0, and a refusal gives its
    // own code. Code 22 is the exception: it is turned into ConnectionLost, the same as a
    // connection that breaks off.
    const std::pair<newsroom::Fault, int> cases[] = {
        {{.status = 500}, 500},
        {{.body = "<Response"}, 0},
        {{.body = "<Response status='fail' code='9'/>"}, 9},
        {{.body = "<Response status='fail' code='22'/>"}, http::ConnectionLost},
        {{.cutAfter = 10}, http::ConnectionLost},
    };
    for (const auto& [fault, code] : cases) {
        newsroom.setFault("/wsv1/session/*", fault);
        EXPECT_EQ(next(nullptr, kNotifyNextStationTrackFailure).userInfo["code"], code);
        EXPECT_EQ(
            outcomeOf([&] { service.peekTrack(station); }, kNotifyPeekStationTrackFailure).userInfo["code"], code);
        // A stop posts the same notification under each of these faults, so whoever waits for it
        // is not left hanging.
        outcomeOf([&] { service.stopStation(station.get(), nullptr, StopSkipReason::Stop); }, kNotifySessionStopped);
        newsroom.clearFaults();
    }
    // A missing station ends in the failure notification with code 0.
    station = nullptr;
    EXPECT_EQ(next(nullptr, kNotifyNextStationTrackFailure).userInfo["code"], 0);
}

TEST_F(Session, OnlyTheNextTrackIsCompleted)
{
    // The same track is served in both places, so any difference between the two results is made
    // by the call and not by the data.
    const QByteArray track
        = "<Track tid='1'><URL>http://a/?format=MP3_128&amp;b</URL><URL>http://a/?format=X</URL></Track>";
    newsroom.serve(kNext,
        {"<Response status='ok'><NextTrack><Next>" + track + "</Next><OnDeck>" + track
            + "</OnDeck></NextTrack></Response>"});
    const auto outcome = next();
    // The track has no length; the next track gets "30", while the one on deck stays without.
    EXPECT_EQ(trackIn(outcome)->tlen, "30");
    EXPECT_EQ(trackIn(outcome)->sid, station->sid);
    // Read from the URL's own format parameter, up to the & that follows. The second URL's X gives
    // no format.
    EXPECT_EQ(trackIn(outcome)->contentList.at(0)->format, "MP3_128");
    EXPECT_FALSE(trackIn(outcome)->contentList.at(1)->format);
    EXPECT_FALSE(trackIn(outcome, "onDeck")->tlen);
}

TEST_F(Session, APingAnnouncesOnlyNewNames)
{
    // Has to exist before the first ping, whose change of name it counts.
    const test::NotificationLog changes(kNotifyStationListingChanged);
    const auto ping = [&] { service.pingStation(station, nullptr); };
    outcomeOf(ping, kNotifyPingSessionSuccess);
    // Brings the name the station already has, so the count of changes stays at 1.
    outcomeOf(ping, kNotifyPingSessionSuccess);
    EXPECT_EQ(station->stationName, "VZT News Radio");
    EXPECT_EQ(changes.count(), 1);
    Settings::sharedSettings().debugForcePingBlackout = true;
    EXPECT_EQ(outcomeOf(ping, kNotifyPingSessionFailure).userInfo["code"], 0);
}

TEST_F(Session, AdsAreFetchedAndTrackedWithoutTheToken)
{
    const auto ad = outcomeOf([&] { service.requestTritonAd(); }, kNotifyVastAdReceived).objectAs<VastAudioAd>();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->getLinearCreative()->mediaUrl, newsroom.address() + "/media/audio-ad.mp3");
    EXPECT_EQ(lastTarget(),
        "/ondemand/ars?fmt=vast&type=midroll&at=audio&cntnr=MP3&gender=m&age=(null)&stid=78483&lsid="
            + device::advertisingIdentifier());
    EXPECT_EQ(lastRequest().header("Drovell-Authorization"), "");

    // Four tracks are passed over; the fifth is the one whose impressions are tracked.
    for (int bulletin = 0; bulletin < 4; ++bulletin)
        next();
    const auto spot = trackIn(next());
    // An empty address at the front must not keep the ones after it from being requested.
    spot->impTracking.prepend(QString());
    service.impressionTrackAudioAd(*spot);
    EXPECT_TRUE(newsroom.waitForRequests(newsroom::radio::kImpressionPath));

    // With the server gone the same notification is posted, only without an object, so a receiver
    // has to check for one.
    newsroom.stop();
    EXPECT_FALSE(outcomeOf([&] { service.requestTritonAd(); }, kNotifyVastAdReceived).object);
}

TEST_F(Session, TheNewsroomsCatalogueReadsAsTheServices)
{
    StationDescriptionXmlParser description;
    ASSERT_TRUE(description.parseData(
        bodyAt(ServiceUrl::www("/xslte/stationFull").param("sid", newsroom::radio::kLiveStationId))));
    // Replaces the fixture's station, so that next() below asks for a track of the station just
    // parsed.
    station = description.station;
    EXPECT_TRUE(station->isStreamingStation());
    const auto live = trackIn(next());
    EXPECT_TRUE(live->isStreamingType());
    // Decoding the bytes shows that the address leads to a real picture and not to an error page.
    EXPECT_FALSE(QImage::fromData(bodyAt(*live->fullImageUrlForSize(8))).isNull());
    EXPECT_EQ(QImage::fromData(bodyAt(*station->fullImageUrlForSize(2)), "PNG").size(), QSize(200, 100));

    AlbumInfoXmlParser info;
    ASSERT_TRUE(
        info.parseData(bodyAt(ServiceUrl::www("/xslte/albumFull").param("albumId", newsroom::radio::kAlbumId))));
    EXPECT_EQ(info.album->displayName(), newsroom::radio::kAlbumName);
    OnDemandMediaXmlParser media;
    ASSERT_TRUE(media.parseData(bodyAt(ServiceUrl::www("/wsv1/getodmedia?tid=5002&tid2=5003"))));
    EXPECT_EQ(media.onDeckTrack->title(), "Sports desk");
    RQActivitiesXmlParser tree;
    ASSERT_TRUE(tree.parseData(bodyAt(ServiceUrl::www("/xslte/activityDayPartTree?day=2"))));
    EXPECT_TRUE(tree.activities->daysOfWeek.at(0).dayParts.at(0).activities.at(0).playables.at(0)->getStationObject());
}

} // namespace
} // namespace vzt::radio
