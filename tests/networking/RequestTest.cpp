/*
 * Checks how requests are built and how reachability is judged. The request tests build
 * KPNetworkRequest objects without sending them and compare method, address, headers and body with
 * exact expected text. The reachability tests drive the shared KPANReachability with a local
 * server and a simulated loss of network, then check by itself the table that turns system flags
 * into a status.
 */
#include "networking/reachability/KPANReachability.h"
#include "networking/reachability/KPASystemReachability.h"
#include "networking/request/KPNetworkRequest.h"
#include "platform/http/Network.h"
#include "tests/support/newsroom/TestNewsroom.h"

namespace vzt::test {
namespace {

TEST(Requests, ParametersGoWhereTheMethodWantsThem)
{
    const KPRequestParameters parameters = {{"a", "b c"}, {"empty", ""}, {"x", "1&2%41é~"}};
    // A query keeps the parameter with an empty value and leaves ~ alone, while a form body drops
    // the empty one and writes ~ as %7E. An address that already has a query is extended with &
    // instead of ?. For Put the parameters appear in neither place.
    const std::vector<std::tuple<KPRequestType, QString, QString, QString, QByteArray>> cases = {
        {KPRequestType::Get, "GET", "http://h/p", "?a=b%20c&empty=&x=1%262%2541%C3%A9~", ""},
        {KPRequestType::Get, "GET", "http://h/p?q", "&a=b%20c&empty=&x=1%262%2541%C3%A9~", ""},
        {KPRequestType::Post, "POST", "http://h/p", "", "a=b%20c&x=1%262%2541%C3%A9%7E"},
        {KPRequestType::Delete, "DELETE", "http://h/p", "", "a=b%20c&x=1%262%2541%C3%A9%7E"},
        {KPRequestType::Put, "PUT", "http://h/p", "", ""},
    };
    for (const auto& [type, method, url, query, body] : cases) {
        const auto request = KPNetworkRequest::requestWithURL(Url(url), type, parameters, nullptr);
        EXPECT_EQ(request->requestType(), type);
        EXPECT_EQ(request->urlRequest.method, method);
        EXPECT_EQ(request->urlRequest.url.toString(), url + query);
        EXPECT_EQ(request->urlRequest.body, body);
    }
}

TEST(Requests, AMultipartBodyHoldsTheValidParts)
{
    const auto request = KPNetworkRequest::requestForMultiPartFormPost(Url("http://h/"), {{"a", "b"}, {"", "bad"}},
        {{"photo", "p\"\r\n.png", "image/png", "PNG"}, {"untyped", "u", "", "bad"}}, nullptr);

    const QByteArray boundary = QByteArray(27, '-') + "0xKhTmLbOuNdArY";
    EXPECT_EQ(request->urlRequest.headers.value("Content-Type"), "multipart/form-data; boundary=" + boundary);
    // A capital B stands only in the delimiters, so the replacement touches nothing else; a new
    // part with a B in it would be altered too. The parameter without a name and the file without
    // a content type are left out.
    EXPECT_EQ(request->urlRequest.body,
        QByteArray("--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nb\r\n"
                   "--B\r\nContent-Disposition: form-data; name=\"photo\"; filename=\"p%22%0D%0A.png\"\r\n"
                   "Content-Type: image/png\r\n\r\nPNG\r\n--B--\r\n")
            .replace("B", boundary));
}

using Status = KPANReachability::Status;

TEST(Reachability, TheHostGivesTheFirstAnswerAndTheSystemTheLaterOnes)
{
    TestNewsroom server;
    NotificationLog changes(KPANReachabilityChangedNotification);
    auto& reachability = KPANReachability::sharedInstance();
    const QString host = server.address().remove("http://");

    // Naming a host puts the status back to Unknown until that host has answered. The counts given
    // to waitFor below are running totals, not new changes per step.
    reachability.setHostName(host);
    EXPECT_EQ(reachability.currentStatus(), Status::Unknown);
    ASSERT_TRUE(changes.waitFor(1));
    EXPECT_EQ(reachability.currentStatus(), Status::LocalNetwork);
    EXPECT_EQ(server.requests().first().method, "HEAD");

    http::network::setOffline(true);
    ASSERT_TRUE(changes.waitFor(2));
    EXPECT_FALSE(reachability.isReachable());
    http::network::setOffline(false);
    ASSERT_TRUE(changes.waitFor(3));
    EXPECT_TRUE(reachability.isReachable());

    // Naming the same host once more asks it again, and with the server gone the answer is the
    // fourth change.
    server.stop();
    reachability.setHostName(host);
    ASSERT_TRUE(changes.waitFor(4));
    EXPECT_EQ(reachability.currentStatus(), Status::NotReachable);
}

TEST(Reachability, FlagsBecomeAStatus)
{
    // The bits work together: 0x2 alone is a local network, adding 0x4 (0x6) takes the route away,
    // and adding 0x8 as well (0xE) gives it back. 0x40000 means Cellular beside 0x7 but no route
    // on its own.
    const std::map<unsigned, Status> statuses = {{0x2, Status::LocalNetwork}, {0x3, Status::LocalNetworkOverVPN},
        {0x6, Status::WithoutRoute}, {0xE, Status::LocalNetwork}, {0x36, Status::WithoutRoute},
        {0x40007, Status::Cellular}, {0x40000, Status::WithoutRoute}};
    for (const auto& [flags, status] : statuses)
        EXPECT_EQ(KPANReachability::statusForRoute(KPASystemReachability::networkStatusForFlags(flags)), status)
            << flags;
}

} // namespace
} // namespace vzt::test
