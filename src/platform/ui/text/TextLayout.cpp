/*
 * Breaks styled text into lines, places them, and answers questions about positions in them.
 * `Lines` does the work once, on construction: the text is split into paragraphs, each is shaped
 * and stacked line by line until one no longer fits, then the last line is shortened if the mode
 * asks for it, and finally the lines are aligned. Measuring, hit testing and drawing read this one
 * result. Indexes are UTF-16 units of the whole text, and `Line` converts them to and from those
 * of its paragraph.
 */
#include "platform/ui/text/TextLayout.h"

#include "platform/ui/text/ShapedParagraph.h"

#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace vzt::ui {

namespace {

/// Wider than any screen, and well within the range of Qt's fixed-point numbers.
constexpr qreal kNoLimit = 1'000'000;
/// Keeps rounding errors from wrapping text that was measured to fit.
constexpr qreal kSlack = 0.02;
/// A line counts as fitting although this share of it, which is mostly blank, does not.
constexpr qreal kOverhang = 0.2;
const QString kEllipsis = QStringLiteral("…");

// A `QTextLine` only refers to the layout it came from, so each line shares ownership of its
// paragraph. The lines of one paragraph hold the same one.
struct Line {
    std::shared_ptr<ShapedParagraph> paragraph;
    QTextLine shaped;
    /// Where the paragraph starts in the whole text.
    int offset = 0;
    ParagraphStyle style = {};
    QRectF rect = {};
    qreal ascent = 0;

    TextRange range() const { return {offset + shaped.textStart(), shaped.textLength()}; }
    qreal xOfIndex(int index) const { return rect.left() + ShapedParagraph::xOfIndex(shaped, index - offset); }
    int indexAtX(qreal x, QTextLine::CursorPosition position) const
    {
        return offset + ShapedParagraph::indexAtX(shaped, x - rect.left(), position);
    }
};

qreal limitOf(qreal length)
{
    // Zero, negative and very large lengths all mean no limit.
    return length > 0 && length < kNoLimit ? length : kNoLimit;
}

qreal roundedUp(qreal length)
{
    // Forgives half the slack, so 20.005 is reported as 20. Laid out again at 20, the text gets
    // 20.02 to wrap in and still fits on its line.
    return std::max(std::ceil(length - kSlack / 2), 0.0);
}

bool endsParagraph(QChar character)
{
    // U+2028 is not among them: it breaks a line but stays inside its paragraph.
    return character == u'\n' || character == u'\r' || character == QChar::ParagraphSeparator;
}

/// Breaking a word into lines takes Qt time by the square of its length, so a paragraph that is longer than any real
/// one goes on as a new paragraph, after a blank if there is one.
int firstPieceLength(QStringView paragraph)
{
    constexpr int kLongestParagraph = 8000;
    if (paragraph.size() <= kLongestParagraph)
        return int(paragraph.size());
    // The blank stays with the first piece. Any piece of a paragraph that is not empty has at
    // least one character, which `paragraphsOf` needs in order to advance.
    if (const int blank = int(paragraph.first(kLongestParagraph).lastIndexOf(u' ')); blank >= 0)
        return blank + 1;
    // A low surrogate right after the cut is taken along, so that no pair is split.
    return kLongestParagraph + paragraph[kLongestParagraph].isLowSurrogate();
}

/// Without their terminators. A terminator at the very end starts no further paragraph.
std::vector<TextRange> paragraphsOf(const QString& text)
{
    std::vector<TextRange> paragraphs;
    for (int start = 0; start < text.size();) {
        const int end = int(std::find_if(text.begin() + start, text.end(), endsParagraph) - text.begin());
        // Running at least once gives a blank line its own empty paragraph: "a\r\n\nb" yields the
        // ranges 0 to 1, 3 to 3 and 4 to 5.
        do {
            paragraphs.push_back({start, firstPieceLength(QStringView(text).sliced(start, end - start))});
            start = paragraphs.back().end();
        } while (start < end);
        start = end + (QStringView(text).mid(end).startsWith(u"\r\n") ? 2 : 1);
    }
    return paragraphs;
}

Line singleLine(const AttributedString& text)
{
    auto paragraph = std::make_shared<ShapedParagraph>(text, QTextOption::NoWrap, ParagraphStyle());
    const QTextLine shaped = paragraph->nextLine(kNoLimit);
    paragraph->finish();
    return {paragraph, shaped};
}

/// The gap between characters at `x`, or else the nearest one to its left (or right).
int gapAt(const Line& line, qreal x, bool toTheRight)
{
    // The nearest gap may lie on the wrong side of `x`. With gaps at 10 and 20 and `x` at 17 the
    // answer is 20; if the left one is wanted, the search steps back one grapheme to 10.
    const int index = line.indexAtX(x, QTextLine::CursorBetweenCharacters);
    if (toTheRight ? line.xOfIndex(index) >= x : line.xOfIndex(index) <= x)
        return index;
    QTextBoundaryFinder gaps(QTextBoundaryFinder::Grapheme, line.paragraph->text().string());
    gaps.setPosition(index);
    const int neighbour = int(toTheRight ? gaps.toNextBoundary() : gaps.toPreviousBoundary());
    return neighbour < 0 ? index : neighbour;
}

/// One line of `text` with an ellipsis in place of what `width` has no room for.
AttributedString elided(AttributedString text, qreal width, LineBreakMode mode)
{
    const Line whole = singleLine(text);
    const qreal wholeWidth = ShapedParagraph::widthOf(whole.shaped);
    // The text must not be empty. The ellipsis looks like the first character that has no room, or
    // like the very first one when the head is cut.
    const int nearCut = std::min(gapAt(whole, width, false), text.length() - 1);
    const AttributedString ellipsis(kEllipsis, text.attributesAt(mode == LineBreakMode::TruncatingHead ? 0 : nearCut));
    const qreal room = std::max(width - ShapedParagraph::widthOf(singleLine(ellipsis).shaped), 0.0);

    // What is left beside the ellipsis goes to the head, to both ends by halves, or to the tail.
    // With a width of 100, an ellipsis of 10 and a text of 200, the middle mode keeps the first 45
    // points and what begins at or after 155.
    const qreal headRoom = mode == LineBreakMode::TruncatingTail ? room
        : mode == LineBreakMode::TruncatingMiddle                ? room / 2
                                                                 : 0;
    int headEnd = gapAt(whole, headRoom, false);
    while (headEnd > 0 && text.string()[headEnd - 1].isSpace())
        --headEnd;
    // The tail never starts before the end of the head, so the replaced range cannot have a
    // negative length.
    const int tailStart = mode == LineBreakMode::TruncatingTail
        ? text.length()
        : std::max(gapAt(whole, wholeWidth - (room - headRoom), true), headEnd);
    text.replace({headEnd, tailStart - headEnd}, ellipsis);
    return text;
}

} // namespace

