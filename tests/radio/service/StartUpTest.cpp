/*
 * Takes the service from first start to a signed-in account and then puts its token handling under
 * strain. The first group covers settings, sign-in, signing, the cached policy and a restart; the
 * second covers the retry chain that repeats a call after a 401 or an outage. Time is driven by
 * the adjustable clock and progress is read from the log file, so several tests must wait for a
 * log line before they move the clock or lift a fault.
 */
#include "platform/foundation/Configuration.h"
#include "radio/base/device/RQStoragePaths.h"
#include "radio/base/device/ServerTime.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "radio/service/core/RQKWSAuthRetryCall.h"
#include "radio/service/core/ServiceCookies.h"
#include "radio/service/core/ServiceUrl.h"
#include "radio/service/core/Signing.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {
namespace {

using test::NotificationLog;
using StartUp = test::RadioFixture;

constexpr char kToken[] = "/wsv1/auth/wstoken2";
constexpr char kPolicy[] = "/wsv1/userpolicy";

// Reads the whole log anew on each call, so counts taken from it add up over a test. A file that
// cannot be opened reads as empty.
QByteArray logText()
{
    QFile file(RQStoragePaths::getLogFilenames().first());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(StartUp, MakesAnAccountThatARestartReuses)
{
    // The test runs a second time in the process started by relaunch below. That run takes this
    // branch and must return, or it would sign in and relaunch again.
    if (test::isRelaunched()) {
        EXPECT_EQ(account(), test::relaunchStage());
        EXPECT_TRUE(user.hasUnexpiredToken());
        // The stored policy is enough for the success notification, so the one request counted
        // below is the token's.
        outcomeOf([&] { EXPECT_TRUE(service.fetchCachedUserPolicy()); }, kNotifyUserPolicySuccess);
        outcomeOf([&] { service.fetchWSToken(); }, kNotifyWSTokenFetchSuccess);
        EXPECT_EQ(newsroom.requests().size(), 1);
        return;
    }

    outcomeOf([&] { service.fetchSettings(); }, kNotifyFetchSettingsSuccess);
    EXPECT_TRUE(Settings::sharedSettings().anonymousLoginAllowed);
    // Fields without a value are sent as empty elements; no account exists yet, so accountid is
    // among them.
    EXPECT_TRUE(lastRequest().body.startsWith("<Request>\n  <deviceprofile>\n    <carrier/>\n    <did>APL001</did>\n"));
    EXPECT_TRUE(lastRequest().body.endsWith("    <accountid/>\n  </deviceprofile>\n</Request>"));

    outcomeOf([&] { service.signInAnonymous(); }, kNotifyWSTokenFetchSuccess);
    EXPECT_THAT(lastTarget().toStdString(),
        testing::MatchesRegex(R"(/wsv1/auth/wstoken2\?aid=[0-9]+&ts=[0-9]+&ki=4&si=1&sh=[0-9a-f]{40})"));
    EXPECT_TRUE(user.isAnonymousUser());
    EXPECT_EQ(Settings::sharedSettings().accountLevel(), 1);

    const auto policy = outcomeOf([&] { service.fetchUserPolicy(); }, kNotifyUserPolicySuccess);
    EXPECT_EQ(policy.userInfo["isRefresh"], false);
    // The cast compares both as Object pointers, the type the notification holds.
    EXPECT_EQ(policy.object.get(), static_cast<Object*>(&service));
    EXPECT_EQ(user.countryCalculated, "US");
    outcomeOf([&] { service.fetchAccountFlags(); }, kNotifyFetchAccountFlagsSuccess);
    EXPECT_TRUE(user.headlineNews());

    ASSERT_TRUE(test::relaunch(account()));
    EXPECT_TRUE(logText().contains("Restored cookies"));
    // The log may tell that cookies were restored, but neither the token nor the cookie's value
    // may appear in it.
    EXPECT_FALSE(logText().contains(user.userToken()->toLatin1()));
    EXPECT_FALSE(logText().contains(ServiceCookies::getACookie()->value.toLatin1()));
}

TEST_F(StartUp, AResetKeepsOnlyTheDeviceCookie)
{
    signIn();
    // Copied before the reset, as the jar is compared with it afterwards.
    const auto device = ServiceCookies::getCookie("B");
    service.clearCredentials();
    user.Clear(User::AccountDetails | User::Identity);
    // Run after both clearings to show that restoring does not bring the account's cookies back.
    ServiceCookies::restoreNeededCookies();
    EXPECT_EQ(http::CookieJar::shared().cookies(), QList{*device});
    EXPECT_FALSE(user.accountID() || user.userToken() || user.loggedIn() || user.effectiveTier());
}

TEST_F(StartUp, SignsWithTheKeyUpToItsFirstZeroByte)
{
    // The fourth byte is zero, so only the first three sign; the ff bytes behind it must not
    // change the hash.
    configuration::setValue("radio/clientKey", "6b657900ffffffffffffffffffffffff");
    // The time is part of the signed query, so a fixed hash needs a clock that stands still.
    clock::setFrozen(true);
    clock::setNow(QDateTime::fromSecsSinceEpoch(1400000000));
    EXPECT_EQ(signClientRequest("http://h/p?a=%20"),
        "http://h/p?a=%20&ts=1400000000&ki=4&si=1&sh=671b076e4d713fc3af5daa7c599b64e626da5846");
    // An address without a query is returned as it is, unsigned.
    EXPECT_EQ(signClientRequest("http://h/p"), "http://h/p");
}

TEST_F(StartUp, AWrongClockIsCorrectedByTheRefusal)
{
    // Three days behind: the first token request is refused, the offset is learned from that
    // answer and the second request succeeds, which makes 2.
    clock::setNow(clock::now().addDays(-3));
    outcomeOf([&] { service.signInAnonymous(); }, kNotifyWSTokenFetchSuccess);
    EXPECT_EQ(newsroom.requests(kToken).size(), 2);
    // 3 * 86400 = 259200 seconds, with a minute allowed because the clock runs on during the test.
    EXPECT_NEAR(offsetToServerTime(), 3 * 86400, 60);
}

TEST_F(StartUp, TokenFailuresEndWithTheirCodes)
{
    // Each row breaks one thing and gives the code to expect, the number of token requests and
    // whether the old token survives. Only the broken connection keeps it. Only the 503 is tried
    // again, up to 3 requests.
    const struct {
        std::function<void()> spoil;
        int code;
        int requests;
        bool keepsToken = false;
    } cases[] = {
        {[&] { newsroom.setFault(kToken, {.status = 503}); }, 503, 3},
        {[&] { newsroom.setFault(kToken, {.body = "<Response"}); }, 0, 1},
        {[&] { newsroom.setFault(kToken, {.body = "<Response status='ok'><WSToken/></Response>"}); }, 0, 1},
        {[&] { newsroom.setFault(kToken, {.cutAfter = 5}); }, http::ConnectionLost, 1, true},
        {[&] { ServiceCookies::deleteACookie(); }, 401, 1},
        {[&] { configuration::setValue("radio/clientKey", "0102"); }, 403, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        newsroom.clearFaults();
        signIn();
        // Comes after signIn, which needs a working service and gives the row a token to lose.
        c.spoil();
        EXPECT_EQ(outcomeOf([&] { service.fetchWSToken(); }, kNotifyWSTokenFetchFailure).userInfo["code"], c.code);
        EXPECT_EQ(newsroom.requests(kToken).size(), c.requests);
        EXPECT_EQ(user.userToken().has_value(), c.keepsToken);
        // The mark for a token call under way must be gone after each kind of failure.
        EXPECT_FALSE(service.callingToken());
    }
}

TEST_F(StartUp, AnErrorDocumentDoesNotReplaceThePolicy)
{
    signIn();
    outcomeOf([&] { service.fetchUserPolicy(); }, kNotifyUserPolicySuccess);
    newsroom.setFault(kPolicy, {.body = "<Response status='fail'/>"});
    outcomeOf([&] { service.fetchUserPolicy(); }, kNotifyUserPolicyFailure);
    // The user keeps the values read before the refusal, but the cached copy can no longer be
    // fetched.
    EXPECT_EQ(user.accountTier(), 1);
    EXPECT_FALSE(service.fetchCachedUserPolicy());
}

using RetryChain = test::RadioFixture;

TEST_F(RetryChain, OneNewTokenServesEveryWaitingCall)
{
    signIn();
    // The token lasts 60 seconds, so advancing by 61 makes it expire for all the calls that
    // follow.
    Settings::sharedSettings().setDebugForceWSTokenExpiry(60);
    outcomeOf([&] { service.fetchWSToken(); }, kNotifyWSTokenFetchSuccess);
    clock::advance(61s);
    newsroom.clearRequests();
    // Holds the token answer back, so that all three calls can meet their 401 while one token
    // request is open.
    newsroom.setFault(kToken, {.stall = true});

    const NotificationLog successes(kNotifyUserPolicySuccess);
    for (int call = 0; call < 3; ++call)
        service.fetchUserPolicy();
    // Lifting the fault earlier could let one call finish before the others had begun to wait, and
    // the single request would prove nothing.
    ASSERT_TRUE(test::waitUntil([] { return logText().count("saw a 401 and will retry") == 3; }));
    newsroom.clearFaults();
    ASSERT_TRUE(successes.waitFor(3));
    EXPECT_EQ(newsroom.requests(kToken).size(), 1);
}

TEST_F(RetryChain, A401ThatNoTokenCuresReachesTheCall)
{
    signIn();
    newsroom.setFault(kPolicy, {.status = 401});
    EXPECT_EQ(outcomeOf([&] { service.fetchUserPolicy(); }, kNotifyUserPolicyFailure).userInfo["code"], 401);
    // The first try and two repeats, after which the 401 is handed to the caller.
    EXPECT_EQ(newsroom.requests(kPolicy).size(), 3);

    // Now the new token itself is refused. The call ends with its own 401, not the 400, and is not
    // repeated: 3 + 1 = 4 requests.
    newsroom.setFault(kToken, {.status = 400});
    EXPECT_EQ(outcomeOf([&] { service.fetchUserPolicy(); }, kNotifyUserPolicyFailure).userInfo["code"], 401);
    EXPECT_EQ(newsroom.requests(kPolicy).size(), 4);
}

TEST_F(RetryChain, AnOutageIsRetriedAfterGrowingDelays)
{
    signIn();
    // With the clock standing still, a delay passes only when the test advances it.
    clock::setFrozen(true);
    newsroom.setFault(kPolicy, {.status = 503});
    const NotificationLog failures(kNotifyUserPolicyFailure);
    service.fetchUserPolicy();
    for (int retry = 1; retry <= 3; ++retry) {
        // Wait for the log line first: the delay must have begun before the clock is moved.
        ASSERT_TRUE(test::waitUntil([&] { return logText().count("saw a 503 and will retry") == retry; }));
        // The delays are 5, 10 and 15 seconds. In round 2 the clock moves 9.9 seconds, where no
        // new retry may have started, and the further 0.2 carries it past 10.
        clock::advance(retry * 5s - 100ms);
        EXPECT_EQ(logText().count("is starting retry"), retry - 1);
        clock::advance(200ms);
    }
    ASSERT_TRUE(failures.waitFor());
    EXPECT_EQ(failures.last().userInfo["code"], 503);
    // One first try and three retries.
    EXPECT_EQ(newsroom.requests(kPolicy).size(), 4);
}

TEST_F(RetryChain, DegradedAndRecoveredAreEachPostedOnce)
{
    signIn();
    const NotificationLog degraded(kNotifySiteDegraded), recovered(kNotifySiteRecovered);
    const auto call = [&](const QString& outcome) { outcomeOf([&] { service.fetchUserPolicy(); }, outcome); };
    newsroom.serve(kPolicy, {.body = "<userpolicy/>", .headers = {{"x-drovell-degraded", "1"}}});
    call(kNotifyUserPolicySuccess);
    call(kNotifyUserPolicySuccess);
    // A call that gets no answer says nothing about recovery, so the count of recoveries must stay
    // at 0.
    Settings::sharedSettings().debugForceNoServer = true;
    call(kNotifyUserPolicyFailure);
    EXPECT_EQ(recovered.count(), 0);

    Settings::sharedSettings().debugForceNoServer = false;
    // The same answer without the header is what ends the degraded state; the second such call
    // posts nothing more.
    newsroom.serve(kPolicy, {"<userpolicy/>"});
    call(kNotifyUserPolicySuccess);
    call(kNotifyUserPolicySuccess);
    EXPECT_EQ(degraded.count(), 1);
    EXPECT_EQ(recovered.count(), 1);
}

TEST_F(RetryChain, TheTokenStaysWithTheServicesHosts)
{
    signIn();
    newsroom.serve("/away", newsroom::Reply::redirect(newsroom.address() + "/picture"));
    // One refusal, to tempt the retry into adding a token even for a host that is not the
    // service's.
    newsroom.setFault("/picture", {.status = 401, .times = 1});
    const auto tokensSentFor = [&](const QString& url) {
        // Clears the log on each use, so the count covers this one address, repeats and redirects
        // included.
        newsroom.clearRequests();
        bool hasEnded = false;
        RQKWSAuthRetryCall::fetchURLString({.url = url, .onSuccess = [&](const NetworkResult&) { hasEnded = true; }});
        EXPECT_TRUE(test::waitUntil([&] { return hasEnded; }));
        return std::ranges::count_if(newsroom.requests("/picture"),
            [](const auto& request) { return !request.header("Drovell-Authorization").isEmpty(); });
    };
    EXPECT_EQ(tokensSentFor(newsroom.address() + "/picture"), 0);
    // The call starts at a service host but is redirected away, and the token must not go along.
    EXPECT_EQ(tokensSentFor(ServiceUrl::www("/away")), 0);
    EXPECT_EQ(tokensSentFor(QString("http://%1/picture").arg(newsroom::radio::kImagesHost)), 1);
    // Names that merely contain the service's domain do not count: here it is followed by more
    // labels, and below it is the tail of a longer word.
    EXPECT_FALSE(RQKWSAuthRetryCall::tokenForUrl("http://www.drovell.test.example/"));
    EXPECT_FALSE(RQKWSAuthRetryCall::tokenForUrl("http://notdrovell.test/"));
}

TEST_F(RetryChain, AnIdentifierCannotLeaveItsPlaceInThePath)
{
    // Slashes still separate segments, but ? and = are escaped, so the text cannot start a query
    // of its own.
    EXPECT_EQ(ServiceUrl::www("/wsv1").segments("playlists/1/2?delete=true").toString(),
        "http://www.drovell.test/wsv1/playlists/1/2%3Fdelete%3Dtrue");
    // A ".." makes the whole address empty, and a parameter added afterwards does not bring it
    // back.
    EXPECT_EQ(ServiceUrl::www("/wsv1").segments("playlists/../x").param("a", 1).toString(), "");
}

} // namespace
} // namespace vzt::radio
