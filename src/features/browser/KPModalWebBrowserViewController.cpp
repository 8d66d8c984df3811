/*
 * Runs a web page between two toolbars. viewDidLoad builds the web view and then the bars whose
 * items call it; after that the page's delegate callbacks drive the screen, as a start, a finish
 * or a failure turns the spinner, swaps the stop and reload items and hides or shows the error
 * label. Loading and sharing both ask for the view first, because the web view exists only once
 * that has loaded. One layout routine places the top bar, the page and the error label, and runs
 * again when the live tray changes height.
 */
#include "features/browser/KPModalWebBrowserViewController.h"

#include "clients/bridge/WebViewBridge.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/LiveTray.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/bars/Toolbar.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Screen.h"
#include "services/sharing/VZTSocialAgent.h"

namespace vzt {
namespace {

using ui::BarButtonItem;

constexpr Seconds kTrayFollowDuration = 300ms;
/// Pulls the outer buttons of the top bar to its edges.
constexpr qreal kEdgePull = -18;
constexpr qreal kArrowGap = 10;
constexpr QSizeF kCloseButtonSize(44, 50);
constexpr QSizeF kShareButtonSize(44, 44);
constexpr qreal kTitleMargin = 52;
constexpr qreal kTitleFontSize = 13;
constexpr QColor kBarColor(170, 170, 170);
constexpr qreal kErrorMargin = 24;
constexpr qreal kErrorFontSize = 16;
constexpr QColor kErrorColor(110, 110, 115);
/// Darkens the bars enough for their white buttons.
constexpr QColor kBarShade(14, 14, 16, 220);

std::shared_ptr<ui::Toolbar> makeBar()
{
    auto bar = make<ui::Toolbar>();
    bar->setBackgroundColor(kBarColor);
    bar->setContents(ui::Image::filled(kBarShade).pixels());
    bar->setTintColor(Qt::white);
    return bar;
}

std::shared_ptr<ui::Button> makeButton(
    const QString& name, const QString& image, const QSizeF& size, BarButtonItem::Action action)
{
    auto button = make<ui::Button>(QRectF({}, size));
    button->setImage(ui::Image::named(image));
    button->setAccessibilityLabel(name);
    button->onTap(std::move(action));
    return button;
}

// `Look` is an image for the arrows and a system item for stop and reload. The command is a member
// function of the web view, called on `page` at a tap; the pointer is fixed when the item is made,
// so the web view has to exist before the bottom bar is built.
template <class Look>
std::shared_ptr<BarButtonItem> makeItem(
    const QString& name, const Look& look, web::WebView* page, void (web::WebView::*command)())
{
    auto item = make<BarButtonItem>(look, guarded(page, [=] { (page->*command)(); }));
    item->setAccessibilityLabel(name);
    item->setTintColor(Qt::white);
    return item;
}

} // namespace

std::shared_ptr<KPModalWebBrowserViewController> KPModalWebBrowserViewController::present(
    ui::ViewController& presenter, const Url& url)
{
    // The completion captures a plain pointer instead of the shared one, so the lambda itself does
    // not keep the browser alive.
    auto browser = make<KPModalWebBrowserViewController>();
    presenter.presentViewController(
        browser, true, guarded(browser.get(), [browser = browser.get(), url] { browser->loadURL(url); }));
    return browser;
}

void KPModalWebBrowserViewController::setUp()
{
    ViewController::setUp();
    // This can fire before the view has loaded, while the bars are still null; the layout routine
    // returns early in that case.
    m_trayChanged = notifications().observe(kPersistentLiveVideoHeightChangedNotification,
        guarded(this, [this](const Notification&) { resetFrameForChangedYOriginAnimated(true); }));
}

void KPModalWebBrowserViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    extendToFullScreenLayout(*this);
    view()->setBackgroundColor(Qt::black);

