/*
 * Presents an advertiser's web page under a dark bar with a Done button. `open` finds a presenter,
 * checks the address and wraps the page in a navigation controller; viewDidLoad then builds the
 * views and starts loading. The web view's callbacks decide between spinner, page and failure
 * label. Both ways of noticing that the page closes, Done and viewDidDisappear, go through
 * announceClosing, which runs the caller's callback at most once.
 */
#include "clients/ads/AdPageViewController.h"

#include "platform/ui/bars/BarButtonItem.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Window.h"

namespace vzt::ads {

namespace {

constexpr QColor kBarColor(34, 36, 41);

/// Unlike the application's own bars, so that nobody takes the page for news.
class DarkBar : public ui::NavigationBar {
protected:
    void didMoveToWindow() override
    {
        NavigationBar::didMoveToWindow();
        setContents(ui::Image::filled(kBarColor).pixels());
        setTitleTextAttributes({.font = ui::Font::boldSystem(), .color = Qt::white});
    }
};

} // namespace

bool AdPageViewController::open(const Url& url, const QString& title, std::shared_ptr<ui::ViewController> presenter,
    std::function<void()> willClose)
{
    // The key window is asked only when the caller gave no presenter; without such a window the
    // presenter stays null and the call fails below.
    if (const ui::Window* window = ui::Window::keyWindow(); window && !presenter)
        presenter = window->rootViewController();
    // On this path `willClose` is never run, so the caller has to go by the result.
    if (!presenter || !url.isWeb())
        return false;

    const auto page = make<AdPageViewController>(url, std::move(willClose));
    page->setTitle(title.isEmpty() ? QStringLiteral("Advertisement") : title);
    const auto navigation = make<ui::NavigationController>(make<DarkBar>());
    navigation->navigationBar()->setTranslucent(false);
    navigation->view()->setBackgroundColor(kBarColor);
    navigation->setViewControllers({page});
    presenter->presentViewController(navigation, true);
    // The caller may be about to hide the status bar.
    navigation->view()->setNeedsLayout();
    return true;
}

AdPageViewController::AdPageViewController(Url url, std::function<void()> willClose)
    : m_url(std::move(url))
    , m_willClose(std::move(willClose))
{
}

void AdPageViewController::viewDidLoad()
{
    // Announces before dismissing, because viewDidDisappear would come too late: the covered
    // screen would already be back.
    const auto done = make<ui::BarButtonItem>(ui::BarButtonItem::SystemItem::Done, guarded(this, [this] {
        announceClosing();
        dismissViewController(true);
    }));
    done->setTitleTextAttributes({.color = Qt::white});
    navigationItem()->setRightBarButtonItem(done);
    view()->setBackgroundColor(Qt::white);

    const auto page = view()->add<web::WebView>(view()->bounds());
    page->setAutoresizingMask(ui::FlexibleSize);
    page->setPageKind(web::PageKind::Ad);
    page->setDelegate(shared(this));

    // Added after the web view and painted white, so that it hides the page when shown. The
    // spinner comes last and lies above both.
    m_failureLabel = view()->add<ui::Label>(view()->bounds());
    m_failureLabel->setAutoresizingMask(ui::FlexibleSize);
    m_failureLabel->setBackgroundColor(Qt::white);
    m_failureLabel->setTextColor(Qt::gray);
    m_failureLabel->setTextAlignment(ui::TextAlignment::Center);
    m_failureLabel->setText("This page could not be loaded.");
    m_failureLabel->setHidden(true);

    m_spinner = view()->add<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::Gray);
    m_spinner->setCenter(view()->bounds().center());
    m_spinner->setAutoresizingMask(ui::FlexibleMargins);
    m_spinner->startAnimating();

    // Loading starts last, since the callbacks use the spinner and the label without checking
    // them.
    page->load(m_url);
}

// A screen presented over this page makes it disappear as well, but the page is still open then,
// so nothing is announced. After Done the callback has already been used up.
void AdPageViewController::viewDidDisappear(bool)
{
    // Something else, such as a link from outside, may dismiss the page.
    if (!presentedViewController())
        announceClosing();
}

void AdPageViewController::webViewDidStartLoad(web::WebView& view)
{
    // The page is coming back after its process ended.
    if (view.hasLostPage())
        m_spinner->startAnimating();
}

void AdPageViewController::webViewDidFinishLoad(web::WebView&)
{
    m_spinner->stopAnimating();
    // A page that loads after an earlier failure has to uncover itself again.
    m_failureLabel->setHidden(true);
}

void AdPageViewController::webViewDidFailLoad(web::WebView& view, const Error&)
{
    // Only while nothing shows: a failure within a page that shows leaves the page as it is.
    if (m_spinner->isAnimating() || view.hasLostPage())
        m_failureLabel->setHidden(false);
    // Stopped only after the test above, which takes a running spinner as the sign that no page
    // shows yet.
    m_spinner->stopAnimating();
}

void AdPageViewController::announceClosing()
{
    // The member is emptied before the call, so a callback that leads back here finds nothing to
    // run.
    if (const auto willClose = std::exchange(m_willClose, nullptr))
        willClose();
}

} // namespace vzt::ads
