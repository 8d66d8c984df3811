#include "features/article/body/VZTEmbedBuilderUtil.h"
#include "features/article/body/VZTEmbedCacheManager.h"
#include "features/article/cells/VZTModifiableSelectionTextView.h"
#include "features/article/embeds/VZTTweetPlaceholderView.h"
#include "features/article/embeds/WebEmbeds.h"
#include "features/browser/KPModalWebBrowserViewController.h"
#include "tests/features/article/ArticleFixture.h"
#include "tools/newsroom/services/ServicesDesk.h"

#include <QQuickItem>

#include <csignal>

#include <unistd.h>

namespace vzt::test {
namespace {

using Type = VZTEmbed::Type;

/// Stands for the page around the embeds, and notes what they tell it.
struct Host : EmbedHost {
    void embedHeightDidChange() override { heights.append(embed ? embed->calculatedHeight() : 0); }
    void embedViewDidChange(int index) override { changed.append(index); }
    void embeddedVideoTapped() override { }
    void openEmbedLink(const Url&) override { }
    /// Whose height it notes on each change.
    std::shared_ptr<VZTEmbed> embed;
    QList<unsigned> heights;
    QList<int> changed;
};

class ArticleEmbeds : public ArticleFixture {
protected:
    /// Of the first segment of that kind, in a story with a lead picture.
    qreal heightOf(Type type) const { return rowFrame(rowOf(type)).height(); }

