/*
 * Makes the radio service's account calls against the newsroom and checks the request sent, the
 * notification it ends in, and what is left in the signed-in user, the stores and the alerts. The
 * fixture signs in before a test body runs, so an account id and a token are already there. A
 * typical test scripts an answer, makes the call through outcomeOf with the name of the
 * notification it must end in, and then reads the last request. Answers and faults have to be set
 * before the call, because the outcome is awaited inside outcomeOf.
 */
#include "radio/base/settings/Settings.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/responses/AccountParsers.h"
#include "radio/service/ServiceAlerts.h"
#include "radio/service/ServiceStores.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {
namespace {

using newsroom::Reply;
using newsroom::Request;

class Account : public test::RadioFixture {
protected:
    // The device id d1 turns up again in expected paths such as /wsv1/devicepresets/@/d1. The
    // presenter keeps an alert as "title: message", so a test can compare the whole text or cut
    // the title off at the first colon.
    Account()
    {
        signIn();
        user.setDeviceID("d1");
        ServiceAlerts::setPresenter(
            [this](const QString& title, const QString& message) { alerts << title + ": " + message; });
    }

    // The new account travels in the cookie, while the body only says 200. The cookie depends on
    // the request, so a route builds it on arrival where a fixed answer could not.
    void signInOn(const QString& path, const QString& id)
    {
        newsroom.route(path, [id](const Request& request) {
            return Reply{.body = "<r><Code>200</Code></r>",
                .headers = {{"Set-Cookie", newsroom::radio::accountCookie(request, id)}}};
        });
    }

