#pragma once

#include "platform/ui/core/View.h"
#include "platform/ui/text/TextLayout.h"

namespace vzt::ui {

/// Text, centred vertically in the bounds. At first one line, black, in the system font, cut short with an ellipsis. It
/// takes no touches.
class Label : public View {
public:
    explicit Label(const QRectF& frame = {});

    QString text() const { return m_text.string(); }
    void setText(const QString& text);
    /// With the label's font, colour and alignment wherever the text has none of its own.
    AttributedString attributedText() const;
    /// A paragraph style at the start of the text also decides how it is cut short.
    void setAttributedText(const AttributedString& text);

    // Setting one of these four also restyles the whole of an attributed text that is already there.
    Font font() const { return m_font; }
    void setFont(const Font& font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);

    /// 0 for as many as fit.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    /// Shrinks text that does not fit, down to the minimum scale factor.
    bool adjustsFontSizeToFitWidth() const { return m_shrinksToFit; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    qreal minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(qreal factor);
    /// The width at which `intrinsicContentSize` wraps.
    qreal preferredMaxLayoutWidth() const { return m_preferredWidth; }
    void setPreferredMaxLayoutWidth(qreal width);

    bool isHighlighted() const { return m_isHighlighted; }
    void setHighlighted(bool highlighted);
    void setHighlightedTextColor(const QColor& color);
    /// A sharp copy of the text behind it.
    void setTextShadow(const QColor& color, const QPointF& offset = {0, -1});

    /// The height of `limit` is ignored, and for a label of one line its width too. A width of 0 sets no limit.
    QSizeF sizeThatFits(const QSizeF& limit) const override;
    QSizeF intrinsicContentSize() const override;
    /// Whether the bounds leave some of the text out.
    bool isTruncated() const;
    /// The character under a point of the label.
    std::optional<int> characterIndexAt(const QPointF& point) const;

    /// The text without what a symbol face draws as pictures.
    QString accessibilityText() const override;
    std::vector<QRectF> accessibilityCharacterRects() const override;

protected:
    /// Override to draw behind the text, or to move it by passing on another rectangle.
    virtual void drawText(QPainter& painter, const QRectF& rect);
    /// The size of the lines that show in a rectangle of `size`.
    QSizeF shownTextSize(const QSizeF& size) const;

private:
    void draw(QPainter& painter) override;
    template <class Value>
    void change(Value& property, const Value& value);
    void restyle(const std::function<void(TextAttributes&)>& edit);
    void textDidChange();
    TextLayoutOptions layoutOptions(const QSizeF& size) const;
    AttributedString shownText(const QSizeF& size) const;

    AttributedString m_text;
    Font m_font = Font::system();
    QColor m_textColor = Qt::black;
    QColor m_highlightedTextColor;
    QColor m_shadowColor;
    QPointF m_shadowOffset;
    TextAlignment m_alignment = TextAlignment::Left;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncatingTail;
    int m_numberOfLines = 1;
    qreal m_minimumScaleFactor = 0;
    qreal m_preferredWidth = 0;
    bool m_shrinksToFit = false;
    bool m_isHighlighted = false;
    /// The last width that was asked about, and the answer.
    mutable std::optional<std::pair<qreal, QSizeF>> m_measured;
};

} // namespace vzt::ui
