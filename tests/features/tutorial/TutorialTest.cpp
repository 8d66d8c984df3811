/*
 * Walks the four pages of the tutorial by buttons, swipes and keys, and checks the page shown, how
 * it closes and what screen readers hear. SetUp() presents it over a plain screen, and pageAfter()
 * runs a script, lets the screen settle and returns the page, counted from 0. Tests of readers
 * empty the record of what was heard before a step, so that the next look at it holds that step
 * alone.
 */
#include "features/tutorial/VZTTutorialViewController.h"

#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Keyboard.h"
#include "tests/support/screens/ScreenFixture.h"
#include "tests/support/ui/HeardByReaders.h"

namespace vzt {
namespace {

class Tutorial : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The fixture keeps the tutorial too, so that a test can still ask it for its presenter
        // after it has closed.
        show(make<VZTViewController>())->presentViewController(tutorial = make<VZTTutorialViewController>(), true);
    }

    int pageAfter(const QString& script)
    {
        // EXPECT and not ASSERT, since an ASSERT returns without a value and cannot stand in a
        // method that returns int.
        EXPECT_EQ(driver.run(script), drive::kDone);
        driver.settle();
        return tutorial->currentPage();
    }

    std::shared_ptr<VZTTutorialViewController> tutorial;
};

TEST_F(Tutorial, ButtonsWalkThePagesAndClose)
{
    for (int page = 0; page < 4; ++page) {
        // The first page is up already, so page 0 waits and taps nothing; three taps on Next then
        // reach page 3, the last.
        EXPECT_EQ(pageAfter(page == 0 ? "wait Skip" : "tap Next"), page);
        window.saveScreenshot(QString("tutorial-%1").arg(page));
    }
    EXPECT_EQ(pageAfter("tap Back"), 2);
    // Skip belongs to the first page, so it must be gone on page 2. Next leads to page 3 again,
    // which has Close.
    EXPECT_EQ(driver.run("gone Skip\ntap Next\ntap Close\ngone Back"), drive::kDone);
}

TEST_F(Tutorial, BackStopsAtTheFirstPageAndASwipePastTheLastCloses)
{
    EXPECT_EQ(pageAfter("tap Next"), 1);
    EXPECT_EQ(pageAfter("tap 160 647"), 0);
    EXPECT_EQ(pageAfter("tap Back"), 0);
    // From page 0 three swipes reach page 3, and the fourth goes past it and closes the tutorial.
    // The page returned no longer matters.
    pageAfter(QString("drag 340 300 40 300\nskip 1\n").repeated(4));
    EXPECT_TRUE(driver.waitUntil([&] { return !tutorial->presentingViewController(); }));
}

TEST_F(Tutorial, ReadersHearEachPagesWordsAndPlaceAndEveryTurnOfThePage)
{
    test::HeardByReaders readers;
    ASSERT_EQ(driver.run("wait Skip"), drive::kDone);
    driver.settle();
    // Searches anew at each call, as the readable elements change with the page; null when none
    // has that title. The return type is spelled out because the two returns differ in type.
    const auto page = [](const QString& title) -> std::shared_ptr<ui::View> {
        for (const ui::ReadableElement& element : ui::readableElements()) {
            if (element.name == title)
                return element.view;
        }
        return nullptr;
    };
    const auto first = page("top stories");
    ASSERT_TRUE(first);
    EXPECT_EQ(ui::desktopRoleName(*first), "heading");
    EXPECT_TRUE(first->accessibilityHint().startsWith("The news that matters now"));
    // Readers hear pages counted from 1, while currentPage() counts from 0.
    EXPECT_TRUE(first->accessibilityHint().endsWith("Page 1 of 4.")) << first->accessibilityHint().toStdString();
    // Drops what was heard while the tutorial opened, so that turn() reports its own keys alone.
    readers.frame();

    // By keys alone: Tab to Next, then Return turns the page, and readers go to it.
    const auto turn = [&](const QString& keys) {
        EXPECT_EQ(driver.run(keys), drive::kDone);
        driver.settle();
        return readers.frame().filter("focus: ") + readers.take().filter("focus: ");
    };
    EXPECT_EQ(turn("key Tab\nkey Tab"), QStringList({"focus: Skip", "focus: Next"}));
    EXPECT_THAT(turn("key Return"), testing::Contains("focus: daily rewind"));
    ASSERT_TRUE(page("daily rewind"));
    EXPECT_TRUE(page("daily rewind")->accessibilityHint().endsWith("Page 2 of 4."));
    EXPECT_THAT(turn("key Return"), testing::Contains("focus: your inbox"));
    // ElementsAre is stricter than Contains above: after Back the move to the page must be the one
    // change of focus heard.
    EXPECT_THAT(turn("tap Back"), testing::ElementsAre("focus: daily rewind"));
}

/// Skip takes Back's place on the first page, and takes the keys from it there: Back pressed by keys onto the first
/// page leaves them on Skip, which the next Return presses; readers hear that the keys are on Skip, which no longer
/// does what Back did, and then the page that came.
TEST_F(Tutorial, BackPressedByKeysOntoTheFirstPageLeavesTheKeysOnSkip)
{
    test::HeardByReaders readers;
    ASSERT_EQ(driver.run("wait Skip\nkey Tab\nkey Tab\nkey Return"), drive::kDone);
    driver.settle();
    ASSERT_EQ(tutorial->currentPage(), 1);
    // The keys turned the page with Next, and one step backwards from there is Back.
    ASSERT_EQ(driver.run("key shift+Tab"), drive::kDone);
    driver.settle();
    ASSERT_TRUE(ui::keyboard::focusedView());
    ASSERT_EQ(ui::keyboard::focusedView()->accessibilityLabel(), "Back");
    readers.frame();

    ASSERT_EQ(driver.run("key Return"), drive::kDone);
    driver.settle();
    EXPECT_EQ(tutorial->currentPage(), 0);
    // Both must be heard and nothing else about the focus; the order of the two is not checked.
    EXPECT_THAT((readers.frame() + readers.take()).filter("focus: "),
        testing::UnorderedElementsAre("focus: Skip", "focus: top stories"));
    ASSERT_TRUE(ui::keyboard::focusedView());
    EXPECT_EQ(ui::keyboard::focusedView()->accessibilityLabel(), "Skip");
    // The same key again now presses Skip, so the tutorial closes instead of turning a page.
    ASSERT_EQ(driver.run("key Return"), drive::kDone);
    EXPECT_TRUE(driver.waitUntil([&] { return !tutorial->presentingViewController(); }));
}

} // namespace
} // namespace vzt
