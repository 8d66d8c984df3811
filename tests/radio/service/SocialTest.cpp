/*
 * Reads which social networks an account has and posts messages to them, checking the request and
 * the notification for each. Both calls post one and the same notification for success and
 * failure, so the tests look at the targets object or at userInfo to tell them apart.
 */
#include "radio/catalogue/social/RQShareTargets.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {
namespace {

class Social : public test::RadioFixture {
protected:
    Social() { signIn(); }
};

TEST_F(Social, TheAccountsNetworksComeOnlyFromAGoodAnswer)
{
    const auto targets = make<RQShareTargets>();
    const QString path = "/wsv1/snmessage/*";
    // The second network has neither a display name nor a connected flag and is not taken over,
    // hence the count of 1.
    newsroom.serve(path,
        {"<messagenetworks status='ok'><network name='fb' displayname='Book' connected='true'/>"
         "<network name='x'/></messagenetworks>"});
    outcomeOf([&] { service.fetchSocialNetworkAccountStatus(targets); }, kNotifySocialNetworkAccountStatus);
    EXPECT_EQ(lastTarget(), "/wsv1/snmessage/" + account() + "?site=drovell");
    ASSERT_EQ(targets->countServerSocialNetworkTargets(), 1);
    EXPECT_TRUE(targets->getNetworkByName("fb")->hasAccount);
    EXPECT_TRUE(targets->loaded);

    const newsroom::Fault faults[]
        = {{.body = "<messagenetworks status='fail'><network name='fb' displayname='Book'/></messagenetworks>"},
            {.body = "<messagenetworks"}, {.cutAfter = 3}};
    // The first round starts with the network loaded above, so a refusal must empty the list and
    // reset loaded, although its document names a network too.
    for (const auto& fault : faults) {
        newsroom.setFault(path, fault);
        EXPECT_TRUE(
            outcomeOf([&] { service.fetchSocialNetworkAccountStatus(targets); }, kNotifySocialNetworkAccountStatus)
                .userInfo.isEmpty());
        EXPECT_EQ(targets->countServerSocialNetworkTargets(), 0);
        EXPECT_FALSE(targets->loaded);
        newsroom.clearFaults();
    }
}

TEST_F(Social, AMessageIsEscapedAndAnsweredWithTheNetworksCode)
{
    const QString path = "/wsv1/snmessage/*";
    newsroom.serve(path,
        {"<messageresponse status='ok'><message id='1'><network status='201'/></message>"
         "</messageresponse>"});
    // The name comes back in userInfo with its plain quote; only the XML sent has it as &quot;.
    const auto sent
        = outcomeOf([&] { service.postSocialNetworkMessage("Tom & <Jerry>", "a\"b"); }, kNotifySocialNetworkMessage);
    EXPECT_EQ(sent.userInfo, (QVariantMap{{"code", "201"}, {"socialNetworkName", "a\"b"}}));
    EXPECT_EQ(lastRequest().method + ' ' + lastTarget() + ' ' + lastRequest().body,
        "POST /wsv1/snmessage/" + account()
            + " <messagerequest site=\"drovell\"><message id=\"1\"><network name=\"a&quot;b\" options=\"\"/>"
              "<text>Tom &amp; &lt;Jerry&gt;</text></message></messagerequest>");

    // An answer that cannot be read leaves userInfo empty, whereas a broken connection below still
    // names the network and gives a code other than 0.
    newsroom.setFault(path, {.body = "<messageresponse"});
    EXPECT_TRUE(outcomeOf([&] { service.postSocialNetworkMessage("m", "fb"); }, kNotifySocialNetworkMessage)
                    .userInfo.isEmpty());
    newsroom.setFault(path, {.cutAfter = 3});
    const auto cut = outcomeOf([&] { service.postSocialNetworkMessage("m", "fb"); }, kNotifySocialNetworkMessage);
    EXPECT_EQ(cut.userInfo["socialNetworkName"], "fb");
    EXPECT_NE(cut.userInfo["code"].toString().toInt(), 0);

    // An empty network name is answered with a notification alone; clearing the log first shows
    // that nothing was sent.
    newsroom.clearRequests();
    EXPECT_TRUE(
        outcomeOf([&] { service.postSocialNetworkMessage("m", ""); }, kNotifySocialNetworkMessage).userInfo.isEmpty());
    EXPECT_TRUE(newsroom.requests().isEmpty());
}

} // namespace
} // namespace vzt::radio
