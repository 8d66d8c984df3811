/*
 * Drives real article pages through taps, drags and scripts, against a local newsroom that serves
 * stories, ads and analytics. Most tests open a walkset, wait for the page's asynchronous parts to
 * arrive, act, rest so that timers and animations finish, and then check the list, the navigation
 * stack or what the server received. The list's section 0 holds the story itself and later
 * sections hold what follows it, so row and section numbers here depend on the page's order. The
 * date line and cell sizes are checked directly on the cells, without a window.
 */
#include "content/config/VZTConfig.h"
#include "content/model/VZTSharethroughItemModel.h"
#include "content/settings/VZTAppSettings.h"
#include "features/article/cells/VZTArticleBodyCell.h"
#include "features/article/cells/VZTArticleDetailImageView.h"
#include "features/article/cells/VZTArticleDetailImageViewCell.h"
#include "features/article/cells/VZTArticleDetailTitleCell.h"
#include "features/article/cells/VZTRelatedAndOutbrainHeaderView.h"
#include "features/gallery/VZTSlideshowDetailViewController.h"
#include "features/sections/big_story/VZTBigStoryViewController.h"
#include "features/video/VZTVideoController.h"
#include "platform/system/launch/Application.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/web/WebView.h"
#include "tests/features/article/ArticleFixture.h"
#include "tools/newsroom/services/ServicesDesk.h"

