/*
 * Checks that screens appear, disappear and complete in the right order as navigation stacks,
 * pagers, drawers, modals and alerts show and hide them, and that readers and the keyboard follow.
 * Screens, the pager's delegate and completions write to one shared log, so their order relative
 * to each other can be compared as a string. The fixture's events() runs transitions to their end
 * and empties that log, so each expectation covers what happened since the previous call. Tests
 * about readers drain frame() in the same way before the step they look at.
 */
#include "platform/ui/controllers/DrawerController.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/PageViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/ChangeReports.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/dialogs/AlertView.h"
#include "platform/ui/gestures/Gestures.h"
#include "tests/support/ui/HeardByReaders.h"
#include "tests/support/ui/TestWindow.h"

using namespace vzt;
using namespace vzt::ui;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

/// "a+" and "a-" stand for will appear and disappear; "A+" and "A-" for did.
QStringList s_log;

// A screen that logs its appearance calls and carries a label "Screen <name>", by which window
// texts and readers are checked. The hooks let a test act from inside those calls, where
// containers are most easily caught in the middle of a transition.
class Screen : public ViewController {
public:
    explicit Screen(const QString& name)
        : m_name(name)
    {
    }

    std::function<void()> onDidLoad = [] {};
    // Empty unless a test sets it, and used up by the first appearance; the other hooks run on
    // every call.
    std::function<void()> onDidAppear;
    std::function<void()> onWillAppear = [] {};
    bool hidesStatusBar = false;

    bool prefersStatusBarHidden() const override { return hidesStatusBar; }

protected:
    void viewDidLoad() override
    {
        setTitle("Title " + m_name);
        // A pale colour derived from the name, to tell screens apart in screenshots.
        view()->setBackgroundColor(QColor::fromHsv(qHash(m_name) % 360, 40, 250));
        view()->add<Label>(QRectF(100, 300, 150, 40))->setText("Screen " + m_name);
        // Runs last, so what a test adds comes after the label, which stays the first element
        // readers find.
        onDidLoad();
    }
    void viewWillAppear(bool) override
    {
        s_log << m_name + '+';
        onWillAppear();
    }
    void viewWillDisappear(bool) override { s_log << m_name + '-'; }
    void viewDidDisappear(bool) override { s_log << m_name.toUpper() + '-'; }
    void viewDidAppear(bool) override
    {
        // Logged before the hook runs, so that whatever the hook sets off comes after it in the
        // log.
        s_log << m_name.toUpper() + '+';
        // The hook is cleared before it is called, so a screen that comes back, even from within
        // the call, does not run it twice.
        if (onDidAppear)
            std::exchange(onDidAppear, nullptr)();
    }

private:
    QString m_name;
};

// Gives the same neighbour on both sides, null until a test sets one, and logs the pager's turns.
// The number after the slash is how many child controllers the pager has at that moment: 2 while
// the old and the new page are both held.
struct Ring : PageViewControllerDataSource, PageViewControllerDelegate {
    std::shared_ptr<ViewController> neighbour;

    std::shared_ptr<ViewController> viewControllerBefore(PageViewController&, ViewController&) override
    {
        return neighbour;
    }
    std::shared_ptr<ViewController> viewControllerAfter(PageViewController&, ViewController&) override
    {
        return neighbour;
    }
    void pageViewControllerWillTransition(PageViewController& pager, ViewController&) override
    {
        s_log << QString("turn/%1").arg(pager.childViewControllers().size());
    }
    void pageViewControllerDidFinishAnimating(PageViewController& pager, ViewController&, bool completed) override
    {
        s_log << QString(completed ? "turned/%1" : "stayed/%1").arg(pager.childViewControllers().size());
    }
};

class Controllers : public testing::Test {
protected:
    /// Lets every transition end, and answers what was logged since the last time.
    QString events()
    {
        test::settle();
        window.advance(1s);
        test::settle();
        // Taking the log leaves it empty for the next call.
        return std::exchange(s_log, {}).join(' ');
    }

    // Also discards the log of the first appearance, so a test starts with an empty one.
    template <class T>
    std::shared_ptr<T> showRoot(std::shared_ptr<T> root)
    {
        window->setRootViewController(root);
        events();
        return root;
    }

