#pragma once

#include "features/article/body/VZTEmbed.h"
#include "features/article/embeds/EmbedHost.h"
#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/web/WebView.h"

#include <map>
#include <optional>

namespace vzt {

// The settings that name the hosts whose players a quoted photo may frame, besides `kEmbedLoopsHostKey`.
inline const QString kEmbedVideosHostKey = QStringLiteral("embeds/videosHost");
inline const QString kEmbedPhotosHostKey = QStringLiteral("embeds/photosHost");

/// The web views of one article. They load and are measured off the screen, so that their rows have the right height
/// before the reader gets there.
class WebEmbeds : public Object, public web::WebViewDelegate, public ui::GestureRecognizerDelegate {
public:
    static constexpr qreal kUnmeasuredHeight = 5;
    /// A taller document scrolls within its row.
    static constexpr int kTallestHeight = 8000;
    /// Each one costs a page of the web engine, so further embeds of a body stay empty.
    static constexpr size_t kMostWebViews = 32;
    /// After a load, when the view is measured again: scripts and pictures may have changed its document by then.
    static constexpr Seconds kSecondMeasureDelay = 2s;

    explicit WebEmbeds(std::weak_ptr<EmbedHost> host);

    /// Takes a new body. The web views of unchanged segments stay, and are measured again.
    void preloadWebviews(const VZTEmbeds& embeds);
    /// Starts the free web content afresh, for rows of that width.
    void reloadVZTWebviewWebviews(qreal rowWidth);
    /// By the segment's index in the body. May be null.
    std::shared_ptr<web::WebView> webViewAt(int index) const;

    bool webViewShouldStartLoad(web::WebView& view, const Url& url, web::NavigationType type) override;
    void webViewDidFinishLoad(web::WebView& view) override;
    void webViewDidFailLoad(web::WebView& view, const Error&) override { collectDomHeightFromWebView(view); }
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override
    {
        return true;
    }

private:
    struct Entry {
        std::shared_ptr<VZTEmbed> embed;
        std::shared_ptr<web::WebView> view;
    };

    std::shared_ptr<web::WebView> loadWebView(const VZTEmbed& embed, qreal rowWidth);
    void collectDomHeightFromWebView(web::WebView& view);
    void takeMeasures(const web::WebView& view, int frameHeight, int documentHeight);

    std::weak_ptr<EmbedHost> m_host;
    std::map<int, Entry> m_embedWebviews;
    /// The latest embeds asked for while the engine's libraries load; only they get pages once it has.
    std::optional<VZTEmbeds> m_embedsAwaitingEngine;
};

} // namespace vzt
