/*
 * Follows transfers from the manager down to the plain HTTP operation, against a local server that
 * can stall, cut or refuse. Calls are started through the fixture, their answers awaited, and the
 * requests seen by the server counted to tell shared transfers from separate ones. Stalling is the
 * main tool: a stalled request stays open until clearFaults() or a cancel, so that joining,
 * queueing and cancelling can be watched while a transfer is certainly under way. The rest covers
 * errors, limits, redirects, streams, background downloads and authentication.
 */
#include "networking/operations/KPNetworkingManager.h"
#include "networking/transfer/QHTTPOperation.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/LifeCycle.h"
#include "tests/networking/NetworkFixture.h"

#include <QFile>

namespace vzt::test {
namespace {

using Transfers = NetworkFixture;
using newsroom::Reply;

KPNetworkCallback::TransformBlock appending(const QByteArray& suffix)
{
    // The suffix is copied into the block, because the block runs later and on another thread than
    // the one that made it. The check inside holds every test that uses it to the rule that
    // transforms stay off the main thread.
    return [suffix](const QByteArray& body, const KPNetworkResponse&, std::optional<Error>&) {
        EXPECT_FALSE(isMainThread());
        return QVariant(body + suffix);
    };
}

TEST_F(Transfers, EqualGetsShareATransferThatOutlivesOneCaller)
{
    server.setFault("/feed", {.stall = true});
    Call& first = start("/feed", {}, appending("1"));
    // The later calls are made only once the first has reached the server, so they have a running
    // transfer to join.
    ASSERT_TRUE(server.waitForRequests("/feed"));
    Call& second = start("/feed", {}, appending("2"));
    Call& third = start("/feed", {}, appending("3"));
    // One caller leaving does not stop the transfer, because two others still wait for it.
    first.handle->cancel();
    EXPECT_TRUE(second.handle->isExecuting());
    server.clearFaults();

    // The transform of the earliest caller still waiting is run, here the second's, and its result
    // goes to the remaining callers as one and the same response object. The cancelled caller gets
    // no response at all.
    EXPECT_EQ(third.answer().body(), "news2");
    EXPECT_EQ(second.response, third.response);
    EXPECT_FALSE(first.response);
    ASSERT_EQ(server.requests("/feed").size(), 1);
    EXPECT_TRUE(server.requests("/feed")[0].header("User-Agent").startsWith("KPNetworking/"));
}

TEST_F(Transfers, TheFirstConfigurationCanGiveEachCallerItsOwnTransform)
{
    // Only the first call asks for separate transforms, but the transfer goes by the configuration
    // it was started with, so the second caller's block is run as well.
    Call& first = start("/feed", {.concurrentGetRequestsShouldExecuteEachWorkerBlock = true}, appending("1"));
    Call& second = start("/feed", {}, [](const QByteArray&, const KPNetworkResponse&, std::optional<Error>& error) {
        error = Error{"Parser", 7};
        return QVariant();
    });

    EXPECT_EQ(errorCode(second.answer()), 7);
    ASSERT_TRUE(first.response);
    EXPECT_EQ(first.response->body(), "news1");
    // One caller's transform failed, and that keeps the answer out of the cache although the
    // other's succeeded.
    EXPECT_FALSE(isStored("/feed"));
}

TEST_F(Transfers, OnlyEqualGetsAreJoined)
{
    // Each change makes two otherwise equal calls travel apart. The last one alters the manager
    // instead of the request and is not undone, so a case added after it would run with that check
    // already off.
    const std::vector<std::function<void(KPNetworkRequest&)>> changes = {
        [](auto& request) { request.cachesResponse = false; },
        [](auto& request) { request.urlRequest.method = "POST"; },
        [&](auto&) { manager->setActiveConnectionCheckEnabled(false); },
    };
    for (const auto& change : changes) {
        server.clearRequests();
        // Policy 0 keeps a stored answer from an earlier round out of the way, so that each call
        // has to reach the server.
        Call& plain = start("/feed", {.cachePolicy = 0});
        Call& other = prepare("/feed", {.cachePolicy = 0});
        change(*other.request);
        execute(other).answer();
        plain.answer();
        EXPECT_EQ(server.requests("/feed").size(), 2);
    }
}

TEST_F(Transfers, CancellingTheLastCallerStopsTheTransferAndReleasesItsBlockOnTheMainThread)
{
    NotificationLog useChanges(KPNetworkingManager::kNetworkInUseChangedNotification);
    // Only the first request stalls, so the same address can be fetched normally at the end.
    server.setFault("/feed", {.stall = true, .times = 1});
    std::atomic<int> releasedOnMain = -1;
    // A shared pointer runs its deleter even when it holds null, so this one serves purely to
    // report when and where its last owner lets go: -1 for not yet, 0 for another thread, 1 for
    // the main thread.
    std::shared_ptr<void> captured(nullptr, [&](void*) { releasedOnMain = isMainThread(); });
    // The pointer is moved into the block, which leaves the test without a reference of its own
    // that would delay the release.
    const auto handle = manager->executeRequest(KPNetworkRequest::requestWithURL(server.url("/feed"),
        KPNetworkCallback::callbackWithTransformBlock(
            nullptr, [captured = std::move(captured)](const auto&) { ADD_FAILURE(); })));
    ASSERT_TRUE(server.waitForRequests("/feed"));

    handle->cancel();
    EXPECT_FALSE(handle->isExecuting());
    // A second cancel on the same handle has no effect.
    handle->cancel();
    // Two changes are expected, one when the transfer begins and one when it ends.
    ASSERT_TRUE(useChanges.waitFor(2));
    EXPECT_FALSE(KPNetworkingManager::sharedManager().networkInUse());
    EXPECT_TRUE(waitUntil([&] { return releasedOnMain == 1; }));
    // A new request for the same address gets a transfer of its own and does not hang on the
    // cancelled one.
    EXPECT_EQ(get("/feed").body(), "news");
}

TEST_F(Transfers, TenRunAtOnceAndTheWaitingStartByPriority)
{
    server.setFault("/feed*", {.stall = true});
    std::vector<Call*> calls;
    for (int index = 0; index < 14; ++index)
        calls.push_back(&start("/feed/" + QString::number(index)));
    calls.push_back(&start("/feed/urgent", {.priority = QueuePriority::High}));
    // Cancelled while it still waits for a place, this call never reaches the server, which the
    // final count of 15 confirms: 14 numbered ones and the urgent one.
    start("/feed/withdrawn").handle->cancel();
    ASSERT_TRUE(server.waitForRequests("/feed*", 10));
    EXPECT_EQ(std::ranges::count_if(calls, [](Call* call) { return call->handle->isExecuting(); }), 10);
    EXPECT_EQ(server.peakOpenRequests(), 10);

    // Frees exactly one place. The urgent call was queued after numbers 10 to 13 but takes it
    // before them.
    calls[0]->handle->cancel();
    ASSERT_TRUE(server.waitForRequests("/feed*", 11));
    EXPECT_EQ(server.requests("/feed*").last().path, "/feed/urgent");

    server.clearFaults();
    for (size_t index = 1; index < calls.size(); ++index)
        EXPECT_EQ(calls[index]->answer().body(), "news");
    EXPECT_EQ(server.requests("/feed*").size(), 15);
}

TEST_F(Transfers, NotificationCallbacksOfOneNameAreMerged)
{
    NotificationLog arrived("Arrived");
    for (int index = 0; index < 2; ++index) {
        manager->executeRequest(KPNetworkRequest::requestWithURL(server.url("/feed"),
            KPNetworkCallback::callbackWithTransformBlock(nullptr, "Arrived", {{"index", index}})));
    }
    // The two calls above report by notification alone, so this one gives the test an answer to
    // wait for.
    start("/feed").answer();

    ASSERT_EQ(arrived.count(), 1);
    // The merged notification carries the details of the first of the two callers.
    EXPECT_EQ(arrived.last().userInfo["index"], 0);
    EXPECT_EQ(arrived.last().objectAs<KPNetworkResponse>()->body(), "news");
}

TEST_F(Transfers, UnacceptableStatusesGiveTheirErrors)
{
    // Four statuses have codes of their own, and the others tried here share -1. In each case the
    // status stays readable on the response, while the body is withheld.
    const std::map<int, int> codes = {{403, -1102}, {404, -1008}, {500, -1011}, {503, -1004}, {418, -1}, {304, -1}};
    for (const auto& [status, code] : codes) {
        server.setFault("/feed", {.status = status});
        const auto& response = start("/feed", {}, appending("!")).answer();
        EXPECT_TRUE(response.error && response.error->is(http::kErrorDomain, code)) << status;
        EXPECT_EQ(response.httpStatusCode, status);
        EXPECT_FALSE(response.data.isValid());
    }

    server.setFault("/feed", {.status = 404, .body = "gone"});
    // When the transfer may go on despite the status, the error comes from another domain with the
    // status itself as its code, and the body is delivered raw: no "!" has been appended.
    const auto& read = start("/feed", {.cancelOnStatusCodeError = false}, appending("!")).answer();
    EXPECT_TRUE(read.error && read.error->is(kQHTTPOperationErrorDomain, 404));
    EXPECT_EQ(read.body(), "gone");

    // For a DELETE, 202 is a success but 201 is not. An errorCode of 0 means that there was no
    // error.
    for (const int status : {201, 202}) {
        server.setFault("/feed", {.status = status});
        Call& removal = prepare("/feed", {.cachePolicy = 0});
        removal.request->urlRequest.method = "DELETE";
        EXPECT_EQ(errorCode(execute(removal).answer()), status == 201 ? -1 : 0);
    }
}

TEST_F(Transfers, ABodyOverTheLimitFails)
{
    server.serve("/large", {QByteArray(300'000, 'x')});
    // The limit is inclusive: 300,000 bytes fail against 299,999 and pass against 300,000. The
    // refused response keeps its status of 200 but has no data.
    const auto& refused = start("/large", {.maxResponseSize = 299'999}).answer();
    EXPECT_TRUE(refused.error && refused.error->is(kQHTTPOperationErrorDomain, -1));
    EXPECT_EQ(refused.httpStatusCode, 200);
    EXPECT_FALSE(refused.data.isValid());
    EXPECT_EQ(start("/large", {.maxResponseSize = 300'000}).answer().body().size(), 300'000);
}

TEST_F(Transfers, RedirectsAreFollowedAndBadAddressesFail)
{
    server.serve("/moved", Reply::redirect("/feed"));
    EXPECT_EQ(get("/moved").url, server.url("/feed"));
    // The response names the address it ended at, while the cache files it under the address that
    // was asked for.
    EXPECT_TRUE(isStored("/moved"));
    EXPECT_EQ(errorCode(get("/no url")), http::BadUrl);
}

TEST_F(Transfers, TheConfiguredTimeOutAppliesAndTheBackgroundTaskEnds)
{
    server.setFault("/feed", {.stall = true});
    Call& call = start("/feed", {.backgroundDownloadsEnabled = true, .timeout = 30s});
    ASSERT_TRUE(server.waitForRequests("/feed"));
    EXPECT_EQ(lifecycle::backgroundTaskCount(), 1);

    // One second past the configured 30 is enough. No status line ever came, so the status code
    // stays 0.
    clock::advance(31s);
    EXPECT_EQ(errorCode(call.answer()), http::TimedOut);
    EXPECT_EQ(call.response->httpStatusCode, 0);
    // Waited for, not checked at once, because the background task may end a little after the
    // answer arrives.
    EXPECT_TRUE(waitUntil([] { return lifecycle::backgroundTaskCount() == 0; }));
}

TEST_F(Transfers, AStreamTakesTheBodyAndLeavesNothingInTheCache)
{
    const QString path = home() + "/download";
    EXPECT_FALSE(start("/feed", {.outputStream = std::make_shared<QFile>(path)}).answer().error);
    EXPECT_EQ(files::read(path), "news");
    EXPECT_FALSE(isStored("/feed"));
    // Every write to /dev/full fails for lack of space, which shows that a failing stream fails
    // the request.
    EXPECT_TRUE(start("/feed", {.outputStream = std::make_shared<QFile>("/dev/full")}).answer().error);
}

TEST_F(Transfers, ThePlainOperationJudgesTheContentType)
{
    for (const QString type : {"text/plain", "image/png"}) {
        const auto operation = make<QHTTPOperation>(server.url("/feed"));
        operation->acceptableContentTypes = QSet{type};
        // The queue is a temporary and is gone at the end of this statement. The operation has to
        // finish without it.
        OperationQueue().addOperation(operation);
        ASSERT_TRUE(waitUntil([&] { return operation->isFinished(); }));
        EXPECT_EQ(operation->error().value_or(Error()).code, type == "text/plain" ? 0 : -3);
    }
}

TEST_F(Transfers, BackgroundDownloadsReportTheirTransformAndItsError)
{
    server.setFault("/feed", {.stall = true});
    Call& good = prepare("/feed", {}, appending("!"));
    Call& bad = prepare("/feed", {}, [](const QByteArray&, const KPNetworkResponse&, std::optional<Error>& error) {
        error = Error{"Parser", 7};
        return QVariant();
    });
    Call& lost = prepare("/no url");
    for (Call* call : {&good, &bad, &lost})
        manager->executeBackgroundRequest(call->request);
    std::atomic<bool> isIdle = false;
    // The handler may run only when no background download is left. It has to stay silent while
    // the two requests below are stalled.
    manager->handleEventsForBackgroundURLSession("5C067677-4EAB-45E6-8D31-3DC1FACF42BC", [&] { isIdle = true; });
    // Both equal GETs reach the server here, so background downloads are not joined as ordinary
    // ones are. The third call has a bad address and is not among them.
    ASSERT_TRUE(server.waitForRequests("/feed", 2));
    EXPECT_FALSE(isIdle);
    server.clearFaults();

    EXPECT_EQ(good.answer().body(), "news!");
    EXPECT_EQ(errorCode(bad.answer()), 7);
    EXPECT_EQ(errorCode(lost.answer()), http::BadUrl);
    EXPECT_TRUE(waitUntil([&] { return isIdle.load(); }));
    EXPECT_FALSE(isStored("/feed"));
}

TEST_F(Transfers, BasicAuthenticationAnswersAChallengeOnce)
{
    // The first request arrives without credentials and is refused, and the repeat carries them.
    // With a wrong password there is no third attempt, so the server counts two requests either
    // way.
    server.route("/private", [](const newsroom::Request& request) {
        if (request.header("Authorization") == "Basic " + QByteArray("ann:right").toBase64())
            return Reply{"secret"};
        return Reply{.status = 401, .headers = {{"WWW-Authenticate", "Basic realm=\"desk\""}}};
    });
    for (const QString password : {"wrong", "right"}) {
        server.clearRequests();
        Call& call = prepare("/private");
        // The group holds a handler for each kind of challenge. The one for server trust comes
        // first but leaves the password challenge to the next.
        call.request->httpAuthentication
            = make<KPNetworkingAuthenticationGroup>(std::vector<std::shared_ptr<KPNetworkingAuthentication>>{
                make<KPServerTrustNetworkingAuthentication>(QSet<QString>{"127.0.0.1"}),
                make<KPHTTPBasicNetworkingAuthentication>("ann", password)});
        EXPECT_EQ(execute(call).answer().httpStatusCode, password == "right" ? 200 : 401);
        EXPECT_EQ(server.requests("/private").size(), 2);
    }
}

TEST_F(Transfers, AListedHostIsTrustedOnlyWhenItsCertificateVerifies)
{
    const auto trust = make<KPServerTrustNetworkingAuthentication>(QSet<QString>{"127.0.0.1"});
    // Both parts of the verdict must be true and the host must be listed; failing any one of the
    // three is enough to be refused.
    const auto accepts = [&](const QString& host, KPServerTrust verdict) {
        return trust->didReceiveAuthenticationChallenge({{KPProtectionSpace::Method::ServerTrust, host, {}, verdict}})
            .has_value();
    };
    EXPECT_TRUE(accepts("127.0.0.1", {true, true}));
    EXPECT_FALSE(accepts("127.0.0.1", {false, true}));
    EXPECT_FALSE(accepts("127.0.0.1", {true, false}));
    EXPECT_FALSE(accepts("other.test", {true, true}));

    // With the configured certificate emptied, the server's own no longer verifies, and being on
    // the list does not help 127.0.0.1.
    configuration::setValue("network/certificate", {});
    Call& call = prepare("/feed");
    call.request->urlRequest.url = Url(server.secureAddress() + "/feed");
    call.request->httpAuthentication = trust;
    EXPECT_EQ(errorCode(execute(call).answer()), http::CertificateUntrusted);
}

} // namespace
} // namespace vzt::test