struct TextLayout::Lines {
    Lines(const AttributedString& text, const TextLayoutOptions& options);

    bool addParagraph(TextRange range);
    void setHeight(Line& line) const;
    bool hasRoomFor(const Line& line) const;
    void cutLastLine();
    void align();
    const Line& nearestTo(qreal y) const;

    // Together with the next four members, this is the request with its limits normalised. The
    // members after them are built up while the paragraphs are added.
    AttributedString text;
    qreal width;
    qreal height;
    int maximumLines;
    LineBreakMode mode;

    std::vector<Line> lines;
    qreal nextTop = 0;
    qreal usedWidth = 0;
    bool truncated = false;
};

TextLayout::Lines::Lines(const AttributedString& text, const TextLayoutOptions& options)
    : text(text)
    , width(limitOf(options.width))
    , height(limitOf(options.height))
    , maximumLines(options.maximumLines)
    , mode(options.lineBreakMode)
{
    const auto paragraphs = paragraphsOf(text.string());
    // `all_of` stops at the first paragraph that does not fit whole, so nothing after it is
    // shaped. The last line has to be cut before the alignment, which depends on its final width.
    truncated = !std::ranges::all_of(paragraphs, [this](TextRange range) { return addParagraph(range); });
    if (truncated)
        cutLastLine();
    align();
}

bool TextLayout::Lines::addParagraph(TextRange range)
{
    // The first character decides for the whole paragraph. In an empty paragraph that is its
    // terminator.
    ParagraphStyle style = text.attributesAt(range.location).paragraphStyle.value_or(ParagraphStyle());
    if (style.alignment == TextAlignment::Justified && width == kNoLimit)
        style.alignment = TextAlignment::Left;
    const bool anywhere = mode == LineBreakMode::CharWrapping || style.lineBreakMode == LineBreakMode::CharWrapping;
    const auto paragraph = std::make_shared<ShapedParagraph>(
        text.substring(range), anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere, style);

    if (!lines.empty())
        nextTop += lines.back().style.paragraphSpacing + style.paragraphSpacingBefore;
    bool fits = true;
    // The first line uses its own indent and the others the head indent. However large the indent,
    // at least one point of width is left, and the slack is added to every line.
    for (qreal indent = style.firstLineHeadIndent; fits; indent = style.headIndent) {
        const QTextLine shaped = paragraph->nextLine(std::max(width - indent, 1.0) + kSlack);
        if (!shaped.isValid())
            break;
        Line line{paragraph, shaped, range.location, style, {indent, nextTop, ShapedParagraph::widthOf(shaped), 0}};
        setHeight(line);
        // The height has to be set first, because the bottom edge decides whether the line fits. A
        // line that does not is dropped and ends the paragraph.
        fits = hasRoomFor(line);
        if (fits) {
            nextTop = line.rect.bottom() + style.lineSpacing;
            lines.push_back(std::move(line));
        }
    }
    paragraph->finish();
    return fits;
}