    // The order matters. The error label is a child of the web view and the bottom items point to
    // it, so the web view comes first. The top bar comes last, because a non-null m_toolbar tells
    // the layout routine that all the views it places exist.
    m_webView = view()->add<web::WebView>();
    m_webView->setBackgroundColor(Qt::white);
    m_webView->setAutoresizingMask(ui::FlexibleSize);
    m_webView->setPageKind(web::PageKind::Browser);
    m_webView->setDelegate(weak(this));
    buildErrorLabel();
    buildBottomBar();
    buildTopBar();

    setNeedsStatusBarAppearanceUpdate();
    resetFrameForChangedYOriginAnimated(false);
}

void KPModalWebBrowserViewController::buildTopBar()
{
    const auto close = makeButton("Close", "ic_close", kCloseButtonSize, guarded(this, [this] { dismissView(); }));
    const auto share
        = makeButton("Share", "ic_nav_shareWhite", kShareButtonSize, guarded(this, [this] { shareURL(); }));
    share->setImage(ui::Image::named("ic_nav_shareSelected"), ui::ControlState::Selected);
    m_shareButton = make<BarButtonItem>(share);
    // There is nothing to share until a page has finished loading; webViewDidFinishLoad enables
    // the button, and later loads or failures leave it enabled.
    m_shareButton->setEnabled(false);

    m_toolbar = makeBar();
    m_toolbar->setAutoresizingMask(ui::FlexibleWidth);
    m_toolbar->setItems({BarButtonItem::fixedSpace(kEdgePull), make<BarButtonItem>(close),
        BarButtonItem::flexibleSpace(), m_shareButton, BarButtonItem::fixedSpace(kEdgePull)});
    view()->addSubview(m_toolbar);

    // The margin keeps the title clear of the 44 point wide buttons: on a bar 320 wide, 52 on each
    // side leaves it 216.
    m_titleLabel = m_toolbar->add<ui::Label>(ui::inset(m_toolbar->bounds(), kTitleMargin, 0));
    m_titleLabel->setAutoresizingMask(ui::FlexibleWidth);
    m_titleLabel->setFont(fonts::proximaNovaFontOfSize(kTitleFontSize));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
}

void KPModalWebBrowserViewController::buildErrorLabel()
{
    // As a child of the web view it lies over the page and shares its coordinates. It starts
    // hidden, and only webViewDidFailLoad shows it.
    m_errorLabel = m_webView->add<ui::Label>();
    m_errorLabel->setAutoresizingMask(ui::FlexibleSize);
    m_errorLabel->setFont(fonts::proximaNovaFontOfSize(kErrorFontSize));
    m_errorLabel->setTextColor(kErrorColor);
    m_errorLabel->setTextAlignment(ui::TextAlignment::Center);
    m_errorLabel->setNumberOfLines(0);
    m_errorLabel->setText("This page stopped working.\nTap Reload to try again.");
    m_errorLabel->setHidden(true);
}

void KPModalWebBrowserViewController::buildBottomBar()
{
    web::WebView* page = m_webView.get();
    const auto back = makeItem("Back", ui::Image::named("BrowserBackOn.png"), page, &web::WebView::goBack);
    const auto forward = makeItem("Forward", ui::Image::named("BrowserForwardOn.png"), page, &web::WebView::goForward);
    m_stop = makeItem("Stop", BarButtonItem::SystemItem::Stop, page, &web::WebView::stopLoading);
    m_reload = makeItem("Reload", BarButtonItem::SystemItem::Refresh, page, &web::WebView::reload);
    m_activityIndicator = make<ui::ActivityIndicatorView>();

    m_webNavBar = makeBar();
    // Placed at the foot of the view by the bar's own height; the flexible top margin keeps it
    // there when the view's height changes.
    m_webNavBar->setY(view()->bounds().height() - m_webNavBar->height());
    m_webNavBar->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
    // The stop item must stay last, since showLoading replaces whatever is in that place.
    m_webNavBar->setItems({back, BarButtonItem::fixedSpace(kArrowGap), forward, BarButtonItem::flexibleSpace(),
        make<BarButtonItem>(m_activityIndicator), BarButtonItem::flexibleSpace(), m_stop});
    view()->addSubview(m_webNavBar);
}

