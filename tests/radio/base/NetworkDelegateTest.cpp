/*
 * Sends requests to a test server and checks what the caller gets back. A request normally ends in
 * a result or an error, which the fixture collects in two lists; waitForOutcome() returns once
 * either has an entry. The clock is frozen, so timeouts and retry delays elapse when a test
 * advances it. Completion handlers see a response before the caller does and may take the request
 * over, in which case both lists stay empty.
 */
#include "radio/base/http/NetworkDelegate.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Indicators.h"
#include "radio/base/device/RQStoragePaths.h"
#include "radio/base/settings/Settings.h"
#include "tests/support/newsroom/TestNewsroom.h"

#include <QDir>

namespace vzt::radio {
namespace {

using newsroom::Reply;

struct Filter : RQNetworkDelegateCompletionHandler {
    bool handleCompletedNetworkDelegate(const std::shared_ptr<NetworkDelegate>& request) override
    {
        // Noted before the decision, so seen also lists the responses this filter lets pass.
        seen.push_back(request->statusCode());
        if (request->statusCode() != takenStatus)
            return false;
        // Holding the request keeps it alive until the test launches it again.
        taken = request;
        return true;
    }

    // No response has status -1, so a filter left at this value just observes.
    int takenStatus = -1;
    std::vector<int> seen;
    std::shared_ptr<NetworkDelegate> taken;
};

class RadioHttp : public testing::Test {
protected:
    RadioHttp() { clock::setFrozen(true); }

    static QString url(const QString& target) { return "http://" + Settings::sharedSettings().getWWWDomain() + target; }

    // The callbacks capture the fixture, so a request must not report after the test has ended.
    // Kept apart from fetch() for tests that post or that launch by hand.
    NetworkCall recorded(NetworkCall call)
    {
        call.onSuccess = [this](const NetworkResult& result) { results.push_back(result); };
        call.onError = [this](const Error& error) { errors.push_back(error); };
        return call;
    }

    std::shared_ptr<NetworkDelegate> fetch(NetworkCall call)
    {
        // Without clearing, waitForOutcome() would return at once on the previous request's
        // outcome.
        results.clear();
        errors.clear();
        return NetworkDelegate::fetchURLString(recorded(std::move(call)));
    }

    bool waitForOutcome()
    {
        return test::waitUntil([this] { return !results.empty() || !errors.empty(); });
    }

    test::TestNewsroom server;
    std::vector<NetworkResult> results;
    std::vector<Error> errors;
};

TEST_F(RadioHttp, CarriesTokenAndUserAgentsAndTakesEveryStatusAsAnAnswer)
{
    server.serve("/call", {.body = "nothing here", .status = 404});
    auto target = make<Object>();
    const std::weak_ptr<Object> watched = target;
    NetworkDelegate::postURLString(recorded({.url = url("/call"),
        .target = std::move(target),
        .token = "secret",
        .body = "<a/>",
        .mimetype = "text/plain",
        .headers = {{"Content-Type", "text/xml"}}}));
    EXPECT_TRUE(indicators::isNetworkActivityVisible());
    ASSERT_TRUE(waitForOutcome());

    const auto request = server.requests("/call").at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "<a/>");
    // An explicit header wins over the mimetype field, which said text/plain.
    EXPECT_EQ(request.header("Content-Type"), "text/xml");
    EXPECT_EQ(request.header("Drovell-Authorization"), "secret");
    EXPECT_EQ(request.header("User-Agent"), Settings::sharedSettings().clientUserAgent());
    EXPECT_EQ(request.header("X-Native-UserAgent"), Settings::sharedSettings().nativeUserAgent());
    // Any HTTP status, here 404, arrives as a result; onError is not called for it.
    EXPECT_EQ(results.at(0).request->statusCode(), 404);
    EXPECT_EQ(results.at(0).request->recvData(), "nothing here");
    EXPECT_FALSE(indicators::isNetworkActivityVisible());

