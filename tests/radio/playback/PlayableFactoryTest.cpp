/*
 * Checks how a playable or the favourite songs are turned into a station. A helper makes the
 * factory's callback synchronous, so that tests can compare the station returned and count the
 * requests it took. The cases cover a station that needs no work, a stub that is completed in
 * place and then reused, a stub whose definition can't be fetched, and favourites answered by the
 * builder.
 */
#include "radio/playback/PlayableFactory.h"
#include "tests/radio/playback/PlaybackFixture.h"
#include "tools/newsroom/radio/Programme.h"

namespace vzt::radio {
namespace {

constexpr char kNewsPath[] = "/wsv1/news/*";
constexpr char kBuilderPath[] = "/wsv1/stationbuilder";
constexpr char kDefinition[] = "<Response status='ok'><CustomNewsStation type='local'>"
                               "<Category id='1' key='k' name='World' rank='1'/></CustomNewsStation></Response>";

class PlayableFactoryTest : public PlaybackFixture {
protected:
    /// What the factory makes of `playable`, or of the favourite songs without one. Null when it makes nothing.
    static std::shared_ptr<RQStation> made(const std::shared_ptr<RQPlayable>& playable)
    {
        // Kept apart from the result because null is a valid answer: waiting for a station would
        // time out whenever the factory makes nothing.
        bool done = false;
        std::shared_ptr<RQStation> result;
        const auto completion = [&](std::shared_ptr<RQStation> station) { done = true, result = std::move(station); };
        playable ? PlayableFactory::stationForPlayable(playable, completion)
                 : PlayableFactory::stationForFavoriteSongs(completion);
        EXPECT_TRUE(waitUntil([&] { return done; }));
        return result;
    }

    std::shared_ptr<RQStation> talkStub(const QString& id) const
    {
        const auto stub = RQStation::stationFromSid("stations/" + account() + '/' + id);
        stub->typeStr = "news";
        stub->stubStation = true;
        return stub;
    }
};

TEST_F(PlayableFactoryTest, ACustomTalkStubIsMadeOnceAndItsKindIsReusedAfterwards)
{
    newsroom.serve(kNewsPath, {kDefinition});
    const auto plain = station(newsroom::radio::stations().front().id.toUtf8());
    // A station that is no stub comes back as the same object and asks nothing of the news path,
    // so the count of 2 below belongs to the stub alone.
    EXPECT_EQ(made(plain), plain);

    const auto stub = talkStub("900");
    const auto own = made(stub);
    // The stub itself is filled in and returned, so whoever already holds a pointer to it sees the
    // finished station.
    ASSERT_EQ(own, stub);
    EXPECT_TRUE(own->custom);
    EXPECT_FALSE(own->stubStation);
    EXPECT_EQ(newsroom.requests(kNewsPath).size(), 2) << "the definition fetched, then saved";

    // Stub 901 has another id but the same type as 900, so the station made from 900 is returned
    // in its place.
    EXPECT_EQ(made(talkStub("901")), own);
    EXPECT_EQ(newsroom.requests(kNewsPath).size(), 2) << "a stub of a kind already made asks nothing";
}

TEST_F(PlayableFactoryTest, AStubThatCannotBeMadePlaysAsItIsWithoutBeingSentRoundAgain)
{
    newsroom.setFault(kNewsPath, {.status = 500});
    const auto stub = talkStub("902");
    manager.playObject(stub);
    ASSERT_TRUE(waitUntil([&] { return manager.theCurrentStation() == stub; }));
    EXPECT_TRUE(stub->stubStation);
    const auto asked = newsroom.requests(kNewsPath).size();
    EXPECT_EQ(asked, 1) << "the failed fetch of the definition";
    // The wait is expected to run out: a further request within the second would mean that the
    // stub, still marked as one, had been sent to the factory again.
    EXPECT_FALSE(waitUntil([&] { return newsroom.requests(kNewsPath).size() > asked; }, 1s));
}

TEST_F(PlayableFactoryTest, TheFavouriteSongsTakeTheFirstAnswerOfTheBuilder)
{
    const auto favourites = made(nullptr);
    ASSERT_TRUE(favourites);
    EXPECT_EQ(favourites->sid, newsroom::radio::sidOf(newsroom::radio::stations().front(), account()));
    EXPECT_EQ(queryOf(kBuilderPath)["favs"], "true");

    newsroom.setFault(kBuilderPath, {.status = 500});
    // A failed build still calls the completion, with null; otherwise the wait inside the helper
    // would fail the test.
    EXPECT_FALSE(made(nullptr));
}

} // namespace
} // namespace vzt::radio
