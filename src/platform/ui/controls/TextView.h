#pragma once

#include "platform/ui/core/View.h"
#include "platform/ui/text/TextLayout.h"

namespace vzt::ui {

class Button;
class LongPressGestureRecognizer;
class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    /// The reader tapped the characters of a link. The view itself opens nothing.
    virtual void textViewDidTapLink(TextView& view, const QString& link, TextRange range) = 0;
};

/// Running text with links, from the top of the bounds. It neither scrolls nor edits, and has no background at first.
/// Holding a finger on it selects a word and dragging on selects more, which "Copy" or Ctrl+C then copies.
class TextView : public View {
public:
    using View::View;
    ~TextView() override;

    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { m_delegate = std::move(delegate); }
    QString text() const { return m_text.string(); }
    void setText(const QString& text) { setAttributedText(AttributedString(text)); }
    const AttributedString& attributedText() const { return m_text; }
    void setAttributedText(const AttributedString& text);

    // These three apply wherever the text has none of its own.
    Font font() const { return *m_defaults.font; }
    void setFont(const Font& font);
    QColor textColor() const { return *m_defaults.color; }
    void setTextColor(const QColor& color);
    void setTextAlignment(TextAlignment alignment);
    /// Laid over every link.
    void setLinkTextAttributes(const TextAttributes& attributes);

    /// 8 above and below at first.
    EdgeInsets textContainerInset() const { return m_inset; }
    void setTextContainerInset(const EdgeInsets& inset);
    /// Room at both ends of every line, inside the inset. 5 at first.
    void setLineFragmentPadding(qreal padding);

    /// True at first. Links work either way.
    bool isSelectable() const { return m_isSelectable; }
    void setSelectable(bool selectable);
    TextRange selectedRange() const { return m_selection; }

    /// The character under a point of the view.
    std::optional<int> characterIndexAt(const QPointF& point) const;
    /// In the view's coordinates, one for each line.
    std::vector<QRectF> rectsForRange(TextRange range) const;
    /// With the insets. The height of `limit` is ignored.
    QSizeF sizeThatFits(const QSizeF& limit) const override;

    bool canBecomeFirstResponder() const override { return m_isSelectable; }
    bool resignFirstResponder() override;
    bool keyPressed(const QKeyEvent& event) override;
    bool wheelScrolled(const WheelEvent& event) override;
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;
    QString accessibilityText() const override { return text(); }
    std::vector<QRectF> accessibilityCharacterRects() const override;
    /// A text, which readers read once and whole as they come to it, unless it is given another role, as a header
    /// within a story is.
    AccessibilityRole accessibilityRole() const override
    {
        const AccessibilityRole given = View::accessibilityRole();
        return given == AccessibilityRole::None ? AccessibilityRole::Text : given;
    }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    class Tile;

    EdgeInsets margins() const;
    QPointF textOrigin() const { return {margins().left, margins().top}; }
    const TextLayout& layoutForWidth(qreal width) const;
    const TextLayout& layout() const { return layoutForWidth(bounds().width()); }
    void textDidChange();
    void redraw();
    void drawContent(QPainter& painter) const;

    std::optional<TextRange> linkRangeAt(const QPointF& point) const;
    void handleTap(const QPointF& point);
    void handleHold(const LongPressGestureRecognizer& hold);
    TextRange wordAt(const QPointF& point) const;
    void select(TextRange range);
    void showCopyButton();
    void copySelection();

    std::weak_ptr<TextViewDelegate> m_delegate;
    AttributedString m_text;
    TextAttributes m_defaults{.font = Font::system(12), .color = QColor(Qt::black)};
    TextAttributes m_linkAttributes{.color = QColor(0, 122, 255)};
    EdgeInsets m_inset{8, 0, 8, 0};
    qreal m_linePadding = 5;
    mutable std::unique_ptr<TextLayout> m_layout;
    mutable qreal m_layoutWidth = 0;
    std::vector<std::shared_ptr<View>> m_tiles;

    bool m_isSelectable = true;
    TextRange m_selection;
    TextRange m_firstSelectedWord;
    std::shared_ptr<GestureRecognizer> m_tap;
    std::shared_ptr<GestureRecognizer> m_hold;
    std::shared_ptr<Button> m_copyButton;
    Subscription m_touchesElsewhere;
};

} // namespace vzt::ui
