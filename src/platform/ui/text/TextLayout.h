#pragma once

#include "platform/ui/core/Geometry.h"
#include "platform/ui/text/AttributedString.h"

#include <memory>

QT_FORWARD_DECLARE_CLASS(QPainter)

namespace vzt::ui {

struct TextLayoutOptions {
    /// 0 sets no limit either.
    qreal width = kUnlimited;
    /// Lines that do not fit are left out, but never the first.
    qreal height = kUnlimited;
    /// 0 for any number.
    int maximumLines = 0;
    /// How lines wrap, and what becomes of the last one when text is left out.
    LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
};

/// Text broken into lines. Measuring and drawing both go through it, so they always agree. It needs no window and works
/// on any thread, but one layout stays on the thread that made it.
class TextLayout {
public:
    explicit TextLayout(const AttributedString& text, const TextLayoutOptions& options = {});
    ~TextLayout();

    /// The widest line by the height of all lines, rounded up to whole points. Empty text has no size.
    QSizeF size() const;
    int lineCount() const;
    TextRange lineRange(int line) const;
    QRectF lineRect(int line) const;
    qreal baseline(int line) const;
    /// Whether some of the text is left out.
    bool isTruncated() const;

    /// The character under a point; none beside the text.
    std::optional<int> characterIndexAt(QPointF point) const;
    /// The gap between characters that is nearest to a point, and where a caret in such a gap stands.
    int caretIndexAt(QPointF point) const;
    QRectF caretRect(int index) const;
    /// One rectangle for each line that the range touches.
    std::vector<QRectF> rectsForRange(TextRange range) const;
    /// The box of each of the first `length` UTF-16 units, as `rectsForRange` gives it for that unit alone; empty
    /// for one that no line shows. One walk over the lines, however long the text.
    std::vector<QRectF> characterRects(int length) const;

    void draw(QPainter& painter, QPointF origin = {}) const;

private:
    struct Lines;
    std::unique_ptr<Lines> m_lines;
};

/// The size of text that wraps at `width`. Without a width it wraps only at its own line breaks.
QSizeF textSize(const AttributedString& text, qreal width = kUnlimited);
QSizeF textSize(const QString& text, const Font& font, qreal width = kUnlimited);

} // namespace vzt::ui
