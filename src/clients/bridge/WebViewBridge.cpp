/*
 * Joins a web page and the engagement client in both directions. Scripts run in the page give it
 * window.VZTBridge, whose logEvent navigates to a vztbridge address; shouldStartLoad catches that
 * navigation and logs the event.
 */
#include "clients/bridge/WebViewBridge.h"

#include "clients/engagement/EngagementClient.h"

namespace vzt::web_bridge {
namespace {

constexpr int kLongestEventName = 255;

// An object that is already there is kept, so this may run repeatedly in one page. Encoding keeps
// a name such as "a&b" whole in the query.
const QString kEnvironment = R"(
window.VZTBridge = window.VZTBridge || {
    logEvent(name) { location.href = 'vztbridge://event?name=' + encodeURIComponent(name); }
};
)";

QString orientationScript(ui::DeviceOrientation orientation)
{
    return QString("VZTBridge.orientation = '%1';").arg(ui::isLandscape(orientation) ? "landscape" : "portrait");
}

} // namespace

bool shouldStartLoad(web::WebView&, const Url& url, web::NavigationType)
{
    if (url.scheme().compare("vztbridge", Qt::CaseInsensitive) != 0)
        return true;
    const QString name = url.queryValue("name").value_or(QString());
    if (url.host() == "event" && !name.isEmpty())
        EngagementClient::shared().logCustomEvent(name.left(kLongestEventName));
    // An unknown host or an empty name is dropped here too, as the view has nothing to load for
    // this scheme.
    return false;
}

void populateScriptEnvironment(web::WebView& view)
{
    view.evaluateScript(kEnvironment);
}

void injectInterfaceOrientation(web::WebView& view, ui::DeviceOrientation orientation)
{
    // The environment goes first because the assignment fails without the object.
    view.evaluateScript(kEnvironment + orientationScript(orientation));
}

void fireLibraryReadyEvent(web::WebView& view)
{
    // What was injected as the load began may have gone to the page before.
    injectInterfaceOrientation(view, ui::screen::orientation());
    view.evaluateScript("document.dispatchEvent(new Event('vztbridgeready'));");
}

} // namespace vzt::web_bridge