    QStringList alerts;
};

// Runs each call three times, once answered and twice failing. Both logs listen through all three
// runs, so a call that announces both outcomes, or one of them twice, spoils the counts at the
// end.
TEST_F(Account, EveryCallSendsItsRequestAndEndsInExactlyOneOutcome)
{
    const auto one = RQStation::stationFromSid("stations/1/1");
    const auto two = RQStation::stationFromSid("stations/1/2");
    const QString beacons = test::home() + "/beacons";
    QFile file(beacons);
    // The file stays open through the test, so the flush is what puts its line on disk for the
    // call that reads it by name.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("1|2|x\n") && file.flush());

    // A request is written as method, target and body with a space between them, so one without a
    // body ends in a space.
    const struct {
        std::function<void()> call;
        /// "@" stands for the account.
        QString request;
        QString success, failure;
        QByteArray answer = "<Response status='ok' code='200'/>";
    } calls[] = {
        {[&] { service.accountReset(); }, "GET /wsv1/player/accountreset/@ ", kNotifyAccountResetSuccess,
            kNotifyAccountResetFailure},
        {[&] { service.resetPassword("a b"); },
            "GET /register/api/ResetPassword.do?skin=iphone&username=a%20b&site=drovell ",
            kNotifySvcResetPasswordSuccess, kNotifySvcResetPasswordFailure,
            "<ResetPassword status='OK'><Message>Sent</Message></ResetPassword>"},
        {[&] { service.signInUserBySocialNetwork("a=1"); }, "GET /wsv1/auth/sn/login?xml=true&a=1 ",
            kNotifySigninSocialNetworkSuccess, kNotifySigninSocialNetworkFailure},
        {[&] {
             service.pairSocialNetwork("n", {{"k", "<"}});
         },
            "POST /wsv1/sn/pair/drovell/@/n <request><k>&lt;</k></request>", kNotifyPairSocialNetworkSuccess,
            kNotifyPairSocialNetworkFailure},
        {[&] { service.pairGooglePlusForId("&", "t"); },
            "POST /wsv1/gp/pair/drovell/ios/@ <request><gp-uid>&amp;</gp-uid><gp-token>t</gp-token>"
            "<options><upload-profile/></options></request>",
            kNotifyPairSocialNetworkSuccess, kNotifyPairSocialNetworkFailure},
        {[&] { service.unpairGooglePlus(); }, "DELETE /wsv1/gp/pair/drovell/ios/@ ", kNotifyPairSocialNetworkSuccess,
            kNotifyPairSocialNetworkFailure},
        {[&] { service.checkPairingForSocialNetwork("n"); }, "GET /wsv1/sn/pair/@/n ",
            kNotifyCheckPairingForSocialNetworkSuccess, kNotifyCheckPairingForSocialNetworkFailure},
        {[&] { service.setExplicitContent(true); }, "GET /wsv1/account/@?explicit=true ", kNotifySetExplicitSuccess,
            kNotifySetExplicitFailure},
        {[&] { service.fetchAccountFlags(); }, "GET /wsv1/account/@ ", kNotifyFetchAccountFlagsSuccess,
            kNotifyFetchAccountFlagsFailure},
        {[&] { service.fetchCachedItemsList(); }, "GET /wsv1/sdplayer/cacheditems/@/d1 ", kNotifyFetchCachedItemsList,
            kNotifyFetchCachedItemsListFailure, "<CachedItems acct='1'/>"},
        {[&] { service.postCachedStationsList({make<DevicePresetStation>("s", "Al's", "t")}); },
            "POST /wsv1/devicepresets/@/d1 <Presets>\n<Preset id='1' name='Al&apos;s' sid='s' lmtime='t' "
            "/>\n</Presets>\n",
            kNotifyPostCachedStationsList, kNotifyPostCachedStationsListFailure},
        {[&] { service.postCachedPlaylistsList({make<DevicePresetPlaylist>("u", "n", "t")}); },
            "POST /wsv1/sdplayer/playlists/@/d1 <Playlists lmtime='Thu, 02 Jan 2014 03:04:05 UTC'>\n"
            "<playlist id='u' deviceid='d1' lmtime='t' />\n</Playlists>\n",
            kNotifyPostCachedPlaylistsList, kNotifyPostCachedPlaylistsListFailure},
        {[&] {
             // The station in the first list gets its position there, so stations/1/2 goes out
             // with id 1. The one found only in the second list, stations/1/1, follows with id -1.
             service.reorderFavorites({two}, {one, two});
         },
            "POST /wsv1/stationordering/@ <StationOrder>\n<Order id=\"1\" sid=\"stations/1/2\" />\n"
            "<Order id=\"-1\" sid=\"stations/1/1\" />\n</StationOrder>\n",
            kNotifyReorderFavoritesSuccess, kNotifyReorderFavoritesFailure},
        {[&] { service.pauseSession(one.get()); }, "GET /wsv1/event/pause?aid=@&sid=stations%2F1%2F1 ",
            kNotifyPauseSessionSuccess, kNotifyPauseSessionFailure},
        {[&] { service.resumeSession(nullptr); }, "GET /wsv1/event/resume?aid=@ ", kNotifyResumeSessionSuccess,
            kNotifyResumeSessionFailure},
        {[&] { service.sendBulkBeaconFile(beacons); }, "POST /bbu/post 1|2|x\n", kNotifySendBulkBeaconSuccess,
            kNotifySendBulkBeaconFailure},
        {[&] {
             service.signUpUser({{"email", "e"}});
         },
            "GET /register/api/Register.do?site=drovell&email=e ", kNotifySignUpSuccess, kNotifySignUpFailure,
            "<r><Code>200</Code></r>"},
    };
    clock::setFrozen(true);
    // The playlists row expects this very moment as its lmtime, so the clock has to stand still
    // before the loop makes the calls.
    clock::setNow(QDateTime({2014, 1, 2}, {3, 4, 5}, Qt::UTC));
    for (const auto& c : calls) {
        SCOPED_TRACE(c.request.toStdString());
        const test::NotificationLog successes(c.success), failures(c.failure);
        newsroom.serve("/*", {c.answer});
        outcomeOf(c.call, c.success);
        // Kept before the faults below, whose runs send requests of their own and would take its
        // place as the last one.
        const Request sent = lastRequest();
        EXPECT_EQ(sent.method + ' ' + sent.target + ' ' + sent.body, QString(c.request).replace('@', account()));

        for (const newsroom::Fault& fault : {newsroom::Fault{.status = 500}, {.cutAfter = 3}}) {
            newsroom.setFault("/*", fault);
            outcomeOf(c.call, c.failure);
            newsroom.clearFaults();
        }
        // Gives a late second notification time to arrive; without the wait the counts could be
        // taken too early to see it.
        test::settle();
        EXPECT_EQ(successes.count(), 1);
        EXPECT_EQ(failures.count(), 2);
    }
}

TEST_F(Account, EachWayOfSigningInEndsInTheNewAccountsToken)
{
    const Captcha captcha{.captchaId = "c"};
    // The text is the target, followed by a space and the body where there is one. A password is
    // encoded in the query: p&w goes out as p%26w and so cannot start a new parameter.
    const std::pair<std::function<void()>, QString> calls[] = {
        {[&] { service.signInUser("al", "p&w", &captcha, "g"); },
            "/wsv1/auth/login?un=al&pw=p%26w&al=1&captchaId=c&captchaGuess=g"},
        {[&] { service.signInUserWithFacebookId("7", "t"); }, "/wsv1/auth/fb/login/wp/7?access_token=t&xml=true"},
        {[&] { service.signInUserWithGooglePlusId("7", "t"); }, "/wsv1/auth/gp/login/drovell/ios/7?token=t&xml=true"},
        {[&] { service.signInUserAndSNPair("al", "p", {}); },
            "/wsv1/auth/sn/login/drovell username=al&password=p&linkType=login&xml=true"},
        {[&] {
             service.signUpSocialNetworkUser({{"email", "e"}});
         },
            "/wsv1/auth/sn/login/drovell email=e&linkType=register&xml=true"},
        {[&] { service.signUpGooglePlusUser("t", "7"); }, "/wsv1/auth/gp/login/drovell/ios token=t&uid=7&xml=true"},
    };
    // The id goes up before it is used, so the six rows sign in as 41 to 46. A token left over
    // from the row before would therefore show the wrong account.
    for (int id = 40; const auto& [call, request] : calls) {
        // The route needs the bare path: the body after the space goes first, then the query,
        // which leaves /wsv1/auth/login of the first row.
        const QString path = request.section(' ', 0, 0).section('?', 0, 0);
        signInOn(path, QString::number(++id));
        outcomeOf(call, kNotifyWSTokenFetchSuccess);
        EXPECT_EQ((lastTarget(path) + ' ' + lastRequest(path).body).trimmed(), request);
        EXPECT_TRUE(lastRequest(path).isSecure);
        EXPECT_EQ(account(), QString::number(id));
    }
}

TEST_F(Account, ARefusedPasswordNeverSignsThePreviousAccountIn)
{
    const std::pair<int, QString> cases[] = {{500, kNotifySigninFailure}, {503, kNotifySigninFailure},
        {401, kNotifySigninFailureCredentials}, {403, kNotifySigninFailureRevoked}};
    for (const auto& [status, failure] : cases) {
        newsroom.serve("/wsv1/auth/login", Reply::withStatus(status));
        outcomeOf([&] { service.signInUser("al", "pw"); }, failure);
        // A refused sign-in must leave no username behind, neither the refused one nor one from
        // before.
        EXPECT_FALSE(user.username());
    }
    // The loop ends with the 403, the revoked case, and the refused name is kept here although
    // username is empty.
    EXPECT_EQ(user.revokedUsername, "al");
}

TEST_F(Account, ARefusedSignUpSaysWhy)
{
    newsroom.serve("/*", {"<r><Code>404</Code></r>"});
    const QVariantMap taken{{"errororigin", 0}, {"status", 4}, {"code", 404}};
    EXPECT_EQ(outcomeOf([&] { service.signUpUser({}); }, kNotifySignUpFailure).userInfo, taken);
    EXPECT_EQ(outcomeOf([&] { service.signUpSocialNetworkUser({}); }, kNotifySignUpFailure).userInfo, taken);
    // Two sign-ups have failed by now but the list holds one alert, so only one of the two calls
    // may raise it.
    EXPECT_EQ(alerts, QStringList{"Error: That username is already taken.  Choose a new one or just sign in."});

    newsroom.serve("/*", {.headers = {{"x-captcha-id", "c7"}}});
    const auto outcome = outcomeOf([&] { service.fetchCaptcha(); }, kNotifyFetchCaptchaSuccess);
    EXPECT_EQ(outcome.userInfo["captcha"].value<Captcha>().captchaId, "c7");
}

TEST_F(Account, ContentAndRecentsReachTheStoresButErrorsDoNot)
{
    struct Stores : ServiceStores {
        void populateStationList(const std::shared_ptr<StationListing>& list, int) override { listing = list; }
        void populateRecents(const ListOf<RQPlayable>& playables) override { recentCounts << int(playables.size()); }
        std::shared_ptr<StationListing> listing;
        QList<int> recentCounts;
    };
    const auto stores = std::make_shared<Stores>();
    ServiceStores::install(stores);

    outcomeOf([&] { service.fetchUserContentAsRefresh(false); }, kNotifySigninSuccess);
    EXPECT_THAT(lastTarget().toStdString(),
        testing::MatchesRegex(R"(/xslte/userContent\?acctId=[0-9]+&recentplays=1&explicit=0&partner=drovell)"
                              "&site=drovell&stubs=1&live=1&client=[^&]+&desc=false&catmap=1"));
    ASSERT_TRUE(stores->listing);
    EXPECT_TRUE(stores->listing->newsStations());
    // An answer whose Stations element is empty ends in failure, and the cached fetch after it
    // must return false.
    newsroom.serve("/xslte/userContent", {"<Response><Stations/></Response>"});
    outcomeOf([&] { service.fetchUserContentAsRefresh(true); }, kNotifyUserContentFailure);
    EXPECT_FALSE(service.fetchCachedUserContentAsRefresh(true));

    // The fault is good for one request. The first fetch has to arrive before the second is made,
    // or the second could be the one that meets the fault.
    newsroom.setFault("/wsv1/recentlyplayed/*", {.status = 500, .body = "<Response/>", .times = 1});
    service.fetchRecentlyPlayed();
    ASSERT_TRUE(newsroom.waitForRequests("/wsv1/recentlyplayed/*"));
    service.fetchRecentlyPlayed();
    ASSERT_TRUE(test::waitUntil([&] { return !stores->recentCounts.isEmpty(); }));
    // The single entry is the one playable of the good answer. Had the failed fetch reached the
    // stores, even with an empty list, its count would stand here too.
    EXPECT_EQ(stores->recentCounts, QList{1});
}

TEST_F(Account, BeaconsAreCountedAndALogUploadEndsInAnAlert)
{
    clock::setFrozen(true);
    // The launch lies 2.0009 seconds back, which is 2000.9 milliseconds. The beacons' e=2000 shows
    // that the fraction is cut off, since rounding would give 2001.
    Settings::sharedSettings().appLaunchTime = clock::secondsSince1970() - 2.0009;
    service.sendBeacon("pages/a", {{"k", "v w"}});
    service.sendBeacon("action/b", {});
    ASSERT_TRUE(newsroom.waitForRequests("/beacon/*", 2));
    // The caller's parameters come first; n then counts the beacons from 0 while s stays 1.
    EXPECT_EQ(lastTarget("/beacon/pages/*"), "/beacon/pages/a?k=v%20w&s=1&n=0&e=2000");
    EXPECT_EQ(lastTarget("/beacon/action/*"), "/beacon/action/b?s=1&n=1&e=2000");

    for (const int status : {200, 500}) {
        // The wait below ends as soon as an alert is there, so the first round's alert has to go
        // before the second upload.
        alerts.clear();
        newsroom.serve("/wsv1/player/logupload", Reply::withStatus(status));
        service.uploadLogWithUserDescription("It stopped");
        ASSERT_TRUE(test::waitUntil([&] { return !alerts.isEmpty(); }));
        EXPECT_EQ(alerts.first().section(':', 0, 0), status == 200 ? "Log uploaded" : "Error");
    }
    EXPECT_EQ(lastRequest().header("Content-Type"), "multipart/form-data; boundary=AaB03x");
    // The boundary with two more hyphens behind it closes a multipart body, so nothing may follow
    // it, and the log's own end comes right before.
    EXPECT_THAT(lastRequest().body.toStdString(),
        testing::AllOf(testing::HasSubstr("\r\n\r\n*** USER DESCRIPTION ***\nIt stopped\n\n*** DATA ***\n"),
            testing::HasSubstr("SignInAnonymous"), testing::EndsWith("LOG END\n--------------------\n\r\n--AaB03x--")));
}

} // namespace
} // namespace vzt::radio
