/*
 * Drives the navigation bar, its breaking news ticker, the inbox badge, the star button and the
 * floating button through a test window, and checks what can be seen, heard by a screen reader or
 * tapped. The fixture shows a collection screen and installs a router that records what it is
 * asked to open, so outcomes are read from its fields. Animations and timers move on when a test
 * advances the window, which is why checks usually follow an advance. The alert store, the
 * breaking news agent and the app settings are reached through static calls and not through the
 * fixture, so expected counts are read from the store.
 */
#include "content/config/VZTConfig.h"
#include "content/settings/VZTAppSettings.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "kit/screens/ScreenInterfaces.h"
#include "kit/screens/VZTCollectionViewController.h"
#include "kit/screens/navigation/VZTAlertCenterButtonView.h"
#include "kit/screens/navigation/VZTNavbarTitleView.h"
#include "kit/screens/navigation/VZTNavigationBar.h"
#include "kit/screens/navigation/VZTNavigationBarItemsHelper.h"
#include "kit/screens/ticker/VZTTickerView.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/ui/controllers/PageViewController.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Keyboard.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/alerts/VZTBreakingNewsAgent.h"
#include "tests/support/screens/ScreenFixture.h"
#include "tests/support/ui/HeardByReaders.h"

namespace vzt {
namespace {

namespace news = newsroom::news;

// Each override notes what it was given. The two that must return a controller hand back a bare
// one, so the calling code has something real to push or present without an article or menu being
// built.
struct RecordingRouter : Router {
    void presentItem(const std::shared_ptr<Object>& item, const std::shared_ptr<ui::ViewController>&,
        const std::shared_ptr<ui::NavigationController>&) override
    {
        presented.push_back(item);
    }

    std::shared_ptr<ui::ViewController> makeArticlePager(const Walkset& walkset) override
    {
        articles.push_back(walkset.currentItem);
        return make<VZTViewController>();
    }

    std::shared_ptr<ui::ViewController> makePrimaryNavigation(bool, PrimaryNavSection section) override
    {
        selected = section;
        return make<ui::ViewController>();
    }

    std::vector<std::shared_ptr<Object>> presented;
    VZTItemList articles;
    // Stays empty until the primary navigation is asked for, so a test can tell "never asked" from
    // any real section.
    std::optional<PrimaryNavSection> selected;
};

// Gives the floating button's test a screen with a known section, which it then expects to find in
// the router's record.
struct TopStories : VZTViewController {
    PrimaryNavSection primaryNavSection() const override { return PrimaryNavSection::TopStories; }
};

// Every story made here has guid 7, the number the live video test looks for in the tray. Leaving
// out the link gives an item that has nowhere to go.
std::shared_ptr<VZTItemModel> story(const QString& title, const QString& link = {})
{
    auto item = make<VZTItemModel>();
    item->setGuid(7);
    item->setContentType("story");
    item->setTitle(title);
    item->setLink(link);
    return item;
}

class NavigationTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The router goes in before the first screen is shown, so whatever that screen opens is
        // recorded from the start.
        Router::install(routes);
        screen = show(make<VZTCollectionViewController>());
        screen->collectionView()->setBackgroundColor(Qt::lightGray);
        screen->navigationItem()->setTitleView(title);
        screen->navigationItem()->setLeftBarButtonItem(VZTNavigationBar::hamburgerBarButton([this] { ++menuTaps; }));
        screen->navigationItem()->setRightBarButtonItem(VZTNavigationBar::inboxBarButton());
        bar = navigation->navigationBar();
    }

    // Polls the feed once and returns when its alert has arrived and the bar has had a second to
    // grow. It stays a void function because ASSERT_TRUE returns from the function it stands in.
    void breakNews()
    {
        // The log has to exist before the poll starts, or a notification posted early would be
        // missed and the wait would fail.
        const test::NotificationLog alerts(VZTDidReceiveAlertNotification);
        VZTBreakingNewsAgent::sharedInstanceWithAlertsRecord(VZTConfig::current()->alerts()).pollBreakingNewsFeed();
        ASSERT_TRUE(alerts.waitFor());
        window.advance(1s);
    }