    static std::shared_ptr<NavigationController> stackOf(std::shared_ptr<ViewController> first)
    {
        auto navigation = make<NavigationController>();
        navigation->setViewControllers({first});
        return navigation;
    }

    // The data source is in place before the first page is set.
    std::shared_ptr<PageViewController> pagerOn(std::shared_ptr<ViewController> page)
    {
        auto pager = make<PageViewController>();
        pager->setDataSource(ring);
        pager->setDelegate(ring);
        pager->setViewController(page);
        return pager;
    }

    // The word lands in the same log as the appearance calls, which shows where among them the
    // completion ran.
    static Completion logs(const QString& word)
    {
        return [word] { s_log << word; };
    }

    // Declared first and so destroyed last, after the fixture has let go of its screens.
    test::TestWindow window;
    std::shared_ptr<Screen> a = make<Screen>("a");
    std::shared_ptr<Screen> b = make<Screen>("b");
    std::shared_ptr<Screen> c = make<Screen>("c");
    std::shared_ptr<Ring> ring = std::make_shared<Ring>();
};

TEST_F(Controllers, AScreenDeepInContainersLoadsLateAndAppearsOnce)
{
    const auto drawer = make<DrawerController>(stackOf(pagerOn(a)), b);
    EXPECT_FALSE(a->isViewLoaded());
    // Found through the pager and the stack, before any view has been loaded.
    EXPECT_EQ(a->drawerController(), drawer);

    const auto root = make<ViewController>();
    window->setRootViewController(root);
    root->addChildViewController(drawer);
    root->view()->addSubview(drawer->view());
    // Three containers lie between the window and the screen, yet each call comes once.
    EXPECT_EQ(events(), "a+ A+");
    // The closed menu is loaded along with the drawer but neither appears nor offers its texts.
    EXPECT_TRUE(b->isViewLoaded());
    EXPECT_THAT(window.texts(), Not(Contains("Screen b")));

    drawer->setCenterController(stackOf(c));
    // The old centre is gone altogether before the new one begins to appear, unlike a push, where
    // the two overlap.
    EXPECT_EQ(events(), "a- A- c+ C+");
}

TEST_F(Controllers, AViewThatIsMerelyAddedAppearsAndPresentsWithItsHost)
{
    // Only the view is added; b does not become a child controller of a.
    showRoot(a)->view()->addSubview(b->view());
    EXPECT_EQ(events(), "b+ B+");
    b->presentViewController(c, false);
    // The request made of b is carried out by its host, and both answer with the same presented
    // screen.
    EXPECT_EQ(a->presentedViewController(), c);
    // b sits inside a's view, so its own disappearance falls between the start and the end of a's.
    EXPECT_EQ(events(), "a- c+ b- B- A- C+");
    EXPECT_EQ(b->presentedViewController(), c);
}

TEST_F(Controllers, PushesAndPopsAnnounceInOrderEvenWhenTheyOvertakeEachOther)
{
    const auto navigation = showRoot(stackOf(a));
    navigation->pushViewController(b, true);
    // The stack changes at once, while the slide has yet to run.
    EXPECT_EQ(navigation->topViewController(), b);
    window.advance(100ms);
    window.saveScreenshot("push");
    EXPECT_EQ(events(), "a- b+ A- B+");
    EXPECT_EQ(a->view()->window(), nullptr);

    navigation->pushViewController(c, true);
    navigation->popViewController(true);
    // The pop overtakes the push, yet the push is announced to its end first; c gets its C+ before
    // its c-.
    EXPECT_EQ(events(), "b- c+ B- C+ c- b+ C- B+");
    EXPECT_EQ(c->parentViewController(), nullptr);
    // The slide that was cut short leaves no offset behind.
    EXPECT_EQ(b->view()->frame(), QRectF(0, 0, 375, 667));

    // The fixture gives up its reference, which leaves the stack to keep the screen alive until
    // the tap on the back button pops it.
    const std::weak_ptr<Screen> popped = std::exchange(b, nullptr);
    window.tap({15, 42});
    EXPECT_EQ(events(), "b- a+ B- A+");
    EXPECT_TRUE(popped.expired());
    // The last screen of a stack is not popped.
    EXPECT_EQ(navigation->popViewController(true), nullptr);
}

