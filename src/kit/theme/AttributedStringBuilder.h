#pragma once

#include "platform/ui/text/AttributedString.h"

#include <functional>

namespace vzt {

/// Describes a text that has one style throughout. What is left at nothing or zero is not written.
struct MutableAttributedStringBuilder {
    QString text = {};
    std::optional<QColor> textColor = {};
    std::optional<ui::Font> font = {};
    qreal lineSpacing = 0;
    std::optional<qreal> paragraphSpacing = {};
    qreal minimumLineHeight = 0;
    std::optional<qreal> kern = {};
    ui::TextAlignment textAlignment = ui::TextAlignment::Left;
    std::optional<qreal> baseline = {};
    ui::LineBreakMode lineBreakMode = ui::LineBreakMode::WordWrapping;
    bool underline = false;
};

ui::AttributedString attributedStringWithBlock(const std::function<void(MutableAttributedStringBuilder&)>& describe);
ui::TextAttributes attributesFromBuilder(const MutableAttributedStringBuilder& builder);

/// Nothing for an empty text.
std::optional<ui::AttributedString> attributedStringWithFont(
    const QString& text, const ui::Font& font, const QColor& color);

} // namespace vzt
