/*
 * Shapes one paragraph with QTextLayout and draws its lines, converting between the caller's
 * points and Qt's units of half a point. The constructor leaves the layout open, so `nextLine` has
 * to be called until the caller wants no more lines, and then `finish`, before anything is
 * measured or drawn. Characters of a symbol face are swapped one for one for an invisible letter,
 * which keeps indexes equal to those of the source text, and `draw` paints their images over the
 * gaps.
 */
#include "platform/ui/text/ShapedParagraph.h"

#include "platform/ui/images/Image.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vzt::ui {

namespace {

/// Gives font sizes in half points, and glyphs that need no scaling on the usual screen.
constexpr qreal kUnitsPerPoint = 2;
// Being a letter, it makes line breaking treat a symbol as part of the word it stands in.
constexpr QChar kSymbolPlaceholder = u'M';

QTextCharFormat formatOf(const TextAttributes& attributes)
{
    const Font font = attributes.font.value_or(Font());
    QFont qtFont = font.toQFont(kUnitsPerPoint);
    if (attributes.kern.value_or(0) != 0)
        qtFont.setLetterSpacing(QFont::AbsoluteSpacing, *attributes.kern * kUnitsPerPoint);

    QTextCharFormat format;
    format.setFont(qtFont);
    format.setForeground(attributes.color.value_or(Qt::black));
    format.setFontUnderline(attributes.underline.value_or(false));
    format.setFontStrikeOut(attributes.strikethrough.value_or(false));
    // Qt expects the offset as a percentage of the font's height, so 3 points on a line height of
    // 20 become 15.
    if (attributes.baselineOffset)
        format.setBaselineOffset(100 * *attributes.baselineOffset / font.lineHeight());
    return format;
}

QTextCharFormat placeholderFormat(const Font& font)
{
    // Letter spacing stretches the placeholder to one em. If the letter is 28 units wide at size
    // 17, that is 14 points, and a kern of 3 makes up the rest.
    const qreal ownWidth = QFontMetricsF(font.toQFont(kUnitsPerPoint)).horizontalAdvance(kSymbolPlaceholder);
    return formatOf(
        {.font = font, .color = QColor(Qt::transparent), .kern = font.pointSize() - ownWidth / kUnitsPerPoint});
}

QTextOption optionFor(QTextOption::WrapMode wrapMode, const ParagraphStyle& style)
{
    // Centred and right-aligned text is also shaped from the left, because `TextLayout` moves the
    // finished lines itself. Only justification has to happen inside Qt.
    QTextOption option((style.alignment == TextAlignment::Justified ? Qt::AlignJustify : Qt::AlignLeft));
    option.setAlignment(option.alignment() | Qt::AlignAbsolute);
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(wrapMode);
    option.setUseDesignMetrics(true);
    // Tab stops count from the start of the line, and the first line starts at its own indent.
    // Indents of 18 and 36 therefore put the stop 18 points in, where the following lines begin.
    if (style.headIndent > style.firstLineHeadIndent)
        option.setTabArray({(style.headIndent - style.firstLineHeadIndent) * kUnitsPerPoint});
    return option;
}

} // namespace

ShapedParagraph::ShapedParagraph(AttributedString text, QTextOption::WrapMode wrapMode, const ParagraphStyle& style)
    : m_text(std::move(text))
{
    QString characters = m_text.string();
    QList<QTextLayout::FormatRange> formats;
    for (const auto& [range, attributes] : m_text.runs()) {
        formats.append({range.location, range.length, formatOf(attributes)});
        const auto symbols = attributes.font.value_or(Font()).face().symbols;
        for (int index = range.location; !symbols.isEmpty() && index < range.end(); ++index) {
            if (!symbols.contains(characters[index]))
                continue;
            // `drawSymbol` reads the font of this character without checking that one is set,
            // which relies on a null font's face having no symbols.
            m_symbols.push_back({index, symbols[characters[index]]});
            characters[index] = kSymbolPlaceholder;
            formats.append({index, 1, placeholderFormat(*attributes.font)});
        }
    }

    m_layout.setFont(m_text.attributesAt(0).font.value_or(Font()).toQFont(kUnitsPerPoint));
    m_layout.setText(characters);
    m_layout.setFormats(formats);
    m_layout.setTextOption(optionFor(wrapMode, style));
    m_layout.setCacheEnabled(true);
    m_layout.beginLayout();
}

QTextLine ShapedParagraph::nextLine(qreal width)
{
    // Lines have to be taken in order, since the width of one decides where the next begins. Empty
    // text still yields one line, of length 0.
    QTextLine line = m_layout.createLine();
    if (line.isValid())
        line.setLineWidth(width * kUnitsPerPoint);
    return line;
}

qreal ShapedParagraph::widthOf(const QTextLine& line)
{
    // With the last glyph's overhang, which counts when lines are broken.
    return line.naturalTextWidth() / kUnitsPerPoint;
}

qreal ShapedParagraph::xOfIndex(const QTextLine& line, int index)
{
    return line.cursorToX(index) / kUnitsPerPoint;
}

int ShapedParagraph::indexAtX(const QTextLine& line, qreal x, QTextLine::CursorPosition position)
{
    return line.xToCursor(x * kUnitsPerPoint, position);
}

void ShapedParagraph::draw(QPainter& painter, const QTextLine& line, QPointF baselineStart) const
{
    painter.save();
    // Translating before scaling keeps `baselineStart` in points. Qt places a line by its top, so
    // moving it up by its ascent puts the baseline at the origin.
    painter.translate(baselineStart);
    painter.scale(1 / kUnitsPerPoint, 1 / kUnitsPerPoint);
    line.draw(&painter, {0, -line.ascent()});
    painter.restore();

    // The symbols belong to the whole paragraph, so those of other lines are passed over. They are
    // drawn after `restore`, in points again.
    for (const Symbol& symbol : m_symbols) {
        if (TextRange{line.textStart(), line.textLength()}.contains(symbol.index))
            drawSymbol(painter, symbol, baselineStart + QPointF(xOfIndex(line, symbol.index), 0));
    }
}

void ShapedParagraph::drawSymbol(QPainter& painter, const Symbol& symbol, QPointF baselineStart) const
{
    const TextAttributes attributes = m_text.attributesAt(symbol.index);
    const qreal em = attributes.font->pointSize();
    // The image is centred on half the height of a capital. With the baseline at 100 and a cap
    // height of 12 its middle is at 94, and a raised baseline moves it further up, as y grows
    // downwards.
    const qreal middle = baselineStart.y() - attributes.font->capHeight() / 2 - attributes.baselineOffset.value_or(0);
    const Image image = Image::named(symbol.imageName).tinted(attributes.color.value_or(Qt::black));
    // A picture of 40 by 20 at an em of 20 becomes 20 by 10, centred in the em that the
    // placeholder reserved.
    QRectF box({}, image.size().scaled(em, em, Qt::KeepAspectRatio));
    box.moveCenter({baselineStart.x() + em / 2, middle});
    image.draw(painter, box);
}

} // namespace vzt::ui