TEST_F(Controllers, AScreenThatComesBackMovesOnlyOnceItsPicturesAreBackOrTheReaderHasWaitedLongEnough)
{
    // Like a download that comes back from the disk, a placeholder meanwhile.
    const Image picture = Image::filled(Qt::red, {50, 50});
    const Image placeholder = Image::filled(Qt::gray, {50, 50});
    std::shared_ptr<ImageView> pictureView;
    // Stands for the first stage of a restore: a placeholder at once, while the picture itself
    // comes only through giveThePicture().
    std::function<void(ImageView&)> restore = [&](ImageView& shown) { shown.setImage(placeholder); };
    const auto giveThePicture = [&] {
        pictureView->setImage(picture);
        pictureView->setImageRestorer(restore);
    };
    a->onDidLoad = [&] {
        pictureView = a->view()->add<ImageView>(QRectF(0, 100, 50, 50));
        giveThePicture();
    };
    const auto navigation = showRoot(stackOf(a));
    // Covers a with b, then goes back and stops half way through the longest wait. The picture is
    // dropped while a is hidden, and the pop asks the restorer for it at once. ASSERT returns from
    // this lambda only, not from the test.
    const auto back = [&] {
        navigation->pushViewController(b, true);
        events();
        ASSERT_FALSE(pictureView->image());
        navigation->popViewController(true);
        EXPECT_EQ(pictureView->image(), placeholder);
        window.advance(kLongestPictureWait / 2);
        // Where the slide begins, behind the screen that leaves, and the bar with them.
        EXPECT_EQ(a->view()->x(), -0.3 * 375);
        // Both screens hold their starting places: a at -0.3 * 375 = -112.5, and b not moved yet.
        EXPECT_EQ(b->view()->x(), 0);
        EXPECT_THAT(window.texts(), Contains("Title b"));
    };

    back();
    // The picture comes within the wait, which lets the slide begin.
    giveThePicture();
    EXPECT_EQ(events(), "b- a+ B- A+");
    EXPECT_EQ(a->view()->x(), 0);
    EXPECT_THAT(window.texts(), Contains("Title a"));

    // A picture that does not come in time comes later.
    back();
    // Nobody gives the picture this time; the second that events() advances covers the rest of the
    // wait and the slide.
    EXPECT_EQ(events(), "b- a+ B- A+");
    EXPECT_EQ(a->view()->x(), 0);
    EXPECT_EQ(pictureView->image(), placeholder);
}

TEST_F(Controllers, BackAlsoWaitsForPicturesThatTheReturningScreenBeginsToLoadButAPushDoesNot)
{
    // Like cells that a screen configures again as it appears, whose pictures come from the disk.
    const auto loadingViewOf = [](Screen& screen) {
        const auto view = screen.view()->add<ImageView>(QRectF(0, 100, 50, 50));
        // Begins to load on every appearance, before the transition decides whether to wait.
        screen.onWillAppear = [view] { view->setLoadingPicture(true); };
        return view;
    };
    const auto aPicture = loadingViewOf(*a);
    const auto navigation = showRoot(stackOf(a));
    const auto bPicture = loadingViewOf(*b);
    navigation->pushViewController(b, true);
    window.advance(kLongestPictureWait / 2);
    // b's picture is still loading, but the slide has left its start at 375.
    EXPECT_LT(b->view()->x(), 375);
    EXPECT_EQ(events(), "a- b+ A- B+");

    navigation->popViewController(true);
    window.advance(kLongestPictureWait / 2);
    // Held at the start of the slide, since a began loading again as it was about to appear.
    EXPECT_EQ(a->view()->x(), -0.3 * 375);
    aPicture->setLoadingPicture(false);
    EXPECT_EQ(events(), "b- a+ B- A+");
    EXPECT_EQ(a->view()->x(), 0);
}

TEST_F(Controllers, AScreenMayPopItselfAsItAppears)
{
    const auto navigation = showRoot(stackOf(a));
    for (const bool animated : {false, true}) {
        // Set anew in each round, as the screen uses the hook up. The pop comes from within the
        // push's last call, so the stack must accept it before the push has returned to its
        // caller.
        b->onDidAppear = [&] { navigation->popViewController(animated); };
        navigation->pushViewController(b, animated);
        // The push is announced completely before the pop begins.
        EXPECT_EQ(events(), "a- b+ A- B+ b- a+ B- A+");
        EXPECT_THAT(window.texts(), Contains("Screen a"));
    }
}

