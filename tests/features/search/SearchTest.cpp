/*
 * Checks how search answers are turned into result objects, then drives the search screen against
 * a local test server. The fixture puts the screen in a window with a delegate that records the
 * chosen item, and its helper runs a query, taps a headline and waits for that record. Tests set a
 * fault on a server path before the step that requests it, and read the recorded requests
 * afterwards.
 */
#include "features/search/VZTSearchViewController.h"

#include "content/model/VZTChannel.h"
#include "features/search/VZTSearchResult.h"
#include "platform/foundation/Device.h"
#include "tests/support/screens/ScreenFixture.h"

namespace vzt {
namespace {

namespace news = newsroom::news;

TEST(SearchResults, ReadTheServicesSeveralFormsInAnyLocale)
{
    // A German locale shows that the English day and month names in the dates are read without
    // regard to the device's language.
    device::setLocaleIdentifier("de_DE");
    const auto results = VZTSearchResult::deserializeArrayFromJSONData(R"({"item": [
        {"title": "A", "guid": "story-a-12", "pubDate": "Tue, 06 Oct 2026 08:00:00 -0400", "category": "LOCAL news",
         "dcType": ["x", "Video"]},
        {"guid": ["x", {"text": "b-34"}], "pubDate": 7, "category": 7, "dcType": "Video", "type": "Image"}]})");
    ASSERT_EQ(results.size(), 2u);
    // The id is what follows the last hyphen, so "story-a-12" gives "12", and the category is
    // recased from "LOCAL news".
    EXPECT_EQ(results[0]->guid() + ' ' + results[0]->typeString(), "12 Video from Local News");
    // 08:00 at four hours behind UTC is 12:00 UTC.
    EXPECT_EQ(results[0]->pubDate(), QDateTime(QDate(2026, 10, 6), QTime(12, 0), Qt::UTC));
    // A list may hold the id, here as text inside an object. The numeric category adds no "from"
    // part, and the plain string in dcType does not make this a video.
    EXPECT_EQ(results[1]->guid() + ' ' + results[1]->typeString(), "34 Story");
    EXPECT_FALSE(results[1]->pubDate());

    // An "item" that is an object and not an array yields no results either.
    for (const char* nothing : {"", "<html>", "{}", R"({"item": {"title": "A"}})"})
        EXPECT_TRUE(VZTSearchResult::deserializeArrayFromJSONData(nothing).empty()) << nothing;
}

struct Chooser : VZTSearchViewControllerDelegate {
    void searchViewControllerSelectedResultItem(const std::shared_ptr<Object>& item) override { chosen = item; }
    std::shared_ptr<Object> chosen;
};

class Search : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        window->setRootViewController(search = make<VZTSearchViewController>(chooser));
    }

    std::shared_ptr<Object> choose(const QString& query, const news::KnownItem& item)
    {
        // Without the reset, the wait below would end at once on the item of an earlier call.
        chooser->chosen.reset();
        search->performSearchWithQuery(query);
        EXPECT_EQ(driver.tap(item.headline), drive::kDone);
        EXPECT_TRUE(driver.waitUntil([&] { return chooser->chosen != nullptr; }));
        return chooser->chosen;
    }

    std::shared_ptr<Chooser> chooser = std::make_shared<Chooser>();
    std::shared_ptr<VZTSearchViewController> search;
};

TEST_F(Search, OpensStoriesAndGalleriesOrSaysThatTheyAreGone)
{
    const auto story = std::dynamic_pointer_cast<VZTItemModel>(choose("bridge", news::kLeadStory));
    ASSERT_TRUE(story);
    EXPECT_EQ(story->guid(), news::kLeadStory.id);
    EXPECT_EQ(newsroom.requests(news::kSearchPath).size(), 1);
    EXPECT_EQ(driver.run("gone Loading\nwait 'Story from Local'"), drive::kDone);
    window.saveScreenshot("search");

    EXPECT_TRUE(std::dynamic_pointer_cast<VZTChannel>(choose("Harrow Ridge", news::kGallery)));
    // The results are already listed, so the 404 meets the request for the tapped item and not the
    // search.
    newsroom.setFault(news::kItemPath, {.status = 404});
    EXPECT_EQ(driver.run("gone Loading\ntap 'A day on Harrow'\nwait 'Content Unavailable'"), drive::kDone);
}

TEST_F(Search, SendsAnyQueryIntactAndKeepsOnlyTheLatestAnswer)
{
    // The stall applies to one request, so the first search hangs while the second is answered.
    newsroom.setFault(news::kSearchPath, {.stall = true, .times = 1});
    search->performSearchWithQuery("bridge");
    // The first request must have arrived, or the second search could be the one that meets the
    // stall.
    ASSERT_TRUE(newsroom.waitForRequests(news::kSearchPath));

    // Characters with a meaning in URLs, one outside the 16-bit range and a thousand letters show
    // whether the query is escaped wrongly or cut.
    const QString query = "R&D \"100%\" + \U0001F4F0 " + QString(1000, 'q');
    search->performSearchWithQuery(query);
    ASSERT_EQ(driver.wait("No Results"), drive::kDone);
    EXPECT_EQ(newsroom.requests(news::kSearchPath).last().query["q"], query);
    // It is no hit, and tells readers no place among them.
    std::shared_ptr<ui::TableView> table;
    for (const auto& view : search->view()->subviews())
        table = table ? table : std::dynamic_pointer_cast<ui::TableView>(view);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->cellForRowAtIndexPath(ui::IndexPath::forRow(0))->accessibilityHint(), "");

    // The held answer to "bridge" now goes out, and its headline must not replace the newer
    // outcome.
    newsroom.release();
    EXPECT_FALSE(driver.wait(news::kLeadStory.headline, 1s));
    search->clearSearchResults();
    EXPECT_EQ(driver.gone("No Results"), drive::kDone);
}

} // namespace
} // namespace vzt
