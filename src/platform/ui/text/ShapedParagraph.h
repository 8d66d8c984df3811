#pragma once

#include "platform/ui/text/AttributedString.h"

#include <QTextLayout>

namespace vzt::ui {

/// One paragraph handed to Qt for shaping: `TextLayout`'s building block. It takes and answers points, although Qt,
/// whose fonts come in whole pixels only, works in finer units.
class ShapedParagraph {
public:
    ShapedParagraph(AttributedString text, QTextOption::WrapMode wrapMode, const ParagraphStyle& style);

    const AttributedString& text() const { return m_text; }

    /// Breaks off the next line, which is invalid when no text is left. Call `finish` after the last one.
    QTextLine nextLine(qreal width);
    void finish() { m_layout.endLayout(); }

    static qreal widthOf(const QTextLine& line);
    static qreal xOfIndex(const QTextLine& line, int index);
    static int indexAtX(const QTextLine& line, qreal x, QTextLine::CursorPosition position);

    void draw(QPainter& painter, const QTextLine& line, QPointF baselineStart) const;

private:
    /// A character of a symbol face. A blank of its width holds its place in the line.
    struct Symbol {
        int index;
        QString imageName;
    };

    void drawSymbol(QPainter& painter, const Symbol& symbol, QPointF baselineStart) const;

    AttributedString m_text;
    QTextLayout m_layout;
    std::vector<Symbol> m_symbols;
};

} // namespace vzt::ui