TEST_F(Controllers, AnOpaqueBarPushesTheScreenDownUntilItIsHidden)
{
    const auto navigation = showRoot(stackOf(a));
    navigation->navigationBar()->setTranslucent(false);
    events();
    // 20 for the status bar and 44 for the navigation bar.
    EXPECT_EQ(a->view()->convertPointToView({0, 0}, nullptr).y(), 64);

    navigation->setNavigationBarHidden(true, true);
    events();
    EXPECT_EQ(a->view()->convertPointToView({0, 0}, nullptr).y(), 0);
    EXPECT_THAT(window.texts(), Not(Contains("Title a")));

    // Each call overtakes the one before; the last decides.
    navigation->setNavigationBarHidden(false, true);
    navigation->setNavigationBarHidden(true, true);
    navigation->setNavigationBarHidden(false, true);
    events();
    EXPECT_THAT(window.texts(), Contains("Title a"));
}

TEST_F(Controllers, ModalsChainAndGoTogether)
{
    const auto navigation = stackOf(a);
    // The drawer is the outermost container, so it is the one that presents whatever its inner
    // screens ask for.
    const auto drawer = showRoot(make<DrawerController>(navigation, nullptr));
    b->hidesStatusBar = true;
    for (const bool animated : {false, true}) {
        a->presentViewController(b, animated, logs("shown"));
        // Completions never run inside the call, not even without animation.
        EXPECT_THAT(s_log, Not(Contains("shown")));
        EXPECT_EQ(drawer->presentedViewController(), b);
        EXPECT_EQ(b->presentingViewController(), drawer);
        // A presented screen finds the drawer through the screen that presents it.
        EXPECT_EQ(b->drawerController(), drawer);
        EXPECT_EQ(events(), "a- b+ A- B+ shown");
        EXPECT_TRUE(statusBar::isHidden());

        c->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
        // b is already up, so c goes on top of b instead of replacing it.
        navigation->presentViewController(c, animated);
        EXPECT_EQ(events(), "b- c+ B- C+");
        EXPECT_EQ(a->topmostViewController(), c);
        EXPECT_THAT(window.texts(), Contains("Screen c"));

        drawer->dismissViewController(animated, logs("gone"));
        // Both modals go in one transition. b was covered and had disappeared already, so it logs
        // nothing.
        EXPECT_EQ(events(), "c- a+ C- A+ gone");
        EXPECT_EQ(b->presentedViewController(), nullptr);
        EXPECT_EQ(b->presentingViewController(), nullptr);
        EXPECT_THAT(window.texts(), Contains("Screen a"));
    }
    // With nothing to dismiss, the completion runs all the same.
    a->dismissViewController(true, logs("nothing"));
    EXPECT_EQ(events(), "nothing");
}

TEST_F(Controllers, ModalTransitionsThatOvertakeEachOtherAllComplete)
{
    showRoot(a);
    a->presentViewController(b, true, logs("1"));
    b->dismissViewController(true, logs("2"));
    b->dismissViewController(true, logs("3"));
    b->presentViewController(c, true, logs("4"));
    // Each call winds up the transition before it, so the appearance calls stay paired. The
    // completions 1, 2 and 3 follow in the order of the calls, once c is on its way; the second
    // dismissal finds b already leaving and adds just its completion.
    EXPECT_EQ(events(), "a- b+ A- B+ b- a+ B- A+ a- c+ 1 2 3 A- C+ 4");
    // b had left by then, so a presents c in its place.
    EXPECT_EQ(a->presentedViewController(), c);
    EXPECT_FALSE(isIgnoringInteraction());
}

TEST_F(Controllers, WhatAModalPresentsWhileItLoadsIsShownAboveIt)
{
    // Asked for while b is still loading, before b is on screen; c has to wait until b has
    // appeared.
    b->onDidLoad = [&] { b->presentViewController(c, true); };
    showRoot(a)->presentViewController(b, true);
    EXPECT_EQ(events(), "a- b+ A- B+ b- c+ B- C+");
    EXPECT_THAT(window.texts(), Contains("Screen c"));
}