    // The stored result holds the request, and through it the target. Clearing the list frees
    // both.
    EXPECT_FALSE(watched.expired());
    results.clear();
    EXPECT_TRUE(watched.expired());
}

TEST_F(RadioHttp, DeliversEachReturnType)
{
    server.serve("/body", {.body = "héllo"});
    // Returns a copy, because the next fetch() empties the list.
    const auto resultAs = [&](ReturnType type) {
        fetch({.url = url("/body"), .as = type});
        EXPECT_TRUE(waitForOutcome());
        return results.at(0);
    };
    EXPECT_EQ(resultAs(ReturnType::Text).text, "héllo");
    EXPECT_EQ(resultAs(ReturnType::Data).data, "héllo");
    EXPECT_EQ(files::read(resultAs(ReturnType::File).path), "héllo");

    // ReturnType::None produces no result, so a handler is the one way to notice completion.
    // Adding it after the fetch has started is early enough, as outcomes are delivered later.
    const auto filter = std::make_shared<Filter>();
    fetch({.url = url("/body"), .as = ReturnType::None})->addCompletionHandler(filter);
    ASSERT_TRUE(test::waitUntil([&] { return !filter->seen.empty(); }));
    EXPECT_TRUE(results.empty());
}

TEST_F(RadioHttp, ATricklingStreamOutlastsTheIdleTimeout)
{
    server.serve("/stream", {.body = "abcdef"});
    // The server sends "abc" and then holds back "def" until released.
    server.setFault("/stream", {.stallAfter = 3});
    const auto request = fetch({.url = url("/stream"), .as = ReturnType::Stream});
    clock::advance(50s);
    ASSERT_TRUE(waitForOutcome());
    // 100 seconds pass in all, more than the 60 allowed for silence, but the arrival of "abc" in
    // between restarts the count.
    clock::advance(50s);
    server.release();
    ASSERT_TRUE(test::waitUntil([&] { return !results.back().data || !errors.empty(); }));

    QByteArray received;
    // A result without data marks the end of the stream. Shown as '|', it must come once and last.
    for (const NetworkResult& result : results)
        received += result.data.value_or("|");
    EXPECT_EQ(received, "abcdef|");
    // Streamed bytes are handed on, not also gathered in the request.
    EXPECT_EQ(request->recvData(), "");
}

TEST_F(RadioHttp, SilentAndCancelledRequestsEndWithTheIdleTimeout)
{
    server.serve("/slow", {.body = "late"});
    for (const bool cancels : {false, true}) {
        // Otherwise the second round's wait would be satisfied by the first round's request.
        server.clearRequests();
        server.setFault("/slow", {.stall = true});
        const auto request = fetch({.url = url("/slow"), .as = ReturnType::File});
        request->cancel(); // Too early to count.
        ASSERT_TRUE(server.waitForRequests("/slow"));
        if (cancels) {
            request->cancel();
            // The answer now arrives after the cancellation and must not be delivered.
            server.release();
        }
        // Nothing is reported at 59 seconds and one error at 61, and a cancelled request ends the
        // same way as a silent one.
        clock::advance(59s);
        EXPECT_TRUE(errors.empty());
        clock::advance(2s);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].is("NetworkDelegate", 54));
        EXPECT_TRUE(results.empty());
        EXPECT_FALSE(indicators::isNetworkActivityVisible());
        // Asking for a file shows whether an abandoned download leaves one behind.
        EXPECT_TRUE(QDir(files::temporaryDirectory()).isEmpty(QDir::Files));
    }
}

