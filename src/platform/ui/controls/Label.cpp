/*
 * Keeps styled text and turns it into text layouts, which measure it, paint it and answer which
 * character lies where. The stored text carries just the styles it was given; the label's own
 * font, colour and paragraph style are filled in whenever a layout is built. Setters that can
 * alter the layout pass through one helper, which ignores equal values and otherwise drops the
 * cached size and asks for a redraw. Painting, hit testing and the truncation test share the same
 * shown text, with highlight and shrinking applied, while the fitting size is measured at full
 * font size.
 */
#include "platform/ui/controls/Label.h"

#include <QPainter>

#include <algorithm>

namespace vzt::ui {

namespace {

// A share of the full font size, not of the size reached so far.
constexpr qreal kShrinkStep = 0.03;
// Holds even when the minimum scale factor is lower, such as its initial 0, so the shrinking loop
// has an end above zero.
constexpr qreal kSmallestScale = 0.3;

// Each run is copied before `edit` sees it, so `text` itself stays as it was.
AttributedString edited(const AttributedString& text, const std::function<void(TextAttributes&)>& edit)
{
    AttributedString result;
    for (auto [range, attributes] : text.runs()) {
        edit(attributes);
        result.append(text.string().mid(range.location, range.length), attributes);
    }
    return result;
}

} // namespace

Label::Label(const QRectF& frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
    setAccessibilityRole(AccessibilityRole::Text);
}

QString Label::accessibilityText() const
{
    const QString& text = m_text.string();
    QString spoken;
    spoken.reserve(text.size());
    int covered = 0;
    // Moves `covered` forward to `end`, leaving out characters that `font` has as symbols. Calls
    // must come in text order, since each starts where the last one stopped.
    const auto keep = [&](int end, const Font& font) {
        const QHash<QChar, QString> symbols = font.face().symbols;
        for (int index = covered; index < end; ++index) {
            if (symbols.isEmpty() || !symbols.contains(text[index]))
                spoken += text[index];
        }
        covered = end;
    };
    for (const AttributedString::Run& run : m_text.runs()) {
        // Characters between runs are judged by the label's font, as are runs that name no font.
        keep(run.range.location, m_font);
        keep(std::min(run.range.end(), int(text.size())), run.attributes.font.value_or(m_font));
    }
    keep(int(text.size()), m_font);
    // An equal length means nothing was left out, so the text's own outer spaces stay. With a
    // leading symbol dropped, " Save" is trimmed to "Save".
    return spoken.size() == text.size() ? spoken : spoken.trimmed();
}

template <class Value>
void Label::change(Value& property, const Value& value)
{
    if (property == value)
        return;
    property = value;
    textDidChange();
}

// The cached size is keyed by width alone, so any other change that bears on it has to clear it
// here.
void Label::textDidChange()
{
    m_measured.reset();
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

// When no run has anything to edit, the copy equals the stored text and `change` leaves the cache
// alone.
void Label::restyle(const std::function<void(TextAttributes&)>& edit)
{
    change(m_text, edited(m_text, edit));
}

void Label::setText(const QString& text)
{
    change(m_text, AttributedString(text));
}

AttributedString Label::attributedText() const
{
    return m_text.withDefaults({.font = m_font,
        .color = m_textColor,
        .paragraphStyle = ParagraphStyle{.alignment = m_alignment, .lineBreakMode = m_lineBreakMode}});
}

void Label::setAttributedText(const AttributedString& text)
{
    change(m_text, text);
}

void Label::setFont(const Font& font)
{
    change(m_font, font ? font : Font::system());
    // Fonts within the text would win over the new one, so they are cleared and `attributedText`
    // fills in the label's.
    restyle([](TextAttributes& attributes) { attributes.font.reset(); });
}

void Label::setTextColor(const QColor& color)
{
    const QColor valid = color.isValid() ? color : QColor(Qt::black);
    // Colour does not alter the size, so the measurement is kept and a redraw is enough.
    if (std::exchange(m_textColor, valid) != valid)
        setNeedsDisplay();
    restyle([](TextAttributes& attributes) { attributes.color.reset(); });
}

void Label::setTextAlignment(TextAlignment alignment)
{
    change(m_alignment, alignment);
    // Only runs with a paragraph style need the edit, which keeps the rest of that style. The
    // others take the label's alignment by default.
    restyle([&](TextAttributes& attributes) {
        if (attributes.paragraphStyle)
            attributes.paragraphStyle->alignment = alignment;
    });
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    change(m_lineBreakMode, mode);
    restyle([&](TextAttributes& attributes) {
        if (attributes.paragraphStyle)
            attributes.paragraphStyle->lineBreakMode = mode;
    });
}

void Label::setNumberOfLines(int lines)
{
    change(m_numberOfLines, std::max(lines, 0));
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    change(m_shrinksToFit, adjusts);
}

void Label::setMinimumScaleFactor(qreal factor)
{
    change(m_minimumScaleFactor, factor);
}

void Label::setPreferredMaxLayoutWidth(qreal width)
{
    change(m_preferredWidth, width);
}

void Label::setHighlighted(bool highlighted)
{
    // Without a valid highlight colour both states look the same.
    if (std::exchange(m_isHighlighted, highlighted) != highlighted && m_highlightedTextColor.isValid())
        setNeedsDisplay();
}

void Label::setHighlightedTextColor(const QColor& color)
{
    change(m_highlightedTextColor, color);
}

void Label::setTextShadow(const QColor& color, const QPointF& offset)
{
    change(m_shadowColor, color);
    change(m_shadowOffset, offset);
}

QSizeF Label::sizeThatFits(const QSizeF& limit) const
{
    // One line is measured without a width limit, so limits of 100 and 200 share one cached
    // answer. With more lines, each new width replaces the single entry.
    const qreal width = m_numberOfLines == 1 ? kUnlimited : limit.width();
    if (!m_measured || m_measured->first != width)
        m_measured = {width, TextLayout(attributedText(), layoutOptions({width, kUnlimited})).size()};
    return m_measured->second;
}

QSizeF Label::intrinsicContentSize() const
{
    return sizeThatFits({m_preferredWidth, kUnlimited});
}

TextLayoutOptions Label::layoutOptions(const QSizeF& size) const
{
    // A layout takes one line break mode, so the style at the first character decides for the
    // whole text.
    const auto style = m_text.attributesAt(0).paragraphStyle;
    return {size.width(), size.height(), m_numberOfLines, style ? style->lineBreakMode : m_lineBreakMode};
}

AttributedString Label::shownText(const QSizeF& size) const
{
    AttributedString text = attributedText();
    // Covers the whole text, so it also replaces colours that runs have of their own.
    if (m_isHighlighted && m_highlightedTextColor.isValid())
        text.addAttributes({.color = m_highlightedTextColor});
    if (!m_shrinksToFit)
        return text;

    const qreal smallest = std::max(m_minimumScaleFactor, kSmallestScale);
    AttributedString shrunk = text;
    // Tries 1, 0.97, 0.94 and so on until the text fits or the floor is reached; a minimum of 0.95
    // gives 1, 0.97, 0.95. At the floor the text may still be cut short.
    for (qreal scale = 1; scale > smallest && TextLayout(shrunk, layoutOptions(size)).isTruncated();) {
        scale = std::max(scale - kShrinkStep, smallest);
        // Starts from the full-size `text` each time, so scales do not compound: 20 points become
        // 19.4, then 18.8.
        shrunk = edited(text, [scale](TextAttributes& attributes) {
            // The font can be read without a test because `attributedText` has given every run
            // one.
            attributes.font = attributes.font->withSize(attributes.font->pointSize() * scale);
        });
    }
    return shrunk;
}

// Judged after shrinking, so text that fits at a smaller scale does not count as cut short.
bool Label::isTruncated() const
{
    return TextLayout(shownText(bounds().size()), layoutOptions(bounds().size())).isTruncated();
}

std::optional<int> Label::characterIndexAt(const QPointF& point) const
{
    const TextLayout layout(shownText(bounds().size()), layoutOptions(bounds().size()));
    // Takes off the gap above the centred lines: with a layout 20 high in bounds 40 high, y 15
    // becomes 5.
    return layout.characterIndexAt(point - QPointF(0, centered(layout.size(), bounds()).top()));
}

std::vector<QRectF> Label::accessibilityCharacterRects() const
{
    // Only where readers read the text as it stands.
    if (accessibilityLabel() != text())
        return {};
    const TextLayout layout(shownText(bounds().size()), layoutOptions(bounds().size()));
    const QPointF origin(0, centered(layout.size(), bounds()).top());
    std::vector<QRectF> rects = layout.characterRects(int(m_text.string().size()));
    for (QRectF& rect : rects) {
        if (!rect.isNull())
            rect.translate(origin);
    }
    return rects;
}

void Label::draw(QPainter& painter)
{
    drawText(painter, {{}, bounds().size()});
}

QSizeF Label::shownTextSize(const QSizeF& size) const
{
    return TextLayout(shownText(size), layoutOptions(size)).size();
}

void Label::drawText(QPainter& painter, const QRectF& rect)
{
    const auto paint = [&](const AttributedString& text, const QPointF& offset) {
        const TextLayout layout(text, layoutOptions(rect.size()));
        layout.draw(painter, QPointF(rect.left(), centered(layout.size(), rect).top()) + offset);
    };
    // Fitted to `rect`, not to the bounds, so an override that passes a smaller rectangle also
    // makes the text shrink or wrap to it.
    const AttributedString text = shownText(rect.size());
    // Painted first so that the text covers it. Every run takes the shadow's colour.
    if (m_shadowColor.isValid())
        paint(edited(text, [this](TextAttributes& attributes) { attributes.color = m_shadowColor; }), m_shadowOffset);
    paint(text, {});
}

} // namespace vzt::ui
