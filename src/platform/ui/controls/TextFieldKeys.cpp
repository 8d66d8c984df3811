/*
 * Turns key presses and input method events into cursor moves and edits of a single line of text.
 * A key goes first to the movement keys and then to the editing keys, and whatever neither takes
 * is reported as unhandled. Deletion, pasting, typing and committed compositions meet in
 * `replaceSelection`, which works on the range between `m_cursor` and `m_anchor`; a caller that
 * wants other characters replaced sets those two first. Cursor changes end in `moveCursor`, which
 * keeps the index inside the text and refreshes the view.
 */
#include "platform/ui/controls/TextField.h"

#include "platform/ui/core/Accessibility.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace vzt::ui {

namespace {

/// The index one whole character, or one word, away.
int stepFrom(const QString& text, int index, bool forward, bool byWord)
{
    // By word, only boundaries where a word starts count, so in "one two" a step forward from 0
    // passes the boundary at 3 and stops at 4. From 4 no further start is found and the step ends
    // at 7, the end of the text.
    QTextBoundaryFinder gaps(byWord ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Grapheme, text);
    gaps.setPosition(index);
    for (;;) {
        const int next = int(forward ? gaps.toNextBoundary() : gaps.toPreviousBoundary());
        if (next < 0)
            return forward ? int(text.size()) : 0;
        if (!byWord || gaps.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
            return next;
    }
}

QString onOneLine(QString text)
{
    // A whole run becomes one space, so "a\r\n\tb" turns into "a b".
    static const QRegularExpression breaks(QStringLiteral(R"([\p{Cc}\p{Zl}\p{Zp}]+)"));
    return text.replace(breaks, QStringLiteral(" "));
}

bool typesText(const QKeyEvent& event)
{
    // Control together with Alt is how some keyboards reach their third level.
    const bool isShortcut = (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    // Keys such as Backspace may carry a control character as their text, which must not be
    // inserted.
    return !isShortcut && !event.text().isEmpty() && event.text().front().category() != QChar::Other_Control;
}

} // namespace

bool TextField::keyPressed(const QKeyEvent& event)
{
    if (!isEditing())
        return false;
    // Held to the end of the call, because the delegate and the edit actions run outside code that
    // may let go of the field.
    const auto self = shared(this);
    if (event.key() == Qt::Key_Escape) {
        resignFirstResponder();
        return true;
    }
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        if (const auto delegate = m_delegate.lock())
            delegate->textFieldShouldReturn(*this);
        return true;
    }
    return handleMovementKey(event) || handleEditingKey(event);
}

bool TextField::handleMovementKey(const QKeyEvent& event)
{
    const bool extends = event.modifiers() & Qt::ShiftModifier;
    const bool forward = event.key() == Qt::Key_Right || event.key() == Qt::Key_End;
    // Without Shift, an arrow key drops the selection at the side it points to: with 1 to 4
    // selected, Right goes to 4 and Left to 1, with no further step.
    const TextRange selection = selectedRange();
    if (event.matches(QKeySequence::SelectAll)) {
        m_anchor = 0;
        moveCursor(int(m_text.size()), true);
    } else if (event.key() == Qt::Key_Home || event.key() == Qt::Key_End) {
        moveCursor(forward ? int(m_text.size()) : 0, extends);
    } else if (event.key() != Qt::Key_Left && event.key() != Qt::Key_Right) {
        return false;
    } else if (selection.length > 0 && !extends) {
        moveCursor(forward ? selection.end() : selection.location);
    } else {
        moveCursor(stepFrom(m_text, m_cursor, forward, event.modifiers() & Qt::ControlModifier), extends);
    }
    return true;
}

bool TextField::handleEditingKey(const QKeyEvent& event)
{
    // Shortcuts are tested before typed text. A copy or cut with nothing selected leaves the
    // clipboard as it was.
    const TextRange selection = selectedRange();
    if (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut)) {
        if (selection.length > 0)
            QGuiApplication::clipboard()->setText(m_text.mid(selection.location, selection.length));
        if (event.matches(QKeySequence::Cut))
            replaceSelection({});
    } else if (event.matches(QKeySequence::Paste)) {
        replaceSelection(QGuiApplication::clipboard()->text());
    } else if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) {
        // With no selection the anchor moves one step away, so that the character or word in
        // between becomes the selection to delete. At the ends of the text the range stays empty
        // and no edit is reported.
        if (selection.length == 0)
            m_anchor
                = stepFrom(m_text, m_cursor, event.key() == Qt::Key_Delete, event.modifiers() & Qt::ControlModifier);
        replaceSelection({});
    } else if (typesText(event)) {
        replaceSelection(event.text());
    } else {
        return false;
    }
    return true;
}

void TextField::moveCursor(int index, bool extendsSelection)
{
    m_cursor = std::clamp(index, 0, int(m_text.size()));
    if (!extendsSelection)
        m_anchor = m_cursor;
    refresh();
}

void TextField::replaceSelection(const QString& text)
{
    // With "abcd" and 1 to 3 selected, typing X gives "aXd" and puts the cursor at 2. The text
    // changes before the cursor moves, because `moveCursor` clamps to the new length.
    const TextRange selection = selectedRange();
    const QString inserted = onOneLine(text);
    m_text.replace(selection.location, selection.length, inserted);
    moveCursor(selection.location + int(inserted.size()));
    if (selection.length > 0 || !inserted.isEmpty()) {
        reportTextEdited(*this);
        sendActions(ControlEvent::EditingChanged);
    }
}

void TextField::inputMethodEvent(const QInputMethodEvent& event)
{
    // The replaced range is given relative to the cursor. With the cursor at 5, a start of -2 and
    // a length of 2 select 3 to 5, which the commit string below then replaces.
    if (event.replacementLength() > 0) {
        moveCursor(m_cursor + event.replacementStart());
        moveCursor(m_cursor + event.replacementLength(), true);
    }
    m_composition = event.preeditString();
    // Starting a composition deletes the selection even when nothing is committed yet. An event
    // with no content skips this and leaves the selection alone.
    if (event.replacementLength() > 0 || !m_composition.isEmpty() || !event.commitString().isEmpty())
        replaceSelection(event.commitString());
    // Needed when nothing was replaced, as when a composition is cancelled and its text has to
    // disappear.
    refresh();
}

QVariant TextField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return convertRectToView(m_caret->frame(), nullptr);
    // The composition is not part of this text, and the cursor and anchor positions below are
    // indices into it.
    case Qt::ImSurroundingText: return m_text;
    case Qt::ImCursorPosition: return m_cursor;
    case Qt::ImAnchorPosition: return m_anchor;
    default: return {};
    }
}

} // namespace vzt::ui