    std::shared_ptr<RecordingRouter> routes = std::make_shared<RecordingRouter>();
    std::shared_ptr<test::TestTray> tray = test::TestTray::installed();
    std::shared_ptr<VZTNavbarTitleView> title = VZTNavbarTitleView::navbarTitleView("TOP STORIES");
    std::shared_ptr<VZTCollectionViewController> screen;
    std::shared_ptr<VZTNavigationBar> bar;
    int menuTaps = 0;
};

TEST_F(NavigationTest, TheBadgeFollowsTheUnreadCountAndTheButtonsAnswer)
{
    auto& store = VZTAlertCenterDataManager::sharedManager();
    // The button is found by the start of its label because the rest of the label changes with the
    // count.
    const auto inbox = std::dynamic_pointer_cast<VZTAlertCenterButtonView>(
        bar->findView([](ui::View& view) { return view.accessibilityLabel().startsWith("Inbox"); }));
    store.addItem(story("Unread"));
    window.advance(1s);
    EXPECT_EQ(inbox->textLabel()->text(), QString::number(store.unreadCount()));
    // With three unread items a reader gets "Inbox, 3 unread" and no separate "3", though the
    // badge does draw the number in a label of its own.
    EXPECT_THAT(window.texts(), testing::Contains(QString("Inbox, %1 unread").arg(store.unreadCount())));
    EXPECT_THAT(window.texts(), testing::Not(testing::Contains(QString::number(store.unreadCount()))));
    EXPECT_EQ(inbox->inboxIcon()->center(), QPointF(27, 12));
    window.saveScreenshot("bar");

    VZTAppSettings::setShouldHideUnreadBadges(true);
    window.advance(1s);
    EXPECT_EQ(inbox->badge()->alpha(), 0);

    // A count that comes while the badge is still leaving keeps it.
    inbox->updateUnreadCount(0, true);
    // No time passes between the two counts, so the second arrives before the fade begun by the
    // first can finish. Full alpha and an identity transform show that the older animation left
    // nothing behind when it ended.
    inbox->updateUnreadCount(3, true);
    window.advance(1s);
    EXPECT_EQ(inbox->badge()->alpha(), 1);
    EXPECT_TRUE(inbox->badge()->transform().isIdentity());

    // The two buttons answer in different ways: Inbox posts a notification, which the log counts,
    // and Menu runs the closure given in SetUp.
    const test::NotificationLog asked(kVZTAlertCenterNeedsPresentingNotification);
    EXPECT_EQ(driver.run("tap Inbox\n tap Menu"), drive::kDone);
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(menuTaps, 1);
}

TEST_F(NavigationTest, BreakingNewsGrowsTheBarAndCycles)
{
    EXPECT_EQ(screen->collectionView()->contentInset().top, 44);
    breakNews();
    // The ticker adds 32 points to the plain bar of 44. The content offset has to follow to -76,
    // or the top of the list would lie under the taller bar.
    EXPECT_EQ(bar->frame().height(), 76);
    EXPECT_EQ(screen->collectionView()->contentOffset().y(), -76);
    // A screen that was never pushed also counts the ticker in, and answers one point more than
    // the height of the bar's frame.
    EXPECT_EQ(make<VZTViewController>()->navigationBarHeight(), 77);

    for (const char* text : {"BREAKING", "DEVELOPING", "LIVE"}) {
        EXPECT_TRUE(driver.sees(text)) << text;
        window.saveScreenshot(QString("ticker-") + text);
        // The three advances make 7.1 seconds, just over one turn of the ticker. Three rounds take
        // the index through 0, 1 and 2 and back to 0, which the check after the loop expects.
        window.advance(500ms);
        window.advance(6500ms);
        window.advance(100ms);
    }
    EXPECT_EQ(bar->tickerView()->currentIndex(), 0u);

    // Eight seconds in the background are longer than a turn, yet the index must not move, neither
    // then nor on coming back. A further 7.1 seconds in the foreground then give exactly one step,
    // so missed turns are not made up.
    lifecycle::moveTo(ApplicationState::Background);
    window.advance(8s);
    lifecycle::moveTo(ApplicationState::Active);
    EXPECT_EQ(bar->tickerView()->currentIndex(), 0u);
    window.advance(7100ms);
    EXPECT_EQ(bar->tickerView()->currentIndex(), 1u);
}

