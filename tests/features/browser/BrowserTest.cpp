/*
 * Drives the modal browser over pages served by the test newsroom: links and going back, a failed
 * load, a page process that ends, and addresses that are not for the web. open() puts both pages
 * on the server before it presents the browser, as the first load starts from there. Faults are
 * set before open() for the same reason.
 */
#include "features/browser/KPModalWebBrowserViewController.h"
#include "kit/screens/VZTViewController.h"
#include "platform/ui/bars/Toolbar.h"
#include "tests/support/screens/ScreenFixture.h"

#include <csignal>

#include <unistd.h>

namespace vzt {
namespace {

class BrowserTest : public test::ScreenFixture {
protected:
    std::shared_ptr<KPModalWebBrowserViewController> open(const Url& url)
    {
        // The link is fixed over the whole page, so a tap at any point of it, such as 180, 300,
        // follows it.
        servePage("/first", "<a href='/second' style='position:fixed;inset:0;padding:1em'>High water</a>");
        servePage("/second", "<p>Low water</p>");
        return KPModalWebBrowserViewController::present(*show(make<VZTViewController>()), url);
    }

    void servePage(const QString& path, const QByteArray& body)
    {
        newsroom.serve(path, {"<!doctype html><title>Tides</title>" + body, "text/html"});
    }
};

TEST_F(BrowserTest, FollowsALinkGoesBackSharesAndCloses)
{
    // Held weakly so that the last check can see the browser freed after Close; a shared pointer
    // kept here would hold it alive and that wait would fail.
    std::weak_ptr browser = open(newsroom.url("/first"));
    // Sharing stays off until a page has loaded.
    EXPECT_FALSE(browser.lock()->shareButton()->isEnabled());
    ASSERT_EQ(driver.run("wait 'High water' 40\n wait Reload\n tap 180 300\n wait 'Low water' 40\n wait /second"),
        drive::kDone);
    window.saveScreenshot("browser");

    const auto tray = test::TestTray::installed();
    // With the video tray shown the browser gives way to it: the toolbar starts at 130 and the
    // page 44 below it, at 174, ending at 174 + 449 = 623.
    tray->changePersistentVideoToFinalState(LiveTray::State::Video, false);
    EXPECT_EQ(browser.lock()->toolbar()->y(), 130);
    EXPECT_EQ(browser.lock()->webView()->frame(), QRectF(0, 174, 375, 449));

    EXPECT_EQ(driver.run("tap Back\n wait 'High water' 40\n tap Share\n tap Cancel\n tap Close"), drive::kDone);
    EXPECT_TRUE(driver.waitUntil([&] { return browser.expired(); }));
}

TEST_F(BrowserTest, RecoversFromAFailedPageAndThenSharesOnceForAPush)
{
    // The answer is cut before its first byte, so the load fails.
    newsroom.setFault("/first", {.cutAfter = 0});
    const auto browser = open(newsroom.url("/first"));
    // The request to share is made before the page has loaded and must outlast the failure. Once
    // the reload succeeds the sheet opens without a tap on Share, and the flag is cleared so that
    // it opens once.
    browser->setHasShareBeenRequestedViaRemoteNotification(true);
    ASSERT_EQ(driver.run("wait Reload 40"), drive::kDone);
    EXPECT_FALSE(browser->shareButton()->isEnabled());

    newsroom.clearFaults();
    ASSERT_EQ(driver.run("tap Reload\n wait Cancel 40\n tap Cancel\n wait 'High water'"), drive::kDone);
    EXPECT_FALSE(browser->hasShareBeenRequestedViaRemoteNotification());
}

TEST_F(BrowserTest, APageWhoseProcessEndsComesBackAndOtherwiseOffersReload)
{
    open(newsroom.url("/first"));
    ASSERT_EQ(driver.run("wait 'High water' 40\n wait Reload"), drive::kDone);
    // Remembers the processes ended last, so that cameBack can tell a new one from one that has
    // been killed but is still listed.
    QSet<int> ended;
    // Whether it found a page process to end.
    const auto endProcess = [&] {
        ended = test::descendantProcesses("--type=renderer");
        for (const int process : ended)
            kill(process, SIGKILL);
        return !ended.isEmpty();
    };
    const auto cameBack = [&] {
        const QSet<int> now = test::descendantProcesses("--type=renderer");
        // A new process alone is not enough: the page must also show its text again.
        return !now.isEmpty() && !now.intersects(ended) && driver.sees("High water");
    };

    ASSERT_TRUE(endProcess());
    ASSERT_TRUE(driver.waitUntil(cameBack));
    EXPECT_FALSE(driver.sees("This page stopped working."));
    // Again within the minute: the page waits, and the reader may reload it sooner.
    ASSERT_TRUE(endProcess());
    ASSERT_EQ(driver.run("wait 'This page stopped working.' 40\n gone 'High water'"), drive::kDone);
    window.saveScreenshot("browser-page-stopped");
    ASSERT_EQ(driver.run("tap Reload"), drive::kDone);
    EXPECT_TRUE(driver.waitUntil(cameBack));
    EXPECT_FALSE(driver.sees("This page stopped working."));
}

TEST_F(BrowserTest, LoadsOnlyWebAddresses)
{
    const auto browser = open(Url("file://localhost/etc/passwd"));
    window.advance(1s);
    // The first address came in through present() and this one goes straight to the load call, so
    // both ways in are tried. That the engine never started shows neither was loaded.
    browser->loadUrlRequest({.url = Url("javascript:alert(1)")});
    test::settle();
    EXPECT_FALSE(web::WebView::isEngineStarted());
    EXPECT_EQ(driver.run("tap Close\n gone Close"), drive::kDone);
}

} // namespace
} // namespace vzt
