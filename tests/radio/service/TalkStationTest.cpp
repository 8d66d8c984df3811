/*
 * Checks how talk station definitions are fetched and saved and how a station's tag cloud is
 * requested. Results come as notifications named after the event, with a colon and the station's
 * sid added where a test listens for one station. The station's newsType or typeStr becomes a part
 * of the request path, so the tests change these fields to steer a call. Failed calls are checked
 * for what they leave alone, and for how much userInfo they carry, which differs between an
 * unreadable answer and a broken transfer.
 */
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/catalogue/stations/TalkStationDefinition.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {
namespace {

// One category with one subcategory inside it, enough to show nesting. The escaped ampersand in
// the inner name must come out as a plain one.
constexpr char kDefinition[] = "<Response status='ok'><CustomNewsStation type='local'>"
                               "<Category id='1' key='k' name='World' rank='2'><SubCat id='2' key='s' name='A&amp;B' "
                               "srank='1'/></Category></CustomNewsStation></Response>";

class TalkStations : public test::RadioFixture {
protected:
    TalkStations()
    {
        signIn();
        station = RQStation::stationFromSid("stations/" + account() + "/77");
        // With no newsType set, this is the word that follows /wsv1/news/ in the path.
        station->typeStr = "news";
    }

    QString sid() const { return *station->sid; }

    std::shared_ptr<RQStation> station;
};

TEST_F(TalkStations, ADefinitionIsFetchedOnceAndKeptUnlessAnswered)
{
    const QString path = "/wsv1/news/*";
    newsroom.serve(path, {kDefinition});
    const QString other = "stations/" + account() + "/1400000000";
    // Listens under the bare name, while outcomeOf below listens under the name with the sid. Both
    // must be posted for one fetch.
    const test::NotificationLog plain(kNotifyFetchTalkStationDefinitionSuccess);
    const auto fetched = outcomeOf(
        [&] {
            // The second call comes while the first is still under way and must join it: one
            // request and one notification for the two.
            service.fetchTalkStationDefinition(station, other);
            service.fetchTalkStationDefinition(station);
        },
        kNotifyFetchTalkStationDefinitionSuccess + QString(':') + sid());
    EXPECT_EQ(newsroom.requests().size(), 1);
    EXPECT_EQ(plain.count(), 1);
    // The other sid replaces the station's own in the path, and its "stations/" gives way to the
    // type, here news.
    EXPECT_EQ(lastTarget(), "/wsv1/news/news/" + account() + "/1400000000");
    // The notification's name carries the station's own sid, but userInfo tells which sid was
    // really asked for.
    EXPECT_EQ(fetched.userInfo["sid"], other);
    EXPECT_EQ(fetched.userInfo["station"].value<std::shared_ptr<RQStation>>(), station);
    const auto definition = station->talkStationDefinition;
    ASSERT_TRUE(definition);
    // The root is only a container: its first child is World, and the first child of that is the
    // subcategory.
    EXPECT_EQ(definition->rootCategory.subcategories.at(0).subcategories.at(0).name, "A&B");

    // A newsType that is set goes before typeStr, so the path changes from news to sports.
    station->newsType = "sports";
    // The flag says whether userInfo names the sid. Of these three faults, only the transfer that
    // is cut off does so.
    const std::pair<newsroom::Fault, bool> faults[]
        = {{{.body = "<Response status='ok'/>"}, false}, {{.body = "<Response"}, false}, {{.cutAfter = 3}, true}};
    for (const auto& [fault, hasUserInfo] : faults) {
        newsroom.setFault(path, fault);
        const auto failed = outcomeOf([&] { service.fetchTalkStationDefinition(station); },
            kNotifyFetchTalkStationDefinitionFailure + QString(':') + sid());
        EXPECT_EQ(failed.userInfo.contains("sid"), hasUserInfo);
        EXPECT_EQ(lastTarget(), "/wsv1/news/sports/" + account() + "/77");
        // The same object as before must still be there; a failed fetch does not clear it.
        EXPECT_EQ(station->talkStationDefinition, definition);
        newsroom.clearFaults();
    }

    newsroom.clearRequests();
    // With an empty newsType and no typeStr there is no word for the path, so the fetch fails
    // before a request is made.
    station->newsType = "";
    station->typeStr.reset();
    EXPECT_TRUE(outcomeOf([&] { service.fetchTalkStationDefinition(station); },
        kNotifyFetchTalkStationDefinitionFailure + QString(':') + sid())
                    .userInfo.isEmpty());
    EXPECT_TRUE(newsroom.requests().isEmpty());
}

TEST_F(TalkStations, ASavedDefinitionIsWrittenOutWholeAndAnsweredAsRead)
{
    auto definition = make<TalkStationDefinition>();
    definition->type = "local";
    TalkStationCategory world{.categoryId = "1", .key = "w<", .name = "World & more"};
    // Being a subcategory changes the output: the element is SubCat and the rank is written as
    // srank. World itself has no rank, so that attribute is left out.
    world.addSubcategory({.categoryId = "2", .key = "s", .name = "Sport", .rank = "3", .isSubcategory = true});
    definition->rootCategory.addSubcategory(world);
    definition->rootCategory.addSubcategory({.categoryId = "4", .key = "b", .name = "Biz", .rank = "1"});
    // A separate object from the one being saved, so that the check below can tell whether the
    // save has replaced it.
    const auto own = make<TalkStationDefinition>();
    station->talkStationDefinition = own;

    const QString path = "/wsv1/news/*";
    newsroom.serve(path, {kDefinition});
    const auto saved = outcomeOf([&] { service.saveTalkStationDefinition(station, definition); },
        kNotifySaveTalkStationDefinitionSuccess + QString(':') + sid());
    EXPECT_EQ(lastRequest().method + ' ' + lastTarget() + ' ' + lastRequest().body,
        "POST /wsv1/news/news/" + account()
            + "/77 <?xml version=\"1.0\" encoding=\"UTF-8\"?><NewsCustomStation type=\"local\">"
              "<Category id=\"1\" key=\"w&lt;\" name=\"World &amp; more\"><SubCat id=\"2\" key=\"s\" name=\"Sport\" "
              "srank=\"3\"></SubCat></Category><Category id=\"4\" key=\"b\" name=\"Biz\" rank=\"1\"></Category>"
              "</NewsCustomStation>");
    EXPECT_EQ(saved.userInfo["definition"].value<std::shared_ptr<TalkStationDefinition>>()->type, "local");
    // Saving hands the definition over in the notification and leaves the station's own untouched.
    EXPECT_EQ(station->talkStationDefinition, own);

    // The first fault sends a perfectly readable definition with status 500, and the status must
    // win.
    const std::pair<newsroom::Fault, bool> faults[]
        = {{{.status = 500, .body = kDefinition}, false}, {{.body = "<Response"}, false}, {{.cutAfter = 3}, true}};
    for (const auto& [fault, hasStation] : faults) {
        newsroom.setFault(path, fault);
        EXPECT_EQ(outcomeOf([&] { service.saveTalkStationDefinition(station, definition); },
                      kNotifySaveTalkStationDefinitionFailure)
                      .userInfo.contains("station"),
            hasStation);
        newsroom.clearFaults();
    }
    // A missing key or name is written as an empty attribute, unlike a missing rank, which is not
    // written.
    EXPECT_EQ(TalkStationCalls::categoryXml({.categoryId = "9"}), "<Category id=\"9\" key=\"\" name=\"\"></Category>");
}

TEST_F(TalkStations, ATagCloudAsksForTwentyArtists)
{
    const QString path = "/wsv1/atags/*";
    // The second artist has no name and must still be counted.
    newsroom.serve(
        path, {"<Response status='ok'><Station><Artist id='1' name='A'/><Artist id='2'/></Station></Response>"});
    const auto cloud = outcomeOf([&] { service.fetchStationTagCloud(station, "auto", "some", "hits", "older"); },
        kNotifyFetchStationTagCloudSuccess + QString(':') + sid());
    EXPECT_EQ(cloud.userInfo["artists"].value<ListOf<RQArtist>>().size(), 2u);
    // The four arguments fill the sliders in a fixed order: favorites, artist discovery,
    // popularity, age. The number of tags is not among them.
    EXPECT_EQ(lastTarget() + ' ' + lastRequest().body,
        "/wsv1/atags/" + sid()
            + " <?xml version=\"1.0\" encoding=\"UTF-8\"?><Station ntags=\"20\"><Sliders>"
              "<Slider type=\"favorites\" value=\"auto\"/><Slider type=\"artist discovery\" value=\"some\"/>"
              "<Slider type=\"popularity\" value=\"hits\"/><Slider type=\"age\" value=\"older\"/></Sliders></Station>");

    for (const newsroom::Fault& fault : {newsroom::Fault{.body = "<Response"}, {.cutAfter = 3}}) {
        newsroom.setFault(path, fault);
        outcomeOf([&] { service.fetchStationTagCloud(station, "", "", "", ""); }, kNotifyFetchStationTagCloudFailure);
        newsroom.clearFaults();
    }
}

} // namespace
} // namespace vzt::radio