TEST_F(Controllers, ASheetLeavesTheScreenBehindItUntilAFullScreenCoversBoth)
{
    b->setModalPresentationStyle(ModalPresentationStyle::Sheet);
    showRoot(a)->presentViewController(b, true);
    // No a- or A-: the screen behind a sheet still counts as showing.
    EXPECT_EQ(events(), "b+ B+");
    b->presentViewController(c, true);
    // A full screen hides the sheet and what lay behind it, so both disappear, the front one
    // first.
    EXPECT_EQ(events(), "b- a- c+ B- A- C+");
    c->dismissViewController(true);
    EXPECT_EQ(events(), "c- b+ a+ C- B+ A+");
    // Both views were put back, and the sheet must be in front again.
    EXPECT_EQ(window->subviews().back(), b->view());
    b->dismissViewController(true);
    EXPECT_EQ(events(), "b- B-");
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(Controllers, ReadersAndTheKeyboardKeepToASheetThoughTheScreenShowsThroughIt)
{
    test::HeardByReaders readers;
    // Such as the share sheet, whose choices stand over the dimmed screen.
    b->setModalPresentationStyle(ModalPresentationStyle::Sheet);
    b->onDidLoad = [&] {
        // Transparent, so a stays visible; its texts must be withheld because of the sheet, not
        // because it is covered.
        b->view()->setBackgroundColor(Qt::transparent);
        b->view()->add<Button>(QRectF(0, 600, 375, 44))->setTitle("Cancel");
    };
    showRoot(a);
    const auto behind = a->view()->add<Button>(QRectF(0, 400, 375, 44));
    behind->setTitle("Done");
    input::key(Qt::Key_Tab);
    ASSERT_EQ(keyboard::focusedView(), behind);
    a->presentViewController(b, true);
    events();
    EXPECT_THAT(window.texts(), Contains("Screen b"));
    EXPECT_THAT(window.texts(), Not(Contains("Screen a")));
    EXPECT_THAT(window.texts(), Not(Contains("Done")));
    // Focus had been on "Done", behind the sheet; Tab must now land inside the sheet.
    input::key(Qt::Key_Tab);
    ASSERT_TRUE(keyboard::focusedView());
    EXPECT_EQ(keyboard::focusedView()->accessibilityLabel(), "Cancel");
    // Drains what was told so far, so the check below sees just what the dismissal brings.
    readers.frame();
    b->dismissViewController(true);
    events();
    EXPECT_THAT(window.texts(), Contains("Done"));

    // Once it goes, they are back where the keyboard was, as after an alert.
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Done"));
    EXPECT_EQ(keyboard::focusedView(), behind);
}

TEST_F(Controllers, ReadersAreTakenToAPresentedScreenInTheFrameThatFirstShowsIt)
{
    // However slow the machine, readers that find the new screen while it slides in find it with the focus: no reading
    // of the window falls between its coming and the focus. Once it is in, nothing takes them there again.
    test::HeardByReaders readers;
    showRoot(a);
    readers.frame();
    for (const auto style : {ModalPresentationStyle::Sheet, ModalPresentationStyle::FullScreen}) {
        // Names the style in the message if a check in this round fails.
        SCOPED_TRACE(int(style));
        b->setModalPresentationStyle(style);
        a->presentViewController(b, true);
        // Read straight after the presentation, before any further time has passed.
        const QStringList told = readers.frame();
        EXPECT_THAT(told, Contains("focus: Screen b")) << told.join('\n').toStdString();
        const auto elements = accessibilityElements();
        EXPECT_TRUE(std::ranges::any_of(elements, [](const auto& element) { return isFocused(*element); }));
        events();
        // The end of the slide is no second arrival.
        EXPECT_THAT(readers.frame().filter("focus"), ElementsAre());
        // So are they taken back to the screen beneath as it goes.
        b->dismissViewController(true);
        EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Screen a"));
        events();
        EXPECT_THAT(readers.frame().filter("focus"), ElementsAre());
    }
}

TEST_F(Controllers, AnAlertThatComesWhileAScreenSlidesInKeepsReadersAsTheScreenEnds)
{
    test::HeardByReaders readers;
    showRoot(a);
    readers.frame();
    a->presentViewController(b, true);
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Screen b"));
    const auto alert = make<AlertView>("Offline", "", "OK");
    alert->show();
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Offline"));
    events();
    // The slide ends beneath the alert, which must not pull readers away from it.
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre());
    alert->dismissWithClickedButtonIndex(0, false);
    // Back to b, which arrived before the alert, not to the screen under it.
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Screen b"));
}

