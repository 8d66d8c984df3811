/*
 * Opens the daily rewind page afresh for each test, works it by taps, holds and short driver
 * scripts, and checks what the screen then shows and plays. The cases cover what plays after an
 * item is moved up, the name and role under which readers find a video, and the titled second
 * section with its gallery menu. Sections and items are counted from zero.
 */
#include "features/home/daily_rewind/VZTDailyRewindViewController.h"
#include "platform/ui/core/Accessibility.h"
#include "tests/features/sections/SectionFixture.h"

namespace vzt {
namespace {

class DailyRewindTest : public test::SectionFixture {
protected:
    void SetUp() override
    {
        SectionFixture::SetUp();
        showPage<VZTDailyRewindViewController>(VZTConfig::current()->rewindUnwind());
    }

    bool isPlaying(int section, int index) const { return screen->isAnyOfStoryVideosPlaying(itemAt(section, index)); }
};

TEST_F(DailyRewindTest, AMovedVideoPlaysNextAndClosingThePlayerClearsTheMarks)
{
    ASSERT_EQ(driver.tap(itemAt(0, 0)->title()), drive::kDone);
    ASSERT_EQ(driver.wait("Now playing", 30s), drive::kDone);
    EXPECT_TRUE(isPlaying(0, 0));

    screen->moveItemToTopOfPlaylist(itemAt(1, 2));
    // The moved item is not expected at once: the test waits up to 60 s for (0, 0) to stop, and
    // (1, 2) must be the one playing right then.
    ASSERT_TRUE(driver.waitUntil([&] { return !isPlaying(0, 0); }, 60s));
    EXPECT_TRUE(isPlaying(1, 2));
    EXPECT_TRUE(screen->adContainerView()->isHidden());
    saveScreenshot("daily-rewind-next");

    ASSERT_EQ(driver.run("tap 'Close video'\ngone 'Move to top'\nwait 'Daily Rewind'"), drive::kDone);
    EXPECT_FALSE(screen->isCurrentlyPlayingVideo());
    saveScreenshot("daily-rewind-closed");
}

TEST_F(DailyRewindTest, EachVideoIsOneButtonNamedByItsHeadlineThatPlaysIt)
{
    driver.settle();
    const QString headline = itemAt(0, 0)->title();
    std::shared_ptr<ui::View> card;
    for (const auto& element : ui::accessibilityElements()) {
        const QString name = ui::accessibilityName(*element);
        // EXPECT lets the loop go on, so one run reports each nameless element by its type.
        EXPECT_FALSE(name.isEmpty()) << "readers find an element without a name: " << typeid(*element).name();
        if (name == headline)
            card = element;
    }
    ASSERT_TRUE(card) << "no element is named " << headline.toStdString();
    EXPECT_EQ(card->accessibilityRole(), ui::AccessibilityRole::Button);
    EXPECT_TRUE(ui::activate(*card));
    EXPECT_EQ(driver.wait("Now playing", 30s), drive::kDone);
    EXPECT_TRUE(isPlaying(0, 0));
}

TEST_F(DailyRewindTest, TheSecondPartIsTitledAndItsGalleriesHaveAMenu)
{
    scrollTo({1, 0});
    EXPECT_EQ(driver.wait("Unwind"), drive::kDone);
    saveScreenshot("daily-rewind-unwind");

    scrollTo({1, 1});
    ASSERT_EQ(driver.hold(itemAt(1, 1)->title()), drive::kDone);
    EXPECT_EQ(driver.wait("Share"), drive::kDone);
    saveScreenshot("daily-rewind-gallery");
}

} // namespace
} // namespace vzt
