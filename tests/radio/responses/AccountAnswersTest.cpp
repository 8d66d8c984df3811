/*
 * Feeds small hand-written answers about accounts, sign-up, social networks and audio ads to their
 * parsers and checks the fields that come out. Most documents carry a decoy, such as an empty
 * element, a repeated value or a value at the wrong depth, so that a test fails if a parser takes
 * the wrong one. Absent values are expected as null and present but empty ones as empty strings.
 */
#include "radio/catalogue/core/RQPlayable.h"
#include "radio/responses/AccountParsers.h"
#include "radio/responses/SocialParsers.h"
#include "radio/responses/TritonVastParser.h"
#include "radio/responses/framework/XmlUtils.h"
#include "tests/radio/responses/Answers.h"

namespace vzt::radio {
namespace {

TEST_F(Answers, TokensAndFlags)
{
    // The status of the outer element wins over the 'x' on WSToken, and an explicit value of 2
    // counts as true. A document whose root is Error still parses, but leaves the token null.
    const auto token = read<WSTokenXmlParser>(
        "<Response status='ok' tier='3' explicit='2'><WSToken status='x'>t</WSToken></Response>");
    EXPECT_TRUE(token->status == "ok" && token->token == "t" && token->tier == 3 && token->explicitContent);
    const auto refusal = read<WSTokenXmlParser>("<Error status='bad' msg='Why'/>");
    EXPECT_TRUE(refusal->status == "bad" && refusal->msg == "Why" && !refusal->token);

    // The headline flags compare case: 'On' reads as false, 'on' as true.
    const auto flags = read<RQKAccountXmlParser>("<Account explicit='true' headlinenews='On' headlinesports='on'/>");
    EXPECT_TRUE(flags->explicitContent && !flags->headlineNews && flags->headlineSports);
}

TEST_F(Answers, UserPolicy)
{
    // The user's text is gathered across the nested element, "a" + "n" + "n" giving "ann". Of the
    // parameters, the nameless one is dropped and the later "k" replaces the earlier, leaving only
    // 3.
    const auto policy = read<UserPolicyXmlParser>(R"(<userpolicy><user>a<b>n</b>n</user><demo1/><ag>30</ag>
        <location account="US" accountPostal="1"/><socialnetworking><other/><googleplus uid="u"/></socialnetworking>
        <configuration><param name="k">1</param><param name="">2</param><param name="k">3</param></configuration>
        </userpolicy>)");
    EXPECT_TRUE(policy->user == "ann" && policy->demo1 == "" && !policy->demo2 && policy->age == "30");
    EXPECT_TRUE(policy->countryAccount == "US" && policy->postalCode == "1");
    EXPECT_EQ(policy->socialNetworks.at(0).uid, "u");
    EXPECT_EQ(policy->remoteConfigurationDictionary, (QMap<QString, QString>{{"k", "3"}}));
}

TEST_F(Answers, ThoseWithAnEnvelopeOfTheirOwn)
{
    // The nested Code element overrides the code attribute, so 2 replaces 1.
    const auto signUp = read<SignUpXmlParser>("<Response code='1' msg='m'><x><Code>2</Code></x></Response>");
    EXPECT_TRUE(signUp->code == "2" && signUp->msg == "m");
    const auto reset = read<ResetPasswordXmlParser>("<ResetPassword status='ok'><Message>m</Message></ResetPassword>");
    EXPECT_TRUE(reset->status == "ok" && reset->message == "m");
    const auto alias = read<UrlAliasXmlParser>("<a><url status='ok'/></a>");
    EXPECT_TRUE(alias->status == "ok" && alias->url == "");
    // Only a network inside the message supplies the code, and the first one there is kept: 2, not
    // the 1 before it or the 3 after it.
    const auto posted = read<SocialNetworkMessageXmlParser>(
        "<messageresponse status='ok'><network status='1'/>"
        "<message id='1'><network status='2'/><network status='3'/></message><Response/></messageresponse>");
    EXPECT_TRUE(posted->status == "ok" && posted->code == "2");
}

TEST_F(Answers, SocialNetworks)
{
    const auto targets = read<SocialNetworkAccountStatusXmlParser>(
        "<messagenetworks><network name='a'/>"
        "<network name='b' displayname='B' connected='true'/></messagenetworks>")
                             ->shareTargets;
    EXPECT_TRUE(targets->countServerSocialNetworkTargets() == 1 && targets->getNetworkByName("b")->hasAccount);

    // The first listens element yields no item. The station's image has a path but no host, so no
    // image address is made, and its watch id combines account 7 with id 1.
    const auto listens = read<FacebookListensXmlParser>(R"(<friendsListens valid="true" noProfile="2">
        <listens><topArtist id="0"/></listens><listens count="1"><topStation id="1"><stationImage path="/p"/>
        <friend fbuid="f" freq="3"/></topStation></listens></friendsListens>)")
                             ->friendListens;
    ASSERT_TRUE(listens.valid && listens.noProfileCount == 2 && listens.listenItems.size() == 1);
    const auto& item = listens.listenItems[0];
    EXPECT_TRUE(!item.imageUrl && item.friends.at(0).frequency == 3);
    EXPECT_EQ(item.getNormalizedItem()->watchId(), "stations/7/1");
}

TEST_F(Answers, AudioAds)
{
    // The first companion has no resource and is dropped, so index 0 is the one with the static
    // resource and the tracking address. The preferred companion is the later one with an IFrame,
    // though all share one size. Impressions are trimmed and the empty one is skipped.
    const auto ad = TritonVastParser::parseVastXmlData(R"(<VAST version="2.0"><Ad><InLine><AdTitle>T</AdTitle>
        <Impression><![CDATA[ i1 ]]></Impression><Impression/><Impression>i2</Impression><Creatives>
        <Creative><CompanionAds><Companion width="300" height="250"/>
          <Companion width="300" height="250"><StaticResource>s</StaticResource>
            <TrackingEvents><Tracking>t</Tracking></TrackingEvents></Companion>
          <Companion width="300" height="250"><IFrameResource>f</IFrameResource></Companion></CompanionAds></Creative>
        <Creative><Linear><Duration>00:00:30</Duration><MediaFiles><MediaFile>
          <![CDATA[http://m/ad.mp3]]></MediaFile></MediaFiles></Linear></Creative></Creatives></InLine></Ad></VAST>)");
    ASSERT_TRUE(ad);
    EXPECT_THAT(ad->impressionUrls, testing::ElementsAre("i1", "i2"));
    EXPECT_EQ(ad->getLinearCreative()->mediaUrl, "http://m/ad.mp3");
    EXPECT_EQ(ad->getCompanionCreative()->preferredCompanionAd()->iFrameResource(), "f");
    EXPECT_THAT(ad->getCompanionCreative()->companionAds.at(0)->trackingEventUrls, testing::ElementsAre("t"));

    // An ad needs a complete document with a VAST root and an Ad inside; each of these lacks one
    // of them and gives null.
    for (const char* none : {"", "<VAST/>", "<VAST><Ad>", "<html><Ad><InLine/></Ad></html>"})
        EXPECT_FALSE(TritonVastParser::parseVastXmlData(none)) << none;
}

TEST_F(Answers, EscapedTextReadsBackAsItWas)
{
    // The text already contains an entity, so unescaping once too often would turn its "&amp;"
    // into "&". The second check sends the escaped text through a real parser as well.
    const QString text = "a&amp;b<c>'d\"";
    const QString escaped = XmlUtils::CanonicalizeString(text);
    EXPECT_EQ(XmlUtils::UncanonicalizeString(escaped), text);
    EXPECT_EQ(read<UrlAliasXmlParser>(XmlUtils::xmlStringWithKey("url", escaped).toUtf8())->url, text);
}

} // namespace
} // namespace vzt::radio
