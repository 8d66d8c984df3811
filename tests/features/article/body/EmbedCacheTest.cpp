/*
 * Checks which bodies the embed cache builds, in what order, and when it lets them go. Each story
 * gets a page as its update delegate, which appends the story's text to updates, so that list
 * records the order in which bodies were finished. add() hands a list to the shared cache and
 * settles, so a test can look at the result straight after it.
 */
#include "content/model/VZTSharethroughItemModel.h"
#include "content/settings/VZTAppSettings.h"
#include "features/article/body/VZTEmbedCacheManager.h"
#include "platform/foundation/LifeCycle.h"
#include "tests/support/Testing.h"

#include <gtest/gtest.h>

namespace vzt {
namespace {

struct Page : VZTItemEmbedsModelDelegate {
    void articleEmbedContentHasBeenUpdated() override { onUpdate(); }
    // Must be set before the first update arrives, since calling an empty std::function throws.
    std::function<void()> onUpdate;
};

struct EmbedCache : testing::Test {
    template <class Item = VZTItemModel>
    std::shared_ptr<VZTItemModel> story(std::optional<qint64> guid, const QString& text)
    {
        const auto item = make<Item>();
        item->setGuid(guid);
        item->setText(text);
        // The fixture holds the page until the test ends, however the item keeps its delegate.
        pages.push_back(std::make_shared<Page>());
        pages.back()->onUpdate = [this, text] { updates.append(text); };
        item->setEmbedContentUpdateDelegate(pages.back());
        return item;
    }

    void add(const VZTItemList& items, int priorityIndex = 0)
    {
        cache.addVZTItemModels(items, priorityIndex);
        test::settle();
    }

    static const ui::AttributedString& textOf(const VZTEmbedCacheManager::Body& body)
    {
        return body->newsArticleAsAttributtedStrings.at(0);
    }

    VZTEmbedCacheManager& cache = VZTEmbedCacheManager::sharedManager();
    std::vector<std::shared_ptr<Page>> pages;
    QStringList updates;
};

TEST_F(EmbedCache, BuildsFromTheShownItemOnAndOnlyWhatIsStale)
{
    const VZTItemList items{
        story(0, "a"), story(1, "big"), story<VZTSharethroughItemModel>(2, "ad"), story(3, "b"), story(4, "c")};
    items[1]->setContentType("collection");
    add({});
    // Building starts at index 3 and wraps round: b, c, a, then ad. The collection at index 1 is
    // passed over, and the advertisement reports an update but has no body to fetch.
    add(items, 3);
    EXPECT_EQ(updates.join(' '), "b c a ad");
    EXPECT_FALSE(cache.embedsModelForItem(*items[1]));
    EXPECT_FALSE(cache.embedsModelForItem(*items[2]));

    updates.clear();
    // A new modification date makes the stored body stale, so the lookup fails until the next
    // add(). Then only b is built again, while a and c are kept; the advertisement reports once
    // more.
    items[3]->setLastModDate("later");
    items[3]->setText("&lt;p&gt;new&lt;/p&gt;");
    EXPECT_FALSE(cache.embedsModelForItem(*items[3]));
    add(items);
    EXPECT_EQ(updates.join(' '), "ad b");
    EXPECT_EQ(textOf(cache.getVZTItemEmbedsModelForItemGUID(3, "later")).string(), "new");
}

TEST_F(EmbedCache, GivesItemsWithoutIdsTheirOwnBodies)
{
    // Without ids these two must not share one entry, or the second would show the first one's
    // text.
    const VZTItemList items{story({}, "one"), story({}, "two")};
    add(items);
    for (const auto& item : items)
        EXPECT_EQ(textOf(cache.embedsModelForItem(*item)).string(), item->text());
}

TEST_F(EmbedCache, ResizesCopiesAndForgetsItemsOutsideTheList)
{
    VZTAppSettings::setStoryFontSize(0);
    const auto gone = story(1, "gone"), kept = story(2, "kept");
    add({gone});
    add({kept});
    const auto shown = cache.embedsModelForItem(*kept);
    EXPECT_TRUE(cache.embedsModelForItem(*gone));

    VZTAppSettings::setStoryFontSize(2);
    EXPECT_FALSE(cache.embedsModelForItem(*gone));
    // After the size change the old body is still served for the listed story until the next
    // add(). That one stores a resized copy at 22 points and leaves the body already on a screen
    // at 18.
    EXPECT_EQ(cache.embedsModelForItem(*kept), shown);
    add({kept});
    EXPECT_EQ(textOf(cache.embedsModelForItem(*kept)).attributesAt(0).font->pointSize(), 22);
    EXPECT_EQ(textOf(shown).attributesAt(0).font->pointSize(), 18);

    add({});
    lifecycle::postMemoryWarning();
    EXPECT_FALSE(cache.embedsModelForItem(*kept));
}

} // namespace
} // namespace vzt