TEST_F(Controllers, AScreenThatComesOrGoesBeneathAnAlertLeavesReadersOnTheAlert)
{
    test::HeardByReaders readers;
    showRoot(a);
    readers.frame();
    const auto alert = make<AlertView>("Offline", "", "OK");
    alert->show();
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Offline"));
    a->presentViewController(b, true);
    // b arrives without a word while the alert is up; the visit to it is made up for when the
    // alert goes.
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre());
    events();
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre());
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Screen b"));

    alert->show();
    readers.frame();
    // The same the other way round: b leaves beneath the alert, so readers are later taken to a.
    b->dismissViewController(true);
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre());
    events();
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre());
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Screen a"));
}

TEST_F(Controllers, APageTurnsPastHalfWayAndOtherwiseNeverAppears)
{
    const auto pager = showRoot(pagerOn(a));
    ring->neighbour = b;
    window.drag({300, 400}, {200, 400}, 2s);
    // 100 of 375 points, slowly, is less than half way, so the page falls back. b got as far as b+
    // and then b-, but has neither B+ nor B-.
    EXPECT_EQ(events(), "turn/2 a- b+ b- a+ B- A+ stayed/2");
    EXPECT_EQ(b->parentViewController(), nullptr);

    // Both sides hold the same neighbour.
    window.press({150, 400});
    // First 50 to the left, which brings the neighbour in from the right, then to 210 right of the
    // start, past half of 375. The same page has to change sides during one drag.
    window.moveTo({100, 400}, 1s);
    window.moveTo({360, 400}, 2s);
    // b now stands on the left, its right edge against a's left edge.
    EXPECT_EQ(b->view()->maxX(), a->view()->x());
    // Drops what the drag logged on the way, to leave what the release brings.
    s_log.clear();
    window.release();
    EXPECT_EQ(events(), "A- B+ turned/2");
    EXPECT_EQ(pager->currentViewController(), b);
    EXPECT_EQ(b->view()->x(), 0);

    // A page that is its own neighbour only stretches.
    window.drag({300, 400}, {50, 400}, 100ms);
    // The neighbour is still b, which is now the current page, so no turn begins.
    EXPECT_EQ(events(), "");
    EXPECT_EQ(b->view()->x(), 0);

    ring->neighbour = c;
    // Just 80 points, but in 80ms: speed turns the page where distance would not.
    window.drag({300, 400}, {220, 400}, 80ms);
    EXPECT_EQ(events(), "turn/2 b- c+ B- C+ turned/2");
}

TEST_F(Controllers, ATurnedPageTakesReadersToItsOwnFirstElement)
{
    test::HeardByReaders readers;
    showRoot(pagerOn(a));
    // Lies above the pager and would be the first element of the window, so focus on "Screen b"
    // shows that the page was meant.
    window->add<Label>(QRectF(0, 20, 375, 20))->setText("Masthead");
    readers.frame();
    ring->neighbour = b;
    window.drag({300, 400}, {220, 400}, 80ms);
    events();
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Screen b"));
}

TEST_F(Controllers, APagerThatIsPoppedByItsOwnDragLeavesNoPageShowing)
{
    const auto navigation = showRoot(stackOf(a));
    const auto pager = pagerOn(b);
    ring->neighbour = c;
    navigation->pushViewController(pager, false);
    const auto pan = pager->panGestureRecognizer().get();
    pan->addAction([&] {
        // The action runs again as the drag goes on. Disabling the recogniser ends its drag, and
        // the check on it keeps the pop from being made twice.
        if (pan->isEnabled() && pan->translationInView(nullptr).x() > 20) {
            pan->setEnabled(false);
            navigation->popViewController(true);
        }
    });
    events();

    window.drag({100, 400}, {300, 400});
    const QStringList log = events().split(' ');
    // The filter is case-sensitive, so it picks the "did" calls alone. Both the page and the
    // neighbour that was coming in must end with one disappearance and no appearance.
    EXPECT_EQ(log.filter("B"), QStringList{"B-"});
    EXPECT_EQ(log.filter("C"), QStringList{"C-"});
    EXPECT_EQ(log.filter("A"), QStringList{"A+"});
}

