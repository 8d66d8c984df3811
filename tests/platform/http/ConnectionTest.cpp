/*
 * Runs connections, redirects, authentication and cookies against a local TestNewsroom, which
 * records each request so that tests can compare what really arrived. Most tests go through
 * load(), which fetches and waits for the result; those that care about single events build a
 * Connection with their own handlers. Entries under "hosts/" in the configuration lead invented
 * host names and ports to the local servers. Timeouts and cookie ages follow the platform clock,
 * which tests move forward instead of sleeping.
 */
#include "platform/http/Connection.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Queue.h"
#include "platform/http/CookieJar.h"
#include "platform/http/Network.h"
#include "tests/support/newsroom/OtherHost.h"
#include "tests/support/newsroom/TestNewsroom.h"

namespace vzt::http {
namespace {

using newsroom::Reply;

class Http : public testing::Test {
protected:
    // The capitals in the type are deliberate input: mimeType() is expected in lower case and
    // without the charset.
    Http() { room.serve("/page", {kPage, "text/HTML; charset=utf-8"}); }

    // Turns the asynchronous fetch into a call that returns its result. If no result comes in
    // time, the test is marked as failed and goes on with an empty one.
    static Result load(Request request)
    {
        std::optional<Result> result;
        fetch(std::move(request), [&](const Result& loaded) { result = loaded; });
        EXPECT_TRUE(test::waitUntil([&] { return result.has_value(); }));
        return result.value_or(Result{});
    }

    // Gives 0 for a load without an error, which the tests use to expect success.
    static int errorOf(Request request) { return load(std::move(request)).error.value_or(Error{}).code; }

    // The page is 200,003 bytes long, and its distinct ending shows whether the last bytes
    // arrived.
    const QByteArray kPage = QByteArray(200'000, 'x') + "end";
    test::TestNewsroom room;
};

TEST_F(Http, DeliversOnTheCallersLoopAndReusesTheConnection)
{
    RunLoopThread thread("caller");
    std::atomic<bool> isDone = false;
    // The fetch starts on the other thread's loop, and its callback must come back to that same
    // loop.
    thread.loop().post([&] {
        fetch({room.url("/page")}, [&](const Result& result) {
            EXPECT_TRUE(thread.loop().isCurrent());
            EXPECT_EQ(result.body, kPage);
            EXPECT_EQ(result.response.mimeType(), "text/html");
            EXPECT_EQ(result.response.expectedContentLength(), kPage.size());
            isDone = true;
        });
    });
    ASSERT_TRUE(test::waitUntil([&] { return isDone.load(); }));

    EXPECT_EQ(load({room.url("/missing")}).response.statusCode, 404);
    // An equal remote port means that the second request used the same connection, although it was
    // made from another thread.
    EXPECT_EQ(room.requests()[0].remotePort, room.requests()[1].remotePort);
}

TEST_F(Http, SendsExactlyWhatItWasGiven)
{
    // Dot segments, the plus sign and escapes in either case must reach the server exactly as
    // written.
    const QString target = "/a/../page?b=%2f&a=1+2&token=%7E";
    // Two mebibytes of NUL bytes show that the body is sent by its length and not as text that
    // ends at the first NUL.
    const QByteArray body(2 << 20, '\0');
    load({room.url(target), "POST", {{"X-Empty", ""}, {"X-Mark", "1"}}, body});
    load({room.url("/page"), "POST", {{"Content-Type", "multipart/form-data; boundary=b"}}, "--b--"});
    load({room.url("/page"), "DELETE"});

    const auto requests = room.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].target, target);
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].header("x-mark"), "1");
    // The caller gave neither header, so neither may be added on its behalf.
    EXPECT_FALSE(requests[0].headers.contains("content-type") || requests[0].headers.contains("expect"));
    EXPECT_EQ(requests[1].body, "--b--");
    EXPECT_EQ(requests[2].method, "DELETE");
}

