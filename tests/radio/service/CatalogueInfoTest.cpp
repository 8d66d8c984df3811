/*
 * Checks that track, artist, rating and picture calls pass their results on, and their failures
 * too. Most results arrive in two places: the installed stores, which write one line of text per
 * delivery, and a notification whose userInfo holds the parsed object. Ratings instead go straight
 * into the station that was passed in. Picture calls are followed through the stores alone, so
 * keptAfter waits for a new line there where the other tests wait for a notification.
 */
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/service/ServiceStores.h"
#include "tests/support/radio/RadioFixture.h"

#include <QImage>

namespace vzt::radio {
namespace {

/// Keeps what the calls hand to the stores, and runs the image queue at once.
struct Stores : ServiceStores {
    void setTrackInfo(const std::shared_ptr<RQTrack>& track, const QString& songId) override
    {
        kept << "track " + songId + ' ' + orEmpty(track->title());
    }
    void setTrackInfoError(int code, const QString& songId) override { kept << "track error " + songId; }
    void setArtistInfo(const std::shared_ptr<RQArtist>& artist, const QString& artistId) override
    {
        kept << "artist " + artistId + ' ' + orEmpty(artist->artistBio);
    }
    void setArtistInfoError(int, const QString& artistId) override { kept << "artist error " + artistId; }
    void setArtistImage(const QByteArray& data, const QString&) override
    {
        // The newsroom draws this picture, so there are no fixed bytes to compare; that it can be
        // decoded is what counts.
        kept << (QImage::fromData(data).isNull() ? "artist image unreadable" : "artist image");
    }
    void setArtistImageError(int code, const QString&) override { kept << "artist image error"; }
    void setFacebookProfileImage(const QByteArray& data, const QString& fbuid) override
    {
        kept << "profile " + fbuid + ' ' + data;
    }
    void setFacebookProfileImageError(int code, const QString& fbuid) override
    {
        kept << QString("profile error %1 %2").arg(fbuid).arg(code);
    }
    void setArbitraryImage(const QByteArray& data, const QString&) override { kept << "image " + data; }
    void setArbitraryImageError(int code, const QString&) override { kept << QString("image error %1").arg(code); }
    // The picture calls hand their request over here. Unless it is launched nothing is sent, and
    // keptAfter would wait until it gives up.
    void loadImageRequest(const std::shared_ptr<NetworkDelegate>& request, const QVariant&) override
    {
        request->launch();
    }

    QStringList kept;
};

class CatalogueInfo : public test::RadioFixture {
protected:
    CatalogueInfo()
    {
        signIn();
        ServiceStores::install(stores);
    }
    // The installed stores are shared by the whole process, so they are taken out again before the
    // next test.
    ~CatalogueInfo() override { ServiceStores::install(nullptr); }

    /// Makes the call and waits for the stores to hear of it.
    QString keptAfter(const std::function<void()>& call)
    {
        // The count from before the call is also the index of the first line the call adds: with 2
        // lines kept, the new one is at 2. If none arrives, value returns an empty string where an
        // index out of range would not be allowed.
        const auto before = stores->kept.size();
        call();
        EXPECT_TRUE(test::waitUntil([&] { return stores->kept.size() > before; }));
        return stores->kept.value(before);
    }

