/*
 * Exercises the HTTP disk cache through whole requests against a local server. Most tests store an
 * answer first, then change the clock, the network, the server or the files on disk, and ask again
 * to see whether the caller gets the stored answer, a fresh one or an error. The manager, the
 * server and the disk cache come from the NetworkFixture, and the network state and the clock are
 * switched through calls of their own. A change of network state is followed by settle(), so that
 * it has been delivered before the next request.
 */
#include "platform/foundation/Files.h"
#include "platform/http/Network.h"
#include "tests/networking/NetworkFixture.h"

#include <QDir>

#include <csignal>
#include <sys/resource.h>

namespace vzt::test {
namespace {

using ResponseCache = NetworkFixture;

TEST_F(ResponseCache, ARevalidatedAnswerSurvivesTheServerAndTheProcess)
{
    // The test runs in two processes that share a home. The first leaves the address in this file,
    // because the cache is keyed by the full address and the second process has to ask for the
    // very one that was stored.
    const QString addressFile = home() + "/address";
    if (isRelaunched()) {
        Call& call = prepare("/feed", {.cachePolicy = 0x48});
        call.request->urlRequest.url = Url(QString::fromUtf8(files::read(addressFile).value()));
        EXPECT_EQ(execute(call).answer().body(), "news");
        EXPECT_TRUE(call.response->isCachedResult);
        return;
    }

    server.serve("/feed", {.body = "news", .headers = {{"Last-Modified", "Sun, 06 Nov 1994 08:49:37 GMT"}}});
    const auto& first = get("/feed", 0x48);
    // Kept for the comparison further down: confirming an answer with the server does not prolong
    // its life on disk.
    const QDateTime expiry = disk().cacheItemForKey(first.url.toString())->expirationDate();
    // Two hours outlast the default lifetime of 3600 seconds, so the second request has to go back
    // to the server.
    clock::advance(2h);
    const auto& second = get("/feed", 0x48);

    const newsroom::Request conditional = server.requests("/feed").last();
    EXPECT_EQ(conditional.header("If-None-Match"), first.httpHeaderFields.find("Etag"));
    EXPECT_EQ(conditional.header("If-Modified-Since"), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_FALSE(first.isCachedResult);
    // The caller sees a complete answer, with status 200 and the stored body, and only
    // isCachedResult tells that the body did not travel again.
    EXPECT_TRUE(second.isCachedResult);
    EXPECT_EQ(second.body(), "news");
    EXPECT_EQ(second.httpStatusCode, 200);
    EXPECT_EQ(second.url, first.url);
    EXPECT_EQ(disk().cacheItemForKey(first.url.toString())->expirationDate(), expiry);

    server.stop();
    files::write(addressFile, first.url.toString().toUtf8());
    EXPECT_TRUE(relaunch());
}

TEST_F(ResponseCache, EachPolicyTreatsAStoredAnswerInItsOwnWay)
{
    enum Age { Current, Expired };
    enum World { Fine, Offline, Cut, NotFound };
    enum Sent { Nothing, Plain, Conditional };
    enum Outcome { Stored, Fresh, Failure };
    // Each row reads: policy, age of the stored answer, state of the world, what the server gets
    // to see, and what the caller gets. Compare 0x04 with 0x14 for an expired answer while
    // offline: the first fails, the second returns the stale answer. With 0x48 a 404 is passed on
    // as a failure although a current answer is stored.
    const std::vector<std::tuple<int, Age, World, Sent, Outcome>> cases = {
        {0x04, Current, Fine, Nothing, Stored},
        {0x04, Expired, Fine, Conditional, Stored},
        {0x04, Expired, Offline, Nothing, Failure},
        {0x08, Current, Fine, Conditional, Stored},
        {0x14, Current, Fine, Nothing, Stored},
        {0x14, Expired, Fine, Plain, Fresh},
        {0x14, Expired, Offline, Nothing, Stored},
        {0x40, Current, Fine, Plain, Fresh},
        {0x40, Expired, Cut, Plain, Stored},
        {0x48, Expired, Offline, Nothing, Stored},
        {0x48, Current, NotFound, Conditional, Failure},
        {0x00, Current, Cut, Plain, Failure},
        {0x5D, Current, Fine, Plain, Fresh},
        {0x5D, Current, Offline, Nothing, Failure},
    };

    int index = 0;
    for (const auto& [policy, age, world, sent, outcome] : cases) {
        // Each case has a path of its own, so an answer stored by one row cannot serve another.
        const QString path = "/feed/" + QString::number(index++);
        SCOPED_TRACE(path.toStdString());
        // Stores the answer that the case is about. A lifetime of minus one hour makes it expired
        // from the start, without moving the clock.
        start(path, {.expirationTimeInterval = age == Current ? 1h : -1h}).answer();
        // Forgets the request that filled the cache, so that requests[0] below belongs to the
        // policy under test.
        server.clearRequests();
        if (world == Cut || world == NotFound)
            server.setFault(path, world == Cut ? newsroom::Fault{.cutAfter = 2} : newsroom::Fault{.status = 404});
        http::network::setOffline(world == Offline);
        settle();

        const auto& response = get(path, policy);
        const auto requests = server.requests(path);
        EXPECT_EQ(requests.isEmpty()                            ? Nothing
                : requests[0].header("If-None-Match").isEmpty() ? Plain
                                                                : Conditional,
            sent);
        // The error is looked at first, so a response that carries one counts as a failure
        // whatever its isCachedResult says.
        EXPECT_EQ(response.error ? Failure : response.isCachedResult ? Stored : Fresh, outcome);
        EXPECT_EQ(response.body(), outcome == Failure ? "" : "news");
        http::network::setOffline(false);
        settle();
    }
}

TEST_F(ResponseCache, StaleAnswersCanBeSwitchedOff)
{
    start("/feed", {.expirationTimeInterval = -1s}).answer();
    // With the same policy, 0x14, and an expired answer, the table above expects the stored answer
    // while offline. This switch turns that into the plain network error.
    manager->setCanUseStaleCacheWhenNotReachable(false);
    http::network::setOffline(true);
    settle();
    EXPECT_EQ(errorCode(get("/feed", 0x14)), http::NotConnectedToInternet);
}

// A process that moves to another home, as one journey after another does, keeps that home's answers there: a later
// launch on that home, with the server gone, finds them.
TEST_F(ResponseCache, EachHomeKeepsAnswersOfItsOwn)
{
    get("/feed/first");
    const QString first = home();
    // The second home lies inside the first, so finding nothing there also shows that the cache
    // does not search the folders above it.
    const QString second = first + "/another home";
    setHome(second);
    EXPECT_FALSE(isStored("/feed/first"));
    EXPECT_FALSE(get("/feed/second").isCachedResult);
    EXPECT_TRUE(get("/feed/second").isCachedResult);
    EXPECT_TRUE(QDir(second + "/Caches/SharedKPHTTPCache").exists());

    // Stale answers will do there too when the network is gone.
    start("/feed/stale", {.expirationTimeInterval = -1s}).answer();
    http::network::setOffline(true);
    settle();
    EXPECT_TRUE(get("/feed/stale", 0x14).isCachedResult);
    http::network::setOffline(false);
    settle();

    // Going back finds the first home's answer where it was left, and nothing of what was stored
    // in between.
    setHome(first);
    EXPECT_TRUE(isStored("/feed/first"));
    EXPECT_FALSE(isStored("/feed/second"));
}

TEST_F(ResponseCache, OnlyWantedAnswersAreStoredAndNeverTransformed)
{
    get("/feed/forbidden", KPHTTPCachePolicyDoNotStore);
    // Three ways to keep an answer off the disk meet here: a policy, a flag on the request, and a
    // transform that returns an invalid value. The last is no error for the caller. The disk usage
    // of zero is checked once for all three.
    Call& uncached = prepare("/feed/uncached");
    uncached.request->cachesResponse = false;
    execute(uncached).answer();
    EXPECT_FALSE(
        start("/feed/rejected", {}, [](const auto&, const auto&, auto&) { return QVariant(); }).answer().error);
    EXPECT_EQ(disk().currentDiskUsage(), 0);

    Call& keyed = prepare("/feed/keyed", {.cachePolicy = KPHTTPCachePolicyIgnoreCache},
        [](const QByteArray& body, const auto&, auto&) { return QVariant(body.size()); });
    // The answer is filed under the alias, which is then found without having been fetched before.
    // The caller got the transformed value, 4 for the length of "news", but the file holds the raw
    // body, so a later caller can apply a transform of its own.
    keyed.request->setCacheURL(server.url("/feed/alias"));
    EXPECT_EQ(execute(keyed).answer().data, 4);
    EXPECT_TRUE(get("/feed/alias").isCachedResult);
    EXPECT_EQ(get("/feed/alias").body(), "news");

    EXPECT_FALSE(manager->clearCache());
    EXPECT_FALSE(isStored("/feed/alias"));
}

TEST_F(ResponseCache, ServerHeadersDecideOnlyWhenRespected)
{
    const QDateTime now = QDateTime::fromString("1994-11-06T08:00:00Z", Qt::ISODate);
    // With the clock frozen, the seconds between now and the expiry come out exact.
    clock::setFrozen(true);
    clock::setNow(now);
    // No lifetime means that nothing may be stored, which differs from 0, where the answer is
    // stored but expires at once. At 08:00 an Expires of 08:49 gives 49 * 60 = 2940 seconds, even
    // without weekday and seconds. A date that cannot be read falls back to the default of 3600.
    const std::vector<std::tuple<QString, QString, std::optional<int>>> lifetimes = {
        {"Cache-Control", "private,no-store", std::nullopt},
        {"Cache-Control", "No-Cache , private", std::nullopt},
        {"Pragma", "no-cache", std::nullopt},
        {"Cache-Control", "public, max-age=90", 90},
        {"Cache-Control", "max-age=0", 0},
        {"Expires", "Sun, 06 Nov 1994 08:00:37 GMT", 37},
        {"Expires", "06 Nov 1994 08:49 GMT", 49 * 60},
        {"Expires", "soon", 3600},
    };
    for (const auto& [name, value, lifetime] : lifetimes) {
        server.serve("/feed", {.body = "news", .headers = {{name, value}}});
        for (const bool respects : {true, false}) {
            // Without this, the item left by the previous round could be taken for the result of
            // this one.
            manager->clearCache();
            start("/feed", {.shouldRespectCacheControlHeaders = respects}).answer();
            const auto item = disk().cacheItemForKey(server.url("/feed").toString());
            const auto stored = item ? std::optional<int>(now.secsTo(item->expirationDate())) : std::nullopt;
            EXPECT_EQ(stored, respects ? lifetime : 3600) << value.toStdString();
        }
    }
}

TEST_F(ResponseCache, ADamagedFileIsAMiss)
{
    get("/feed");
    QFile file(disk().diskPathForKey(server.url("/feed").toString()));
    const QByteArray sound = files::read(file.fileName()).value();
    // From crude to subtle: an empty file, half an archive, text that is no archive, a sound
    // archive of the wrong type, and one of the right type with nothing filled in.
    const QByteArrayList damaged = {{}, sound.left(sound.size() / 2), "<html>", archive::toData("a text").value(),
        archive::toData(archived(make<KPCachedNetworkResponse>())).value()};
    for (const QByteArray& contents : damaged) {
        // Opening with WriteOnly truncates, so the file holds exactly the damaged bytes, whatever
        // the previous round has stored again.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();

        const auto& response = get("/feed", 0x5C);
        EXPECT_FALSE(response.isCachedResult);
        EXPECT_EQ(response.body(), "news");
    }
}

TEST_F(ResponseCache, AFullOrUnwritableDiskFailsTheStoreAlone)
{
    get("/feed");
    const qint64 usage = disk().currentDiskUsage();
    server.serve("/feed", {QByteArray(100'000, 'x')});

    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    // Only the soft limit is lowered. The hard limit stays as it was, since an ordinary process
    // could not raise it again afterwards.
    const rlimit full{50'000, original.rlim_max};
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once ignored, the
    // write merely fails, as it would on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    EXPECT_EQ(get("/feed", 0).body().size(), 100'000);
    setrlimit(RLIMIT_FSIZE, &original);
    // The failed store has left the earlier entry whole: the old body is still served, the usage
    // is unchanged, and no half-written file lies beside it.
    EXPECT_EQ(get("/feed").body(), "news");
    EXPECT_EQ(disk().currentDiskUsage(), usage);
    EXPECT_EQ(QDir(disk().location()).entryList(QDir::Files).size(), 1);

    QDir(disk().location()).removeRecursively();
    // With a file where the folder should be, no store can succeed, yet the request still delivers
    // its body. Opening a cache on that path gives nothing.
    files::write(disk().location(), "a file in the folder's place");
    EXPECT_EQ(get("/feed").body().size(), 100'000);
    EXPECT_FALSE(KPDiskCache::withDiskPath(disk().location()));
}

} // namespace
} // namespace vzt::test