TEST_F(Http, FailuresHaveTheirCodes)
{
    room.serve("/to-file", Reply::redirect("file:///etc/passwd"));
    // The relative target resolves to the same path, so this redirect never ends by itself.
    room.serve("/loop", Reply::redirect("loop"));
    EXPECT_EQ(errorOf({Url("file:///etc/passwd")}), BadUrl);
    EXPECT_EQ(errorOf({room.url("/to-file")}), BadUrl);
    // The line break in the value would start a second header, so the request is refused before
    // anything is sent.
    EXPECT_EQ(errorOf({room.url("/page"), "GET", {{"X-Note", "a\r\nCookie: b"}}}), BadUrl);
    EXPECT_EQ(errorOf({room.url("/loop")}), TooManyRedirects);

    // The fault applies once, so the same request succeeds straight afterwards.
    room.setFault("/page", {.cutAfter = 1000, .times = 1});
    EXPECT_EQ(errorOf({room.url("/page")}), ConnectionLost);
    EXPECT_EQ(errorOf({room.url("/page")}), 0);

    // This has to come last, since nothing answers after it.
    room.stop();
    EXPECT_EQ(errorOf({room.url("/page")}), CannotConnectToHost);
}

TEST_F(Http, SilenceTimesOutOnThePlatformClockButATrickleDoesNot)
{
    room.setFault("/page", {.stallAfter = 10});
    std::optional<Error> error;
    bool hasData = false;
    const auto connection = make<Connection>(Request{room.url("/page")},
        Connection::Events{.didReceiveData = [&](auto&) { hasData = true; },
            .didFail = [&](const Error& failure) { error = failure; }});
    connection->start();
    // Waiting for the first bytes makes sure that the silence being timed begins in the middle of
    // a transfer.
    ASSERT_TRUE(test::waitUntil([&] { return hasData; }));
    // The request names no timeout of its own, and 61 seconds is more than it allows by default.
    clock::advance(61s);
    ASSERT_TRUE(test::waitUntil([&] { return error.has_value(); }));
    EXPECT_EQ(error->code, TimedOut);

    // At 80,000 bytes a second the page needs about 2.5 seconds, longer than the timeout of 2. It
    // arrives whole only if the timeout measures silence and not the total time.
    room.setFault("/page", {.bytesPerSecond = 80'000});
    EXPECT_EQ(load({.url = room.url("/page"), .timeout = 2s}).body, kPage);
}

TEST_F(Http, GoingOfflineFailsRunningAndNewConnections)
{
    const test::NotificationLog changes(network::kReachabilityChangedNotification);
    room.setFault("/page", {.stall = true, .times = 1});
    int code = 0;
    fetch({room.url("/page")}, [&](const Result& result) { code = result.error.value_or(Error{}).code; });
    // The request must have reached the server before the switch, or this would test a new
    // connection instead of a running one.
    ASSERT_TRUE(room.waitForRequests("/page"));

    network::setOffline(true);
    EXPECT_TRUE(test::waitUntil([&] { return code == NotConnectedToInternet; }));
    EXPECT_EQ(errorOf({room.url("/page")}), NotConnectedToInternet);
    network::setOffline(false);
    EXPECT_EQ(errorOf({room.url("/page")}), 0);
    // One notification for going offline and one for coming back; the failed loads add none.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(Http, NothingArrivesAfterCancellingOrDestroying)
{
    for (const bool destroys : {false, true}) {
        int events = 0;
        std::shared_ptr<Connection> connection;
        // Stops the connection from inside its own event, by dropping the test's reference to it
        // or by cancelling. The connection has to survive its own handler returning.
        const auto stop = [&](auto&) {
            ++events;
            destroys ? connection.reset() : connection->cancel();
        };
        connection = make<Connection>(Request{room.url("/page")},
            Connection::Events{.didReceiveResponse = stop, .didReceiveData = stop, .didFinish = [&] { ++events; }});
        connection->start();
        ASSERT_TRUE(test::waitUntil([&] { return events > 0; }));
        // A complete load gives stray events of the stopped connection time to arrive before they
        // are counted.
        load({room.url("/page")});
        EXPECT_EQ(events, 1);
    }

    // Only a weak pointer is kept, so the running fetch must keep itself alive, and cancelling
    // must release it.
    const std::weak_ptr abandoned = fetch({room.url("/page")}, [](auto&) { FAIL(); });
    abandoned.lock()->cancel();
    EXPECT_TRUE(abandoned.expired());
}

TEST_F(Http, CertificatesAreAlwaysVerified)
{
    room.adoptHost("www.town.test");
    room.applyConfiguration();
    EXPECT_EQ(load({Url("https://www.town.test/page")}).body, kPage);
    EXPECT_TRUE(room.requests().last().isSecure);

    configuration::setValue("hosts/other.test:443", configuration::value("hosts/www.town.test:443"));
    EXPECT_EQ(errorOf({Url("https://other.test/page")}), CertificateUntrusted);
    configuration::setValue("network/certificate", "");
    EXPECT_EQ(errorOf({Url(room.secureAddress() + "/page")}), CertificateUntrusted);
}

TEST_F(Http, RedirectsCarryCookiesButKeepCredentialsAtHome)
{
    room.adoptHost("www.town.test");
    room.applyConfiguration();
    // The two Set-Cookie headers share a name, and both must be kept.
    room.serve(
        "/login", {.status = 302, .headers = {{"Location", "/next"}, {"Set-Cookie", "A=1"}, {"Set-Cookie", "B=2"}}});
    room.serve("/next", Reply::redirect("http://www.town.test/page"));

    const Result result = load({room.url("/login"), "POST", {{"Authorization", "secret"}}, "form"});
    EXPECT_EQ(result.response.url.toString(), "http://www.town.test/page");
    const auto requests = room.requests();
    ASSERT_EQ(requests.size(), 3);
    // After a 302 the POST is followed by a GET, still on the first host, so cookies and
    // credentials go along.
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].header("Cookie"), "A=1; B=2");
    EXPECT_EQ(requests[1].header("Authorization"), "secret");
    // The last hop leads to another host name. Joining the two headers checks in one step that
    // both are absent.
    EXPECT_EQ(requests[2].header("Cookie") + requests[2].header("Authorization"), "");
}

TEST_F(Http, SecretsStayWithTheHostTheyWereSetFor)
{
    const QStringList secrets{"Authorization", "Proxy-Authorization", "Cookie", "X-Api-Key", "X-Guest-Token",
        "X-Signature", "Drovell-Authorization"};
    // These reveal no secret and must arrive after each of the redirects.
    Headers headers{
        {"Accept", "text/html"}, {"User-Agent", "Reader"}, {"X-Native-UserAgent", "Phone"}, {"If-None-Match", "\"1\""}};
    for (const QString& name : secrets)
        headers.set(name, "secret");
    test::OtherHost other;
    room.adoptHost("www.town.test");
    room.applyConfiguration();
    room.serve("/away", Reply::redirect(other.url("/landing")));
    // The same server under another name still counts as a different host.
    room.serve("/elsewhere-on-this-host", Reply::redirect(room.address().replace("127.0.0.1", "localhost") + "/page"));
    room.serve("/plain", Reply::redirect("http://www.town.test/page"));
    room.serve("/secure", Reply::redirect("https://www.town.test/page"));
    room.serve("/secure-elsewhere", Reply::redirect("https://www.town.test:8443/page"));
    // Port 8443 reaches the same server as 443, so only the port in the address differs.
    configuration::setValue("hosts/www.town.test:8443", configuration::value("hosts/www.town.test:443"));

    // Away, to another port, from encrypted to plain, and to encrypted on another port; then from plain to encrypted
    // on the same host.
    for (const char* url : {"/away", "/elsewhere-on-this-host", "https://www.town.test/plain",
             "http://www.town.test/secure-elsewhere", "http://www.town.test/secure"})
        EXPECT_TRUE(load({*url == '/' ? room.url(url) : Url(url), "GET", headers}).isSuccess()) << url;
    // Requests are in the order of the loads: landed[0] came by localhost, [1] from encrypted to
    // plain, [2] to the other port and [3] from plain to encrypted. The first redirect landed on
    // the other server.
    const auto landed = room.requests("/page");
    ASSERT_EQ(other.requests().size(), 1);
    ASSERT_EQ(landed.size(), 4);
    for (const auto& request : {other.requests()[0], landed[0], landed[1], landed[2], landed[3]}) {
        EXPECT_EQ(request.header("Accept") + request.header("User-Agent"), "text/htmlReader");
        EXPECT_EQ(request.header("X-Native-UserAgent") + request.header("If-None-Match"), "Phone\"1\"");
    }
    for (const auto& request : {other.requests()[0], landed[0], landed[1], landed[2]}) {
        for (const QString& name : secrets)
            EXPECT_EQ(request.header(name), "") << qPrintable(name);
    }
    // Moving up to encryption on the same host, between the default ports, is the one case that
    // keeps the secrets.
    for (const QString& name : secrets)
        EXPECT_EQ(landed[3].header(name), "secret") << qPrintable(name);
    // The first request did carry the key, so its absence later is due to the redirect.
    EXPECT_EQ(room.requests("/away").at(0).header("X-Api-Key"), "secret");
}

TEST_F(Http, StoredCookiesFollowARedirectOnlyToTheServerThatSetThem)
{
    test::OtherHost other;
    room.adoptHost("www.town.test");
    room.applyConfiguration();
    configuration::setValue("hosts/www.town.test:8080", configuration::value("hosts/www.town.test:80"));
    configuration::setValue("hosts/www.town.test:8443", configuration::value("hosts/www.town.test:443"));
    // Each row is a start, a redirect target and the Cookie header expected there. Only the step
    // from http to https on the default ports keeps the cookie.
    const struct {
        const char* from;
        QString to;
        const char* cookie;
    } redirects[] = {
        {"http://www.town.test/login", other.url("/page"), ""},
        {"http://www.town.test/login", "http://www.town.test:8080/page", ""},
        {"https://www.town.test/login", "https://www.town.test:8443/page", ""},
        {"http://www.town.test:8080/login", "http://www.town.test/page", ""},
        {"http://www.town.test/login", "https://www.town.test/page", "A=1"},
    };
    for (const auto& [from, to, cookie] : redirects) {
        // The jar is shared by the process, so a cookie from an earlier row would spoil the next
        // one.
        for (const Cookie& stored : CookieJar::shared().cookies())
            CookieJar::shared().deleteCookie(stored);
        room.serve("/login", {.status = 307, .headers = {{"Location", to}, {"Set-Cookie", "A=1"}}});
        // Forgetting earlier requests makes the first one for /page belong to this row.
        room.clearRequests();
        ASSERT_TRUE(load({Url(from)}).isSuccess()) << from << " to " << qPrintable(to);
        const auto landed = to.startsWith(other.url("")) ? other.requests().last() : room.requests("/page").value(0);
        EXPECT_EQ(landed.header("Cookie"), cookie) << from << " to " << qPrintable(to);
    }
}

TEST_F(Http, AChallengeIsAskedUntilTheCallerGivesUp)
{
    // Only "ann:right" gets in; anything else is challenged again with the same realm.
    room.route("/private", [](const newsroom::Request& request) {
        if (request.header("Authorization") == "Basic " + QByteArray("ann:right").toBase64())
            return Reply{"welcome"};
        return Reply{.body = "no", .status = 401, .headers = {{"WWW-Authenticate", "Basic realm=\"desk\""}}};
    });

    for (const QStringList& passwords : {QStringList{"wrong", "right"}, QStringList{"wrong"}}) {
        QByteArray body;
        bool isDone = false;
        const auto answer = [&](const Challenge& challenge) -> std::optional<Credential> {
            EXPECT_EQ(challenge.realm, "desk");
            // The failure count doubles as the index of the next password: 0 gives "wrong" and 1
            // gives "right". Comparing it with the size first keeps the index in range and ends
            // the attempts when the list runs out.
            if (challenge.previousFailureCount == passwords.size())
                return std::nullopt;
            return Credential{"ann", passwords[challenge.previousFailureCount]};
        };
        const auto connection = make<Connection>(Request{room.url("/private")},
            Connection::Events{.didReceiveChallenge = answer,
                .didReceiveData = [&](auto& bytes) { body += bytes; },
                .didFinish = [&] { isDone = true; }});
        connection->start();
        ASSERT_TRUE(test::waitUntil([&] { return isDone; }));
        // Giving up is not an error: the connection finishes and delivers the body of the 401.
        EXPECT_EQ(body, passwords.size() == 2 ? "welcome" : "no");
    }
}

TEST_F(Http, TheNewsroomHonoursValidatorsAndRanges)
{
    const QString tag = load({room.url("/page")}).response.headers.value("etag");
    EXPECT_EQ(load({room.url("/page"), "GET", {{"If-None-Match", tag}}}).response.statusCode, 304);

    // The page has 200,000 filler bytes, so this range holds its last three, numbers 200000 to
    // 200002. A range that starts past the end gets 416.
    const Result tail = load({room.url("/page"), "GET", {{"Range", "bytes=200000-"}}});
    EXPECT_EQ(tail.body, "end");
    EXPECT_EQ(tail.response.headers.value("Content-Range"), "bytes 200000-200002/200003");
    EXPECT_EQ(load({room.url("/page"), "GET", {{"Range", "bytes=300000-"}}}).response.statusCode, 416);
}

TEST(Cookies, GoOnlyWhereAndWhenTheyBelong)
{
    const Url origin("https://www.town.test/radio/login");
    // A server may not set cookies for an unrelated domain, nor for a whole top-level domain.
    EXPECT_FALSE(Cookie::parse("A=1; Domain=elsewhere.test", origin));
    EXPECT_FALSE(Cookie::parse("A=1; Domain=test", origin));

    CookieJar jar;
    // Each cookie passes through its properties and back before it is stored, so the saved form is
    // tested as well. The first has no domain or path, which ties it to this host and to /radio.
    // The last has already expired and must never be sent.
    for (const char* field : {"host=1", "wide=a=b; Domain=town.test; Path=/; Max-Age=60", "safe=1; Path=/; Secure",
             "old=1; Expires=Wed, 21-Oct-2015 07:28:00 GMT"})
        jar.setCookie(*Cookie::fromProperties(Cookie::parse(field, origin)->properties()));
    // The same name from another port is another cookie, and stays with that port through an archive.
    jar.setCookie(
        *Cookie::fromProperties(Cookie::parse("host=2", Url("https://www.town.test:8443/radio/"))->properties()));

    const auto sentTo = [&](const char* url) { return CookieJar::headerValue(jar.cookiesForUrl(Url(url))); };
    EXPECT_EQ(sentTo("https://www.town.test/radio/next"), "host=1; wide=a=b; safe=1");
    // /radiogram begins with the same letters as /radio but is not below it, and plain http leaves
    // out the secure cookie.
    EXPECT_EQ(sentTo("http://www.town.test/radiogram"), "wide=a=b");
    EXPECT_EQ(sentTo("http://town.test"), "wide=a=b");
    // The name ends in the letters of town.test without being one of its subdomains.
    EXPECT_EQ(sentTo("http://downtown.test/"), "");
    // Naming the default port must make no difference, while another port has only its own
    // cookies.
    EXPECT_EQ(sentTo("https://www.town.test:443/radio/next"), "host=1; wide=a=b; safe=1");
    EXPECT_EQ(sentTo("https://www.town.test:8443/radio/next"), "host=2");
    EXPECT_EQ(sentTo("http://town.test:8080/"), "");
    // One second more than the Max-Age of 60.
    clock::advance(61s);
    EXPECT_EQ(sentTo("http://town.test/"), "");
}

} // namespace
} // namespace vzt::http
