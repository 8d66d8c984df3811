#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Url.h"
#include "platform/ui/core/ForeignView.h"

namespace vzt::web {

class Page;
class WebView;

enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

/// Pages of one kind share a process, and never one with pages of another kind: a page that loops for ever or ends its
/// process stops only the pages of its own kind.
enum class PageKind { Site, Embed, Ad, Browser };

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;

    /// Asked for the page and for its frames, whatever the scheme, except for "data:" and "about:" loads, which always
    /// proceed. Whatever the answer, the view itself loads only http and https.
    virtual bool webViewShouldStartLoad(WebView& view, const Url& url, NavigationType type) { return true; }
    virtual void webViewDidStartLoad(WebView& view) { }
    virtual void webViewDidFinishLoad(WebView& view) { }
    /// Also when a load is stopped, and when the page's process dies and the view cannot load it again at once.
    virtual void webViewDidFailLoad(WebView& view, const Error& error) { }
};

/// A web page as a view. The engine starts with the first load; the page loads and lays out at the view's size with or
/// without a window, and cannot read local files. When the page's process ends (killed, crashed, out of memory) the
/// view loads its page again by itself: at once the first time, and after that at most once in `kRevivalInterval`.
class WebView : public ui::ForeignView {
public:
    static constexpr Seconds kRevivalInterval = 60s;

    explicit WebView(const QRectF& frame = {});
    ~WebView() override;

    static bool isEngineStarted();
    /// Whether a page can start at once. Before, the engine's libraries must load and the engine start, which takes
    /// longer than a frame.
    static bool isEngineLoaded();
    /// Loads the libraries on a worker, starts the engine on the main thread in steps between frames, and then calls
    /// `loaded` there; at once when the engine has started already.
    static void loadEngine(std::function<void()> loaded);

    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { m_delegate = std::move(delegate); }
    /// `PageKind::Site` at first. Set it before loading.
    void setPageKind(PageKind kind) { m_kind = kind; }

    /// Anything but an http or https address fails.
    void load(const Url& url);
    void loadHtml(const QString& html, const Url& baseUrl = {});
    void stopLoading();
    void reload();
    void goBack();
    void goForward();

    bool isLoading() const;
    bool canGoBack() const;
    bool canGoForward() const;
    /// The address of the page that shows or is coming.
    Url url() const;
    /// From the end of the page's process until a load finishes again, the view shows nothing of its page.
    bool hasLostPage() const { return m_hasLostPage; }

    /// Answers, always later, the script's value as text: empty when it has none, throws, or there is no page.
    void evaluateScript(const QString& script, std::function<void(const QString&)> completion = {});

    /// Where the page cannot or may not scroll, drags and the wheel go to the scroll views around it.
    bool isScrollEnabled() const { return m_isScrollEnabled; }
    void setScrollEnabled(bool enabled) { m_isScrollEnabled = enabled; }
    /// True at first. Set it before loading.
    void setMediaPlaybackRequiresUserAction(bool requiresAction) { m_mediaRequiresAction = requiresAction; }
    /// White at first. Set it before loading.
    void setPageColor(const QColor& color) { m_pageColor = color; }

    void touchesBegan(const ui::Touch& touch) override;
    bool wheelScrolled(const ui::WheelEvent& event) override;
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;
    ui::AccessibilityRole accessibilityRole() const override { return ui::AccessibilityRole::Document; }
    /// The beginning of the page's text when it finished loading, or its title when it has none, or that of a page
    /// that it frames when it has neither: what readers read of the page, once.
    QString accessibilityText() const override;
    /// The page's title, a short name, where its text is its own; none where the title is all that is read of it.
    QString accessibilityLabel() const override { return m_pageText.isEmpty() ? QString() : m_pageTitle; }

protected:
    void setUp() override;
    void itemZoomDidChange() override;

private:
    Page* page() const;
    /// Null, after reporting a failed load, when the engine is not installed.
    Page* startPage();
    QVariant pageValue(const char* name) const;
    void perform(const char* action);
    /// Goes back or forward in the page's history.
    void navigate(const char* action);
    bool allowsNavigation(const Url& url, NavigationType type, bool isMainFrame);
    void didStart();
    void didEnd(std::optional<Error> error);
    void failSoon(const Error& error);
    void processDidEnd();
    void revive();

    bool canScrollBy(const QPointF& distance) const;
    void scrollBy(const QPointF& distance);
    void followFinger();
    void coast();

    std::weak_ptr<WebViewDelegate> m_delegate;
    QPointer<QObject> m_page;
    /// An address that never reached the engine, for `reload` to try again.
    Url m_refusedUrl;
    /// The address of a load that has not finished yet, for a lost page to come back as.
    Url m_target;
    QString m_pageText;
    QString m_pageTitle;
    QColor m_pageColor = Qt::white;
    PageKind m_kind = PageKind::Site;
    /// Loads the lost page again once the interval since the last time is up.
    Timer m_revival;
    std::optional<Seconds> m_lastRevival;
    /// Counts the loads asked for, for a revival that waits to give way to one asked for meanwhile.
    int m_loadsAsked = 0;
    Subscription m_reachabilityChanged;
    bool m_hasLostPage = false;
    bool m_isScrollEnabled = true;
    bool m_mediaRequiresAction = true;

    struct Scrolling;
    std::unique_ptr<Scrolling> m_scrolling;
};

} // namespace vzt::web