void KPModalWebBrowserViewController::resetFrameForChangedYOriginAnimated(bool animated)
{
    if (!m_toolbar)
        return;
    // The cast drops any fraction, so a sum of 80.5 puts the bar at 80. With a bar 44 high and the
    // bottom bar at 524, the page then starts at 124 and is 400 high.
    const qreal top = int(liveTray().visibleHeightOfPersistentLiveVideo() + ui::kStatusBarHeight);
    const qreal width = view()->bounds().width();
    // Settles pending layout first, so that the animation covers only the changes made inside it.
    view()->layoutIfNeeded();
    ui::animate({.duration = animated ? kTrayFollowDuration : 0s}, [&] {
        m_toolbar->setFrame({0, top, width, m_toolbar->height()});
        m_webView->setFrame({0, m_toolbar->maxY(), width, m_webNavBar->y() - m_toolbar->maxY()});
        // Reads the web view's bounds, so it has to follow the line that gives the web view its
        // new frame.
        m_errorLabel->setFrame(ui::inset(m_webView->bounds(), kErrorMargin, 0));
        view()->layoutIfNeeded();
    });
}

void KPModalWebBrowserViewController::loadURL(const Url& url)
{
    // Asking for the view loads it if need be, which sets m_webView. An address that is not a web
    // one is then dropped silently, and the current page stays.
    view();
    if (url.isWeb())
        m_webView->load(url);
}

// Asks the presenter, because a dismissal asked of the browser itself would close a share sheet
// lying over it first. Without a presenter nothing happens.
void KPModalWebBrowserViewController::dismissView()
{
    if (const auto presenter = presentingViewController())
        presenter->dismissViewController(true);
}

void KPModalWebBrowserViewController::shareURL()
{
    view();
    // The title arrives later, through the callback. The address is captured at the time of the
    // call, so a navigation in the meantime does not change which one is shared.
    m_webView->evaluateScript("document.title", guarded(this, [this, url = m_webView->url()](const QString& title) {
        const auto agent = make<VZTSocialAgent>();
        agent->setViewController(weak(this));
        agent->shareBrowserURL(url, title);
    }));
}

void KPModalWebBrowserViewController::showLoading(bool loading)
{
    if (loading)
        m_activityIndicator->startAnimating();
    else
        m_activityIndicator->stopAnimating();

    // Changes a copy of the list and hands it back whole. Of the seven entries only the last
    // alternates, between stop while loading and reload afterwards.
    auto items = m_webNavBar->items();
    items.back() = loading ? m_stop : m_reload;
    m_webNavBar->setItems(std::move(items));
}

bool KPModalWebBrowserViewController::webViewShouldStartLoad(
    web::WebView& view, const Url& url, web::NavigationType type)
{
    // A navigation of a known kind, such as a tapped link, puts its address in the title; the kind
    // `Other` leaves the title alone. The bridge decides whether the load goes ahead.
    if (type != web::NavigationType::Other)
        m_titleLabel->setText(url.toString());
    return web_bridge::shouldStartLoad(view, url, type);
}

void KPModalWebBrowserViewController::webViewDidStartLoad(web::WebView& view)
{
    // Clears the message that an earlier failure may have left, so that Reload starts with a clean
    // page.
    m_errorLabel->setHidden(true);
    showLoading(true);
    web_bridge::populateScriptEnvironment(view);
    web_bridge::injectInterfaceOrientation(view, ui::screen::orientation());
}

void KPModalWebBrowserViewController::webViewDidFinishLoad(web::WebView& view)
{
    m_shareButton->setEnabled(true);
    showLoading(false);
    web_bridge::fireLibraryReadyEvent(view);
    // The flag is cleared before sharing, so one request opens one sheet and later pages open
    // none.
    if (std::exchange(m_sharesWhenLoaded, false))
        shareURL();
}

// Leaves a pending share request set, so it outlives a failed load and is met by the next page
// that finishes.
void KPModalWebBrowserViewController::webViewDidFailLoad(web::WebView& view, const Error&)
{
    showLoading(false);
    // A page that failed to load stays as it is; one whose process ended shows nothing at all.
    m_errorLabel->setHidden(!view.hasLostPage());
}

} // namespace vzt