namespace vzt::test {
namespace {

namespace services = newsroom::services;

class ArticlePage : public ArticleFixture { };

TEST_F(ArticlePage, ShowsAStoryWithoutTheWebEngineAndFollowsItsLink)
{
    const auto story = fetch(news::kLeadStory);
    open(story);
    ASSERT_TRUE(run("wait 'six weekends of cable'\n wait 'nine corroded stay cables'"));
    // The banner and the stories below the body arrive on their own time. Waiting for both means
    // that the check on the web engine covers them as well as the text.
    ASSERT_TRUE(waitUntil([&] { return page()->isBannerAdLoaded() && list().numberOfItemsInSection(2) > 0; }));
    rest();
    window.saveScreenshot("article-top");
    EXPECT_FALSE(web::WebView::isEngineStarted());
    EXPECT_EQ(sys::currentUserActivity()->userInfo["viewedArticle"].toString(),
        "vztnewsapplink://deeplink?link=" + story->link());

    const auto picture = list().cellForItemAtIndexPath<VZTArticleDetailImageViewCell>({0, 1})->imageView();
    window.tap(*picture);
    // The caption must still be there after 9 seconds and gone after 2 more, which brackets its
    // time-out between 9 and 11 seconds.
    rest(9s);
    EXPECT_TRUE(picture->isShowingCaption());
    window.saveScreenshot("article-caption");
    rest(2s);
    EXPECT_FALSE(picture->isShowingCaption());

    scrollTo(rowFrame(6).y() - 50);
    window.saveScreenshot("article-middle");
    const auto text = std::static_pointer_cast<ui::TextView>(
        list().findView([](ui::View& view) { return view.accessibilityText().contains("a ferry every"); }));
    ASSERT_TRUE(text);
    // The rectangle of one character, the "f" of "ferry", is enough to find a point on the link.
    // That point is then converted from the text view's coordinates for the tap.
    const QRectF link = text->rectsForRange({int(text->text().indexOf("ferry")), 1}).front();
    window.tap(text->convertPointToView(link.center(), nullptr));
    EXPECT_TRUE(waitUntil([&] { return page()->newsArticle()->guid() == news::kLinkedStory.id; }));
}

TEST_F(ArticlePage, ReadersTakeTheHeadersWithinAStoryAsHeadings)
{
    open(fetch(news::kLeadStory));
    ASSERT_TRUE(run("wait 'nine corroded stay cables'"));
    // Text that is not on screen gives None, which matches neither expected role, so a missing row
    // fails the check instead of crashing it.
    const auto roleOf = [&](const QString& text) {
        const auto view = list().findView([&](ui::View& view) { return view.accessibilityText().startsWith(text); });
        return view ? view->accessibilityRole() : ui::AccessibilityRole::None;
    };
    // Down to the header and the paragraphs round it, then again after the top, when their cells are used again.
    for (int pass = 0; pass < 2; ++pass) {
        scrollTo(0);
        scrollTo(rowFrame(6).y() - 50);
        EXPECT_EQ(roleOf("How to get across"), ui::AccessibilityRole::Heading);
        EXPECT_EQ(roleOf("The harbour company will run"), ui::AccessibilityRole::Text);
        EXPECT_EQ(roleOf("Closures will run"), ui::AccessibilityRole::Text);
    }
}

TEST_F(ArticlePage, SwipesThroughEveryKindOfPageAndLeavesOnADragToTheRight)
{
    const auto gallery = VZTItemModel::dummySlideshowModelWithSlideshowChannel(nullptr, news::kGallery.id);
    gallery->setPhotoGalleryUrl(newsroom.address() + news::feedPath(news::kGallery.name) + "?all");
    const auto first = fetch(news::kLeadStory);
    // Six items go in and four pages must remain. The swipes below meet the lead story, the plain
    // story, the gallery and the big story, so the embedded address and the Sharethrough item are
    // the ones left out.
    open({{VZTItemModel::embeddedModelWithURL("http://a.test"), first, make<VZTSharethroughItemModel>(),
              fetch(news::kPlainStory), gallery, VZTItemModel::bigStoryItemFromItemContainingBigStory(*first)},
        first, "Local"});
    EXPECT_EQ(pager()->items().size(), 4u);

    // A neighbour that is only uncovered has not been read.
    window.drag({300, 400}, {240, 400}, 2s);
    rest();
    EXPECT_EQ(page()->newsArticle(), first);
    EXPECT_EQ(sys::currentUserActivity()->title, first->title());

    swipeToNextPage();
    EXPECT_EQ(sys::currentUserActivity()->title, news::kPlainStory.headline);
    EXPECT_GT(list().numberOfItemsInSection(0), 3);
    swipeToNextPage();
    EXPECT_TRUE(dynamic_cast<VZTSlideshowDetailViewController*>(pager()->currentViewController().get()));
    swipeToNextPage();
    swipeToNextPage();
    EXPECT_TRUE(dynamic_cast<VZTBigStoryViewController*>(pager()->currentViewController().get()));

    // Held weakly, so that the test does not keep the pager alive. Its expiry at the end shows
    // both that the pager left the stack and that nothing else still owns it.
    const std::weak_ptr<ui::ViewController> released = pager();
    // Drags of 15 and 30 points to the right must leave the pager in place, while one of 100
    // points must close it.
    window.drag({100, 300}, {115, 300});
    window.drag({100, 300}, {130, 320});
    rest();
    ASSERT_TRUE(pager());
    window.drag({100, 300}, {200, 310});
    rest();
    EXPECT_TRUE(released.expired());
}

TEST_F(ArticlePage, ReportsOneViewForEachPageReached)
{
    VZTItemList stories{storyWithBody("One"), storyWithBody("Two"), storyWithBody("Three")};
    // Each page name is the story's own text, so the three reports differ.
    for (const auto& story : stories)
        story->setAnalytics(QVariantMap{{"pageName", story->text()}});
    open({stories, stories[0], "Local"});
    swipeToNextPage();
    swipeToNextPage();

    const auto views = [&] { return services::events(newsroom, services::kAnalyticsPath); };
    // Each poll also rests, which moves the clock on so that reports held back by a timer can go
    // out. The wait accepts three or more, and the exact comparison after it catches a page
    // reported twice.
    EXPECT_TRUE(waitUntil([&] { return rest(), views().size() >= 3; }));
    EXPECT_EQ(views().size(), 3);
}

TEST_F(ArticlePage, ListsStoriesBelowTheBodyAndOpensThem)
{
    open(fetch(news::kLeadStory));
    ASSERT_TRUE(waitUntil([&] { return list().numberOfItemsInSection(2) && list().numberOfItemsInSection(3); }));
    // Cuts the stack back to the root and the first pager, whatever the last step pushed, then
    // brings the first row of the section into view. Rows must be on screen before they can be
    // tapped.
    const auto reopen = [&](int section) {
        navigation->setViewControllers({navigation->viewControllers()[0], navigation->viewControllers()[1]});
        rest();
        scrollTo(rowFrame(0, section).y() - 100);
        window.saveScreenshot(QString("article-section-%1").arg(section));
    };

    reopen(1);
    window.tap(*list().cellForItemAtIndexPath({1, 0}));
    ASSERT_TRUE(waitUntil([&] { return navigation->viewControllers().size() == 3; }));
    EXPECT_TRUE(dynamic_cast<VZTBigStoryViewController*>(pager()->currentViewController().get()));

    // The sponsored section moves with the configuration, and the related stories take the other
    // place. A position of 1 puts sponsors in section 2 and related stories in section 3; a
    // position of 2 swaps them.
    const int sponsored = VZTConfig::current()->outbrainPosition() + 1;
    reopen(sponsored == 2 ? 3 : 2);
    ASSERT_TRUE(run("wait 'More from VZT News'\n wait '▸ Sea wall'"));
    const auto related = page()->newsArticle()->relatedStories().front();
    // Keeping the page itself, not just its address, means that no new page can be mistaken for it
    // in the comparison below.
    const auto origin = page();
    origin->showRelatedStory(*related);
    // The second request comes while the first is under way, as with a double tap. The stack must
    // still end at three screens, not four.
    origin->showRelatedStory(*related);
    ASSERT_TRUE(waitUntil([&] { return page() != origin; }));
    rest(2s);
    EXPECT_EQ(page()->newsArticle()->guid(), news::kLinkedStory.id);
    EXPECT_EQ(navigation->viewControllers().size(), 3u);

    reopen(sponsored);
    ASSERT_TRUE(run("wait 'Sponsored Stories'"));
    window.tap(*list().cellForItemAtIndexPath({sponsored, 0}));
    EXPECT_TRUE(newsroom.waitForRequests(services::kRecommendationClickPath));
}

TEST_F(ArticlePage, SaysWhenARelatedStoryIsUnavailable)
{
    // The address answers, but with plain text that cannot be read as a story.
    newsroom.serve("/gone", {"not a story", "text/plain"});
    const auto related = make<VZTRelatedStory>();
    related->setTitle("A withdrawn story");
    related->setUrl(newsroom.address() + "/gone?id=1");
    const auto story = storyWithBody("Short.");
    story->setRelatedStories({related});
    open(story);
    // The story is tapped again after the first message is dismissed, to show that a failure does
    // not leave the page deaf to further taps.
    EXPECT_TRUE(
        run("tap withdrawn\n wait 'Story is currently unavailable.'\n tap OK\n skip 2\n tap withdrawn\n wait Error"));
}

TEST_F(ArticlePage, RowsWithNothingOfTheirOwnToGoByAreNotTakenForEachOther)
{
    // Neither story is given an address, so only their titles tell them apart.
    std::vector<std::shared_ptr<VZTRelatedStory>> related;
    for (const char* title : {"Without an address", "Nor this one"}) {
        related.push_back(make<VZTRelatedStory>());
        related.back()->setTitle(title);
    }
    const auto story = storyWithBody("Short.");
    story->setRelatedStories(related);
    open(story);
    ASSERT_TRUE(run("wait 'Nor this one'"));
    QStringList identities;
    for (int section = 0; section < list().numberOfSections(); ++section) {
        for (int item = 0; item < list().numberOfItemsInSection(section); ++item) {
            // Rows may have no identity at all, and those are left out. Two equal identities would
            // make the set smaller than the list.
            if (const QString identity = page()->itemIdentifier(list(), {section, item}); !identity.isEmpty())
                identities << identity;
        }
    }
    EXPECT_EQ(identities.size(), QSet<QString>(identities.begin(), identities.end()).size())
        << identities.join(", ").toStdString();
}

TEST_F(ArticlePage, TheFocusOnTheSponsorsButtonOutlastsAReloadOfThePage)
{
    open(storyWithBody("Short."));
    ASSERT_TRUE(run("wait 'Recommended by'"));
    // Searches the list's current header views each time it is called, because a reload may put a
    // different view in place. Hidden buttons and those with other titles are passed over.
    const auto sponsorsButton = [&]() -> std::shared_ptr<ui::View> {
        for (const auto& element : list().subviews()) {
            if (!dynamic_cast<VZTRelatedAndOutbrainHeaderView*>(element.get()))
                continue;
            for (const auto& part : element->subviews()) {
                if (const auto* button = dynamic_cast<ui::Button*>(part.get());
                    button && !button->isHidden() && button->currentTitle() == "Recommended by")
                    return part;
            }
        }
        return nullptr;
    };
    const auto button = sponsorsButton();
    ASSERT_TRUE(button);
    ui::keyboard::focus(button);
    // As when its embeds change, or the page appears again.
    page()->articleEmbedContentHasBeenUpdated();
    rest();
    // Checked first, because a lost focus and a missing button would both be null and compare
    // equal below.
    EXPECT_TRUE(ui::keyboard::focusedView());
    EXPECT_EQ(ui::keyboard::focusedView(), sponsorsButton());
    // The focus is shared by the whole process, so it is cleared before the next test.
    ui::keyboard::focus(nullptr);
}

TEST_F(ArticlePage, TakesABodyThatWasFinishedWhileItWasCovered)
{
    const auto story = storyWithBody("Built later.");
    const auto lone = make<VZTArticleDetailsViewController>(story);
    navigation->pushViewController(lone, false);
    rest();
    // Two rows so far: the body is not in yet. It is the third row expected at the end.
    EXPECT_EQ(lone->collectionView()->numberOfItemsInSection(0), 2);

    // The pager is given the same item object as the page beneath it. The body is built while the
    // pager is on top, and the lone page has to pick it up once the pop uncovers it.
    open(story);
    navigation->popViewController(false);
    rest();
    EXPECT_EQ(lone->collectionView()->numberOfItemsInSection(0), 3);
}

TEST_F(ArticlePage, PinchingChangesTheTextSizeForGood)
{
    // This test runs in two processes. The first pinches and then relaunches itself, and the
    // relaunched one comes straight here to check only that the setting was kept.
    if (isRelaunched()) {
        EXPECT_EQ(VZTAppSettings::storyFontSize(), 2);
        return;
    }
    open(fetch(news::kLeadStory));
    const qreal before = rowFrame(3).height();
    for (int pinches = 0; pinches < 4; ++pinches) {
        window.pinch({187, 400}, 1.6);
        rest();
    }
    // Row 3 must grow by more than a fifth, so a rounding difference in the layout cannot pass for
    // a larger font.
    EXPECT_GT(rowFrame(3).height(), before * 1.2);
    window.saveScreenshot("article-large");
    EXPECT_TRUE(relaunch());
}

TEST_F(ArticlePage, BarAndBannerGiveWayToReading)
{
    open(fetch(news::kLeadStory));
    ASSERT_TRUE(waitUntil([&] { return page()->isBannerAdLoaded(); }));
    // Each result below depends on where the list was before, so the list is first brought to a
    // known offset of 0.
    scrollTo(-1);
    scrollTo(0);

    const qreal end = 1e6;
    // The steps run in order. Offset 3 is too near the top to hide anything, and going down to 400
    // hides both. Coming back 50 to 350 is too little to show them, but 150 more to 200 is enough.
    // Going down just 20 to 220 hides them again, and the end of the page shows them.
    const std::pair<qreal, bool> steps[]
        = {{3, false}, {400, true}, {350, true}, {200, false}, {220, true}, {end, false}};
    for (const auto& [offset, isAway] : steps) {
        scrollTo(offset);
        EXPECT_EQ(navigation->isNavigationBarHidden(), isAway) << offset;
        EXPECT_EQ(page()->bannerAdContainerView()->alpha(), isAway ? 0 : 1) << offset;
    }
}

TEST_F(ArticlePage, SharesOnceWhenAPushAsksForIt)
{
    const auto story = fetch(news::kLeadStory);
    open({.items = {story}, .currentItem = story, .hasShareBeenRequestedViaRemoteNotification = true});
    ASSERT_TRUE(run("tap Cancel\n gone Cancel"));
    // Covering the page and uncovering it makes it appear a second time. The request must have
    // been used up by then, or the share sheet would come back.
    navigation->pushViewController(make<VZTViewController>(), false);
    rest();
    navigation->popViewController(false);
    rest();
    EXPECT_FALSE(navigation->presentedViewController());
}

TEST_F(ArticlePage, AStorysVideoIsAHeaderAboveItsText)
{
    open(fetch(news::kStoryWithVideo));
    rest(2s);
    const auto player = page()->currentPlayer<VZTVideoController>();
    ASSERT_TRUE(player);
    // The header lies in the inset above row 0, so the list rests at a negative offset. With a bar
    // of 64 and a player of 60, for example, that would be -124.
    const qreal collapsed = page()->navigationBarHeight() + player->intrinsicSize().height();
    EXPECT_EQ(list().contentOffset().y(), -collapsed);
    window.saveScreenshot("article-video-header");

    window.tap(*player->playerView());
    rest(3s);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // Playing hides the bar and makes the header taller than its resting height. Closing the video
    // must restore both the bar and the exact offset.
    EXPECT_GT(list().contentInset().top, collapsed);
    window.saveScreenshot("article-video-open");

    player->closeVideo();
    rest();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(list().contentOffset().y(), -collapsed);
}

TEST_F(ArticlePage, AVideoPlaysByItselfOnlyOnTheFirstPage)
{
    VZTAppSettings::setIsAutoplayEnabled(true);
    // The same video is fetched twice, so that each page has an item of its own.
    const auto first = fetch(news::kVideo);
    open({{first, fetch(news::kVideo)}, first, "Video"});
    const auto player = page()->currentPlayer();
    // The ad server and the movie answer in real time, so the clock that their time-outs run on must not race ahead.
    ASSERT_TRUE(driver.waitUntil([&] { return player->isCurrentlyPlayingVideo(); }, 20s));
    EXPECT_FALSE(page()->bannerAdController());
    window.saveScreenshot("video-page-playing");

    window.drag({340, 600}, {40, 600});
    rest(2s);
    EXPECT_FALSE(player->isCurrentlyPlayingVideo());
    // The new page must have its own player, or the next check would be looking at the first one.
    // That player holding no video shows that nothing started by itself, although autoplay is on.
    ASSERT_NE(page()->currentPlayer(), player);
    EXPECT_FALSE(page()->currentPlayer()->currentVideo());
    window.saveScreenshot("video-page");
}

TEST_F(ArticlePage, HostileBodiesGiveAReadablePage)
{
    constexpr int kSize = 1 << 20;
    // Fills about a million characters with whole copies, rounding down: the 14 characters of
    // "endless words " go in 74,898 times.
    const auto repeated = [](const QString& piece) { return piece.repeated(kSize / piece.size()); };
    // In turn: very many paragraphs, one enormous paragraph, one word with nowhere to break,
    // nesting that is never closed, and entities that are malformed or name no character.
    const QString bodies[] = {repeated("<p>A short paragraph of the report.</p>"), repeated("endless words "),
        repeated("x"), repeated("<blockquote><ul><li><b>deep "), repeated("&#x1F600;&bogus;&#0;")};
    for (const QString& body : bodies) {
        // The sound opening paragraph gives every case the same text to look for, whatever becomes
        // of the rest.
        open(storyWithBody("<p>It begins well.</p>" + body));
        ASSERT_TRUE(waitUntil([&] { return list().numberOfItemsInSection(0) > 2; }, 60s));
        EXPECT_TRUE(run("wait 'It begins well.'")) << qPrintable(body.left(40));
        // Going to the bottom and grabbing the window makes the far end of the body get laid out
        // and drawn too.
        scrollTo(1e9);
        window.grab();
        navigation->popViewController(false);
    }
}

TEST(ArticleCells, DateLineJoinsWhateverPartsThereAre)
{
    // The clock is fixed because the year is shown only for older dates. From noon on 1 June 2015,
    // 2 June 2014 is less than a year back and goes without it, while the morning of 1 June 2014
    // is more than a year back and has it.
    clock::setNow(QDateTime({2015, 6, 1}, {12, 0}, Qt::UTC));
    const std::tuple<QString, QString, QString, QString> cases[] = {
        {"", "", "", ""},
        {"Close Up", "", "", "Close Up"},
        {"", "Arts", "02 Jun 2014 09:05:00 +0000", "Arts | Jun_2,_9:05_am"},
        {"Close Up", "Arts", "01 Jun 2014 09:05:00 +0000", "Close Up | Arts | Jun_1,_2014,_9:05_am"},
    };
    // Taken by value, so that the expected line can be changed in place. Underscores in the table
    // stand for no-break spaces, which keep a date on one line; the spaces round the bars stay
    // ordinary.
    for (auto [name, section, date, line] : cases) {
        const auto item = make<VZTItemModel>();
        item->setLogo(make<VZTLogo>());
        item->logo()->setName(name);
        item->setSubsection(section);
        item->setPubDate(date);
        EXPECT_EQ(VZTArticleDetailTitleCell::logoDateStringFromArticle(item.get(), nullptr).string(),
            line.replace(u'_', QChar::Nbsp));
    }
    // With no article the title cell still has a height, whereas a body of nothing but white space
    // takes up none.
    EXPECT_EQ(VZTArticleDetailTitleCell::sizeForWidth(320, nullptr, nullptr), QSizeF(320, 34));
    EXPECT_EQ(VZTArticleBodyCell::sizeForText("<p> </p>", 19, 320), QSizeF(320, 0));
}

TEST_F(ArticlePage, ARelatedGalleryOpensInTheSlideShowFromItsFirstPhoto)
{
    const news::KnownItem trail{"trail", 48100107, "High valley trail reopens after a long winter"};
    open(fetch(trail));
    ASSERT_TRUE(waitUntil([&] { return !page()->newsArticle()->relatedStories().empty(); }));
    const auto gallery = page()->newsArticle()->relatedStories().back();
    // Confirms that the last related story is the gallery before it is opened, so that a change in
    // the served data shows up here and not as a missing caption.
    ASSERT_EQ(gallery->title(), news::kGallery.headline);
    page()->showRelatedStory(*gallery);
    EXPECT_TRUE(run("wait 'Harrow Ridge, seen from the common.' 20"));
}

} // namespace
} // namespace vzt::test
