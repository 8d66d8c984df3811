/*
 * Exercises loading pictures into image views: copies in memory and on disk, reused views,
 * failures, scaling, leaving and entering windows, resumed downloads and prefetching. Pictures
 * come from a test newsroom, directly or through a proxy that slows or cuts the link, and the
 * requests that arrive there tell a stored copy from a new download. Most completions put their
 * result into the fixture's completed, and the waiting helpers take it out again, so a later
 * completion can be told from an earlier one.
 */
#include "clients/images/RemoteImage.h"

#include "clients/images/ImageDownloader.h"
#include "clients/images/ImageFileCache.h"
#include "clients/images/RemoteImageLoader.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/core/Screen.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tests/support/proxy/DelayingProxy.h"
#include "tests/support/ui/TestWindow.h"

#include <QDirIterator>
#include <QRandomGenerator>

namespace vzt {
namespace {

class RemoteImageTest : public testing::Test {
protected:
    Url serve(const QString& path, QSize size)
    {
        QImage pixels(size, QImage::Format_RGB32);
        pixels.fill(Qt::red);
        server.serve(path, {ui::Image(pixels).toPng(), "image/png"});
        return server.url(path);
    }

    /// A picture that compresses badly, so that its file is long.
    static QImage noise(QSize size)
    {
        QImage pixels(size, QImage::Format_RGB32);
        // The fixed seed gives the same pixels in every run. The alpha byte is set to 0xff below,
        // as Format_RGB32 wants it.
        QRandomGenerator random(7);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                pixels.setPixel(x, y, random.generate() | 0xff000000);
        }
        return pixels;
    }

    // Returns the pixels for an exact comparison after the download, which works because PNG is
    // lossless.
    QImage serveNoise(const QString& path, QSize size)
    {
        const QImage pixels = noise(size);
        server.serve(path, {ui::Image(pixels).toPng(), "image/png"});
        return pixels;
    }

    /// The platform clock runs far ahead of real time meanwhile, as on a slow link where the reader waits.
    ui::Image waitForCompletionWhileTimeFlies()
    {
        EXPECT_TRUE(test::waitUntil([&] {
            // Each poll adds 100ms, so ten polls count as a second against the downloader's time
            // allowances, however short they really were.
            clock::advance(100ms);
            return completed.has_value();
        }));
        return std::exchange(completed, std::nullopt).value_or(ui::Image());
    }

    // A failed ASSERT leaves only this helper; the calling test goes on after it.
    static void waitForBytes(const test::DelayingProxy& link, std::int64_t bytes)
    {
        ASSERT_TRUE(test::waitUntil([&] { return link.bytesDelivered() >= bytes; }));
    }

    // Replaces any completion in the caller's options with the fixture's own. The result must not
    // be there yet when load returns, so a completion called from inside load counts as a failure,
    // even for an empty address.
    ui::Image loadAndWait(const Url& url, remote_image::Options options = {})
    {
        completed.reset();
        // The view keeps the completion for loading again, so it must not refer to the stack.
        options.completion = [this](const ui::Image& image) { completed = image; };
        remote_image::load(*view, url, options);
        EXPECT_FALSE(completed);
        return waitForCompletion();
    }

    /// Puts the view on a screen in a window of its own, and gives back the screen.
    std::shared_ptr<ui::View> showViewInAWindow()
    {
        window = std::make_unique<test::TestWindow>();
        const auto screen = window->show(make<ui::View>(QRectF(0, 0, 375, 667)));
        screen->addSubview(view);
        return screen;
    }

    // Empties completed while taking the result, so that the next wait cannot be satisfied by this
    // one. A timeout returns a null image, just as a failed load does, but also records a failed
    // expectation.
    ui::Image waitForCompletion()
    {
        EXPECT_TRUE(test::waitUntil([&] { return completed.has_value(); }));
        return std::exchange(completed, std::nullopt).value_or(ui::Image());
    }

