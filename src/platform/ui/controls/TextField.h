#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/text/TextLayout.h"

namespace vzt::ui {

class Button;
class TextField;

/// Posted when editing begins and ends. The user info holds the keyboard's `QRectF`, which lies below the screen and
/// has no height, because the keys are real ones.
inline const QString kKeyboardDidShowNotification = "KeyboardDidShow";
inline const QString kKeyboardDidHideNotification = "KeyboardDidHide";
inline const QString kKeyboardFrameEndKey = "KeyboardFrameEnd";

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& field) { return true; }
    virtual void textFieldDidBeginEditing(TextField& field) { }
    virtual void textFieldDidEndEditing(TextField& field) { }
    virtual bool textFieldShouldClear(TextField& field) { return true; }
    /// Editing goes on unless the delegate ends it.
    virtual bool textFieldShouldReturn(TextField& field) { return true; }
};

/// One line of text that the reader types, with the desktop's editing keys, clipboard and input method. A tap or
/// `becomeFirstResponder` begins editing; Escape ends it.
class TextField : public Control {
public:
    enum class ViewMode { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

    using Control::Control;

    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { m_delegate = std::move(delegate); }
    const QString& text() const { return m_text; }
    void setText(const QString& text);
    const QString& placeholder() const { return m_placeholder; }
    /// In a faint text colour unless another is given.
    void setPlaceholder(const QString& placeholder, const QColor& color = {});
    Font font() const { return m_font; }
    void setFont(const Font& font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    /// Shown before the text, at its own size.
    const std::shared_ptr<View>& leftView() const { return m_leftView; }
    void setLeftView(std::shared_ptr<View> view, ViewMode mode = ViewMode::Always);
    /// The button shows only beside some text, and at first never.
    void setClearButtonMode(ViewMode mode);
    bool isEditing() const { return isFirstResponder(); }
    TextRange selectedRange() const;

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool keyPressed(const QKeyEvent& event) override;
    void inputMethodEvent(const QInputMethodEvent& event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    QString accessibilityText() const override { return m_text.isEmpty() ? m_placeholder : m_text; }
    /// What was typed.
    QString accessibilityValue() const override { return m_text; }
    std::optional<TextSelection> accessibilityTextSelection() const override
    {
        return TextSelection{m_cursor, m_anchor};
    }
    void setAccessibilityTextSelection(TextSelection selection) override;
    std::vector<QRectF> accessibilityCharacterRects() const override;
    /// Starts editing.
    bool accessibilityActivate() override;
    AccessibilityRole accessibilityRole() const override { return AccessibilityRole::TextField; }
    /// The label that was set, else the placeholder, else what the field is: never what was typed.
    QString accessibilityLabel() const override;

protected:
    void setUp() override;
    void layoutSubviews() override;
    bool continueTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;

private:
    void draw(QPainter& painter) override;
    bool shows(ViewMode mode) const;
    QRectF textRect() const;
    AttributedString shownText() const;
    int indexAt(const QPointF& windowPoint) const;
    void refresh();

    bool handleMovementKey(const QKeyEvent& event);
    bool handleEditingKey(const QKeyEvent& event);
    void moveCursor(int index, bool extendsSelection = false);
    void replaceSelection(const QString& text);
    void clear();

    std::weak_ptr<TextFieldDelegate> m_delegate;
    QString m_text;
    /// What the input method is still composing at the cursor.
    QString m_composition;
    QString m_placeholder;
    Font m_font = Font::system();
    QColor m_textColor = Qt::black;
    QColor m_placeholderColor;
    /// The selection runs between these two.
    int m_cursor = 0;
    int m_anchor = 0;
    /// How far long text is moved left to keep the cursor in sight.
    qreal m_scroll = 0;
    ViewMode m_leftViewMode = ViewMode::Never;
    ViewMode m_clearButtonMode = ViewMode::Never;
    std::shared_ptr<View> m_leftView;
    std::shared_ptr<View> m_caret;
    std::shared_ptr<Button> m_clearButton;
    Timer m_blinkTimer;
};

} // namespace vzt::ui