TEST_F(NavigationTest, ReadersHearTheTickerAsOneButtonWhoseNameChangesInPlace)
{
    test::HeardByReaders readers;
    breakNews();
    // What the ticker's arrival caused is taken here and dropped, so that the frames read in the
    // loop below tell about later changes alone.
    readers.frame();
    // The string matchers of gmock work on std::string, so the lists are converted before they are
    // matched.
    const auto strings = [](const QStringList& texts) {
        std::vector<std::string> strings;
        for (const QString& text : texts)
            strings.push_back(text.toStdString());
        return strings;
    };
    const QStringList reading = test::HeardByReaders::reading();
    ASSERT_THAT(strings(reading.filter(QRegularExpression("^(Breaking|Developing|Live): "))),
        testing::ElementsAre(testing::StartsWith("Breaking: Mill Road")));

    // Each turn is one change of name, however the items fade, through the whole cycle and round again. The live
    // video's item may come a little later, and start the cycle over.
    QStringList told;
    // Twenty-two steps of one second cover three turns of seven seconds, with one to spare.
    // Reading after each step would catch anything said in the middle of a fade. Three turns give
    // three changes of name, and the limit of four leaves room for a restarted cycle.
    for (int second = 0; second < 3 * 7 + 1; ++second) {
        window.advance(1s);
        told << readers.frame();
    }
    EXPECT_THAT(strings(told), testing::Each(testing::MatchesRegex("name: (Breaking|Developing|Live): .+")));
    EXPECT_GE(told.size(), 3);
    EXPECT_LE(told.size(), 4);

    // Tab meets it once in a round of the screen, while it turns, and the stop after it is Menu, whatever it shows
    // by then: Return there opens the menu.
    const auto tab = [&] {
        ui::input::key(Qt::Key_Tab);
        // Three seconds at each stop let the ticker turn several times during a round, so a focus
        // that depended on the shown item would be lost or met twice.
        window.advance(3s);
        const auto focused = ui::keyboard::focusedView();
        return focused ? ui::accessibilityName(*focused) : QString();
    };
    const QRegularExpression ticker("^(Breaking|Developing|Live): ");
    QStringList round{tab()};
    // The round ends when the name of its first stop comes back. The limit of 40 ends the loop
    // should that name never return, as could happen if the ticker, whose name changes, were the
    // first stop.
    for (QString name = tab(); name != round.front() && round.size() < 40; name = tab())
        round << name;
    EXPECT_EQ(round.filter(ticker).size(), 1) << round.join(" | ").toStdString();
    // The loop has no body because tab() in its condition does the moving. It stops with the focus
    // on the ticker, and the seven seconds after it make the ticker turn while it is focused.
    for (int step = 0; step < 40 && !ticker.match(tab()).hasMatch(); ++step) { }
    window.advance(7s);
    EXPECT_EQ(tab(), "Menu");
    ui::input::key(Qt::Key_Return);
    window.advance(1s);
    EXPECT_EQ(menuTaps, 1);
}

TEST_F(NavigationTest, TheTrayHidesTheTickerWhichWorksAgainAfterwards)
{
    breakNews();
    tray->changePersistentVideoToFinalState(LiveTray::State::Audio, false);
    window.advance(1s);
    // With the tray in its audio state the bar starts 53 points down and is back to 44 in height,
    // the size it has without the ticker.
    EXPECT_EQ(bar->convertRectToView(bar->bounds(), nullptr), QRectF(0, 53, 375, 44));

    tray->closeTray(false);
    notifications().post(kHandleLiveVideoStreamsNotification);
    EXPECT_EQ(tray->playedGuids.size(), 1u);
    ASSERT_EQ(driver.tap(news::kBreakingAlert.headline), drive::kDone);
    // The article arrives some time after the tap, so the test waits for a second controller on
    // the stack. Asserting this also guards the at(0) below, which needs an article to have been
    // recorded.
    ASSERT_TRUE(driver.waitUntil([&] { return navigation->viewControllers().size() == 2; }));
    EXPECT_TRUE(routes->articles.at(0)->isArticle());
    EXPECT_EQ(driver.gone("Loading..."), drive::kDone);

    const test::NotificationLog changes(kVZTNavigationBarDidChangeHeight);
    // The flag is set before the ticker's visibility is worked out again, so the second call has
    // to respect it even though the agent has had news. The bar is then 44 high, and no change of
    // height is announced.
    navigation->setShouldAlwaysHideAlertsTicker(true);
    navigation->setTickerVisibleBasedOnBreakingNewsAgent();
    EXPECT_EQ(bar->height(), 44);
    EXPECT_EQ(changes.count(), 0);
}

