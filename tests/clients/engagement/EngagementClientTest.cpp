/*
 * Changes a user's profile, has the client send it to an endpoint chosen by a delegate, and checks
 * that the changes outlive the process. The test body runs twice: the first pass ends by
 * relaunching itself, and the relaunched one takes the early branch, which only reads back what
 * was kept.
 */
#include "clients/engagement/EngagementClient.h"

#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/newsroom/services/ServicesDesk.h"

namespace vzt {
namespace {

struct Redirector : EngagementEndpointDelegate {
    QString getApiEndpoint(const QString& endpoint) override { return endpoint + "?custom"; }
};

TEST(EngagementClient, SendsTheWholeProfileToTheDelegatesEndpointAndKeepsIt)
{
    EngagementClient& client = EngagementClient::shared();
    EngagementUser& user = client.user();
    if (test::isRelaunched()) {
        EXPECT_EQ(user.customAttributeArray(kEngagementTagsKey), QStringList{"ferry"});
        EXPECT_EQ(user.pushSubscriptionType(), PushSubscriptionType::Unsubscribed);
        return;
    }

    test::TestNewsroom server;
    const auto redirector = std::make_shared<Redirector>();
    client.start();
    client.setEndpointDelegate(redirector);
    // The array behaves as a set: bridge, ferry, ferry, less bridge, leaves a single ferry, where
    // a plain list would keep two.
    for (const char* tag : {"bridge", "ferry", "ferry"})
        user.addToCustomAttributeArray(kEngagementTagsKey, tag);
    user.removeFromCustomAttributeArray(kEngagementTagsKey, "bridge");
    user.setPushSubscriptionType(PushSubscriptionType::Unsubscribed);
    // This comes after the profile changes because the checks read the first profile received,
    // which must already carry all of them.
    client.changeUser("token");

    const QString path = newsroom::services::kEngagementPath;
    const auto profiles = [&] { return newsroom::services::events(server, path, "profile"); };
    ASSERT_TRUE(test::waitUntil([&] { return !profiles().isEmpty(); }));
    const QVariantMap profile = profiles().first().toVariantMap();
    EXPECT_EQ(profile["userId"], "token");
    EXPECT_EQ(profile["pushSubscription"], 2);
    EXPECT_EQ(profile["attributes"].toMap()["tags"].toStringList(), QStringList{"ferry"});
    EXPECT_EQ(server.requests(path).first().target, path + "?custom");
    EXPECT_TRUE(test::relaunch());
}

} // namespace
} // namespace vzt
