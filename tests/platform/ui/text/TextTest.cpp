/*
 * Checks attributed strings, their layout and their making from HTML, mostly against exact sizes,
 * ranges and texts. Where measured numbers alone could mislead, the layout is painted and its
 * visible pixels are compared with the size it claims. Some of the work runs on another thread, as
 * measuring and HTML reading must not depend on the main one.
 */
#include "platform/ui/images/Image.h"
#include "platform/ui/text/Html.h"
#include "platform/ui/text/TextLayout.h"
#include "tests/support/ui/TestWindow.h"

#include <QPainter>

#include <future>

namespace vzt::ui {
namespace {

const QString kSentence = "The quick brown fox jumps over the lazy dog and keeps going, gaily";

/// The box, in points, around what a layout paints.
QRectF inkOf(const TextLayout& layout)
{
    // Painted at two pixels to the point, so pixel (30, 12) stands for the half-point square at
    // (15, 6).
    const QImage pixels = Image::painted(
        {400, 400}, [&](QPainter& painter) { layout.draw(painter); }, 2)
                              .pixels();
    QRectF ink;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            // Leaves out faint pixels at the edges of letters, which would widen the box.
            if (qAlpha(pixels.pixel(x, y)) > 64)
                ink |= QRectF(x / 2.0, y / 2.0, 0.5, 0.5);
        }
    }
    return ink;
}

TEST(AttributedString, EditsKeepRunsOverTheirUtf16Ranges)
{
    const TextAttributes red{.color = QColor(Qt::red)};
    AttributedString text("a😀bcd", {.font = Font::system(10)});
    // Ranges are a start and a length in UTF-16 units. The emoji takes units 1 and 2, so these
    // three cover it and the "b", leaving the runs "a", "😀b" and "cd".
    text.addAttributes(red, {1, 3});
    ASSERT_EQ(text.runs().size(), 3u);
    EXPECT_EQ(text.runs()[1].range, (TextRange{1, 3}));
    EXPECT_EQ(text.attributesAt(3), red.merged({.font = Font::system(10)}));

    // The new letters take the attributes of what they replace, so the red run grows from 3 units
    // to 4.
    text.replace({1, 2}, "XYZ");
    EXPECT_EQ(text.string(), "aXYZbcd");
    EXPECT_EQ(text.runs()[1].range, (TextRange{1, 4}));
    text.remove({1, 4});
    // With the red run gone, its neighbours have the same attributes and equal a string made in
    // one go.
    EXPECT_EQ(text, AttributedString("acd", {.font = Font::system(10)}));

    // Starts past the end of "acd", so nothing changes; adding start and length would overflow an
    // int.
    text.addAttributes(red, {7, INT_MAX});
    // Covers -5 up to 0, so just the "a" goes and "cd" is left.
    text.remove({-5, 6});
    EXPECT_EQ(text.append(text).string(), "cdcd");
    EXPECT_EQ(text.runs().size(), 1u);
    // The string has 4 units, so 4 is one past the last and belongs to no run.
    EXPECT_EQ(text.runAt(4), nullptr);
}

TEST(TextLayout, MeasuredSizeHoldsWhatIsDrawnOnAnyThread)
{
    for (const qreal size : {9.0, 12.5, 17.0, 40.0}) {
        const AttributedString text(kSentence, {.font = Font::system(size)});
        const QSizeF measured = std::async(std::launch::async, [&] { return textSize(text, 200); }).get();
        // Laid out again in exactly the measured box, nothing wraps differently.
        const TextLayout layout(text, {measured.width(), measured.height()});
        EXPECT_FALSE(layout.isTruncated());
        EXPECT_EQ(layout.size(), measured);
        const QRectF ink = inkOf(layout);
        // The sentence ends in "gaily", whose tails reach below the baseline, so the ink comes
        // close to the bottom of the last line.
        EXPECT_NEAR(ink.bottom(), measured.height() - size * 0.1, size * 0.2) << size;
        EXPECT_NEAR(ink.right(), measured.width(), 1 + size * 0.1) << size;
    }
    EXPECT_EQ(textSize(AttributedString()), QSizeF(0, 0));
}

TEST(TextLayout, ParagraphStylesAndBreaksDecideTheHeight)
{
    // At font size 10 a line is 12 high. "\r\n" is one break and a break at the very end opens no
    // new line, so the second case has three lines: 36. Paragraph spacing comes between
    // paragraphs, 24 + 7 = 31, but not at U+2028, which breaks a line within one. Glyphs from
    // other fonts must not make the line higher.
    const struct {
        const char* text;
        ParagraphStyle style;
        qreal height;
    } cases[] = {
        {"a\nb", {}, 24},
        {"a\r\n\nb\n", {}, 36},
        {"a\nb", {.paragraphSpacing = 7}, 31},
        {"a\u2028b", {.paragraphSpacing = 7}, 24},
        {"a\u2028b", {.lineSpacing = 3}, 27},
        {"a\nb", {.minimumLineHeight = 20}, 40},
        {"a\nb", {.maximumLineHeight = 10}, 20},
        {"😀 日本", {}, 12},
    };
    for (const auto& [text, style, height] : cases)
        EXPECT_EQ(
            textSize(AttributedString(text, {.font = Font::system(10), .paragraphStyle = style})).height(), height)
            << text;
}

