/*
 * Loads a page in a web view whose delegate passes its three load callbacks on to the bridge, and
 * checks that script on the page can log an event that reaches the newsroom. The script
 * environment is filled in when the load starts and the ready event is fired when it finishes, so
 * a listener that the page adds while loading is in time to hear it.
 */
#include "clients/bridge/WebViewBridge.h"

#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/newsroom/services/ServicesDesk.h"

namespace vzt {
namespace {

struct Browser : web::WebViewDelegate {
    bool webViewShouldStartLoad(web::WebView& view, const Url& url, web::NavigationType type) override
    {
        return web_bridge::shouldStartLoad(view, url, type);
    }
    void webViewDidStartLoad(web::WebView& view) override { web_bridge::populateScriptEnvironment(view); }
    void webViewDidFinishLoad(web::WebView& view) override { web_bridge::fireLibraryReadyEvent(view); }
};

TEST(WebViewBridge, APageHearsThatItIsReadyAndLogsAnEvent)
{
    test::TestNewsroom server;
    server.serve("/page",
        {"<script>document.addEventListener('vztbridgeready', () => VZTBridge.logEvent('read ' + "
         "VZTBridge.orientation))</script>",
            "text/html"});
    const auto browser = std::make_shared<Browser>();
    const auto view = make<web::WebView>(QRectF(0, 0, 375, 400));
    view->setDelegate(browser);
    view->load(server.url("/page"));

    const auto logged = [&] { return newsroom::services::events(server, newsroom::services::kEngagementPath); };
    ASSERT_TRUE(test::waitUntil([&] { return !logged().isEmpty(); }));
    // The name joins text from the page with the bridge's orientation, so one string proves both
    // the event and the property.
    EXPECT_EQ(logged().first()["name"].toString(), "read portrait");
}

} // namespace
} // namespace vzt
