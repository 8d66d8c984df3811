#include "platform/web/WebView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"
#include "platform/http/Message.h"
#include "platform/http/Network.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/DisplayLink.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/web/Page.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <deque>

namespace vzt::web {
namespace {

/// The title of the first page framed within the view's, for a page that only frames another, such as a looping
/// video's player, whose title its script cannot read across sites: the engine names each page's document by its title
/// for readers, once the framed page has come. The engine's elements carry no type information that the sanitizer
/// could check a call against.
[[gnu::no_sanitize("vptr")]] QString framedTitle(QAccessibleInterface* page)
{
    // Past the engine's view, the page's document, and the frame that holds the other's.
    constexpr int kMostElements = 64;
    std::deque<QAccessibleInterface*> waiting{page};
    for (int seen = 0; !waiting.empty() && seen < kMostElements; ++seen) {
        QAccessibleInterface* element = waiting.front();
        waiting.pop_front();
        if (!element || !element->isValid())
            continue;
        if (const QString name = element->text(QAccessible::Name).simplified();
            element->role() == QAccessible::WebDocument && !name.isEmpty())
            return name;
        for (int index = 0, count = std::min(element->childCount(), kMostElements); index < count; ++index)
            waiting.push_back(element->child(index));
    }
    return {};
}

} // namespace

/// The engine takes a dragged mouse for selecting text, so following the finger is done here.
struct WebView::Scrolling {
    std::shared_ptr<ui::PanGestureRecognizer> pan;
    ui::DisplayLink momentum;
    QPointF velocity;
    Seconds lastStep;
};

WebView::WebView(const QRectF& frame)
    : ForeignView(frame)
    , m_scrolling(std::make_unique<Scrolling>())
{
}

WebView::~WebView()
{
    setItem(nullptr);
    // The view may be released from inside one of the engine's calls.
    if (m_page)
        m_page->deleteLater();
}

void WebView::setUp()
{
    ForeignView::setUp();
    setClipsToBounds(true);
    m_scrolling->pan = addGesture<ui::PanGestureRecognizer>(guarded(this, [this] { followFinger(); }));
    m_reachabilityChanged = notifications().observe(
        http::network::kReachabilityChangedNotification, guarded(this, [this](const Notification&) {
            // A lost page whose reload found no network tries again once there is one.
            if (m_hasLostPage && m_refusedUrl && http::network::isReachable())
                reload();
        }));
}

QString WebView::accessibilityText() const
{
    if (!m_pageText.isEmpty())
        return m_pageText;
    return m_pageTitle.isEmpty() ? framedTitle(hostedAccessible()) : m_pageTitle;
}

bool WebView::isEngineStarted()
{
    return Page::isEngineStarted();
}

bool WebView::isEngineLoaded()
{
    return Page::isEngineLoaded();
}

void WebView::loadEngine(std::function<void()> loaded)
{
    Page::loadEngine(std::move(loaded));
}

Page* WebView::page() const
{
    return static_cast<Page*>(m_page.data());
}

Page* WebView::startPage()
{
    if (!m_page) {
        m_page = new Page(m_kind,
            {
                .allows = guarded(this, std::bind_front(&WebView::allowsNavigation, this)),
                .didStart = guarded(this, [this] { didStart(); }),
                .didEnd = guarded(this, [this](std::optional<Error> error) { didEnd(std::move(error)); }),
                .processEnded = guarded(this, [this] { processDidEnd(); }),
            });
        setItem(page()->item());
        itemZoomDidChange();
    }
    if (!page()->item()) {
        failSoon(http::makeError(http::Unknown));
        return nullptr;
    }
    page()->set("backgroundColor", m_pageColor);
    page()->set("mediaRequiresAction", m_mediaRequiresAction);
    return page();
}

QVariant WebView::pageValue(const char* name) const
{
    return page() ? page()->get(name) : QVariant();
}

void WebView::perform(const char* action)
{
    if (page())
        page()->call("perform", action);
}

void WebView::itemZoomDidChange()
{
    if (page())
        page()->set("magnification", itemZoom());
}

void WebView::load(const Url& url)
{
    ++m_loadsAsked;
    m_revival.stop();
    m_refusedUrl = url;
    if (!url.isWeb())
        return failSoon(http::makeError(http::BadUrl));
    if (!http::network::isReachable())
        return failSoon(http::makeError(http::NotConnectedToInternet));

    m_refusedUrl = {};
    m_target = url;
    if (Page* page = startPage())
        page->call("open", QUrl::fromEncoded(url.toString().toLatin1()));
}

void WebView::loadHtml(const QString& html, const Url& baseUrl)
{
    ++m_loadsAsked;
    m_revival.stop();
    m_refusedUrl = {};
    m_target = {};
    if (Page* page = startPage())
        page->call("openHtml", html, baseUrl.isWeb() ? QUrl(baseUrl.toString()) : QUrl("about:blank"));
}

void WebView::stopLoading()
{
    ++m_loadsAsked;
    m_target = {};
    perform("stop");
}

void WebView::reload()
{
    ++m_loadsAsked;
    m_revival.stop();
    if (m_refusedUrl)
        load(Url(m_refusedUrl));
    else
        perform("reload");
}

void WebView::goBack()
{
    navigate("goBack");
}

void WebView::goForward()
{
    navigate("goForward");
}

void WebView::navigate(const char* action)
{
    // The reader has left the page that was lost, or is on the way back to it: either way it needs no revival.
    ++m_loadsAsked;
    m_revival.stop();
    m_target = {};
    perform(action);
}

bool WebView::isLoading() const
{
    return pageValue("loading").toBool();
}

bool WebView::canGoBack() const
{
    return pageValue("canGoBack").toBool();
}

bool WebView::canGoForward() const
{
    return pageValue("canGoForward").toBool();
}

Url WebView::url() const
{
    const QUrl address = pageValue("url").toUrl();
    return Url(address.scheme() == "data" ? "about:blank" : percentEscape(address.toString(QUrl::FullyEncoded)));
}

void WebView::evaluateScript(const QString& script, std::function<void(const QString&)> completion)
{
    if (page() && page()->item())
        page()->evaluate(script, std::move(completion));
    else if (completion)
        mainQueue().post([completion = std::move(completion)] { completion({}); });
}

bool WebView::allowsNavigation(const Url& url, NavigationType type, bool isMainFrame)
{
    const auto delegate = m_delegate.lock();
    if ((delegate && !delegate->webViewShouldStartLoad(*this, url, type)) || !url.isWeb())
        return false;
    if (http::network::isReachable()) {
        if (isMainFrame)
            m_refusedUrl = {};
        return true;
    }
    if (isMainFrame) {
        m_refusedUrl = url;
        failSoon(http::makeError(http::NotConnectedToInternet));
    }
    return false;
}

void WebView::didStart()
{
    if (const auto delegate = m_delegate.lock())
        delegate->webViewDidStartLoad(*this);
}

void WebView::didEnd(std::optional<Error> error)
{
    if (!error) {
        // A page that has come back, however it did, is not loaded again when the minute is up.
        m_hasLostPage = false;
        m_target = {};
        m_revival.stop();
    }
    evaluateScript("JSON.stringify([document.body ? document.body.innerText.slice(0, 2000) : '', document.title])",
        guarded(this, [this](const QString& answer) {
            // Readers work out what they hear from the scene, so they must learn that the page's text has come. A
            // page that comes where the keys go, as a form's answer does, is where they are taken. A page without
            // text of its own, such as a player or a photo, is known by its title.
            const QJsonArray texts = QJsonDocument::fromJson(answer.toUtf8()).array();
            m_pageText = texts.at(0).toString().simplified();
            m_pageTitle = texts.at(1).toString().simplified();
            ui::stage::sceneChanged();
            ui::postAccessibilityNotification(
                ui::AccessibilityNotification::LayoutChanged, isFirstResponder() ? shared(this) : nullptr);
        }));

    const auto delegate = m_delegate.lock();
    if (delegate && error)
        delegate->webViewDidFailLoad(*this, *error);
    else if (delegate)
        delegate->webViewDidFinishLoad(*this);
}

void WebView::failSoon(const Error& error)
{
    mainQueue().post(guarded(this, [this, error] { didEnd(error); }));
}

void WebView::processDidEnd()
{
    m_hasLostPage = true;
    // Readers must not hear a page that no longer shows.
    m_pageText.clear();
    m_pageTitle.clear();
    ui::stage::sceneChanged();

    const Seconds now = clock::uptime();
    const Seconds wait = m_lastRevival ? std::max(Seconds(0), *m_lastRevival + kRevivalInterval - now) : Seconds(0);
    if (wait <= Seconds(0))
        return revive();
    // A page that keeps ending its process would otherwise take the machine with it.
    m_revival.start(wait, guarded(this, [this] { revive(); }));
    didEnd(http::makeError(http::Unknown));
}

void WebView::revive()
{
    m_lastRevival = clock::uptime();
    if (!page())
        return;
    page()->afterProcessIsReleased(guarded(this, [this, asked = m_loadsAsked] {
        if (asked != m_loadsAsked || !m_hasLostPage)
            return;
        // The engine would go back to the page before the load under way, and the reader would lose the one they asked
        // for.
        if (m_target)
            load(Url(m_target));
        else
            perform("reload");
    }));
}

bool WebView::canScrollBy(const QPointF& distance) const
{
    constexpr qreal kRounding = 2;
    const QSizeF overflow = pageValue("contentsSize").toSizeF() / itemZoom() - bounds().size();
    const bool isVertical = std::abs(distance.y()) >= std::abs(distance.x());
    return m_isScrollEnabled && (isVertical ? overflow.height() : overflow.width()) > kRounding;
}

void WebView::scrollBy(const QPointF& distance)
{
    evaluateScript(QString("window.scrollBy(%1, %2)").arg(distance.x()).arg(distance.y()));
}

bool WebView::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer)
{
    return &recognizer != m_scrolling->pan.get() || canScrollBy(m_scrolling->pan->translationInView(this));
}

