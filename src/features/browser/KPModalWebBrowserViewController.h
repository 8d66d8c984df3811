#pragma once

#include "platform/http/Message.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/web/WebView.h"

namespace vzt {

namespace ui {
class ActivityIndicatorView;
class BarButtonItem;
class Label;
class Toolbar;
} // namespace ui

/// Shows a web page over the current screen, between a bar to close and share and a bar to go back, forward and reload.
class KPModalWebBrowserViewController : public ui::ViewController, public web::WebViewDelegate {
public:
    /// Has `presenter` present a new browser, which loads the address once it is on the screen.
    static std::shared_ptr<KPModalWebBrowserViewController> present(ui::ViewController& presenter, const Url& url);

    /// Both load only http and https addresses.
    void loadURL(const Url& url);
    void loadUrlRequest(const http::Request& request) { loadURL(request.url); }

    /// The next page that finishes loading opens the share sheet, once.
    bool hasShareBeenRequestedViaRemoteNotification() const { return m_sharesWhenLoaded; }
    void setHasShareBeenRequestedViaRemoteNotification(bool requested) { m_sharesWhenLoaded = requested; }
    void shareURL();

    void dismissView();
    /// Dismisses the share sheet, or else the browser.
    void dismissModalViewController() { dismissViewController(true); }

    // Null until the view has loaded.
    const std::shared_ptr<web::WebView>& webView() const { return m_webView; }
    const std::shared_ptr<ui::Toolbar>& toolbar() const { return m_toolbar; }
    const std::shared_ptr<ui::BarButtonItem>& shareButton() const { return m_shareButton; }

    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
    bool shouldAutorotate() const override { return false; }

    bool webViewShouldStartLoad(web::WebView& view, const Url& url, web::NavigationType type) override;
    void webViewDidStartLoad(web::WebView& view) override;
    void webViewDidFinishLoad(web::WebView& view) override;
    void webViewDidFailLoad(web::WebView& view, const Error& error) override;

protected:
    void setUp() override;
    void viewDidLoad() override;

private:
    void buildErrorLabel();
    void buildTopBar();
    void buildBottomBar();
    void resetFrameForChangedYOriginAnimated(bool animated);
    void showLoading(bool loading);

    std::shared_ptr<web::WebView> m_webView;
    std::shared_ptr<ui::Toolbar> m_toolbar;
    std::shared_ptr<ui::Toolbar> m_webNavBar;
    std::shared_ptr<ui::Label> m_titleLabel;
    /// Over the page once its process has ended and it could not come back.
    std::shared_ptr<ui::Label> m_errorLabel;
    std::shared_ptr<ui::ActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<ui::BarButtonItem> m_stop;
    std::shared_ptr<ui::BarButtonItem> m_reload;
    std::shared_ptr<ui::BarButtonItem> m_shareButton;
    Subscription m_trayChanged;
    bool m_sharesWhenLoaded = false;
};

} // namespace vzt