    const std::shared_ptr<Stores> stores = std::make_shared<Stores>();
};

TEST_F(CatalogueInfo, TracksAndArtistsReachTheStoresAndTheirListeners)
{
    newsroom.serve("/xslte/songFull", {"<songAllInfo><song trackId='9' title='Nine' songId='s9'/></songAllInfo>"});
    const auto track
        = outcomeOf([&] { service.fetchTrackInfoBySongId("s9"); }, kNotifyTrackInfoSuccess + QString(":s9"));
    EXPECT_EQ(track.userInfo["track"].value<std::shared_ptr<RQTrack>>()->tid, "9");
    EXPECT_EQ(stores->kept.last(), "track s9 Nine");
    EXPECT_THAT(
        lastTarget().toStdString(), testing::StartsWith("/xslte/songFull?songId=s9&lyricsType=full&beacon=expand&"));

    newsroom.serve(
        "/xslte/artistFull", {"<artistInfo><artist id='4' name='Four'/><artistBio>Born</artistBio></artistInfo>"});
    const auto artist = outcomeOf([&] { service.fetchArtistInfo("4"); }, kNotifyArtistInfoSuccess);
    EXPECT_EQ(artist.userInfo["artist"].value<std::shared_ptr<RQArtist>>()->artistName, "Four");
    EXPECT_EQ(stores->kept.last(), "artist 4 Born");

    // An error status, a well-formed answer without the item in it and a broken connection must
    // look the same to listeners. Three rounds give the three errors per item counted below.
    for (const newsroom::Fault& fault : {newsroom::Fault{.status = 500}, {.body = "<artistInfo/>"}, {.cutAfter = 3}}) {
        newsroom.setFault("/xslte/*", fault);
        outcomeOf([&] { service.fetchTrackInfoBySongId("s9"); }, kNotifyTrackInfoFailure + QString(":s9"));
        outcomeOf([&] { service.fetchArtistInfo("4"); }, kNotifyArtistInfoFailure + QString(":4"));
        newsroom.clearFaults();
    }
    EXPECT_EQ(stores->kept.count("track error s9"), 3);
    EXPECT_EQ(stores->kept.count("artist error 4"), 3);
}

TEST_F(CatalogueInfo, AStationsRatingsReplaceItsLists)
{
    // The ratings path is the sid without its leading "stations/", so for account 12 it ends in
    // 12/5.
    const auto station = RQStation::stationFromSid("stations/" + account() + "/5");
    newsroom.serve("/wsv1/ratings/*",
        {"<Response status='ok'><TrackRating pid='1' rating='1'/>"
         "<ArtistRating artistid='2' rating='-100'/></Response>"});
    // The ratings have no value until an answer has been read, so the wait below cannot end early.
    service.fetchRatingsForStation(station);
    ASSERT_TRUE(test::waitUntil([&] { return station->trackRatings().has_value(); }));
    EXPECT_EQ(lastTarget(), "/wsv1/ratings/" + account() + "/5");
    EXPECT_EQ(station->trackRatings()->size(), 1u);
    EXPECT_TRUE(station->isArtistBanned("2"));

    newsroom.setFault("/wsv1/ratings/*", {.cutAfter = 3});
    service.fetchRatingsForStation(station);
    // A failed fetch empties the list. The rating read above must not outlive it, and the optional
    // still has a value.
    EXPECT_TRUE(test::waitUntil([&] { return station->trackRatings()->empty(); }));
}

TEST_F(CatalogueInfo, PicturesAreKeptOnlyFromAGoodAnswerAndWithoutTheToken)
{
    newsroom.serve("/42/picture", {"face"});
    EXPECT_EQ(keptAfter([&] { service.fetchFacebookImageForFbuid("42"); }), "profile 42 face");
    EXPECT_EQ(lastRequest().header("Host").section(':', 0, 0), newsroom::radio::kSocialGraphHost);
    EXPECT_TRUE(lastRequest().isSecure);
    // The user's token is for the radio's own hosts and must not go out to the social graph.
    EXPECT_EQ(lastRequest().header("Drovell-Authorization"), "");

    const QString elsewhere = "http://" + QString(newsroom::radio::kImagesHost) + "/elsewhere.png";
    newsroom.serve("/elsewhere.png", {"png"});
    EXPECT_EQ(keptAfter([&] { service.fetchArbitraryImageForUrl(elsewhere); }), "image png");
    // This address is on the images host, so here the token is sent along, unlike with the profile
    // picture.
    EXPECT_EQ(lastRequest().header("Drovell-Authorization"), user.userToken());

    // The newsroom's image service draws it.
    EXPECT_EQ(keptAfter([&] { service.fetchArtistImageForUrl("/isv1/artists/7"); }), "artist image");

    // The artist picture's path is covered with one leading slash and with two, so the fault is
    // met whichever form is requested.
    for (const auto& path : {"/42/picture", "/elsewhere.png", "/isv1/*", "//isv1/*"})
        newsroom.setFault(path, {.status = 404, .body = "<html/>"});
    // The stores get code 0 for an HTTP refusal; the 404 itself is not passed on. The body sent
    // with it must not be kept as a picture either.
    EXPECT_EQ(keptAfter([&] { service.fetchFacebookImageForFbuid("42"); }), "profile error 42 0");
    EXPECT_EQ(keptAfter([&] { service.fetchArbitraryImageForUrl(elsewhere); }), "image error 0");
    EXPECT_EQ(keptAfter([&] { service.fetchArtistImageForUrl("/isv1/artists/7"); }), "artist image error");
}

} // namespace
} // namespace vzt::radio