TEST_F(RadioHttp, AFilterTakesOverAndRelaunches)
{
    server.route("/account", [](const newsroom::Request& request) {
        return request.header("Drovell-Authorization") == "new" ? Reply{.body = "in"}
                                                                : Reply{.body = "out", .status = 401};
    });
    const auto before = std::make_shared<Filter>();
    const auto taker = std::make_shared<Filter>();
    const auto after = std::make_shared<Filter>();
    taker->takenStatus = 401;
    // Creates the request without starting it, so the filters are in place, in this order, before
    // any response.
    const auto request
        = NetworkDelegate::idForFetchURLString(recorded({.url = url("/account"), .as = ReturnType::Text}));
    for (const auto& filter : {before, taker, after})
        request->addCompletionHandler(filter);
    request->launch();
    ASSERT_TRUE(test::waitUntil([&] { return bool(taker->taken); }));
    // Twice the idle timeout passes: a request that was taken over has no timeout running.
    clock::advance(120s);
    EXPECT_TRUE(results.empty() && errors.empty());

    request->setToken("new");
    // Launches the same object again with its filters still attached. The 401 stopped at the
    // taker, so the last filter first hears of the 200.
    std::exchange(taker->taken, nullptr)->launch();
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(results.at(0).text, "in");
    EXPECT_THAT(before->seen, testing::ElementsAre(401, 200));
    EXPECT_THAT(after->seen, testing::ElementsAre(200));
}

TEST_F(RadioHttp, RefusalsComeLaterAndNeverReachTheServer)
{
    const auto outcome = [&](const QString& address) {
        fetch({.url = address});
        // Even a refusal known at once must not call back from within fetchURLString().
        EXPECT_TRUE(results.empty() && errors.empty());
        EXPECT_TRUE(waitForOutcome());
        return errors.empty() ? results.at(0).request->statusCode() : errors.at(0).code;
    };
    Settings& settings = Settings::sharedSettings();
    // The switches add up, and each later one takes precedence: -1009, then -1005, then 503, which
    // arrives as a result instead of an error.
    settings.setDebugForceNoNetwork(true);
    EXPECT_EQ(outcome(url("/call")), -1009);
    settings.debugForceNoServer = true;
    EXPECT_EQ(outcome(url("/call")), -1005);
    settings.debugForceOutage = 503;
    EXPECT_EQ(outcome(url("/call")), 503);
    // Unusable addresses are refused ahead of all three switches: no valid URL, no host, and a
    // scheme other than HTTP.
    for (const char* address : {"not a url", "http:///wsv1/token", "file:///etc/passwd"})
        EXPECT_EQ(outcome(address), -1000) << address;
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(RadioHttp, RetriesAfterGrowingDelays)
{
    Settings::sharedSettings().debugForceNoServer = true;
    // Set after the fetch, yet in time, because the first failure is also reported later.
    fetch({.url = url("/call")})->setAllowedNetworkRetries(4);
    // The four delays are 5, 10, 15 and 15 seconds, 45 in all: growth stops at 15. At 44 seconds
    // the last retry is still due, at 46 it has failed.
    clock::advance(5s + 10s + 15s + 14s);
    EXPECT_TRUE(errors.empty());
    clock::advance(2s);
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(RadioHttp, KeepsCookiesAcrossRedirectsAndSecretsOutOfTheLog)
{
    server.serve("/login",
        {.status = 302, .headers = {{"Location", "/home"}, {"Set-Cookie", "A=crumb; Domain=.drovell.test; Path=/"}}});
    server.serve("/home", {});
    server.serve("/ad", {.headers = {{"Set-Cookie", "tracker=1"}}});
    fetch({.url = url("/login?pw=hunter&ws=ticket"), .token = "bearer"});
    ASSERT_TRUE(waitForOutcome());
    fetch({.url = server.address() + "/ad"});
    ASSERT_TRUE(waitForOutcome());
    fetch({.url = "http://www." + Settings::sharedSettings().getStagingDomain() + "/home"});
    ASSERT_TRUE(waitForOutcome());

    // One request came through the redirect, the other went straight to the staging host. Both
    // carry exactly the login cookie, so the one set by /ad was not sent along.
    ASSERT_EQ(server.requests("/home").size(), 2);
    for (const auto& request : server.requests("/home"))
        EXPECT_EQ(request.header("Cookie"), "A=crumb");
    const QByteArray log = *files::read(RQStoragePaths::getLogFilenames().first());
    // Query values are replaced while their names stay readable. The token and the cookie value
    // must be missing as well.
    EXPECT_TRUE(log.contains("/login?pw=[REDACTED]&ws=[REDACTED]) <A>"));
    for (const char* secret : {"hunter", "ticket", "bearer", "crumb"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

} // namespace
} // namespace vzt::radio
