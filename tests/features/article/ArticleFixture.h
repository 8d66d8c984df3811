/*
 * Pushes article pagers onto a navigation stack and reads back what they show. SetUp installs a
 * router that builds the pager and then shows a plain screen, so open() pushes above a root that a
 * test can pop back to. Items either come from the default data provider or are built in memory.
 * The accessors walk from the top screen to the pager, its current page and that page's list at
 * each call, so they follow swipes, pushes and pops.
 */
#pragma once

#include "content/access/VZTDataProvider.h"
#include "features/article/VZTArticleDetailsViewController.h"
#include "features/article/VZTArticlesPageViewController.h"
#include "platform/ui/lists/CollectionView.h"
#include "tests/support/screens/ScreenFixture.h"

namespace vzt::test {

namespace news = newsroom::news;

/// Pagers pushed over an empty screen, as a section would push them.
class ArticleFixture : public ScreenFixture {
protected:
    struct PagerRouter : Router {
        std::shared_ptr<ui::ViewController> makeArticlePager(const Walkset& walkset) override
        {
            return VZTArticlesPageViewController::pagerForWalkset(walkset);
        }
    };

    void SetUp() override
    {
        ScreenFixture::SetUp();
        Router::install(std::make_shared<PagerRouter>());
        show(make<VZTViewController>());
    }

    // Blocks until the callback has filled in the item. If the wait gives up first, the failure is
    // recorded but the test goes on with null.
    static std::shared_ptr<VZTItemModel> fetch(const news::KnownItem& known)
    {
        std::shared_ptr<VZTItemModel> item;
        VZTDataProvider::defaultProvider().remoteItemWithID(QString::number(known.id),
            [&](const VZTDataProviderResponse& response) { item = response.dataObjectAs<VZTItemModel>(); });
        EXPECT_TRUE(waitUntil([&] { return bool(item); }));
        return item;
    }

    static std::shared_ptr<VZTItemModel> storyWithBody(const QString& html)
    {
        const auto item = make<VZTItemModel>();
        item->setContentType("story");
        item->setTitle("A made-up story");
        item->setText(html);
        return item;
    }

    /// Opens on the first item unless the walkset names another, and lets the bodies be built.
    void open(Walkset walkset)
    {
        navigation->pushViewController(router().makeArticlePager(walkset), true);
        rest();
    }
    void open(const std::shared_ptr<VZTItemModel>& item) { open(Walkset{{item}, item, "Local"}); }

    // Advancing the clock sets off timers and animations, and settling lets their work finish. The
    // zero-length step then gives the window a turn without moving time on.
    void rest(Seconds span = 1s)
    {
        window.advance(span);
        settle();
        window.advance(0s);
    }

    // Null when the top screen is not a pager. page() relies on a pager being on top, and is
    // itself null on galleries and big stories.
    std::shared_ptr<VZTArticlesPageViewController> pager() const
    {
        return std::dynamic_pointer_cast<VZTArticlesPageViewController>(navigation->topViewController());
    }
    std::shared_ptr<VZTArticleDetailsViewController> page() const
    {
        return std::dynamic_pointer_cast<VZTArticleDetailsViewController>(pager()->currentViewController());
    }
    ui::CollectionView& list() const { return *page()->collectionView(); }
    QRectF rowFrame(int row, int section = 0) const
    {
        return list().layoutAttributesForItemAtIndexPath({section, row})->frame;
    }

    // Offsets past either end are clamped, so a huge one such as 1e9 means the bottom.
    void scrollTo(qreal offset)
    {
        list().setContentOffset(list().clampedContentOffset({0, offset}));
        rest();
    }
    void swipeToNextPage()
    {
        window.drag({340, 400}, {40, 400});
        rest();
    }
    bool run(const QString& script) { return driver.run(script) == drive::kDone; }
};

} // namespace vzt::test
