/*
 * Feeds HTML to the body builder and compares the segments, ids, addresses and styled text that
 * come out. Most tests call build(), which takes markup whose entities are already decoded, while
 * readableText() decodes first and goes on to the attributed strings, so it runs the whole path.
 * outline() flattens the segments to one string, which lets a table of cases cover the cutting
 * rules. The last two tests run the whole path on very large and on shuffled markup. Tests that
 * need embed hosts set them in the configuration before they build.
 */
#include "content/text/HTMLEntities.h"
#include "features/article/body/VZTEmbedBuilderUtil.h"
#include "features/article/body/parsers/VZTEmbedParsers.h"
#include "platform/foundation/Configuration.h"
#include "tests/support/Testing.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <ctime>

namespace vzt {
namespace {

using Builder = VZTEmbedBuilderUtil;
using Type = VZTEmbed::Type;

VZTEmbeds build(const QString& html, const QString& dateline = {})
{
    return Builder::buildEmbedsForDecodedHTMLString(html, dateline);
}

/// Segments between bars, those that are not text with their kind.
QString outline(const QString& html, const QString& dateline = {})
{
    QStringList pieces;
    for (const auto& embed : build(html, dateline)) {
        // Text gets no prefix, so an empty text segment shows in the outline as nothing between
        // two bars, or as a bar at either end.
        const QString kind = embed->isText() ? "" : VZTEmbed::typeStringForType(embed->type()) + ':';
        pieces.append(kind + embed->content() + embed->imageContent().url);
    }
    return pieces.join('|');
}

QString readableText(const QString& html)
{
    QString text;
    const auto embeds = build(POPMutableStringByDecodingHTMLEntities(html));
    for (const auto& string : Builder::buildAttributedStringContentForArticleAsEmbeds(embeds, 0))
        text += string.string();
    return text;
}

TEST(BodyBuilder, CutsTheBodyIntoSegments)
{
    // Set before the cases run, since an iframe is recognised by this host: the one naming
    // loops.test comes out as Vine, while one naming an unknown source is dropped.
    configuration::setValue(kEmbedLoopsHostKey, "loops.test");
    // Each pair is markup and its outline. A table alone gives three segments, as empty text stays
    // on both sides of it. A table or iframe that never closes stays in the text, but a script
    // that never closes takes the rest of the body with it. Newlines in the text become spaces
    // where an iframe is cut out, and stay where none is. A heading in capitals is left alone,
    // unless the body also holds a lower-case heading tag, even one inside a script.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"<p> a </p>\n<p></p><p>b</p> c", "a|b|c"},
        {"a<ul><li>b</li></ul><ol><li>c</li></ol>", "a|<ul><li>b</li></ul>|<ol><li>c</li></ol>"},
        {"<p class=x>a</p><p>b", "<p class=x>ab"},
        {"<h2 class=x>Head</H2>a<H1>b</H1>", "<strong class=x>Head</strong>|a|<strong>b</strong>"},
        {"<H2>Head</H2>", "<H2>Head</H2>"},
        {"<table>t</table>", "|Table:<table>t</table>|"},
        {"a</table>b<table>t</table>c", "ab|Table:<table>t</table>|c"},
        {"a</table>b<table>t", "ab<table>t"},
        {"a<blockquote class=\"pull\">q</blockquote>b<blockquote>c</blockquote>", "a|b<blockquote>c</blockquote>"},
        {"one\ntwo <iframe src=\"//you\ntube/1\">x</iframe>\nthree\nfour",
            "one two|Youtube:<iframe src=\"//youtube/1\"></iframe>|three four"},
        {"one\ntwo<iframe src=youtube>", "one\ntwo<iframe src=youtube>"},
        {"a<iframe src=other></iframe>b", "a|b"},
        {"a\n<iframe youtube</iframe>b", "a\n<iframe youtube</iframe>b"},
        {"<iframe other><iframe instagram></iframe></iframe>b", "InstagramWithIframe:<iframe instagram></iframe>|b"},
        {"<iframe embedly-embed youtube type=video></iframe><iframe embedly-embed></iframe><iframe "
         "loops.test></iframe>",
            "EmbedlyVideoEmbed:<iframe embedly-embed youtube type=video></iframe>|Vine:<iframe loops.test></iframe>"},
        {"<iframe VZTWebviewEmbed VALUE=\"<b>x</b>\"></iframe>", "VZTWebviewEmbed:<b>x</b>"},
        {"a<iframe VZTWebviewEmbed value=\"<iframe src=other>\"></iframe>", "a"},
        {"<img src=\"1\">a<div class=\"listItemImage\"><div><img src=\"2\"></DIV>x</div> b", "Image:1|a|Image:2| b"},
        {"<div class=\"e_image\"><img src=\"1\">a<div class=\"e_image\"><img src=\"2\">x</div>", "|Image:1|a|Image:2"},
        {"a</script><script>1</script><div id=x>b<script>2</script></DIV>", "ab"},
        {"<div>a<script>", "a"},
        {"<script>var s = '<p>x</p>'; start(s);</script><p>Story</p>", "Story"},
        {"<p>a</p><SCRIPT>go('<img src=\"1\"><table>')</Script>b<script>'<p>c</p>", "a|b"},
        {"<iframe VZTWebviewEmbed value=\"<script>go('<p>')</script>\"></iframe><script>'<p>'</script>",
            "VZTWebviewEmbed:<script>go('<p>')</script>"},
        {"<iframe youtube><script>'<p>'</script>", "<iframe youtube>"},
        {"<p>a</p><scripted>b</scripted><p>c</p>", "a|<scripted>b</scripted>|c"},
        {"<p>a</p><script\ttype=x>'<p>'</script><script/>b</script>c", "a|c"},
        {"<script>x='<h1>'</script><H2>Title</H2>b", "<strong>Title</strong>|b"},
        {"<div>a<div", "<div>a<div"},
    };
    for (const auto& [html, expected] : cases)
        EXPECT_EQ(outline(html), QString(expected)) << html;

