/*
 * Lets a callback fill in a builder, then turns its fields into one set of attributes over the
 * whole text, so the order in which the callback sets them makes no difference.
 */
#include "kit/theme/AttributedStringBuilder.h"

namespace vzt {

ui::AttributedString attributedStringWithBlock(const std::function<void(MutableAttributedStringBuilder&)>& describe)
{
    MutableAttributedStringBuilder builder;
    describe(builder);
    return ui::AttributedString(builder.text, attributesFromBuilder(builder));
}

ui::TextAttributes attributesFromBuilder(const MutableAttributedStringBuilder& builder)
{
    ui::TextAttributes attributes{
        .font = builder.font, .color = builder.textColor, .kern = builder.kern, .baselineOffset = builder.baseline};
    if (builder.underline)
        attributes.underline = true;

    const ui::ParagraphStyle style{.alignment = builder.textAlignment,
        .lineBreakMode = builder.lineBreakMode,
        .lineSpacing = builder.lineSpacing,
        .paragraphSpacing = builder.paragraphSpacing.value_or(0),
        .minimumLineHeight = builder.minimumLineHeight};
    // Paragraph spacing is tested for presence, not value: one set to 0 still writes a paragraph
    // style, while an unset one leaves it to the other fields to differ from the default style.
    if (builder.paragraphSpacing || style != ui::ParagraphStyle())
        attributes.paragraphStyle = style;
    return attributes;
}

std::optional<ui::AttributedString> attributedStringWithFont(
    const QString& text, const ui::Font& font, const QColor& color)
{
    if (text.isEmpty())
        return {};
    return ui::AttributedString(text, {.font = font, .color = color});
}

} // namespace vzt