/// From the fonts that were asked for, so that a character borrowed from another font does not disturb the leading.
void TextLayout::Lines::setHeight(Line& line) const
{
    const TextRange range = line.range();
    qreal ascent = 0;
    qreal descent = 0;
    // An empty line has no characters of its own, so the loop runs once to take the height from
    // the character at its start.
    int index = std::min(range.location, text.length() - 1);
    do {
        const auto& run = *text.runAt(index);
        const Font font = run.attributes.font.value_or(Font());
        const qreal raised = run.attributes.baselineOffset.value_or(0);
        // A raised run needs more room above the baseline and a lowered one more below it. With a
        // descender of -4, an offset of -3 gives a descent of 7.
        ascent = std::max(ascent, font.ascender() + std::max(raised, 0.0));
        descent = std::max(descent, -font.descender() - std::min(raised, 0.0));
        index = run.range.end();
    } while (index < range.end());

    const ParagraphStyle& style = line.style;
    qreal lineHeight = (ascent + descent) * (style.lineHeightMultiple > 0 ? style.lineHeightMultiple : 1);
    // The maximum wins over the minimum, and 0 means there is none.
    lineHeight = std::clamp(std::max(lineHeight, style.minimumLineHeight), 0.0, limitOf(style.maximumLineHeight));
    line.rect.setHeight(lineHeight);
    // Extra height goes above the text. An ascent of 12 and a descent of 4 with a multiple of 1.5
    // make a line of 24, whose baseline lies 20 below its top.
    line.ascent = lineHeight - descent;
}

bool TextLayout::Lines::hasRoomFor(const Line& line) const
{
    // The first line is accepted whatever the limits, so `cutLastLine` can count on having a line.
    if (lines.empty())
        return true;
    return int(lines.size()) != maximumLines && line.rect.bottom() - kOverhang * line.rect.height() <= height;
}

void TextLayout::Lines::cutLastLine()
{
    if (mode == LineBreakMode::WordWrapping || mode == LineBreakMode::CharWrapping)
        return;

    Line& last = lines.back();
    // Takes the last line together with the rest of its paragraph, so that the ellipsis can use
    // the width that wrapping at a word had left over.
    AttributedString rest = last.paragraph->text().substring({last.shaped.textStart(), text.length()});
    // What follows a line separator would start another line, and `singleLine` keeps just the
    // first.
    if (const auto lineBreak = rest.string().indexOf(QChar::LineSeparator); lineBreak >= 0)
        rest.remove({int(lineBreak), rest.length()});
    if (rest.isEmpty())
        return;

    const qreal room = width - last.rect.left();
    // If the line already shows all of its remaining text, what is missing comes after it. The
    // ellipsis then belongs at the end, even in the head and middle modes.
    const bool restFits = rest.length() <= last.shaped.textLength();
    if (mode != LineBreakMode::Clipping)
        rest = elided(rest, room, restFits ? LineBreakMode::TruncatingTail : mode);
    const Line cut = singleLine(rest);
    // The offset has to be read before `shaped` is replaced, since `range` depends on it. The new
    // paragraph starts at the line, not at the old paragraph.
    last.offset = last.range().location;
    last.paragraph = cut.paragraph;
    last.shaped = cut.shaped;
    last.rect.setWidth(std::min(ShapedParagraph::widthOf(cut.shaped), room));
}

void TextLayout::Lines::align()
{
    // The widest line is found before any line is shifted, so the measured width does not include
    // the alignment. When there is no width limit, it also serves as the width to align in.
    for (const Line& line : lines)
        usedWidth = std::max(usedWidth, line.rect.right());
    for (Line& line : lines) {
        // A line ending at 60 in a width of 100 moves by 20 when centred and by 40 when aligned
        // right.
        const qreal spare = std::max((width == kNoLimit ? usedWidth : width) - line.rect.right(), 0.0);
        if (line.style.alignment == TextAlignment::Center)
            line.rect.translate(spare / 2, 0);
        else if (line.style.alignment == TextAlignment::Right)
            line.rect.translate(spare, 0);
    }
}

const Line& TextLayout::Lines::nearestTo(qreal y) const
{
    // A point above the text gets the first line, one in the space between two lines gets the
    // lower, and one below the text gets the last. There must be at least one line.
    const auto line = std::ranges::find_if(lines, [y](const Line& line) { return y < line.rect.bottom(); });
    return line == lines.end() ? lines.back() : *line;
}

