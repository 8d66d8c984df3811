/*
 * Drives the shared CacheManager and the image fetchers against a scripted service, from a request
 * through the download to the stored picture and its notification. The tests steer what newsroom
 * answers, what the clock says and, in the first test, a relaunch that runs the body again over
 * the files left behind. Results are read from notification logs, the cache's getters and the
 * folders on disk. The ready log belongs to the fixture, so its counts run on through a whole
 * test.
 */
#include "platform/foundation/Display.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/LifeCycle.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/SearchResult.h"
#include "radio/store/cache/CacheManager.h"
#include "radio/store/images/ImageFetchers.h"
#include "radio/store/images/RQImage.h"
#include "radio/store/images/RQNetworkDelegate_ImageHandler.h"
#include "radio/store/presets/DevicePresetsModel.h"
#include "tests/radio/store/StoreFixture.h"

#include <QBuffer>

namespace vzt::radio {
namespace {

using enum RQCacheImageType;

class CacheTest : public StoreFixture {
protected:
    static CacheManager& cache() { return CacheManager::sharedManager(); }
    static QString folder(const QString& name) { return files::cachesDirectory() + "/CacheManager/" + name; }

    // The default of 4 by 4 lets a picture from elsewhere be told by its size from one stored by
    // the test.
    static QByteArray picture(int width = 4, int height = 4)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        QBuffer png;
        image.save(&png, "PNG");
        return png.data();
    }