    int rowOf(Type type) const
    {
        const auto body = VZTEmbedCacheManager::sharedManager().embedsModelForItem(*page()->newsArticle());
        const VZTEmbeds& embeds = body->newsArticleAsEmbeds;
        return 3 + int(std::ranges::find(embeds, type, &VZTEmbed::type) - embeds.begin());
    }
};

TEST_F(ArticleEmbeds, ShowAtTheirTrueHeightsAndKeepThemThroughAPinch)
{
    open(fetch(news::kEmbedsStory));
    const Type measured[]
        = {Type::Twitter, Type::InstagramWithBlockquote, Type::InstagramWithIframe, Type::VZTWebviewEmbed, Type::Table};
    for (const Type type : measured)
        EXPECT_TRUE(waitUntil([&] { return heightOf(type) > 60; }, 60s)) << int(type) << ": " << heightOf(type);
    EXPECT_EQ(heightOf(Type::Youtube), 204);
    EXPECT_EQ(heightOf(Type::Vine), 375);
    EXPECT_EQ(newsroom.requests(newsroom::services::kPostPath).size(), 1);

    const qreal table = heightOf(Type::Table);
    EXPECT_LT(table, 200);
    for (int screen = 0; screen * 560 < list().contentSize().height(); ++screen) {
        scrollTo(screen * 560 - 44);
        window.saveScreenshot(QString("article-embeds-%1").arg(screen));
    }

    scrollTo(0);
    const qreal text = rowFrame(3).height();
    window.pinch({187, 200}, 1.6);
    rest(3s);
    EXPECT_GT(rowFrame(3).height(), text);
    EXPECT_EQ(heightOf(Type::Table), table);
}

TEST_F(ArticleEmbeds, ThoseThatNeverLoadOrComeInThousandsDoNotHoldUpTheText)
{
    const QString frames = "<iframe src='http://127.0.0.1:1/instagram/lost'></iframe>";
    open(storyWithBody(frames + "<p>Still here.</p>" + QString("<table><tr><td>1</td></tr></table>").repeated(3000)));
    EXPECT_TRUE(run("wait 'Still here.' 60"));
}

TEST_F(ArticleEmbeds, OnlyWebAddressesLeaveForTheBrowser)
{
    open(storyWithBody("Plain."));
    const auto embeds = make<WebEmbeds>(page());
    const auto view = make<web::WebView>();
    constexpr int kQuote = 1, kPlayer = 2, kTable = 3;
    using enum web::NavigationType;
    const struct {
        int tag;
        web::NavigationType type;
        const char* url;
        bool loads;
        bool opensBrowser;
    } cases[] = {
        {kPlayer, Other, "http://127.0.0.1:1/watch", true, false},
        {kPlayer, LinkClicked, "file:///etc/passwd", false, false},
        {kTable, Other, "file:///etc/passwd", false, false},
        {kTable, LinkClicked, "http://127.0.0.1:1/page", true, false},
        {kQuote, Other, "http://www.loopling.test/v/1/card", true, false},
        {kQuote, Other, "http://127.0.0.1:1/v/1/card", false, true},
        {kPlayer, LinkClicked, "http://127.0.0.1:1/watch", false, true},
    };
    for (const auto& [tag, type, url, loads, opensBrowser] : cases) {
        view->setTag(tag);
        EXPECT_EQ(embeds->webViewShouldStartLoad(*view, Url(url), type), loads) << url;
        EXPECT_EQ(bool(navigation->presentedViewController()), opensBrowser) << url;
        navigation->dismissViewController(false);
        rest();
    }
}

TEST_F(ArticleEmbeds, TheFirstPageWaitsForTheEngineToLoadOnAWorker)
{
    // Loading the engine's libraries where the article is laid out would hold up the screen for several frames.
    ASSERT_FALSE(web::WebView::isEngineLoaded());
    const auto host = std::make_shared<Host>();
    const auto embeds = make<WebEmbeds>(host);
    const VZTEmbeds body
        = VZTEmbedBuilderUtil::buildEmbedsForDecodedHTMLString("<p>Text.</p><table><tr><td>1</td></tr></table>", "");
    const int table = int(std::ranges::find(body, Type::Table, &VZTEmbed::type) - body.begin());
    ASSERT_LT(table, body.size());

    // A body that changes while the libraries load takes pages for its latest form only.
    const VZTEmbeds earlier = VZTEmbedBuilderUtil::buildEmbedsForDecodedHTMLString(
        "<p>Text.</p><p>More.</p><p>Still more.</p><table><tr><td>1</td></tr></table>", "");
    const int earlierTable = int(std::ranges::find(earlier, Type::Table, &VZTEmbed::type) - earlier.begin());
    ASSERT_NE(earlierTable, table);

    embeds->preloadWebviews(earlier);
    embeds->preloadWebviews(body);
    EXPECT_FALSE(web::WebView::isEngineStarted());
    EXPECT_FALSE(embeds->webViewAt(table));
    ASSERT_TRUE(waitUntil([&] { return bool(embeds->webViewAt(table)); }));
    EXPECT_TRUE(web::WebView::isEngineLoaded());
    settle();
    EXPECT_FALSE(embeds->webViewAt(earlierTable));
    EXPECT_EQ(host->changed, QList<int>{table});

    // Once loaded, a body takes its pages at once.
    const auto next = make<WebEmbeds>(host);
    next->preloadWebviews(body);
    EXPECT_TRUE(next->webViewAt(table));
}

TEST_F(ArticleEmbeds, KeepTheirHeightsWhileTheirPageProcessesStartAgain)
{
    open(fetch(news::kEmbedsStory));
    const Type measured[] = {Type::InstagramWithIframe, Type::VZTWebviewEmbed, Type::Table};
    for (const Type type : measured)
        ASSERT_TRUE(waitUntil([&] { return heightOf(type) > 60; }, 60s)) << int(type);
    scrollTo(rowFrame(rowOf(Type::VZTWebviewEmbed)).y() - 300);
    const auto showsCrowds = [&] { return window.texts().join('\n').contains("Expected crowds"); };
    ASSERT_TRUE(waitUntil(showsCrowds));
    std::map<Type, qreal> heights;
    for (const Type type : measured)
        heights[type] = heightOf(type);
    const auto keepsHeights = [&] {
        for (const Type type : measured)
            EXPECT_EQ(heightOf(type), heights[type]) << int(type);
    };
    QSet<int> ended;
    // Whether it found page processes to end.
    const auto endProcesses = [&] {
        ended = descendantProcesses("--type=renderer");
        for (const int process : ended)
            kill(process, SIGKILL);
        return !ended.isEmpty();
    };
    const auto storyPages = [&] {
        std::vector<std::shared_ptr<web::WebView>> pages;
        std::vector<std::shared_ptr<ui::View>> views = list().subviews();
        for (std::size_t next = 0; next < views.size(); ++next) {
            if (auto web = std::dynamic_pointer_cast<web::WebView>(views[next]); web && web->item())
                pages.push_back(std::move(web));
            std::ranges::copy(views[next]->subviews(), std::back_inserter(views));
        }
        return pages;
    };
    // Every page in the story has finished loading again in a new process, for its measures to be those of its whole
    // document. The engine tells each page's process; scanning the machine's processes on every turn of the loop
    // would leave the engine, which shares that loop, too little of it to load anything.
    const auto cameBack = [&] {
        for (const auto& page : storyPages()) {
            const int process = page->item()->property("renderProcessPid").toInt();
            if (process <= 0 || ended.contains(process) || page->isLoading() || page->hasLostPage())
                return false;
        }
        return showsCrowds();
    };

    // The first time they load again at once.
    ASSERT_TRUE(endProcesses());
    ASSERT_TRUE(waitUntil(cameBack, 40s));
    rest(3s);
    keepsHeights();

    // The second time, within the minute, they show nothing of their pages until it has passed. The minute runs from
    // their first loads again, 3 s before this end.
    ASSERT_TRUE(endProcesses());
    const auto haveLostTheirPages = [&] { return std::ranges::all_of(storyPages(), &web::WebView::hasLostPage); };
    ASSERT_TRUE(waitUntil(haveLostTheirPages, 40s));
    EXPECT_FALSE(showsCrowds());
    rest(3s);
    keepsHeights();
    rest(web::WebView::kRevivalInterval - 7s);
    EXPECT_TRUE(haveLostTheirPages());
    EXPECT_FALSE(showsCrowds());
    keepsHeights();
    rest(4s);
    ASSERT_TRUE(waitUntil(cameBack, 40s));
    rest(3s);
    keepsHeights();
}

// While a page whose process ended loads again, its document is not yet the one that was measured: the row keeps its
// height until the page has loaded, and then takes the height of what came back.
TEST_F(ArticleEmbeds, KeepTheirHeightUntilAPageThatEndedHasLoadedAgain)
{
    // The script in the head holds the rest of the document back for as long as its answer is stalled.
    const auto script = [&](const QByteArray& body) {
        newsroom.serve(
            "/late.js", {.body = body, .contentType = "text/javascript", .headers = {{"Cache-Control", "no-store"}}});
    };
    script("");
    const auto host = std::make_shared<Host>();
    host->embed = std::make_shared<VZTEmbed>(
        QString(R"(<script src="%1"></script><body style="margin:0"><div style="height:450px">Tall</div>)")
            .arg(newsroom.url("/late.js").toString()),
        Type::VZTWebviewEmbed);
    const VZTEmbed& embed = *host->embed;
    const auto embeds = make<WebEmbeds>(host);
    embeds->preloadWebviews({host->embed});
    ASSERT_TRUE(waitUntil([&] { return embed.calculatedHeight() == 450; }, 40s)) << embed.calculatedHeight();
    const auto view = embeds->webViewAt(0);
    // Every answer to an earlier script has been heard once that to a later one has.
    const auto hearAnswers = [&] {
        bool heard = false;
        view->evaluateScript("1", [&](const QString&) { heard = true; });
        EXPECT_TRUE(waitUntil([&] { return heard; }));
        settle();
    };
    hearAnswers();
    host->heights.clear();

    newsroom.setFault("/late.js", {.stall = true});
    script("addEventListener('DOMContentLoaded', () => document.body.style.paddingBottom = '50px')");
    const int process = view->item()->property("renderProcessPid").toInt();
    ASSERT_GT(process, 1);
    kill(process, SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return view->hasLostPage() && newsroom.requests("/late.js").size() >= 2; }, 40s));
    ASSERT_TRUE(view->isLoading());
    // The second measure of the first load comes now, and so does the failure of a load that the process took with it.
    rest(WebEmbeds::kSecondMeasureDelay);
    embeds->webViewDidFailLoad(*view, {});
    hearAnswers();
    EXPECT_EQ(embed.calculatedHeight(), 450);
    EXPECT_THAT(host->heights, testing::IsEmpty());

