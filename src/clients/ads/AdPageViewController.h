#pragma once

#include "platform/foundation/Url.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/web/WebView.h"

namespace vzt::ui {
class ActivityIndicatorView;
class Label;
} // namespace vzt::ui

namespace vzt::ads {

/// The advertiser's page behind a tapped ad, under a bar with "Done".
class AdPageViewController : public ui::ViewController, public web::WebViewDelegate {
public:
    /// Presents from `presenter`, or without one from the key window. `willClose` runs once, before the covered screen
    /// returns. False when there is no page to show or nothing to present from.
    static bool open(const Url& url, const QString& title, std::shared_ptr<ui::ViewController> presenter,
        std::function<void()> willClose);

    AdPageViewController(Url url, std::function<void()> willClose);

    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    void webViewDidStartLoad(web::WebView& view) override;
    void webViewDidFinishLoad(web::WebView& view) override;
    void webViewDidFailLoad(web::WebView& view, const Error& error) override;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    void announceClosing();

    Url m_url;
    std::function<void()> m_willClose;
    std::shared_ptr<ui::ActivityIndicatorView> m_spinner;
    std::shared_ptr<ui::Label> m_failureLabel;
};

} // namespace vzt::ads