TEST_F(Controllers, APageMovesToANewPagerWithoutTheOldOneTakingItBack)
{
    const auto drawer = showRoot(make<DrawerController>(pagerOn(a), nullptr));
    // The new pager takes the page while the old one is still in the drawer; letting go of the old
    // one afterwards must not remove the page from the new.
    drawer->setCenterController(pagerOn(a));
    EXPECT_EQ(events(), "a- A- a+ A+");
    EXPECT_THAT(window.texts(), Contains("Screen a"));
}

TEST_F(Controllers, TheDrawerOpensToItsLedgeAndClosesOnATapOrABounce)
{
    const auto drawer = showRoot(make<DrawerController>(stackOf(a), b));
    // How far the centre has been pushed aside, in window coordinates.
    const auto centerX = [&] { return a->view()->convertPointToView({0, 0}, nullptr).x(); };
    drawer->setCenterHiddenInteractivity(DrawerController::CenterHiddenInteractivity::TapToClose);
    drawer->toggleLeftView();
    EXPECT_EQ(events(), "b+ B+");
    // The ledge that stays visible is 44 wide: 375 - 44 = 331.
    EXPECT_EQ(centerX(), 331);
    window.saveScreenshot("drawer");

    // The size is that of the ledge, not of the menu: 0 opens the menu over the full width.
    drawer->setLeftSize(0, logs("wide"));
    EXPECT_EQ(events(), "wide");
    EXPECT_EQ(centerX(), 375);
    drawer->setLeftSize(44);
    events();
    // On the ledge, which runs from 331 to 375.
    window.tap({350, 400});
    EXPECT_EQ(events(), "b- B-");
    EXPECT_EQ(centerX(), 0);

    drawer->openLeftView(true, logs("1"));
    window.advance(100ms);
    drawer->closeLeftViewBouncing(logs("2"));
    // Closed before it had fully opened, the menu never gets B+, and both completions still run in
    // order.
    EXPECT_EQ(events(), "b+ b- B- 1 2");
    // Already closed: the centre bounces and comes back to 0 without any appearance calls.
    drawer->closeLeftViewBouncing(logs("shut"));
    EXPECT_EQ(events(), "shut");
    EXPECT_EQ(centerX(), 0);
}

TEST_F(Controllers, AScreenChosenInTheOpenMenuIsHeardOnceTheMenuUncoversIt)
{
    test::HeardByReaders readers;
    const auto drawer = showRoot(make<DrawerController>(stackOf(a), b));
    drawer->setCenterHiddenInteractivity(DrawerController::CenterHiddenInteractivity::TapToClose);
    drawer->openLeftView();
    events();
    readers.frame();
    // As a section chosen in the menu, a pager given its first page: the menu covers it until it has closed, and
    // readers hear nothing of the menu on the way, nor the keyboard goes there.
    const auto pager = make<PageViewController>();
    // The pager goes in empty and gets its page afterwards, so neither step alone may count as the
    // arrival.
    drawer->setCenterController(stackOf(pager));
    pager->setViewController(c);
    drawer->closeLeftViewBouncing();
    QStringList heard = readers.frame();
    events();
    // Both readings together must hold one focus, so one told too early would show up as well.
    heard << readers.frame();
    EXPECT_THAT(heard.filter("focus"), ElementsAre("focus: Screen c"));

    // Also where the screen beside the open menu takes touches, which shows readers only its edge.
    drawer->setCenterHiddenInteractivity(DrawerController::CenterHiddenInteractivity::Interactive);
    drawer->openLeftView();
    events();
    readers.frame();
    drawer->setCenterController(stackOf(a));
    events();
    // The replaced centre is still beside the open menu, so its arrival is not told yet.
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre());
    drawer->closeLeftView();
    events();
    // Here the first element is the title in the bar, whereas the pager above led readers straight
    // to its page.
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Title a"));
}

