/*
 * Drives the opening splash through the ways it can end: played through, paused by the background,
 * without its movie file and cut short by a memory warning. The fixture gives the splash a
 * delegate that records its calls and presents it, unanimated, over an empty controller. Each test
 * asks for the animation, then hands over to expectEndedOnce, which waits for the dismissal and
 * checks that it was reported a single time.
 */
#include "app/shell/opening/VZTSplashViewController.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/media/Player.h"
#include "platform/ui/core/View.h"
#include "tests/support/screens/ScreenFixture.h"

namespace vzt {
namespace {

class Splash : public test::ScreenFixture {
protected:
    struct Listener : VZTSplashViewControllerDelegate {
        void splashViewControlerWillDismiss(VZTSplashViewController&) override { calls << "will"; }
        void splashViewControlerDidDismiss(VZTSplashViewController&) override { calls << "did"; }
        QStringList calls;
    };

    void present(const std::shared_ptr<VZTSplashViewController>& splash)
    {
        splash->setDelegate(listener);
        show(make<ui::ViewController>())->presentViewController(splash, false);
    }

    // Once the dismissal is in, this posts a memory warning, itself a reason to end, and lets two
    // more seconds pass: a second ending would lengthen the list and break the exact match.
    void expectEndedOnce()
    {
        ASSERT_TRUE(driver.waitUntil([&] { return listener->calls.contains("did"); }, 30s));
        lifecycle::postMemoryWarning();
        driver.skip(2s);
        EXPECT_EQ(listener->calls, QStringList({"will", "did"}));
        EXPECT_FALSE(navigation->presentedViewController());
    }

    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(Splash, WaitsToBeAskedAndPausesInTheBackground)
{
    const auto splash = make<VZTSplashViewController>();
    present(splash);
    EXPECT_EQ(driver.run("event background\n event foreground\n skip 2\n wait 'VZT News logo'"), drive::kDone);
    EXPECT_EQ(splash->player()->rate(), 0);

    splash->beginSplashAnimation();
    // Part way into the movie. The rate has to be 1 here for the 0 after the move to the
    // background to mean a pause.
    clock::advance(750ms);
    EXPECT_EQ(splash->player()->rate(), 1);
    lifecycle::moveTo(ApplicationState::Background);
    EXPECT_EQ(splash->player()->rate(), 0);
    lifecycle::moveTo(ApplicationState::Active);
    expectEndedOnce();
    EXPECT_EQ(splash->player()->status(), media::PlayerItem::Status::ReadyToPlay);
}

TEST_F(Splash, PlaysAndLetsGoOfItsPipelineWhenItEnds)
{
    auto splash = make<VZTSplashViewController>();
    present(splash);
    splash->beginSplashAnimation();
    clock::advance(750ms);
    const auto movie = splash->player()->view();
    ASSERT_TRUE(driver.waitUntil([&] { return !movie->contents().isNull(); }, 30s));
    // Its white is the screen's own.
    EXPECT_GE(qGray(movie->contents().pixel(1, 1)), 254);

    const std::weak_ptr<media::Player> player = splash->player();
    expectEndedOnce();
    splash.reset();
    driver.skip(1s);
    EXPECT_TRUE(player.expired());
}

TEST_F(Splash, EndsWithoutItsMovie)
{
    const auto splash = make<VZTSplashViewController>(test::home() + "/missing.m4v");
    // Asked to begin before it is presented, the reverse of the other tests' order; it must still
    // end and report both calls.
    splash->beginSplashAnimation();
    present(splash);
    expectEndedOnce();
}

TEST_F(Splash, EndsOnAMemoryWarning)
{
    const auto splash = make<VZTSplashViewController>();
    present(splash);
    // The warning comes before the animation is asked for, and the later request must still lead
    // to one ending.
    lifecycle::postMemoryWarning();
    splash->beginSplashAnimation();
    expectEndedOnce();
}

} // namespace
} // namespace vzt
