#pragma once

#include "platform/ui/core/Screen.h"
#include "platform/web/WebView.h"

/// Lets the pages that pushes lead to know that they are inside the application, through `window.VZTBridge`. Any page
/// can use it, so it tells nothing about the reader. Main thread only.
namespace vzt::web_bridge {

/// False for a page's call to the bridge, which is carried out instead.
bool shouldStartLoad(web::WebView& view, const Url& url, web::NavigationType type);

void populateScriptEnvironment(web::WebView& view);
void injectInterfaceOrientation(web::WebView& view, ui::DeviceOrientation orientation);
/// Sends the page's document the event "vztbridgeready".
void fireLibraryReadyEvent(web::WebView& view);

} // namespace vzt::web_bridge