TextLayout::TextLayout(const AttributedString& text, const TextLayoutOptions& options)
    : m_lines(std::make_unique<Lines>(text, options))
{
}

// Defined here because `Lines` is incomplete in the header, and the `unique_ptr` needs the whole
// type to destroy it.
TextLayout::~TextLayout() = default;

QSizeF TextLayout::size() const
{
    if (m_lines->lines.empty())
        return {0, 0};
    // Rounding up must not exceed the given width: 99.7 in a width of 99.8 reports 99.8, not 100.
    return {std::min(roundedUp(m_lines->usedWidth), m_lines->width), roundedUp(m_lines->lines.back().rect.bottom())};
}

int TextLayout::lineCount() const
{
    return int(m_lines->lines.size());
}

TextRange TextLayout::lineRange(int line) const
{
    // `at` throws `std::out_of_range` for a line that does not exist, here as in `lineRect` and
    // `baseline`.
    return m_lines->lines.at(line).range();
}

QRectF TextLayout::lineRect(int line) const
{
    return m_lines->lines.at(line).rect;
}

qreal TextLayout::baseline(int line) const
{
    return lineRect(line).top() + m_lines->lines.at(line).ascent;
}

bool TextLayout::isTruncated() const
{
    return m_lines->truncated;
}

std::optional<int> TextLayout::characterIndexAt(QPointF point) const
{
    for (const Line& line : m_lines->lines) {
        if (line.rect.contains(point))
            return std::min(line.indexAtX(point.x(), QTextLine::CursorOnCharacter), m_lines->text.length() - 1);
    }
    return std::nullopt;
}

int TextLayout::caretIndexAt(QPointF point) const
{
    if (m_lines->lines.empty())
        return 0;
    const int index = m_lines->nearestTo(point.y()).indexAtX(point.x(), QTextLine::CursorBetweenCharacters);
    return std::min(index, m_lines->text.length());
}

QRectF TextLayout::caretRect(int index) const
{
    QRectF caret;
    for (const Line& line : m_lines->lines) {
        if (line.range().location <= index)
            caret = {line.xOfIndex(std::min(index, line.range().end())), line.rect.top(), 0, line.rect.height()};
    }
    return caret;
}

std::vector<QRectF> TextLayout::rectsForRange(TextRange range) const
{
    std::vector<QRectF> rects;
    for (const Line& line : m_lines->lines) {
        const int start = std::max(range.location, line.range().location);
        const int end = std::min(range.end(), line.range().end());
        if (start < end) {
            const QPointF topLeft(line.xOfIndex(start), line.rect.top());
            // In right-to-left text the end can lie left of the start, which `normalized` turns
            // round.
            rects.push_back(QRectF(topLeft, QPointF(line.xOfIndex(end), line.rect.bottom())).normalized());
        }
    }
    return rects;
}

std::vector<QRectF> TextLayout::characterRects(int length) const
{
    std::vector<QRectF> rects(size_t(std::max(length, 0)));
    for (const Line& line : m_lines->lines) {
        const TextRange range = line.range();
        const int end = std::min(range.end(), length);
        // The right edge of one unit is the left edge of the next, so one position is looked up
        // per step.
        qreal left = range.location < end ? line.xOfIndex(range.location) : 0;
        for (int index = range.location; index < end; ++index) {
            const qreal right = line.xOfIndex(index + 1);
            // The first line that shows a unit holds its box.
            if (rects[size_t(index)].isNull())
                rects[size_t(index)]
                    = QRectF(QPointF(left, line.rect.top()), QPointF(right, line.rect.bottom())).normalized();
            left = right;
        }
    }
    return rects;
}

void TextLayout::draw(QPainter& painter, QPointF origin) const
{
    // Backgrounds are painted before any text, so that one line's background cannot cover glyphs
    // of a neighbouring line.
    for (const auto& [range, attributes] : m_lines->text.runs()) {
        if (!attributes.backgroundColor)
            continue;
        for (const QRectF& rect : rectsForRange(range))
            painter.fillRect(rect.translated(origin), *attributes.backgroundColor);
    }
    for (const Line& line : m_lines->lines)
        line.paragraph->draw(painter, line.shaped, origin + line.rect.topLeft() + QPointF(0, line.ascent));
}

QSizeF textSize(const AttributedString& text, qreal width)
{
    return TextLayout(text, {.width = width}).size();
}

QSizeF textSize(const QString& text, const Font& font, qreal width)
{
    return textSize(AttributedString(text, {.font = font}), width);
}

} // namespace vzt::ui