// Follows showItem through its outcomes: no link opens nothing, a plain link is presented as an
// embedded page, a live video goes to the tray, and a data link that yields no article ends in an
// alert.
TEST_F(NavigationTest, TickerItemsOpenByTheirLinks)
{
    bar->showItem(story("Nowhere"));
    EXPECT_TRUE(routes->presented.empty());

    const auto page = story("Page", "http://a.test/page");
    bar->showItem(page);
    EXPECT_EQ(routes->presented.size(), 1u);
    EXPECT_TRUE(page->isEmbedded());

    const auto live = story("Live", "http://127.0.0.1/live");
    live->setDataLink(newsroom.address() + "/hollow?x=1");
    bar->showItem(live);
    // The guid is read straight after the call with no wait, so the tray must be asked to play at
    // once and not after a reply to the data link.
    EXPECT_EQ(tray->playedGuids.at(0), 7);

    newsroom.serve("/hollow", {R"({"channels": [{"title": "Hollow", "items": []}]})", "application/json"});
    newsroom.serve("/missing", newsroom::Reply::withStatus(404));
    // One reply is well formed but holds no items and the other is a 404, and both must end in the
    // same alert. The alert is dismissed in each round, so the second round cannot pass on the
    // alert of the first.
    for (const char* path : {"/hollow?x=1", "/missing?x=1"}) {
        page->setDataLink(newsroom.address() + path);
        bar->showItem(page);
        EXPECT_EQ(driver.run("wait 'Article not found'\n tap OK\n gone Error"), drive::kDone) << path;
    }
    EXPECT_TRUE(routes->articles.empty());
}

TEST_F(NavigationTest, AwkwardTitlesStayInTheirPlace)
{
    const auto frameOf = [](const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); };
    const QString hebrew = QString("גשר ייסגר לשישה סופי שבוע ").repeated(4);
    breakNews();
    for (const QString& text : {QString("Very long ").repeated(30), hebrew}) {
        title->setTitle(text);
        bar->tickerView()->setAlertItems({story(text)});
        // Advancing by nothing lets layout catch up while no time passes, so the label is still
        // where it starts.
        window.advance(0s);
        const auto label = bar->tickerView()->tickerViews().at(0)->titleLabel();
        // For a label 900 wide in a parent 300 wide the excess is 600. The Latin text is then
        // expected at x -600, with the right edges together, and the Hebrew at 0, with the left
        // edges together.
        const qreal excess = label->width() - label->superview()->width();
        EXPECT_EQ(label->x(), text == hebrew ? 0 : -excess);
        // However long the title is, the last 55 of the bar's 375 points stay free of it.
        EXPECT_LT(frameOf(*title->titleLabel()).right(), 320);
        window.saveScreenshot("title-long");
    }

    // The long Hebrew title from the loop is still set here, so the left limit is tried with text
    // that would otherwise fill the bar. The short title after it has to centre on 187.5, half of
    // 375.
    title->enableCenteredTitleLayout();
    EXPECT_GT(frameOf(*title->titleLabel()).left(), 56);
    title->setTitle("Inbox");
    EXPECT_NEAR(frameOf(*title->titleLabel()).center().x(), 187.5, 1);
    // The word "NULL" counts as no title, and the label is emptied instead of showing it.
    title->setTitle("NULL");
    EXPECT_EQ(title->titleLabel()->text(), "");
}

