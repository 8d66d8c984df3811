#pragma once

#include "platform/ui/core/View.h"

#include <QAccessibleTextInterface>

#include <functional>
#include <memory>
#include <optional>

class QAccessibleInterface;
class QWindow;

namespace vzt::ui {

/// The text of one element as the desktop's readers read it: what a field holds, with its caret and selection, or what
/// a text, heading or document reads. Every question, at any offset and by any boundary, is answered from a walk over
/// the text that ends with it. Offsets count characters, as the desktop's readers do, not UTF-16 units.
class ReadableText : public QAccessibleTextInterface {
public:
    ReadableText(std::weak_ptr<View> view, const QAccessibleInterface& element);
    ReadableText(const ReadableText&) = delete;
    ReadableText& operator=(const ReadableText&) = delete;
    ~ReadableText() override;

    /// The text behind an element's text interface when it is one of ours; null for another's, such as a web page's,
    /// whose classes may carry no type information to ask.
    static const ReadableText* of(const QAccessibleTextInterface* text);

    /// Whether readers read the view's text through this interface rather than by its name alone.
    static bool isReadAsText(const View& view);
    /// What readers read through this interface: what a field holds, what a document shows, or else the name.
    static QString textOf(const View& view);

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const override;
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const override;
    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const override;

    /// Pieces that run from one end of a word, sentence or line to the next, as the desktop's readers also ask for:
    /// the toolkit's boundaries begin every piece at a start.
    enum class Ends { Word, Sentence, Line };
    QString textBeforeOffset(int offset, Ends ends, int* startOffset, int* endOffset) const;
    QString textAtOffset(int offset, Ends ends, int* startOffset, int* endOffset) const;
    QString textAfterOffset(int offset, Ends ends, int* startOffset, int* endOffset) const;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;

    QRect characterRect(int offset) const override;
    /// The box of each character in turn, on the desktop; empty for one that does not show.
    std::vector<QRect> characterBoxesOnDesktop() const;
    int offsetAtPoint(const QPoint& point) const override;
    /// Brings that part of the text into sight, scrolling what holds it, as readers ask for each line they read; with
    /// the text's end, also what the reading goes on to.
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    enum class Side { Before, At, After };

    QString wholeText() const;
    QString piece(
        int offset, QAccessible::TextBoundaryType boundaryType, Side side, int* startOffset, int* endOffset) const;
    QString piece(int offset, Ends ends, Side side, int* startOffset, int* endOffset) const;
    /// The piece between two of `bounds`, which gives where the pieces of the whole text begin, ascending from 0 and
    /// then its length. `boundaryType` says how a piece at the text's very end reads.
    QString piece(int offset, const std::function<std::vector<int>(const QString&)>& bounds,
        QAccessible::TextBoundaryType boundaryType, Side side, int* startOffset, int* endOffset) const;
    /// In screen points, one for each UTF-16 unit.
    const std::vector<QRectF>& characterBoxes() const;
    void select(TextSelection selection);

    std::weak_ptr<View> m_view;
    const QAccessibleInterface& m_element;
    /// Where a reader's caret stands in a text that nobody edits, in UTF-16 units.
    int m_readingCaret = 0;
    /// The character boxes of one text in one state of the scene.
    struct Boxes {
        unsigned long long version = 0;
        QString text;
        std::vector<QRectF> boxes;
    };
    mutable std::optional<Boxes> m_boxes;
};

/// A box in screen points, in the desktop's global coordinates around `window`.
QRect onDesktop(const QRectF& onScreen, const QWindow& window);

/// Tells readers how an edited text changed since they were last told, as the edit that made it: what went and what
/// came, where it happened, and then where the caret and selection went.
void reportTextEdit(QAccessibleInterface* element, const QString& before, const QString& now,
    std::optional<TextSelection> selectionBefore, std::optional<TextSelection> selectionNow);

} // namespace vzt::ui