    newsroom.clearFaults();
    ASSERT_TRUE(waitUntil([&] { return !view->hasLostPage() && !view->isLoading(); }, 40s));
    rest(WebEmbeds::kSecondMeasureDelay);
    hearAnswers();
    EXPECT_EQ(embed.calculatedHeight(), 500);
    EXPECT_EQ(host->heights, QList<unsigned>{500});
}

/// In a table the arrows go from cell to cell by the places that cells cover, and go on from the cell of a link that
/// holds the keyboard; a field in a cell, and a link of the page's outside the table, keep their own keys.
TEST_F(ArticleEmbeds, TheArrowsOfATableLeaveTheKeysOfItsFieldsAndLinks)
{
    struct Case {
        QString focused, key, expected;
    };
    const std::pair<QString, std::vector<Case>> tables[] = {
        {"<table><tr><th id=a>A</th><th id=b>B</th></tr><tr><td id=c><a id=link href=#>L</a></td><td id=d>D</td></tr>"
         "<tr><td><input id=field></td><td id=f>F</td></tr></table><a id=after href=#>After</a>",
            {{"a", "ArrowDown", "c true"}, {"link", "ArrowRight", "d true"}, {"link", "ArrowUp", "a true"},
                {"d", "Home", "c true"}, {"field", "ArrowLeft", "field false"}, {"field", "End", "field false"},
                {"after", "ArrowUp", "after false"}}},
        // Headers over two rows and over two columns, as the story of tolls has them.
        {"<table><tr><th id=source rowspan=2>Source</th><th id=year colspan=2>This year</th></tr>"
         "<tr><th id=amount>Amount</th><th id=share>Share</th></tr>"
         "<tr><td id=fund>Fund</td><td id=money>2.7m</td><td id=part>64%</td></tr></table>",
            {{"fund", "ArrowUp", "source true"}, {"money", "ArrowUp", "amount true"}, {"part", "ArrowUp", "share true"},
                {"share", "ArrowUp", "year true"}, {"source", "ArrowDown", "fund true"},
                {"source", "ArrowRight", "year true"}, {"year", "ArrowDown", "amount true"},
                {"amount", "ArrowLeft", "source true"}, {"year", "End", "year true"}, {"part", "Home", "fund true"}}},
        // Spans over more places than the keys are worth.
        {"<table><tr><td id=huge tabindex=0 rowspan=1000 colspan=1000>Huge</td></tr>"
                + QString("<tr><td>x</td></tr>").repeated(200) + "</table>",
            {{"huge", "ArrowDown", "huge false"}}},
    };
    for (const auto& [html, cases] : tables) {
        const auto host = std::make_shared<Host>();
        host->embed = std::make_shared<VZTEmbed>(html, Type::Table);
        const auto embeds = make<WebEmbeds>(host);
        embeds->preloadWebviews({host->embed});
        ASSERT_TRUE(waitUntil([&] { return host->embed->calculatedHeight() > 0; }, 40s));
        const auto view = embeds->webViewAt(0);
        // Where the keyboard is after the key, pressed on what holds it, and whether the page's own way was kept.
        const auto afterKey = [&](const QString& focused, const QString& key) {
            QString answer;
            const QString script = "(() => { const from = document.getElementById('%1'); from.focus();"
                                   " const key = new KeyboardEvent('keydown', {key: '%2', bubbles: true,"
                                   " cancelable: true}); from.dispatchEvent(key);"
                                   " return document.activeElement.id + ' ' + key.defaultPrevented; })()";
            view->evaluateScript(script.arg(focused, key), [&](const QString& result) { answer = result; });
            EXPECT_TRUE(waitUntil([&] { return !answer.isEmpty(); }));
            return answer;
        };
        for (const auto& [focused, key, expected] : cases)
            EXPECT_EQ(afterKey(focused, key), expected) << focused.toStdString() << " " << key.toStdString();
    }
}

TEST_F(ArticleEmbeds, APlaceholderFetchesItsOwnPost)
{
    window.show(VZTTweetPlaceholderView::tweetPlaceholderWithTweetId("7"))->loadTweet();
    EXPECT_TRUE(run(QString("wait '%1'").arg(newsroom::services::kPostAuthor)));
}

TEST(ArticleCells, TextWithoutCopyingRefusesTheFocus)
{
    const auto text = make<VZTModifiableSelectionTextView>();
    EXPECT_TRUE(text->canBecomeFirstResponder());
    text->setIsCopyPasteEnabled(false);
    EXPECT_FALSE(text->canBecomeFirstResponder());
}

} // namespace
} // namespace vzt::test