TEST_F(NavigationTest, TheStarSavesAndFollowsTheStore)
{
    auto& store = VZTAlertCenterDataManager::sharedManager();
    const auto item = story("Bridge", "http://a.test/bridge");
    const auto page = make<VZTViewController>();
    page->navigationItem()->setTitleView(VZTNavbarTitleView::navbarTitleView("BUSINESS"));
    navigation->pushViewController(page, false);
    // The helper needs its page and its item before the buttons are set up, because the star shows
    // the state of that item.
    const auto helper = make<VZTNavigationBarItemsHelper>(page);
    helper->setItemModel(item);
    helper->setupRightHandButtons();

    const test::NotificationLog toggled(kVZTVideoStoryFavouriteStateChangeNotification);
    ASSERT_EQ(driver.run("tap Save\n wait Unsave\n skip 1"), drive::kDone);
    window.saveScreenshot("item-bar");
    EXPECT_TRUE(store.itemIsStarred(item));
    ASSERT_EQ(driver.run("tap Unsave\n gone Unsave"), drive::kDone);
    EXPECT_EQ(toggled.last().userInfo.value(kVZTVideoStoryFavouriteStateValue), 0);
    // The item now goes into the store directly, with no tap on the star. The button must still
    // change to Unsave, which shows that it follows the store and not just its own taps.
    store.addItem(item);
    EXPECT_EQ(driver.run("wait Unsave\n tap Share\n tap Cancel"), drive::kDone);

    page->setProhibitsShowingAlertCenter(true);
    // The buttons are set up a second time after the flag has changed, and Inbox has to be gone
    // from the result while Share remains.
    helper->setupRightHandButtons();
    EXPECT_EQ(driver.run("wait Share\n gone Inbox"), drive::kDone);
}

TEST_F(NavigationTest, TheFloatingButtonAnimatesAndOpensThePrimaryNavigation)
{
    const auto button = navigation->primaryNavigationButton();
    // The button lies flush in the bottom right corner: 325 + 50 is 375 and 597 + 50 is 647, the
    // same size that the screenshot below must have.
    EXPECT_EQ(button->convertRectToView(button->bounds(), nullptr), QRectF(325, 597, 50, 50));
    window.advance(10500ms);
    // The frames are drawn on a worker.
    EXPECT_TRUE(test::waitUntil([&] { return button->isAnimatingImages(); }));
    // Counts the frames whose isNull is false, so a frame that failed to draw would lower the
    // number even though the list kept its length.
    EXPECT_EQ(std::ranges::count(button->animationImages(), false, &ui::Image::isNull), 61);
    EXPECT_EQ(navigation->renderScreenshot().size(), QSizeF(375, 647));

    // The screen sits inside a pager, so the section recorded by the router must come from the
    // page that the pager shows.
    const auto pager = make<ui::PageViewController>();
    pager->setViewController(make<TopStories>());
    show(pager);
    ASSERT_EQ(driver.tap("Primary navigation"), drive::kDone);
    EXPECT_EQ(routes->selected, PrimaryNavSection::TopStories);
    EXPECT_TRUE(navigation->presentedViewController());
    EXPECT_TRUE(ui::statusBar::isHidden());
}

// Frames in use must survive a memory warning, and frames at rest must be released. The still
// image has to stay either way, and the next animation must be able to draw the frames afresh.
TEST_F(NavigationTest, TheFloatingButtonLetsGoOfItsFramesAtAMemoryWarningBetweenAnimations)
{
    const auto button = navigation->primaryNavigationButton();
    const ui::Image still = button->image();
    window.advance(10500ms);
    ASSERT_TRUE(test::waitUntil([&] { return button->isAnimatingImages(); }));
    lifecycle::postMemoryWarning();
    EXPECT_EQ(button->animationImages().size(), 61);

    // Three seconds are enough for the animation to end. The second warning then finds the frames
    // idle, and the list is emptied.
    window.advance(3s);
    ASSERT_FALSE(button->isAnimatingImages());
    lifecycle::postMemoryWarning();
    EXPECT_TRUE(button->animationImages().empty());
    EXPECT_TRUE(button->image() == still);
    window.advance(40s);
    EXPECT_TRUE(test::waitUntil([&] { return button->isAnimatingImages(); }));
    EXPECT_EQ(std::ranges::count(button->animationImages(), false, &ui::Image::isNull), 61);
}

} // namespace
} // namespace vzt