TEST_F(Controllers, TheOpenMenuIsNoNewScreenWhenItsLedgeChanges)
{
    test::HeardByReaders readers;
    b->onDidLoad = [&] { b->view()->add<Button>(QRectF(0, 400, 200, 44))->setTitle("Settings"); };
    const auto drawer = showRoot(make<DrawerController>(stackOf(a), b));
    drawer->openLeftView();
    events();
    input::key(Qt::Key_Tab);
    ASSERT_TRUE(keyboard::focusedView());
    // The menu's only button, and not its first element, so a jump to the start would be noticed.
    ASSERT_EQ(keyboard::focusedView()->accessibilityLabel(), "Settings");
    readers.frame();
    // As the menu widens over the whole screen for a screen that it presents, and narrows again once that goes:
    // readers stay where the keyboard is, rather than be taken to the menu's first element.
    for (const qreal ledge : {0, 44}) {
        drawer->setLeftSize(ledge);
        events();
        EXPECT_THAT(readers.frame().filter("focus"), ElementsAre()) << ledge;
    }
    EXPECT_EQ(keyboard::focusedView()->accessibilityLabel(), "Settings");
    drawer->closeLeftView();
    events();
    drawer->openLeftView();
    events();
    // Closed and opened again, the menu does count as newly shown.
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Screen b"));
}

TEST_F(Controllers, ThePanningModeSaysWhereADragMovesTheDrawer)
{
    using Mode = DrawerController::PanningMode;
    const auto drawer = showRoot(make<DrawerController>(stackOf(pagerOn(a)), b));
    // Answers the drawer's state after the drag. That state carries over from call to call, so the
    // order of the checks below matters.
    const auto isOpenAfterDrag = [&](Mode mode, QPointF from, qreal distance, Seconds duration = 150ms) {
        drawer->setPanningMode(mode);
        window.drag(from, from + QPointF(distance, 0), duration);
        events();
        return drawer->isLeftSideOpen();
    };
    EXPECT_FALSE(isOpenAfterDrag(Mode::None, {50, 42}, 250));
    EXPECT_FALSE(isOpenAfterDrag(Mode::CenterView, {50, 400}, 250)) << "the pager has the drag";
    // Short and slow: the drawer falls back, while the same distance in 150ms opens it.
    EXPECT_FALSE(isOpenAfterDrag(Mode::CenterView, {50, 42}, 100, 2s));
    EXPECT_TRUE(isOpenAfterDrag(Mode::CenterView, {50, 42}, 100));
    // The menu is open now and covers x 300, so this drag starts on the menu, which this mode
    // leaves out.
    EXPECT_TRUE(isOpenAfterDrag(Mode::CenterView, {300, 400}, -250));
    // The same drag closes the drawer once all views take part.
    EXPECT_FALSE(isOpenAfterDrag(Mode::AllViews, {300, 400}, -250));
}

TEST_F(Controllers, EscapeGoesBackClosesWhatIsOverTheScreenAndArrowsTurnPages)
{
    // Presses Escape and answers what it caused.
    const auto escape = [&] {
        input::key(Qt::Key_Escape);
        return events();
    };
    const auto pager = pagerOn(a);
    ring->neighbour = c;
    const auto navigation = stackOf(pager);
    const auto drawer = showRoot(make<DrawerController>(navigation, b));
    drawer->setCenterHiddenInteractivity(DrawerController::CenterHiddenInteractivity::TapToClose);

    input::key(Qt::Key_Right);
    // The arrow key goes through the same delegate calls as a drag.
    EXPECT_EQ(events(), "turn/2 a- c+ A- C+ turned/2");
    EXPECT_EQ(pager->currentViewController(), c);

    navigation->pushViewController(make<Screen>("d"), false);
    events();
    // With nothing over the stack, Escape goes back by one screen.
    EXPECT_EQ(escape(), "d- c+ D- C+");

    // The open menu hides the screen beside it from readers, all but the shield that closes it.
    drawer->openLeftView();
    events();
    EXPECT_THAT(window.texts(), Contains("Screen b"));
    EXPECT_THAT(window.texts(), Contains("Close menu"));
    EXPECT_THAT(window.texts(), Not(Contains("Screen c")));
    // The stack is at its first screen; the open menu is what Escape closes.
    EXPECT_EQ(escape(), "b- B-");
    EXPECT_FALSE(drawer->isLeftSideOpen());

    const auto shown = make<Screen>("e");
    drawer->presentViewController(shown, false);
    events();
    // The page that comes back is c, the one the pager was left on.
    EXPECT_EQ(escape(), "e- c+ E- C+");
    EXPECT_FALSE(drawer->presentedViewController());
    EXPECT_EQ(escape(), "") << "nothing is left to close";
}

} // namespace
