#pragma once

#include "platform/ui/text/AttributedString.h"

namespace vzt::ui {

struct HtmlOptions {
    /// A family known to `Font::inFamily`.
    QString fontFamily = {};
    qreal fontSize = 12;
    QColor textColor = Qt::black;
    std::optional<QColor> linkColor = {};
};

/// Styled text from HTML: paragraphs, headings, emphasis, lists, quotations and links. Paragraphs are separated by "\n"
/// and a `<br>` is U+2028. Pictures, frames and scripts are left out, and nothing is ever loaded. Safe on any thread.
AttributedString attributedStringFromHtml(const QString& html, const HtmlOptions& options = {});

} // namespace vzt::ui