bool WebView::wheelScrolled(const ui::WheelEvent& event)
{
    setForwardsWheel(canScrollBy({0, 1}));
    return ForeignView::wheelScrolled(event);
}

void WebView::touchesBegan(const ui::Touch& touch)
{
    m_scrolling->momentum.stop();
    // A tap belongs to the page as well as to whoever listens on the view.
    for (const auto& recognizer : gestureRecognizers())
        recognizer->setCancelsTouchesInView(recognizer == m_scrolling->pan);
    ForeignView::touchesBegan(touch);
}

void WebView::followFinger()
{
    ui::PanGestureRecognizer& pan = *m_scrolling->pan;
    scrollBy(-pan.translationInView(this));
    pan.setTranslation({}, this);
    if (pan.state() != ui::GestureState::Ended)
        return;

    m_scrolling->velocity = -pan.velocityInView(this);
    m_scrolling->lastStep = clock::uptime();
    m_scrolling->momentum.start([this] { coast(); });
}

void WebView::coast()
{
    constexpr qreal kSpeedLeftAfterASecond = 0.135;
    constexpr qreal kRestingSpeed = 30;

    const Seconds now = clock::uptime();
    const double elapsed = (now - std::exchange(m_scrolling->lastStep, now)).count();
    m_scrolling->velocity *= std::pow(kSpeedLeftAfterASecond, elapsed);
    if (m_scrolling->velocity.manhattanLength() < kRestingSpeed)
        m_scrolling->momentum.stop();
    else
        scrollBy(m_scrolling->velocity * elapsed);
}

} // namespace vzt::web