    NotificationLog ready{kNotifyCacheImageReady};
};

TEST_F(CacheTest, SevenImagesUseThreeConnectionsAndComeFromDiskAfterARestart)
{
    // The stall keeps requests open while their number is checked. After the relaunch it is set
    // again, so no picture can arrive from the service and the 14 announcements must come from
    // disk.
    newsroom.setFault("*", {.stall = true});
    // id % 7 asks for each of seven pictures twice. Before the relaunch that makes seven requests
    // and seven announcements; afterwards both calls for a picture are answered.
    for (int id = 0; id < 14; ++id)
        cache().fetchCacheImageType(Album, QString::number(id % 7), 6);
    if (isRelaunched()) {
        EXPECT_EQ(ready.count(), 14);
        EXPECT_FALSE(ready.last().userInfo["_image"].value<QImage>().isNull());
        EXPECT_EQ(RQNetworkDelegate_ImageHandler::defaultHandler().currentRequestCount(), 0);
        return;
    }
    ASSERT_TRUE(newsroom.waitForRequests("*", 3));
    EXPECT_EQ(RQNetworkDelegate_ImageHandler::defaultHandler().pendingRequestCount(), 4);
    newsroom.clearFaults();
    ASSERT_TRUE(ready.waitFor(7));
    EXPECT_EQ(newsroom.peakOpenRequests(), 3);
    EXPECT_EQ(newsroom.requests().size(), 7);
    clock::advance(120s);
    EXPECT_TRUE(relaunch());
}

TEST_F(CacheTest, ADroppedOrFailedRequestIsAskedForAgain)
{
    // These two size classes share an address.
    cache().fetchCacheImageType(Album, "1", 0);
    // This one is dropped while the address is in flight, so size 3 has to be asked for again
    // after the first picture is announced.
    cache().fetchCacheImageType(Album, "1", 3);
    ASSERT_TRUE(ready.waitFor(1));
    cache().fetchCacheImageType(Album, "1", 3);
    ASSERT_TRUE(ready.waitFor(2));
    EXPECT_EQ(ready.last().userInfo["_size"], 3);

    // Three connections are taken by a, b and c, so waiting is still queued when the underrun
    // comes. It must be forgotten there, or the next fetch would pass for a duplicate and get no
    // answer.
    for (const char* id : {"a", "b", "c", "waiting"})
        cache().fetchCacheImageType(Album, id, 6);
    Notifications::postNotification(kNotifyBufferUnderrun);
    NotificationLog waiting(Notifications::identifiedName(kNotifyCacheImageReady, "_1_waiting_6_"));
    newsroom.setFault("*", {.status = 404});
    cache().fetchCacheImageType(Album, "waiting", 6);
    ASSERT_TRUE(waiting.waitFor(1));
    EXPECT_TRUE(waiting.last().userInfo.contains("Error"));
    newsroom.clearFaults();
    cache().fetchCacheImageType(Album, "waiting", 6);
    ASSERT_TRUE(waiting.waitFor(2));
    EXPECT_TRUE(waiting.last().userInfo.contains("_image"));
}

TEST_F(CacheTest, ASaveTrimsToTheLimitButKeepsPresetArtwork)
{
    // With the clock frozen, the 10ms steps alone give the pictures distinct, rising times of use.
    clock::setFrozen(true);
    DevicePresetsModel::sharedPresets().presets->setPresetStation("Kept", "stations/1/0");
    for (int id = 0; id < 250; ++id) {
        cache().setCacheImage(picture(), Station, "stations/1/" + QString::number(id), 1);
        clock::advance(10ms);
    }
    const auto fileCount = [] { return QDir(folder("CacheImage__station__44")).entryList({"*.cache"}).size(); };
    clock::advance(400s);
    EXPECT_EQ(fileCount(), 250);

    // Reading picture 1 makes it the most recently used. The trim from 250 to 200 removes 50
    // files: 0 is held by its preset and 1 by this read, so 2 to 51 go and 52 stays.
    cache().getCacheImageType(Station, "stations/1/1", 1);
    lifecycle::postMemoryWarning();
    EXPECT_EQ(fileCount(), 200);
    for (const auto& [id, isKept] : {std::pair("0", true), {"1", true}, {"2", false}, {"51", false}, {"52", true}})
        EXPECT_EQ(!cache().getCacheImageType(Station, QString("stations/1/") + id, 1).isNull(), isKept) << id;

    cache().clearCache();
    EXPECT_EQ(fileCount(), 0);
    EXPECT_TRUE(cache().getCacheImageType(Station, "stations/1/0", 1).isNull());
}

TEST_F(CacheTest, StartUpDeletesWhatNoIndexNames)
{
    const QStringList strays = {"unknown/file", "AlbumInfo/file", "CacheImage__album__250/1.cache"};
    for (const QString& name : strays)
        files::write(folder(name), picture());
    // A damaged index names nothing, so 1.cache beside it is deleted as well and album 1 is a
    // miss. The files have to be there before the test's first cache call.
    files::write(folder("CacheImage__album__250/index.dat"), "damaged");
    EXPECT_TRUE(cache().getCacheImageType(Album, "1", 6).isNull());
    for (const QString& name : strays)
        EXPECT_FALSE(QFile::exists(folder(name)));
    EXPECT_EQ(QDir(folder("")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 61);

    // Each of these is refused without an announcement: bytes that are no picture, a Facebook
    // picture at size 2, and an empty id.
    cache().setCacheImage("no picture", Album, "1", 6);
    cache().setCacheImage(picture(), Facebook, "1", 2);
    cache().setCacheImage(picture(), Album, "", 6);
    EXPECT_EQ(ready.count(), 0);
}

TEST_F(CacheTest, AnImageExpiresByAgeAddressOrPlaylistChange)
{
    CacheManager::ImageParams album(6, Album, "1");
    CacheManager::ImageParams list(6, Playlist, "playlists/1/2");
    RQPlaylist::playlistFromUri(list.cacheId)->lmtime = "Thu, 02 Jan 2014 03:04:05 GMT";
    cache().setCacheImage(picture(), album);
    cache().setCacheImage(picture(), list);
    EXPECT_FALSE(cache().getCacheImage(list)->expired);

    // An unchanged playlist whose picture has moved goes by its address, as every other item does.
    album.url = "http://elsewhere.test/1.jpg";
    list.url = "http://elsewhere.test/list.jpg";
    EXPECT_FALSE(cache().getCacheImage(album)->expired);
    EXPECT_FALSE(cache().getCacheImage(list)->expired);
    // A changed address is tolerated for a while: at age 0 both pictures still count as fresh, at
    // 601 seconds both are expired.
    clock::advance(601s);
    EXPECT_TRUE(cache().getCacheImage(album)->expired);
    EXPECT_TRUE(cache().getCacheImage(list)->expired);
    // Without an address to compare, an unchanged lmtime keeps the list fresh at the same age; one
    // second's difference in it expires the picture.
    list.url.clear();
    EXPECT_FALSE(cache().getCacheImage(list)->expired);
    RQPlaylist::playlistFromUri(list.cacheId)->lmtime = "Thu, 02 Jan 2014 03:04:06 GMT";
    EXPECT_TRUE(cache().getCacheImage(list)->expired);

    // An expired picture is still announced at once and then fetched anew: two stores and the
    // stale hit make 3, the download makes 4. Its width tells it from the stored one.
    cache().expireCacheImage(Album, "1");
    cache().fetchCacheImageType(Album, "1", 6);
    EXPECT_EQ(ready.count(), 3);
    ASSERT_TRUE(ready.waitFor(4));
    EXPECT_GT(cache().getCacheImageType(Album, "1", 6).width(), 4);
}

TEST_F(CacheTest, KeyedKindsAreFetchedOnceAndLiveInMemory)
{
    signIn();
    const QString id = newsroom::radio::kAlbumId;
    const auto announcement
        = [](const QString& name, const QString& key) { return Notifications::identifiedName(name, key); };
    for (int round = 0; round < 2; ++round) {
        const auto info
            = outcomeOf([&] { cache().fetchAlbumInfo(id); }, announcement(kNotifyAlbumInfoReady, id)).userInfo;
        EXPECT_EQ(info["AlbumInfo"].value<std::shared_ptr<RQAlbum>>(), cache().getAlbumInfo(id));
    }
    EXPECT_EQ(cache().getAlbumInfo(id)->tracks.size(), 4u);
    EXPECT_EQ(newsroom.requests().size(), 1);
    lifecycle::postMemoryWarning();
    EXPECT_FALSE(cache().getAlbumInfo(id));

    newsroom.serve("/xslte/*", {"<other/>"});
    EXPECT_EQ(
        outcomeOf([&] { cache().fetchAlbumInfo("2"); }, announcement(kNotifyAlbumInfoReady, "2")).userInfo["Error"], 0);
    EXPECT_EQ(
        outcomeOf([&] { cache().fetchArtistInfo("2"); }, announcement(kNotifyArtistInfoReady, "2")).userInfo["Error"],
        0);
    EXPECT_EQ(
        outcomeOf([&] { cache().fetchTrackInfo("2"); }, announcement(kNotifyTrackInfoReady, "2")).userInfo["Error"], 0);

    // The 404 carries a good picture, so the status alone must reject it. It comes first because a
    // picture kept from the 200 would hide the refusal.
    for (const int status : {404, 200}) {
        const QString url = newsroom.url("/any.png").toString();
        newsroom.serve("/any.png", {picture(), "image/png", status});
        outcomeOf([&] { cache().fetchArbitraryImageForUrl(url); }, announcement(kNotifyArbitraryImageReady, url));
        EXPECT_EQ(cache().getArbitraryImage(url).isNull(), status == 404);
    }
}

TEST_F(CacheTest, AFetchedPictureIsDecodedByAWorkerAndAnnouncedAfterwards)
{
    // The service's answer is handed over on the main thread; decoding it there would stall the screen.
    const CacheManager::ImageParams album(6, Album, "decoded");
    const QString url = "http://pictures.test/decoded.png";
    const NotificationLog arbitrary(Notifications::identifiedName(kNotifyArbitraryImageReady, url));
    EXPECT_TRUE(cache().getCacheImageType(Album, "decoded", 6).isNull());
    Notifications::postNotification(
        kNotifyFetchImageSuccess, nullptr, {{"_context", QVariant::fromValue(album)}, {"_data", picture(5, 3)}});
    cache().setArbitraryImage(picture(5, 3), url);
    // Neither way in may have announced or stored anything yet; the waits below give the worker
    // time to finish.
    EXPECT_EQ(ready.count() + arbitrary.count(), 0);
    EXPECT_TRUE(cache().getArbitraryImage(url).isNull());

    ASSERT_TRUE(ready.waitFor(1));
    ASSERT_TRUE(arbitrary.waitFor(1));
    EXPECT_EQ(ready.last().userInfo["_image"].value<QImage>().size(), QSize(5, 3));
    EXPECT_EQ(cache().getCacheImageType(Album, "decoded", 6).size(), QSize(5, 3));
    EXPECT_EQ(cache().getArbitraryImage(url).size(), QSize(5, 3));
}

TEST_F(CacheTest, TheFetchersBatchAndWithdraw)
{
    user.setAccountID("1");
    display::setScale(2);
    newsroom.serve("*", {picture(44 * 11, 44)});
    // Fifteen requests meet a strip of eleven 44-pixel cells. The latest eleven make the batch, so
    // 1 to 4 are left out and 5 is announced first.
    for (int id = 1; id <= 15; ++id)
        RQImageFilmstripFetcher::defaultFetcher().addPendingRequest(station(QString::number(id)));
    clock::advance(500ms);
    ASSERT_TRUE(ready.waitFor(11));
    EXPECT_EQ(lastRequest().body.count("<cell>"), 11);
    EXPECT_EQ(ready.at(0).userInfo["_id"], "stations/1/5");
    EXPECT_EQ(cache().getCacheImageType(Station, "stations/1/15", 10).size(), QSize(44, 44));

    // Asked for twice and withdrawn once, this comes to one more request beside the strip's, and
    // to the twelfth announcement.
    for (const char* id : {"wanted", "withdrawn", "wanted"})
        RQImageDelayedFetcher::defaultFetcher().addPendingRequest({6, Album, id});
    RQImageDelayedFetcher::defaultFetcher().removePendingRequest({6, Album, "withdrawn"});
    clock::advance(150ms);
    ASSERT_TRUE(ready.waitFor(12));
    EXPECT_EQ(newsroom.requests().size(), 2);
}

TEST_F(CacheTest, AHandleStandsForTheItemBehindAResult)
{
    const auto result = make<SearchResult>("album", Attributes{{"id", "3"}});
    const auto handle = getRQImage(result, 1);
    // Equality looks through the result to its base object and disregards the size, 1 against 4.
    // The notification id does include the size, after type and id.
    EXPECT_TRUE(handle->isEqual(*getRQImage(result->baseObject, 4)));
    EXPECT_EQ(handle->cacheParams->notificationId(), "_1_3_1_");
    EXPECT_EQ(handle->superiorFallbackParams.at(1).size, 6);
    EXPECT_EQ(handle->defaultImage(), "default_image_v6_small.jpeg");

    const auto plain = getRQImage(Url("http://a.test/b.png"), 99);
    EXPECT_EQ(plain->bestFetchURL(), "http://a.test/b.png");
    EXPECT_FALSE(plain->defaultImage());
}

} // namespace
} // namespace vzt::radio
