/*
 * Measures how the cost of building an article body grows with its length, as the processor time
 * for 200,000 characters divided by that for 20,000. Work in proportion to the length gives about
 * 10, and work that grows with its square about 100.
 */
#include "content/text/HTMLEntities.h"
#include "features/article/body/VZTEmbedBuilderUtil.h"
#include "tools/bench/Bench.h"

using namespace vzt;

namespace {

QString bodyOf(qsizetype size)
{
    const QString paragraph
        = "<p>Crews began work on the <b>sea wall</b> on Monday, &ldquo;a week early,&rdquo; the "
          "<a href=\"http://news.test/council\">council</a> said. <i>The road stays open.</i></p>\n";
    const QString chapter = "<h2>The harbour</h2>" + paragraph.repeated(10) + "<ul><li>One</li><li>Two</li></ul>"
        + R"(<img src="http://news.test/a.jpg"><table><tr><td>1</td></tr></table><iframe src="//youtube/1"></iframe>)"
        + R"(<blockquote class="twitter-tweet"><a href="https://posts.test/a/status/1">Post</a></blockquote>)";
    // Integer division drops the remainder, so one more repeat leaves enough for left() to cut to
    // the exact size. The cut may fall inside a tag.
    return chapter.repeated(size / chapter.size() + 1).left(size);
}

double secondsToBuild(const QString& html)
{
    return bench::processorSecondsOf([&] {
        const auto embeds = VZTEmbedBuilderUtil::buildEmbedsForDecodedHTMLString(
            POPMutableStringByDecodingHTMLEntities(html), "MARROW BAY");
        VZTEmbedBuilderUtil::buildAttributedStringContentForArticleAsEmbeds(embeds, 0);
    });
}

double growth()
{
    constexpr int kRuns = 15;
    const QString small = bodyOf(20'000), large = bodyOf(200'000);
    // Starting from infinity lets the first run set both values; keeping the smallest of the runs
    // drops those slowed by other load.
    double smallSeconds = INFINITY, largeSeconds = INFINITY;
    for (int run = 0; run < kRuns; ++run) {
        smallSeconds = std::min(smallSeconds, secondsToBuild(small));
        largeSeconds = std::min(largeSeconds, secondsToBuild(large));
    }
    return largeSeconds / smallSeconds;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"article-growth", 12, growth}});
}