    // Alone, the last parser leaves a script that never closes, and the tags around it, as they stand.
    EXPECT_EQ(
        VZTBadContentParser::parse({std::make_shared<VZTEmbed>("<div>a<script>")}).at(0)->content(), "<div>a<script>");
}

TEST(BodyBuilder, PutsTheDatelineBeforeTheFirstText)
{
    // The dateline is trimmed and goes to the first text even when a picture comes before it; the
    // second paragraph gets none.
    EXPECT_EQ(outline("<img src=\"1\"><p>a</p><p>b</p>", " MARROW BAY\n"), "Image:1|MARROW BAY — a|b");
    // The word NULL counts as no dateline.
    EXPECT_EQ(outline("a", "NULL"), "a");
    // Without a text segment the dateline is dropped; no segment is made to hold it.
    EXPECT_EQ(outline("<img src=\"1\">", "MARROW BAY"), "Image:1");
}

TEST(BodyBuilder, ReadsPostsPicturesAndFrames)
{
    configuration::setValue(kEmbedPostsHostKey, "posts.test");
    configuration::setValue(kEmbedPostsScriptHostKey, "cards.test");
    const QString post
        = R"(<blockquote class="twitter-tweet"><a href="https://posts.test/x/status/%1">.</a></blockquote>)";
    // The post is the second segment although nothing stands before it in the markup, because the
    // text ahead of it takes index 0 even when empty.
    const auto tweet = build(post.arg(42)).at(1);
    EXPECT_EQ(tweet->tweetId(), "42");
    EXPECT_EQ(tweet->content(),
        post.arg(42)
            + R"(<script charset="utf-8" src="http://cards.test/widgets.js" type="text/javascript"></script>)");
    // With no digits after the status part of the link there is no id, and the result is null
    // rather than an empty match.
    EXPECT_TRUE(build(post.arg("")).at(1)->tweetId().isNull());
    // The dot of the configured host has to match as a plain dot. Used as a raw pattern,
    // posts.test would also accept postsxtest.
    EXPECT_TRUE(build(post.arg(42).replace("posts.test", "postsxtest")).at(1)->tweetId().isNull());

    const QString photo = build(R"(<blockquote class="instagram-media" id=x>p</blockquote>)").at(1)->content();
    EXPECT_TRUE(photo.startsWith(R"(<blockquote class="instagram-media" data-instgrm-captioned )"));
    EXPECT_TRUE(photo.endsWith(R"(width:calc(100% - 2px);"  id=x>p</blockquote>)"));
    // Adding the caption attribute twice must change nothing: a blockquote that already has it
    // comes back as it was.
    EXPECT_EQ(VZTBlockquoteEmbedParser::addCaptionPossibilityForInstagramEmbed(photo), photo);

    const auto figure = build(R"(<div class="e_image"><img SRC="u" width="640px" height="-3">)"
                              R"(<div class="e_image_credit">C</div><div class="e_image_sub_caption">D</div></div>)");
    // The width 640px is read as 640 and the negative height -3 becomes 0. The attribute name SRC
    // is found in capitals too.
    EXPECT_EQ(figure.at(0)->description(), "Embed[url:u\ncredit:C\ncaption:D\nheight:0\nwidth:640,Image]");

    // A Youtube address gains a scheme and the player options, while the Vine one below comes back
    // as written. The height is read with its fraction, and an iframe without one falls back to
    // 300.
    const VZTEmbed video(R"(<iframe src="//v/1" height="180.5">)", Type::Youtube);
    EXPECT_EQ(VZTIFrameEmbedParser::getVideoURLFromEmbed(video),
        "http://v/1?rel=0&autohide=1&showinfo=0&wmode=transparent&modestbranding=1");
    EXPECT_EQ(VZTIFrameEmbedParser::heightForEmbed(video), 180.5);
    const VZTEmbed loop(R"(<iframe src="//v/1">)", Type::Vine);
    EXPECT_EQ(VZTIFrameEmbedParser::getVideoURLFromEmbed(loop), "//v/1");
    EXPECT_EQ(VZTIFrameEmbedParser::heightForEmbed(loop), 300);
}

TEST(BodyBuilder, ResizesTextKeepingItsStyle)
{
    auto strings = Builder::buildAttributedStringContentForArticleAsEmbeds(
        build(R"(<img src="1">a<a href="x"><b><i>b</i></b></a>)"), 3);
    // The picture keeps a place as an empty string, so a string has the same index as its segment.
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_TRUE(strings[0].isEmpty());
    // Size setting 3 gives 24 points and setting 0, applied below, gives 18.
    EXPECT_EQ(strings[1].attributesAt(0).font, ui::Font("ProximaNova-Regular", 24));

    // Resizing works on the strings in place. Character 1 is the linked letter, which must keep
    // its bold italic face and its link when only the size changes.
    Builder::updateAttributedStringFontSizeForAttributedStrings(strings, 0);
    EXPECT_EQ(strings[1].attributesAt(1).font, ui::Font("ProximaNova-BoldIt", 18));
    EXPECT_EQ(strings[1].attributesAt(1).link, "x");
}

TEST(BodyBuilder, ReadsAMegabyteOfAnyMarkup)
{
    constexpr double kPatienceInProcessorSeconds = 30;
    // All the openings come first and then all the closings, so an empty closing leaves everything
    // open, and a pair written the other way round puts the closing tags before any opening one.
    const std::pair<QString, QString> nestings[] = {{"<p>", ""}, {"</p>", "<p>"}, {"<b>", "</b>"}, {"<span>x", ""},
        {"<div>", "</div>"}, {"<blockquote>", "</blockquote>"}, {"<ul><li>x", "</li></ul>"}, {"<li>x", ""},
        {"<OL><li>x", ""}, {"<li><p>x", ""}, {"<TABLE><TR><TD>", "</TD></TR></TABLE>"}, {"<iframe>", "</iframe>"},
        {"<object>", ""}, {"<a ", ""}, {R"(<div class="wp-caption"><img src="a">)", ""}, {"</script>", "<script>"},
        {"&#xD800;&#0;&amp;&", "&x"}, {"<TABLE><TR><TD colspan=20000 rowspan=20000>x", ""}};
    for (const auto& [opening, closing] : nestings) {
        // The count brings each body to about a megabyte: a three-character tag without a closing
        // is repeated 1,048,576 / 3 = 349,525 times.
        const qsizetype count = (1 << 20) / (opening.size() + closing.size());
        // std::clock counts the processor time of this process, so time spent waiting while other
        // programs run does not use up the limit.
        const std::clock_t start = std::clock();
        // The leading word must survive, so a builder that is quick because it throws the body
        // away fails too.
        EXPECT_TRUE(readableText("Start " + opening.repeated(count) + closing.repeated(count)).startsWith("Start"));
        const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
        EXPECT_LT(seconds, kPatienceInProcessorSeconds) << qPrintable(opening);
    }
}

TEST(BodyBuilder, ReadsShuffledMarkup)
{
    // Many pieces are parts of tags or lone quotes, so a draw mostly yields broken markup. One
    // entity names half of a surrogate pair, which is no character by itself.
    const QStringList pieces{"<p>", "</p>", "<ul>", "</ul>", "<li>", "<table", "</table>", "<td>", "<iframe",
        "</iframe>", "youtube", "<blockquote class=", "</blockquote>", "\"instagram-media\"", "<div",
        " class=\"e_image\"", "</div>", "<img", ">", "\"", "<script", "</script>", "<h1", "&#xD83D;", "&lt;", "\n",
        "word "};
    // The fixed seed gives the same thousand bodies on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int round = 0; round < 1000; ++round) {
        QString html = "Start ";
        for (int count = 0; count < 40; ++count)
            html += pieces[random.bounded(pieces.size())];
        // Stops at the first body that loses its opening word and prints it, as the markup is
        // needed to find the cause.
        ASSERT_TRUE(readableText(html).contains("Start")) << qPrintable(html);
    }
}

} // namespace
} // namespace vzt
