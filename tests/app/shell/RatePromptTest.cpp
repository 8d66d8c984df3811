/*
 * Walks the rating prompt through days of absence on a frozen clock, checking when it asks and how
 * each of its three answers affects later asking. Time passes only through the fixture's helper,
 * so the absences in a test add up.
 */
#include "app/shell/opening/RatePrompt.h"
#include "content/config/VZTConfig.h"
#include "features/browser/KPModalWebBrowserViewController.h"
#include "platform/system/desktop/Desktop.h"
#include "tests/support/screens/ScreenFixture.h"

namespace vzt {
namespace {

class Rating : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        clock::setNow(QDateTime(QDate(2026, 6, 10), QTime(9, 30), Qt::UTC));
        clock::setFrozen(true);
        prompt = make<RatePrompt>(show(make<ui::ViewController>()));
    }

    bool asksAfter(std::chrono::seconds absence)
    {
        // The absence counts from the previous call, not from the start of the test.
        clock::setNow(clock::now().addSecs(absence.count()));
        prompt->calculateAndShowRateAndReviewPopup();
        driver.settle();
        return driver.sees("Enjoying the app?");
    }

    void reachPrompt()
    {
        // The calls fall 0, 25, 48 and 50 hours after the starting time, and only the last one
        // shows the prompt.
        ASSERT_FALSE(asksAfter(0h));
        ASSERT_FALSE(asksAfter(25h));
        ASSERT_FALSE(asksAfter(23h));
        ASSERT_TRUE(asksAfter(2h));
    }

    void answer(const QString& button)
    {
        ASSERT_EQ(driver.tap(button), drive::kDone);
        ASSERT_EQ(driver.gone("Enjoying the app?"), drive::kDone);
    }

    std::shared_ptr<RatePrompt> prompt;
};

TEST_F(Rating, AsksTwiceUntilTheConfigurationStartsOver)
{
    reachPrompt();
    answer("Dismiss");
    // Eight days after the dismissal is too early; the next call, at nine days and one hour, asks
    // again.
    EXPECT_FALSE(asksAfter(8 * 24h));
    EXPECT_TRUE(asksAfter(25h));
    answer("Dismiss");
    EXPECT_FALSE(asksAfter(100 * 24h));

    // The clock has reached 29 September 2026 here, so this date already lies behind it, and the
    // whole sequence of calls repeats from its first silent one.
    VZTConfig::current()->setRatingsRequestDate(20260801);
    reachPrompt();
}

TEST_F(Rating, ARatingEndsIt)
{
    reachPrompt();
    answer("Yes, rate it now");
    EXPECT_EQ(sys::openedUrls(), QList<Url>{Url(VZTConfig::current()->rateAppURL())});
    EXPECT_FALSE(asksAfter(100 * 24h));
}

TEST_F(Rating, AComplaintOpensTheFeedbackPage)
{
    reachPrompt();
    answer("Something's not quite right");
    EXPECT_TRUE(std::dynamic_pointer_cast<KPModalWebBrowserViewController>(navigation->presentedViewController()));
    EXPECT_TRUE(driver.waitUntil([&] { return !newsroom.requests("/pages/feedback").isEmpty(); }, 30s));
    EXPECT_FALSE(asksAfter(100 * 24h));
}

} // namespace
} // namespace vzt
