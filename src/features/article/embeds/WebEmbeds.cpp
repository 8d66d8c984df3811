#include "features/article/embeds/WebEmbeds.h"

#include "features/article/body/parsers/VZTEmbedParsers.h"
#include "features/article/embeds/EmbedCells.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt {

namespace {

using Type = VZTEmbed::Type;

/// How a web view was loaded, which is its tag.
enum class Content { Blockquote = 1, Player = 2, Table = 3, Loop = 4, Free = 5 };

/// What a provider's page puts around its frame.
constexpr int kFrameSurround = 22;

/// Answers "FRAME,DOCUMENT": the height of the first frame, and that of the whole.
constexpr char kMeasureScript[] = R"([
    parseInt(document.getElementsByTagName('IFRAME')[0]?.height) || 0,
    parseInt(document.body?.scrollHeight ?? document.height) || 0].join())";

/// Tables come bare, and should look like the article around them.
constexpr char kTableStyle[] = R"(<style>
    body { margin: 8px 13px; }
    table { width: 100%; border-collapse: collapse; font: 15px Lato, sans-serif; color: #252526; }
    th, td { padding: 8px 6px; border-bottom: 1px solid #dde6f7; text-align: left; }
    th { background: #f1f3f7; }
    a { color: #2f5390; }
    th:focus-visible, td:focus-visible { outline: 2px solid #2f5390; outline-offset: -2px; }
</style>)";

/// The arrows take the keyboard from cell to cell, as in a table of the desktop's, and Home and End to the row's ends:
/// readers hear each cell with its header, and its place when they ask where they are. For Tab the table is one stop,
/// the embed itself, from which the arrows go in to the cell last reached.
constexpr char kTableKeys[] = R"(<script>(() => {
    const table = document.querySelector('table');
    const cells = table ? [...table.rows].flatMap(row => [...row.cells]) : [];
    if (!cells.length)
        return;
    // Each place of the table holds the cell that stands at it or spans it. A table of more places than so many is
    // left to the page's own keys, rather than hold the page up.
    const places = [...table.rows].map(() => []);
    let room = 100000;
    [...table.rows].forEach((row, top) => {
        let left = 0;
        for (const cell of row.cells) {
            while (places[top][left])
                ++left;
            const down = Math.min(Math.max(cell.rowSpan, 1), places.length - top);
            room -= down * cell.colSpan;
            if (room < 0)
                return;
            for (let y = top; y < top + down; ++y)
                for (let x = left; x < left + cell.colSpan; ++x)
                    places[y][x] = cell;
            left += cell.colSpan;
        }
    });
    if (room < 0)
        return;
    const at = (row, column) => (places[row] || [])[column];
    cells.forEach(cell => cell.tabIndex = -1);
    let last = cells[0];
    const keys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End'];
    document.addEventListener('keydown', event => {
        if (!keys.includes(event.key) || event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey
            || event.shiftKey)
            return;
        // A field keeps its own keys; from a link within a cell the arrows go on from that cell; from anything else
        // of the page's that holds the keyboard they do what the page has them do.
        const focused = document.activeElement;
        if (focused && (focused.isContentEditable || focused.matches('input, textarea, select')))
            return;
        const cell = focused && focused.closest('td, th');
        const row = cells.includes(cell) ? places.findIndex(row => row.includes(cell)) : -1;
        if (row < 0 && focused && focused !== document.body && focused !== document.documentElement)
            return;
        if (row >= 0) {
            // A cell that spans places is left from its far side.
            const column = places[row].indexOf(cell);
            let below = row;
            while (at(below, column) === cell)
                ++below;
            let after = column;
            while (at(row, after) === cell)
                ++after;
            const [toRow, toColumn] = { ArrowUp: [row - 1, column], ArrowDown: [below, column],
                ArrowLeft: [row, column - 1], ArrowRight: [row, after], Home: [row, 0],
                End: [row, places[row].length - 1] }[event.key];
            last = at(toRow, toColumn) || cell;
        }
        // At the table's edges the keyboard stays where it is, rather than going on to the story around.
        event.preventDefault();
        last.focus();
    });
})()</script>)";

Content contentFor(Type type)
{
    switch (type) {
    case Type::InstagramWithBlockquote: return Content::Blockquote;
    case Type::Table: return Content::Table;
    case Type::Vine: return Content::Loop;
    case Type::VZTWebviewEmbed: return Content::Free;
    default: return Content::Player;
    }
}

Content contentOf(const web::WebView& view)
{
    return Content(view.tag());
}

QString loopHtml(const VZTEmbed& embed)
{
    const auto side = QString::number(int(VZTIFrameEmbedCell::widthOfWebviewWithMarginGivenWidth(ui::screen::width())));
    QString html = QString(R"(<iframe class="vine-embed" src="%1" width="%2" height="%2" frameborder="0"></iframe>)")
                       .arg(VZTIFrameEmbedParser::getVideoURLFromEmbed(embed).replace(u'"', "%22"), side);
    // The document has no address from which the script could take a scheme.
    if (const QString host = configuration::value(kEmbedLoopsHostKey); !host.isEmpty())
        html += QString(R"(<script async src="http://%1/embed.js" charset="utf-8"></script>)").arg(host);
    return html;
}

/// Whether it is the player of one of the networks. What the address lacks counts as matching.
bool isKnownPlayer(const Url& url)
{
    const auto matches = [&](const QString& hostKey, QLatin1String path) {
        const QString host = configuration::value(hostKey);
        return (url.host().isEmpty() || (!host.isEmpty() && url.host().contains(host)))
            && (url.path().isEmpty() || url.path().contains(path));
    };
    return matches(kEmbedLoopsHostKey, QLatin1String("/card")) || matches(kEmbedVideosHostKey, QLatin1String("embed/"))
        || matches(kEmbedPhotosHostKey, QLatin1String("/embed"));
}

bool leavesEmbed(Content content, const Url& url, web::NavigationType type)
{
    if (content == Content::Player || content == Content::Loop)
        return type == web::NavigationType::LinkClicked;
    if (type != web::NavigationType::Other || (content == Content::Blockquote && isKnownPlayer(url)))
        return false;
    return !url.path().isEmpty();
}

/// A page whose process ended shows no document until it has loaded again, and a page that loads shows only the
/// beginning of one. Its row keeps the height of the document that it last showed, and the load measures again once it
/// has finished.
bool showsWholeDocument(const web::WebView& view)
{
    return !view.hasLostPage() && !view.isLoading();
}

} // namespace

WebEmbeds::WebEmbeds(std::weak_ptr<EmbedHost> host)
    : m_host(std::move(host))
{
}

std::shared_ptr<web::WebView> WebEmbeds::webViewAt(int index) const
{
    const auto entry = m_embedWebviews.find(index);
    return entry == m_embedWebviews.end() ? nullptr : entry->second.view;
}

void WebEmbeds::preloadWebviews(const VZTEmbeds& embeds)
{
    // The first page of all would wait on the main thread for the engine's libraries. Until they are loaded on a
    // worker, the rows show without their pages, and each one takes its page then.
    const auto needsPage = [](const auto& embed) { return embed->isAWebviewEmbed() && embed->type() != Type::Twitter; };
    if (!web::WebView::isEngineLoaded() && std::ranges::any_of(embeds, needsPage)) {
        if (!std::exchange(m_embedsAwaitingEngine, embeds)) {
            web::WebView::loadEngine(guarded(this, [this] {
                preloadWebviews(*std::exchange(m_embedsAwaitingEngine, std::nullopt));
                if (const auto host = m_host.lock()) {
                    for (const auto& [index, entry] : m_embedWebviews)
                        host->embedViewDidChange(index);
                }
            }));
        }
        return;
    }
    m_embedsAwaitingEngine.reset();
    auto earlier = std::exchange(m_embedWebviews, {});
    for (int index = 0; index < std::ssize(embeds) && m_embedWebviews.size() < kMostWebViews; ++index) {
        const auto& embed = embeds[index];
        if (!needsPage(embed))
            continue;

        const auto [oldEmbed, oldView] = earlier[index];
        if (!oldEmbed || oldEmbed->type() != embed->type() || oldEmbed->content() != embed->content()) {
            m_embedWebviews[index] = {embed, loadWebView(*embed, ui::screen::width())};
            continue;
        }
        // The row keeps its height while the answer is on its way.
        if (oldEmbed->isHeightCalculated())
            embed->setCalculatedHeight(oldEmbed->calculatedHeight());
        m_embedWebviews[index] = {embed, oldView};
        if (!oldView->isLoading())
            collectDomHeightFromWebView(*oldView);
    }
}

void WebEmbeds::reloadVZTWebviewWebviews(qreal rowWidth)
{
    for (auto& [index, entry] : m_embedWebviews) {
        if (entry.embed->type() != Type::VZTWebviewEmbed)
            continue;
        entry.view = loadWebView(*entry.embed, rowWidth);
        if (const auto host = m_host.lock())
            host->embedViewDidChange(index);
    }
}

std::shared_ptr<web::WebView> WebEmbeds::loadWebView(const VZTEmbed& embed, qreal rowWidth)
{
    const Content content = contentFor(embed.type());
    const int width = int(rowWidth) - 2 * BLOCKQUOTE_EMBED_HORIZONTAL_MARGIN;
    const auto view = make<web::WebView>(QRectF(0, 0, width, kUnmeasuredHeight));
    view->setTag(qint64(content));
    // Tables and free content are the site's own; the rest comes from other networks.
    view->setPageKind(
        content == Content::Table || content == Content::Free ? web::PageKind::Site : web::PageKind::Embed);
    view->setMediaPlaybackRequiresUserAction(true);
    view->setDelegate(weak(this));
    // Readers find every embed in the story, with the page's own elements within it, whether or not it has text or a
    // title of its own to be known by.
    view->setIsAccessibilityElement(true);

    if (content != Content::Table && content != Content::Free) {
        const auto tap = view->addGesture<ui::TapGestureRecognizer>([weakHost = m_host] {
            if (const auto host = weakHost.lock())
                host->embeddedVideoTapped();
        });
        tap->setDelegate(weak(this));
        tap->setCancelsTouchesInView(false);
    }

    switch (content) {
    case Content::Blockquote:
        view->loadHtml(QString(R"(<div width="%1" >%2</div>)").arg(QString::number(width), embed.content()));
        break;
    case Content::Player: view->load(Url(percentEscape(VZTIFrameEmbedParser::getVideoURLFromEmbed(embed)))); break;
    case Content::Table: view->loadHtml(kTableStyle + embed.content() + kTableKeys); break;
    case Content::Loop: view->loadHtml(loopHtml(embed)); break;
    case Content::Free: view->loadHtml(embed.content()); break;
    }
    return view;
}

bool WebEmbeds::webViewShouldStartLoad(web::WebView& view, const Url& url, web::NavigationType type)
{
    if (!leavesEmbed(contentOf(view), url, type))
        return true;
    if (type == web::NavigationType::LinkClicked)
        view.setScrollEnabled(false);
    if (const auto host = m_host.lock())
        host->openEmbedLink(url);
    return false;
}

void WebEmbeds::webViewDidFinishLoad(web::WebView& view)
{
    collectDomHeightFromWebView(view);
    after(kSecondMeasureDelay, guarded(this, [this, weakView = weak(&view)] {
        if (const auto loaded = weakView.lock())
            collectDomHeightFromWebView(*loaded);
    }));
}

void WebEmbeds::collectDomHeightFromWebView(web::WebView& view)
{
    // Judged both when asked and when answered, for a load may start or end while the script runs.
    if (contentOf(view) == Content::Loop || !showsWholeDocument(view))
        return;
    view.evaluateScript(kMeasureScript, guarded(this, [this, weakView = weak(&view)](const QString& answer) {
        // No answer at all means that there is no document to measure.
        const auto measured = weakView.lock();
        if (answer.isEmpty() || !measured || !showsWholeDocument(*measured))
            return;
        const auto field
            = [&](int index) { return std::clamp(answer.section(u',', index, index).toInt(), 0, kTallestHeight); };
        takeMeasures(*measured, field(0), field(1));
    }));
}

void WebEmbeds::takeMeasures(const web::WebView& view, int frameHeight, int documentHeight)
{
    const auto entry
        = std::ranges::find(m_embedWebviews, &view, [](const auto& each) { return each.second.view.get(); });
    if (entry == m_embedWebviews.end())
        return;
    VZTEmbed& embed = *entry->second.embed;

    // A document is at least as tall as its view, and so as its row with the margins. To take that for the height of
    // the content would make the row grow with every measuring.
    if (frameHeight == 0 && embed.isHeightCalculated() && std::abs(documentHeight - view.height()) <= 1)
        return;

    const bool isSurrounded = contentOf(view) == Content::Blockquote || contentOf(view) == Content::Player;
    const unsigned height = frameHeight == 0 ? documentHeight : frameHeight + (isSurrounded ? kFrameSurround : 0);
    if (height == embed.calculatedHeight())
        return;
    embed.setCalculatedHeight(height);
    if (const auto host = m_host.lock())
        host->embedHeightDidChange();
}

} // namespace vzt