TEST(TextLayout, CutTextStaysWithinItsLinesAndWidth)
{
    for (const auto mode :
        {LineBreakMode::TruncatingHead, LineBreakMode::TruncatingMiddle, LineBreakMode::TruncatingTail}) {
        // Two ways to the same two lines: a limit on their number, or a height of 45 with 0 for no
        // such limit.
        for (const TextLayoutOptions options : {TextLayoutOptions{120, kUnlimited, 2, mode}, {120, 45, 0, mode}}) {
            const TextLayout layout(AttributedString(kSentence), options);
            EXPECT_TRUE(layout.isTruncated());
            EXPECT_EQ(layout.lineCount(), 2);
            EXPECT_LE(inkOf(layout).right(), 120);
            // The cut line must still fill most of its 120 points, not end at an early word.
            EXPECT_GT(layout.lineRect(1).width(), 95);
        }
        // A box too small for any text still holds one line.
        EXPECT_EQ(TextLayout(AttributedString(kSentence), {1, 1, 1, mode}).lineCount(), 1);
    }
}

TEST(TextLayout, FindsTheCharacterUnderAPoint)
{
    const AttributedString text(
        "one\n" + kSentence, {.paragraphStyle = ParagraphStyle{.alignment = TextAlignment::Center}});
    const TextLayout layout(text, {.width = 150});
    // Index 3 is the line break, so 4 is the sentence's first letter. The middle of each
    // character's box must lead back to that character.
    for (const int index : {0, 2, 4, 30, text.length() - 1})
        EXPECT_EQ(layout.characterIndexAt(layout.rectsForRange({index, 1}).at(0).center()), index);
    // Left of the centred "one", within the layout but on no character; the next point lies below
    // the text.
    EXPECT_EQ(layout.characterIndexAt({5, 10}), std::nullopt);
    EXPECT_EQ(layout.characterIndexAt({75, 500}), std::nullopt);
}

TEST(TextLayout, SymbolFacesDrawImagesOneEmWide)
{
    // The square fills its whole image, so two symbols at size 20 must leave ink 40 wide and 20
    // high.
    Image::registerSvg("block", R"(<svg width="8" height="8"><rect width="8" height="8"/></svg>)");
    Font::registerFace("Symbols", {.symbols = {{u'B', "block"}}});
    const TextLayout layout(AttributedString("BB", {.font = Font("Symbols", 20)}));
    EXPECT_NEAR(layout.size().width(), 40, 1);
    EXPECT_NEAR(inkOf(layout).width(), 40, 1);
    EXPECT_NEAR(inkOf(layout).height(), 20, 1);
}

TEST(Html, BecomesPlainParagraphs)
{
    // Runs of white space shrink to one space, but a no-break space stays even at the end.
    // Entities are decoded once, so "&amp;lang;" gives "&lang;". Tags left open, closed without an
    // opening or cut off do no harm to the text around them.
    const std::pair<const char*, const char*> cases[] = {
        {"<p> One\n  two </p>\n<p>A &amp; B&#8217;s&nbsp;</p>", "One two\nA & B’s\u00a0"},
        {"a<br>b<br/>", "a\u2028b"},
        {"&lang;x&rang; &amp;lang;", "\u27E8x\u27E9 &lang;"},
        {"<ul><li>x</li></ul><ol><li>y<li>z</ol>", "•\tx\n1.\ty\n2.\tz"},
        {"<p><img src='/etc/passwd'></p><script>x()</script><style>p{}</style><iframe>no</iframe>kept", "kept"},
        {"<p>open <b><i>tags</p></div> <", "open tags"},
        {"", ""},
    };
    for (const auto& [html, text] : cases)
        EXPECT_EQ(attributedStringFromHtml(html).string(), QString(text)) << html;
}

TEST(Html, KeepsEmphasisAndLinksInTheGivenFamily)
{
    Font::registerFamilyMember("House-Regular", "House", false, false);
    // The flags stand for bold and italic, so this is the face expected where strong and em
    // overlap.
    Font::registerFamilyMember("House-BoldIt", "House", true, true);
    // The text becomes "abc", a break and "d", so the heading's letter has index 4.
    const auto text = std::async(std::launch::async, [] {
        return attributedStringFromHtml("a<strong><em>b</em></strong><a href='http://x/?a=1&amp;b'>c</a><h2>d</h2>",
            {.fontFamily = "House", .fontSize = 16, .textColor = Qt::gray});
    }).get();
    EXPECT_EQ(text.attributesAt(0).font, Font("House-Regular", 16));
    EXPECT_EQ(text.attributesAt(0).color, QColor(Qt::gray));
    EXPECT_EQ(text.attributesAt(1).font, Font("House-BoldIt", 16));
    EXPECT_EQ(text.attributesAt(1).link, std::nullopt);
    EXPECT_EQ(text.attributesAt(2).link, "http://x/?a=1&b");
    EXPECT_GT(text.attributesAt(4).font->pointSize(), 16);
}

// Slanted letters can lean out past their advance. Given exactly the width it was measured at, a
// word must keep its height, that is, not wrap.
TEST(TextMeasuring, AWordFitsItsOwnWidthWhateverItsLastLetter)
{
    for (int size = 9; size <= 24; ++size) {
        for (const char* word : {"Pick", "Off", "Superview", "Play"}) {
            const Font font = Font::italicSystem(size);
            const QSizeF measured = textSize(word, font);
            EXPECT_EQ(textSize(word, font, measured.width()).height(), measured.height()) << word << ' ' << size;
        }
    }
}

} // namespace
} // namespace vzt::ui