    test::TestNewsroom server;
    std::unique_ptr<test::TestWindow> window;
    // In no window until showViewInAWindow is called; until then it keeps whatever it loads.
    std::shared_ptr<ui::ImageView> view = make<ui::ImageView>(QRectF(0, 0, 80, 60));
    ui::Image placeholder = ui::Image::filled(Qt::gray);
    std::optional<ui::Image> completed;
};

TEST_F(RemoteImageTest, ShowsPlaceholderAndSpinnerThenServesFromMemoryAndDisk)
{
    const Url url = serve("/a.png", {40, 30});
    remote_image::load(*view, url, {.placeholder = placeholder, .spinner = ui::ActivityIndicatorView::Style::White});
    EXPECT_EQ(view->image(), placeholder);
    // The one subview is the spinner, which has to go once the picture is in.
    EXPECT_EQ(view->subviews().size(), 1);
    EXPECT_TRUE(view->isLoadingPicture());
    ASSERT_TRUE(test::waitUntil([&] { return view->image().size() == QSizeF(40, 30); }));
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_FALSE(view->isLoadingPicture());
    EXPECT_EQ(remote_image::loadedUrl(*view), url);

    const auto other = make<ui::ImageView>();
    remote_image::load(*other, url);
    // No wait here: a picture in memory is set before load returns.
    EXPECT_EQ(other->image(), view->image());
    EXPECT_FALSE(other->isLoadingPicture());

    lifecycle::postMemoryWarning();
    EXPECT_FALSE(RemoteImageLoader::shared().imageInMemory(url));
    EXPECT_TRUE(loadAndWait(url));
    // One request for three loads: the first came over the network, the second from memory and,
    // after the warning had emptied that, the third from disk.
    EXPECT_EQ(server.requests("/a.png").size(), 1);
}

// A process that moves to another home, as one journey after another does, keeps that home's pictures there.
TEST_F(RemoteImageTest, EachHomeKeepsPicturesOfItsOwn)
{
    const Url url = serve("/a.png", {40, 30});
    ASSERT_TRUE(loadAndWait(url));
    const QString first = test::home();
    const QString second = first + "/another home";
    test::setHome(second);
    EXPECT_FALSE(RemoteImageLoader::shared().imageInMemory(url));
    // A new view, so that nothing the old one holds can stand in for a load under the second home.
    view = make<ui::ImageView>(QRectF(0, 0, 80, 60));
    EXPECT_TRUE(loadAndWait(url));
    EXPECT_EQ(server.requests("/a.png").size(), 2);
    // The file may reach the disk later than the picture reaches the view, so it is waited for.
    EXPECT_TRUE(test::waitUntil([&] {
        return QDirIterator(second + "/Caches/RemoteImages", QDir::Files, QDirIterator::Subdirectories).hasNext();
    }));
    test::setHome(first);
}

TEST_F(RemoteImageTest, AReusedViewNeverGetsItsOldPictureWhileAnotherViewStillDoes)
{
    const Url slow = serve("/slow.png", {10, 10});
    server.setFault("/slow.png", {.stall = true});
    const auto other = make<ui::ImageView>();
    auto doomed = make<ui::ImageView>();
    // This view is about to be reused and the next one destroyed, so neither completion may run.
    // The third view shares their download and must still receive the picture.
    remote_image::load(*view, slow, {.completion = [](const ui::Image&) { ADD_FAILURE(); }});
    remote_image::load(*doomed, slow, {.completion = [](const ui::Image&) { ADD_FAILURE(); }});
    remote_image::load(*other, slow);
    ASSERT_TRUE(server.waitForRequests("/slow.png"));

    doomed.reset();
    loadAndWait(serve("/new.png", {20, 20}));
    server.release();
    ASSERT_TRUE(test::waitUntil([&] { return bool(other->image()); }));
    // Gives an old picture that is wrongly delivered the time to arrive before the checks.
    test::settle();
    EXPECT_EQ(view->image().size(), QSizeF(20, 20));
    EXPECT_EQ(server.requests("/slow.png").size(), 1);
}

TEST_F(RemoteImageTest, FailuresKeepThePlaceholderAndAreNotRemembered)
{
    const Url url = serve("/a.png", {40, 30});
    // A connection that drops before the picture's first byte, every time, is given up on once the allowance for
    // silence is spent.
    for (const newsroom::Fault& fault : {newsroom::Fault{.status = 404}, {.body = "babble"}, {.cutAfter = 0}}) {
        server.setFault("/a.png", fault);
        remote_image::load(*view, url,
            {.placeholder = placeholder, .completion = [this](const ui::Image& image) { completed = image; }});
        EXPECT_FALSE(waitForCompletionWhileTimeFlies());
        EXPECT_EQ(view->image(), placeholder);
    }
    EXPECT_FALSE(loadAndWait(Url()));
    EXPECT_FALSE(loadAndWait(Url("file:///etc/passwd")));
    server.clearFaults();
    EXPECT_TRUE(loadAndWait(url));
}

TEST_F(RemoteImageTest, ScalesDownToCoverAndToTheLimit)
{
    const Url url = serve("/wide.png", {4096, 1024});
    // The longer side is limited to 2048 pixels, so 4096 by 1024 is halved to 2048 by 512.
    EXPECT_EQ(loadAndWait(url).pixels().size(), QSize(2048, 512));
    // Covering 80 by 60 takes the larger of the scales 80/4096 and 60/1024. With 60/1024 the width
    // becomes 4096 * 60 / 1024 = 240, and the excess is not cropped.
    EXPECT_EQ(loadAndWait(url, {.coverSize = {80, 60}}).size(), QSizeF(240, 60));
}

TEST_F(RemoteImageTest, AViewOutOfTheWindowLetsGoOfItsPictureUntilItShowsAgain)
{
    const auto screen = showViewInAWindow();
    const Url url = serve("/covered.png", {40, 30});
    // The scaled size is remembered to show later that the same reduced picture returns, not the
    // full 40 by 30.
    const QSizeF size = loadAndWait(url, {.placeholder = placeholder, .coverSize = {10, 5}}).size();
    ASSERT_FALSE(size.isEmpty());
    const auto shown = screen->add<ui::ImageView>(QRectF(0, 100, 80, 60));
    remote_image::load(*shown, url);
    ASSERT_TRUE(test::waitUntil([&] { return bool(shown->image()); }));
    // One that was given a picture of its own keeps it.
    const auto given = screen->add<ui::ImageView>();
    remote_image::load(*given, url);
    given->setImage(placeholder);

    // A move from one superview to another keeps the picture.
    const auto other = screen->add<ui::View>();
    // Both steps happen before the settle, and the picture survives: letting go is decided after
    // the removal, once it is clear that the view has not found a new place.
    view->removeFromSuperview();
    other->addSubview(view);
    test::settle();
    EXPECT_EQ(view->image().size(), size);

    view->removeFromSuperview();
    given->removeFromSuperview();
    test::settle();
    EXPECT_FALSE(view->image());
    EXPECT_TRUE(shown->image());
    EXPECT_EQ(given->image(), placeholder);
    screen->addSubview(view);
    // With the copy still in memory the picture is back as soon as addSubview returns, without the
    // placeholder.
    EXPECT_EQ(view->image().size(), size);

    // After a memory warning it comes from the disk, and the placeholder stands in meanwhile.
    view->removeFromSuperview();
    test::settle();
    lifecycle::postMemoryWarning();
    screen->addSubview(view);
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(test::waitUntil([&] { return view->image().size() == size; }));
    EXPECT_EQ(server.requests("/covered.png").size(), 1);
}

TEST_F(RemoteImageTest, ALoadAgainIsTheFirstOneOverAndAFailedOneIsTriedAtTheNextShowing)
{
    const auto screen = showViewInAWindow();
    const Url url = serve("/again.png", {40, 30});
    // Like a card that puts a stand-in in place after a failure.
    const ui::Image standIn = ui::Image::filled(Qt::blue);
    remote_image::load(*view, url,
        {.placeholder = placeholder,
            .spinner = ui::ActivityIndicatorView::Style::White,
            .completion =
                [this, standIn](const ui::Image& image) {
                    completed = image;
                    if (!image)
                        view->setImage(standIn);
                },
            .coverSize = {10, 5}});
    const QSizeF size = waitForCompletion().size();
    ASSERT_FALSE(size.isEmpty());
    // The settle between removal and return is essential: a view put straight back counts as moved
    // and keeps its picture, so nothing would be loaded again.
    const auto showAgain = [&] {
        view->removeFromSuperview();
        test::settle();
        EXPECT_FALSE(view->image());
        screen->addSubview(view);
    };

    // From memory and from the disk: the same picture, which is no new load for the owner to lay out again.
    showAgain();
    EXPECT_EQ(view->image().size(), size);
    lifecycle::postMemoryWarning();
    showAgain();
    ASSERT_TRUE(test::waitUntil([&] { return view->image().size() == size; }));
    test::settle();
    // waitForCompletion emptied this after the first load, so a value here would mean that the
    // completion ran again.
    EXPECT_FALSE(completed);

    // With neither a copy in memory nor one on disk the newsroom is asked again, and fails.
    server.setFault("/again.png", {.status = 503});
    lifecycle::postMemoryWarning();
    // Eight days outlast the time a file is kept on disk; with memory emptied as well, no copy is
    // left.
    clock::advance(8 * 24h);
    showAgain();
    EXPECT_EQ(view->image(), placeholder);
    // The options of the first load are in force again: both its placeholder and its spinner are
    // back.
    EXPECT_EQ(view->subviews().size(), 1);
    EXPECT_FALSE(waitForCompletion());
    EXPECT_EQ(view->image(), standIn);
    EXPECT_FALSE(view->isLoadingPicture());
    EXPECT_TRUE(view->subviews().empty());

    // The next showing tries again, and the owner, who last heard of a failure, hears that the picture is back.
    server.clearFaults();
    showAgain();
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(waitForCompletion().size(), size);
    EXPECT_EQ(view->image().size(), size);
    // The first load, the 503 and the retry that succeeded; the showings from memory and disk
    // added none.
    EXPECT_EQ(server.requests("/again.png").size(), 3);
    showAgain();
    EXPECT_EQ(view->image().size(), size);
    test::settle();
    EXPECT_FALSE(completed);
}

/// Where a request for the rest of a picture begins; zero for one that asks for all of it.
qint64 rangeStartOf(const newsroom::Request& request)
{
    const QString range = request.header("Range");
    // A range has to come with If-Range, or the rest of a changed file could be joined to the
    // start of the old one.
    EXPECT_TRUE(range.isEmpty() || !request.header("If-Range").isEmpty()) << range.toStdString();
    // For "bytes=20000-" the part after '=' is "20000-", and the part of that before '-' gives
    // 20000.
    return range.isEmpty() ? 0 : range.section('=', 1).section('-', 0, 0).toLongLong();
}

TEST_F(RemoteImageTest, APictureCutOffWhileItIsAwaitedGoesOnFromWhereItStopped)
{
    const QImage pixels = serveNoise("/cut.png", {160, 120});
    test::DelayingProxy link(server.address());
    // The connection is cut twice after 20000 bytes. The noise takes 160 * 120 * 3 = 57600 bytes
    // before PNG's overhead, so it needs three requests.
    link.cutAfter(20000, 2);
    remote_image::load(*view, Url(link.url("/cut.png")),
        {.placeholder = placeholder, .completion = [this](const ui::Image& image) { completed = image; }});
    EXPECT_EQ(waitForCompletionWhileTimeFlies().pixels().convertToFormat(QImage::Format_RGB32), pixels);

    const auto asked = server.requests("/cut.png");
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(rangeStartOf(asked[0]), 0);
    EXPECT_GT(rangeStartOf(asked[1]), 10000);
    EXPECT_GT(rangeStartOf(asked[2]), rangeStartOf(asked[1]) + 10000);
    // Starting over after each cut would carry about 20000 + 20000 + 58000 = 98000 bytes, well
    // over this bound.
    EXPECT_LT(link.bytesDelivered(), 80000);
}

TEST_F(RemoteImageTest, APictureGivenUpOnOrLeftBehindIsAskedForAgainAtItsNextShowingForTheRestAlone)
{
    const auto screen = showViewInAWindow();
    const QImage pixels = serveNoise("/gone.png", {160, 120});
    test::DelayingProxy link(server.address());
    const Url url(link.url("/gone.png"));
    // At this speed some 58000 bytes take about six seconds, which leaves time to break the link
    // in the middle.
    link.setBytesPerSecond(10000);

    // The network goes away halfway, for longer than a server may stay silent.
    remote_image::load(
        *view, url, {.placeholder = placeholder, .completion = [this](const ui::Image& image) { completed = image; }});
    waitForBytes(link, 15000);
    link.beginOutage(1h, test::DelayingProxy::Outage::Refusing);
    EXPECT_FALSE(waitForCompletionWhileTimeFlies());
    EXPECT_EQ(view->image(), placeholder);

    // Back again, the server is in trouble for a moment; then the next showing goes on from there, until the view is
    // given to another picture, as a reused cell is.
    link.endOutage();
    server.setFault("/gone.png", {.status = 503, .times = 1});
    const auto showAgain = [&] {
        view->removeFromSuperview();
        test::settle();
        screen->addSubview(view);
    };
    showAgain();
    EXPECT_FALSE(waitForCompletion());
    showAgain();
    // This mark lies 20000 bytes past the first, so the part already held has grown by the time of
    // the cancel and the last request must start later still.
    waitForBytes(link, 35000);
    remote_image::cancel(*view);
    link.setBytesPerSecond(std::nullopt);
    EXPECT_EQ(loadAndWait(url).pixels().convertToFormat(QImage::Format_RGB32), pixels);

    std::vector<qint64> starts;
    for (const auto& request : server.requests("/gone.png"))
        starts.push_back(rangeStartOf(request));
    // The number of attempts around the outage is not fixed, so the checks count from the end: the
    // last request follows the cancel, and the one before it is the showing that was cancelled.
    ASSERT_GE(starts.size(), 3);
    EXPECT_EQ(starts.front(), 0);
    EXPECT_GT(starts[starts.size() - 2], 10000);
    EXPECT_GT(starts.back(), starts[starts.size() - 2] + 10000);
    EXPECT_LT(link.bytesDelivered(), 80000);
}

TEST_F(RemoteImageTest, ThePictureComesWholeWhenItHasChangedMeanwhile)
{
    serveNoise("/changed.png", {160, 120});
    test::DelayingProxy link(server.address());
    const Url url(link.url("/changed.png"));
    link.setBytesPerSecond(10000);
    remote_image::load(*view, url);
    waitForBytes(link, 15000);
    remote_image::cancel(*view);

    const QImage changed = serveNoise("/changed.png", {120, 160});
    link.reset();
    EXPECT_EQ(loadAndWait(url).pixels().convertToFormat(QImage::Format_RGB32), changed);
    const auto asked = server.requests("/changed.png");
    // The second request asks for the rest, but the file behind the address is another one by now.
    // The whole new picture has to arrive in that same answer, without a third request.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_GT(rangeStartOf(asked[1]), 10000);
}

TEST_F(RemoteImageTest, APieceThatStopsShortOfTheEndIsNoWholePicture)
{
    // A server that sends the rest of a picture a piece at a time, as some do with ranges.
    constexpr qint64 kPiece = 1000;
    // A JPEG that is cut short can still decode to a picture, so successful decoding does not
    // prove that the end is there.
    const QByteArray file = ui::Image(noise({160, 120})).toJpeg(0.9);
    server.route("/pieces.jpg", [file](const newsroom::Request& request) {
        const QString range = request.header("Range");
        if (range.isEmpty())
            return newsroom::Reply{.body = file, .contentType = "image/jpeg"};
        const qint64 first = range.section('=', 1).section('-', 0, 0).toLongLong();
        // The last position is inclusive, as Content-Range counts it: a request from 15000 gets
        // bytes 15000-15999, or fewer at the end of the file.
        const qint64 last = std::min<qint64>(first + kPiece, file.size()) - 1;
        return newsroom::Reply{.body = file.mid(first, last - first + 1),
            .contentType = "image/jpeg",
            .status = 206,
            .headers = {{"Content-Range", QString("bytes %1-%2/%3").arg(first).arg(last).arg(file.size())}}};
    });
    // JPEG loses detail, so the comparison is with this file decoded, not with the noise it was
    // made from.
    const QImage whole = ui::Image::fromData(file).pixels().convertToFormat(QImage::Format_RGB32);
    test::DelayingProxy link(server.address());
    const Url url(link.url("/pieces.jpg"));
    link.setBytesPerSecond(10000);
    remote_image::load(*view, url);
    waitForBytes(link, 15000);
    remote_image::cancel(*view);
    link.setBytesPerSecond(std::nullopt);

    // Never a picture with its end missing, and not one on the disk either.
    for (int showing = 0; showing < 2; ++showing) {
        const ui::Image shown = loadAndWait(url);
        // A null image is acceptable for these two showings; a picture with wrong pixels is not.
        // The load after the loop has to succeed.
        if (shown) {
            EXPECT_EQ(shown.pixels().convertToFormat(QImage::Format_RGB32), whole);
        }
    }
    EXPECT_EQ(loadAndWait(url).pixels().convertToFormat(QImage::Format_RGB32), whole);
}

TEST_F(RemoteImageTest, ASlowPictureThatKeepsComingIsWaitedForHoweverLongItTakes)
{
    const QImage pixels = serveNoise("/slow.png", {160, 120});
    test::DelayingProxy link(server.address());
    link.setBytesPerSecond(24000);
    remote_image::load(
        *view, Url(link.url("/slow.png")), {.completion = [this](const ui::Image& image) { completed = image; }});
    const Seconds start = clock::uptime();
    EXPECT_EQ(waitForCompletionWhileTimeFlies().pixels().convertToFormat(QImage::Format_RGB32), pixels);
    // The picture takes over two seconds of real time while every poll pushes the platform clock
    // on. That more than two timeouts pass without a failure shows that the limit is on silence,
    // not on the whole download.
    EXPECT_GT(clock::uptime() - start, 2 * ImageDownloader::kTimeout);
    EXPECT_EQ(server.requests("/slow.png").size(), 1);
}

TEST_F(RemoteImageTest, APictureThatArrivesAfterItsViewLeftEveryWindowIsLetGoOf)
{
    const auto screen = showViewInAWindow();
    const Url url = serve("/late.png", {40, 30});
    server.setFault("/late.png", {.stall = true});
    remote_image::load(*view, url, {.completion = [this](const ui::Image& image) { completed = image; }});
    ASSERT_TRUE(server.waitForRequests("/late.png"));
    view->removeFromSuperview();
    // One that was never in a window is still being set up, and keeps what it loads.
    const auto unshown = make<ui::ImageView>();
    remote_image::load(*unshown, url);
    server.release();
    // The completion still runs although the view has left its window; only the picture is dropped
    // from the view.
    ASSERT_TRUE(waitForCompletion());
    test::settle();
    EXPECT_FALSE(view->image());
    EXPECT_TRUE(unshown->image());
    screen->addSubview(view);
    // The late download was not wasted: the picture is there as soon as the view is back.
    EXPECT_EQ(view->image().size(), QSizeF(40, 30));
}

TEST_F(RemoteImageTest, StalledPrefetchesLeaveRoomForWhatIsShown)
{
    QList<Url> urls;
    for (int number = 0; number < 8; ++number)
        urls << serve(QString("/ahead/%1.png").arg(number), {8, 8});
    server.setFault("/ahead/*", {.stall = true});
    remote_image::prefetch(urls);
    // Only two of the eight prefetches are under way at once. Both stall, yet the picture to be
    // shown gets through, and the other six stay queued until the fault is cleared.
    ASSERT_TRUE(server.waitForRequests("/ahead/*", 2));
    EXPECT_TRUE(loadAndWait(serve("/shown.png", {8, 8})));
    EXPECT_EQ(server.requests("/ahead/*").size(), 2);

    server.clearFaults();
    ASSERT_TRUE(server.waitForRequests("/ahead/*", 8));
    EXPECT_TRUE(loadAndWait(urls.first()));
    // The load just before was served from what the prefetch had stored, so the count stays at one
    // request per picture.
    EXPECT_EQ(server.requests("/ahead/*").size(), 8);
}

TEST(ImageFileCache, DropsTheLeastRecentlyUsedAndTheOld)
{
    // The limit of 350 bytes has room for three files of 100; the fourth makes 400 and forces one
    // out.
    ImageFileCache cache(test::home() + "/pictures", 350);
    const auto url = [](int number) { return Url(QString("http://pictures.test/%1").arg(number)); };
    for (int number = 0; number < 4; ++number) {
        // The minute between rounds keeps the times of use apart. Reading 0 at the start of each
        // round makes it newer than 1, so 1 is the least recently used when 3 is written.
        clock::advance(1min);
        cache.read(url(0));
        cache.write(url(number), QByteArray(100, 'x'));
    }
    EXPECT_TRUE(cache.read(url(0)));
    EXPECT_FALSE(cache.read(url(1)));
    EXPECT_TRUE(cache.read(url(3)));
    clock::advance(8 * 24h);
    EXPECT_FALSE(cache.read(url(3)));
}

} // namespace
} // namespace vzt
