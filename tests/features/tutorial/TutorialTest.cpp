#include "features/tutorial/VZTTutorialViewController.h"

#include "tests/support/screens/ScreenFixture.h"

namespace vzt {
namespace {

class Tutorial : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        show(make<VZTViewController>())->presentViewController(tutorial = make<VZTTutorialViewController>(), true);
    }

    int pageAfter(const QString& script)
    {
        EXPECT_EQ(driver.run(script), drive::kDone);
        driver.settle();
        return tutorial->currentPage();
    }

    std::shared_ptr<VZTTutorialViewController> tutorial;
};

TEST_F(Tutorial, ButtonsWalkThePagesAndClose)
{
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(pageAfter(page == 0 ? "wait Skip" : "tap Next"), page);
        window.saveScreenshot(QString("tutorial-%1").arg(page));
    }
    EXPECT_EQ(pageAfter("tap Back"), 2);
    EXPECT_EQ(driver.run("gone Skip\ntap Next\ntap Close\ngone Back"), drive::kDone);
}

TEST_F(Tutorial, BackStopsAtTheFirstPageAndASwipePastTheLastCloses)
{
    EXPECT_EQ(pageAfter("tap Next"), 1);
    EXPECT_EQ(pageAfter("tap 160 647"), 0);
    EXPECT_EQ(pageAfter("tap Back"), 0);
    pageAfter(QString("drag 340 300 40 300\nskip 1\n").repeated(4));
    EXPECT_TRUE(driver.waitUntil([&] { return !tutorial->presentingViewController(); }));
}

} // namespace
} // namespace vzt
