/*
 * Builds a text field that exists purely as accessibility interfaces, with no QObject, window,
 * parent or children behind it, and registers it with Qt under an id. A reader starts from the
 * general interface and gets to the text and editing ones through `interface_cast`. Length, text
 * and the field's rectangle are computed from one stored string, so an edit shows up in the next
 * query with nothing to refresh.
 */
#include "tests/platform/ui/core/UntypedElement.h"

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>

// The build compiles this file alone without type information (-fno-rtti), as the web engine is built.

namespace vzt::test {
namespace {

/// Each character stands in a box of this size, one after another along a line.
constexpr int kCharacterWidth = 8;
constexpr int kLineHeight = 20;
const QPoint kOrigin(10, 10);

class UntypedField : public QAccessibleInterface,
                     public QAccessibleTextInterface,
                     public QAccessibleEditableTextInterface {
public:
    UntypedField(const QString& text, bool editable)
        : m_text(text)
        , m_editable(editable)
    {
    }

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? "Message" : QString(); }
    void setText(QAccessible::Text, const QString&) override { }
    // The width follows the text: "Hello" gives a box of 40 by 20 at (10, 10), and an empty field
    // has no width.
    QRect rect() const override { return {kOrigin, QSize(kCharacterWidth * characterCount(), kLineHeight)}; }
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        // The role is the same for both kinds of field, so these two opposite flags are what tells
        // a read-only one apart.
        state.editable = m_editable;
        state.readOnly = !m_editable;
        return state;
    }
    // Each base has its own place within the object, so the casts must adjust the pointer before
    // it becomes `void*`. Returning plain `this` would give the caller a pointer to the wrong
    // base. Other interface types get null.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return nullptr;
    }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return m_caret; }
    void setCursorPosition(int position) override { m_caret = position; }
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive while `mid` wants a length: 2 to 5 gives three characters.
        return m_text.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(m_text.size()); }
    QRect characterRect(int offset) const override
    {
        // Offsets count from zero, so the character at 3 starts at x = 10 + 24 = 34. The offset is
        // not checked against the text.
        return {kOrigin + QPoint(kCharacterWidth * offset, 0), QSize(kCharacterWidth, kLineHeight)};
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    void deleteText(int startOffset, int endOffset) override { m_text.remove(startOffset, endOffset - startOffset); }
    void insertText(int offset, const QString& text) override { m_text.insert(offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        m_text.replace(startOffset, endOffset - startOffset, text);
    }

private:
    QString m_text;
    bool m_editable;
    // Moved by `setCursorPosition` alone; edits leave it where it was.
    int m_caret = 0;
};

} // namespace

QAccessible::Id registerUntypedField(const QString& text, bool editable)
{
    // Qt's registry takes ownership of the field. Since no QObject stands behind it, no object's
    // destruction will remove the entry.
    return QAccessible::registerAccessibleInterface(new UntypedField(text, editable));
}

} // namespace vzt::test
