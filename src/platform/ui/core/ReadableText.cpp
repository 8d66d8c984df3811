#include "platform/ui/core/ReadableText.h"

#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/ElementsOnTheBus.h"
#include "platform/ui/core/Stage.h"

#include <QAccessible>
#include <QTextBoundaryFinder>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace vzt::ui {
namespace {

/// Where the pieces of one kind begin, ascending from 0, and then the length of the text.
using Starts = std::vector<int>;

bool isPairAt(const QString& text, qsizetype unit)
{
    return unit + 1 < text.size() && text[unit].isHighSurrogate() && text[unit + 1].isLowSurrogate();
}

/// Readers count characters where the text counts UTF-16 units, of which a character beyond the first plane, such as
/// an emoji, takes two: the characters before a unit.
int toCharacters(const QString& text, int units)
{
    units = std::clamp(units, 0, int(text.size()));
    int characters = 0;
    for (int unit = 0; unit < units; unit += isPairAt(text, unit) ? 2 : 1)
        ++characters;
    return characters;
}

/// The unit at which a character begins; the length for the end or beyond.
int toUnits(const QString& text, int characters)
{
    int unit = 0;
    for (int character = 0; character < characters && unit < text.size(); ++character)
        unit += isPairAt(text, unit) ? 2 : 1;
    return unit;
}

bool isLineBreak(QChar character)
{
    return character == u'\n' || character == QChar::LineSeparator || character == QChar::ParagraphSeparator;
}

bool isParagraphBreak(QChar character)
{
    return character == u'\n' || character == QChar::ParagraphSeparator;
}

/// The boundaries that the finder sees, walked forward only, so that every step moves on and the walk ends at the end.
Starts finderStarts(const QString& text, QTextBoundaryFinder::BoundaryType type)
{
    Starts starts{0};
    QTextBoundaryFinder finder(type, text);
    for (qsizetype next = finder.toNextBoundary(); next > starts.back() && next < text.size();
         next = finder.toNextBoundary())
        starts.push_back(int(next));
    starts.push_back(int(text.size()));
    return starts;
}

/// A word runs from its first letter or digit to the next word's, so that it takes the spaces and punctuation after it;
/// whatever comes before the first word is a piece of its own.
Starts wordStarts(const QString& text)
{
    const Starts gaps = finderStarts(text, QTextBoundaryFinder::Word);
    Starts starts{0};
    for (size_t index = 0; index + 1 < gaps.size(); ++index) {
        // By code point, as a letter beyond the first plane is no letter in either of its halves.
        const QList<uint> points = QStringView(text).mid(gaps[index], gaps[index + 1] - gaps[index]).toUcs4();
        const bool isWord = std::ranges::any_of(points, [](uint point) { return QChar::isLetterOrNumber(point); });
        if (isWord && gaps[index] > starts.back())
            starts.push_back(gaps[index]);
    }
    starts.push_back(int(text.size()));
    return starts;
}

/// After each break, and where the boxes of the characters step down to a new line.
Starts lineStarts(const QString& text, const std::vector<QRectF>& boxes, bool (*breaks)(QChar))
{
    Starts starts{0};
    const QRectF* above = nullptr;
    for (int index = 0; index < text.size(); ++index) {
        const QRectF* box = index < int(boxes.size()) && !boxes[index].isEmpty() ? &boxes[index] : nullptr;
        const bool stepsDown = box && above && box->top() >= above->center().y();
        if (stepsDown && index > starts.back())
            starts.push_back(index);
        if (box)
            above = box;
        if (breaks(text[index]) && index + 1 > starts.back()) {
            starts.push_back(index + 1);
            above = nullptr;
        }
    }
    if (starts.back() != text.size())
        starts.push_back(int(text.size()));
    return starts;
}

/// `boxes` is asked only for lines, which need the layout.
Starts startsOf(
    const QString& text, QAccessible::TextBoundaryType type, const std::function<const std::vector<QRectF>&()>& boxes)
{
    switch (type) {
    case QAccessible::CharBoundary: return finderStarts(text, QTextBoundaryFinder::Grapheme);
    case QAccessible::WordBoundary: return wordStarts(text);
    case QAccessible::SentenceBoundary: return finderStarts(text, QTextBoundaryFinder::Sentence);
    case QAccessible::ParagraphBoundary: return lineStarts(text, {}, isParagraphBreak);
    case QAccessible::LineBoundary: return lineStarts(text, boxes(), isLineBreak);
    case QAccessible::NoBoundary: break;
    }
    return {0, int(text.size())};
}

/// Where each word, sentence or line ends, and so where the next piece by ends begins: after a word's last letter,
/// after a sentence's last mark before the spaces that follow it, and before the break that ends a line.
Starts endsOf(const QString& text, ReadableText::Ends ends, const std::function<const std::vector<QRectF>&()>& boxes)
{
    Starts bounds{0};
    const auto add = [&](int end) {
        if (end > bounds.back() && end < text.size())
            bounds.push_back(end);
    };
    if (ends == ReadableText::Ends::Word) {
        const Starts gaps = finderStarts(text, QTextBoundaryFinder::Word);
        for (size_t index = 0; index + 1 < gaps.size(); ++index) {
            const QList<uint> points = QStringView(text).mid(gaps[index], gaps[index + 1] - gaps[index]).toUcs4();
            if (std::ranges::any_of(points, [](uint point) { return QChar::isLetterOrNumber(point); }))
                add(gaps[index + 1]);
        }
    } else if (ends == ReadableText::Ends::Sentence) {
        const Starts sentences = finderStarts(text, QTextBoundaryFinder::Sentence);
        for (size_t index = 0; index + 1 < sentences.size(); ++index) {
            int end = sentences[index + 1];
            while (end > sentences[index] && text[end - 1].isSpace())
                --end;
            add(end);
        }
    } else {
        const Starts lines = lineStarts(text, boxes(), isLineBreak);
        for (size_t index = 1; index + 1 < lines.size(); ++index)
            add(isLineBreak(text[lines[index] - 1]) ? lines[index] - 1 : lines[index]);
    }
    bounds.push_back(int(text.size()));
    return bounds;
}

struct Piece {
    int start = 0;
    int end = 0;
};

/// The piece that holds an offset. At the end of the text that is the last piece, as a caret there reads the word or
/// line that it ends, except that no character stands there and a line break leaves an empty line after it.
Piece pieceAt(const QString& text, const Starts& starts, int offset, QAccessible::TextBoundaryType type)
{
    const int length = int(text.size());
    if (offset == length) {
        const bool endsEmpty = type == QAccessible::CharBoundary
            || ((type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) && length > 0
                && isLineBreak(text.back()));
        if (endsEmpty || starts.size() < 2)
            return {length, length};
        return {starts[starts.size() - 2], length};
    }
    const auto next = std::ranges::upper_bound(starts, offset);
    return {*(next - 1), *next};
}

} // namespace

namespace {

/// Main thread only. Never destroyed.
std::unordered_set<const QAccessibleTextInterface*>& ourTexts()
{
    static auto* texts = new std::unordered_set<const QAccessibleTextInterface*>;
    return *texts;
}

} // namespace

ReadableText::ReadableText(std::weak_ptr<View> view, const QAccessibleInterface& element)
    : m_view(std::move(view))
    , m_element(element)
{
    ourTexts().insert(this);
}

ReadableText::~ReadableText()
{
    ourTexts().erase(this);
}

const ReadableText* ReadableText::of(const QAccessibleTextInterface* text)
{
    // Looked up by what it is given, so that another's is never taken for one of ours, even to be cast.
    return text && ourTexts().contains(text) ? static_cast<const ReadableText*>(text) : nullptr;
}

bool ReadableText::isReadAsText(const View& view)
{
    switch (view.accessibilityRole()) {
    case AccessibilityRole::None:
    case AccessibilityRole::Text:
    case AccessibilityRole::TextField:
    case AccessibilityRole::Document:
    case AccessibilityRole::Heading:
    case AccessibilityRole::Notification: return true;
    // A picture within content that is read through, such as a story's, is read there by its caption, as a reader
    // that reads on goes from each part's text to the next.
    case AccessibilityRole::Image:
        for (const View* above = view.superview(); above; above = above->superview()) {
            if (above->accessibilityReadsThrough())
                return true;
        }
        return false;
    default: return false;
    }
}

QString ReadableText::textOf(const View& view)
{
    if (view.accessibilityTextSelection())
        return view.accessibilityValue();
    // A document is read by what it shows, as its name is only short, if it has one.
    if (view.accessibilityRole() == AccessibilityRole::Document)
        return view.accessibilityText();
    // Its own label keeps its line breaks, which the name, read in one breath, does not.
    return view.accessibilityGroupsContent() ? accessibilityName(view) : view.accessibilityLabel();
}

QString ReadableText::wholeText() const
{
    const auto view = m_view.lock();
    return view ? textOf(*view) : QString();
}

QString ReadableText::text(int startOffset, int endOffset) const
{
    const QString whole = wholeText();
    const int start = toUnits(whole, std::max(startOffset, 0));
    // An end before the start, as -1 is, reads to the end.
    const int end = endOffset < startOffset ? int(whole.size()) : toUnits(whole, endOffset);
    return whole.mid(start, std::max(end - start, 0));
}

int ReadableText::characterCount() const
{
    const QString whole = wholeText();
    return toCharacters(whole, int(whole.size()));
}

QString ReadableText::textAtOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const
{
    return piece(offset, boundaryType, Side::At, startOffset, endOffset);
}

QString ReadableText::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const
{
    return piece(offset, boundaryType, Side::Before, startOffset, endOffset);
}

QString ReadableText::textAfterOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const
{
    return piece(offset, boundaryType, Side::After, startOffset, endOffset);
}

QString ReadableText::textBeforeOffset(int offset, Ends ends, int* startOffset, int* endOffset) const
{
    return piece(offset, ends, Side::Before, startOffset, endOffset);
}

QString ReadableText::textAtOffset(int offset, Ends ends, int* startOffset, int* endOffset) const
{
    return piece(offset, ends, Side::At, startOffset, endOffset);
}

QString ReadableText::textAfterOffset(int offset, Ends ends, int* startOffset, int* endOffset) const
{
    return piece(offset, ends, Side::After, startOffset, endOffset);
}

QString ReadableText::piece(
    int offset, QAccessible::TextBoundaryType boundaryType, Side side, int* startOffset, int* endOffset) const
{
    const auto bounds = [&](const QString& whole) {
        return startsOf(whole, boundaryType, [this]() -> const std::vector<QRectF>& { return characterBoxes(); });
    };
    return piece(offset, bounds, boundaryType, side, startOffset, endOffset);
}

QString ReadableText::piece(int offset, Ends ends, Side side, int* startOffset, int* endOffset) const
{
    const auto bounds = [&](const QString& whole) {
        return endsOf(whole, ends, [this]() -> const std::vector<QRectF>& { return characterBoxes(); });
    };
    // At the very end a caret reads the piece that ends there, whatever ends it.
    return piece(offset, bounds, QAccessible::NoBoundary, side, startOffset, endOffset);
}

QString ReadableText::piece(int offset, const std::function<std::vector<int>(const QString&)>& bounds,
    QAccessible::TextBoundaryType boundaryType, Side side, int* startOffset, int* endOffset) const
{
    const QString whole = wholeText();
    const int length = int(whole.size());
    const int characters = toCharacters(whole, length);
    // As the toolkit's readers ask: -1 for the end, -2 for the caret.
    if (offset == -1)
        offset = characters;
    else if (offset == -2)
        offset = cursorPosition();
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > characters)
        return {};
    offset = toUnits(whole, offset);

    const Starts starts = bounds(whole);
    Piece found = pieceAt(whole, starts, offset, boundaryType);
    if (side == Side::Before) {
        const auto start = std::ranges::lower_bound(starts, found.start);
        found = start == starts.begin() || found.start == 0 ? Piece{0, 0} : Piece{*(start - 1), found.start};
    } else if (side == Side::After) {
        found = found.end >= length ? Piece{length, length} : pieceAt(whole, starts, found.end, boundaryType);
    }
    *startOffset = toCharacters(whole, found.start);
    *endOffset = toCharacters(whole, found.end);
    return whole.mid(found.start, found.end - found.start);
}

int ReadableText::cursorPosition() const
{
    const auto view = m_view.lock();
    const auto edited = view ? view->accessibilityTextSelection() : std::nullopt;
    return toCharacters(wholeText(), edited ? edited->cursor : m_readingCaret);
}

void ReadableText::setCursorPosition(int position)
{
    select({position, position});
}

void ReadableText::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const auto view = m_view.lock();
    const auto edited = view ? view->accessibilityTextSelection() : std::nullopt;
    if (!edited || selectionIndex != 0 || edited->cursor == edited->anchor)
        return;
    const QString whole = wholeText();
    *startOffset = toCharacters(whole, std::min(edited->cursor, edited->anchor));
    *endOffset = toCharacters(whole, std::max(edited->cursor, edited->anchor));
}

int ReadableText::selectionCount() const
{
    int start = 0, end = 0;
    selection(0, &start, &end);
    return end > start ? 1 : 0;
}

void ReadableText::addSelection(int startOffset, int endOffset)
{
    select({endOffset, startOffset});
}

void ReadableText::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void ReadableText::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        select({endOffset, startOffset});
}

void ReadableText::select(TextSelection selection)
{
    const QString whole = wholeText();
    selection = {toUnits(whole, std::max(selection.cursor, 0)), toUnits(whole, std::max(selection.anchor, 0))};
    const auto view = m_view.lock();
    if (view && view->accessibilityTextSelection())
        view->setAccessibilityTextSelection(selection);
    else
        m_readingCaret = selection.cursor;
}

const std::vector<QRectF>& ReadableText::characterBoxes() const
{
    const auto view = m_view.lock();
    // Laying out comes first, and may change the scene.
    const QRectF shown = view ? visibleRect(*view) : QRectF();
    const QString whole = wholeText();
    // A reader that asks for every character's box in turn would otherwise lay the text out once for each.
    if (m_boxes && m_boxes->version == stage::sceneVersion() && m_boxes->text == whole)
        return m_boxes->boxes;
    m_boxes = Boxes{stage::sceneVersion(), whole, view ? view->accessibilityCharacterRects() : std::vector<QRectF>()};
    std::vector<QRectF>& boxes = m_boxes->boxes;
    const qsizetype length = whole.size();
    if (boxes.size() == size_t(length)) {
        for (QRectF& box : boxes)
            box = view->convertRectToView(box, nullptr);
        return boxes;
    }
    // A view that cannot say where its characters stand has them share its box, side by side.
    boxes.clear();
    for (qsizetype index = 0; index < length; ++index)
        boxes.emplace_back(shown.left() + shown.width() * qreal(index) / qreal(length), shown.top(),
            shown.width() / qreal(length), shown.height());
    return boxes;
}

void ReadableText::scrollToSubstring(int startIndex, int endIndex)
{
    const auto view = m_view.lock();
    if (!view)
        return;
    const QString whole = wholeText();
    const std::vector<QRectF> boxes = view->accessibilityCharacterRects();
    QRectF part;
    if (boxes.size() == size_t(whole.size())) {
        const int end = std::min(toUnits(whole, std::max(endIndex, 0)), int(boxes.size()));
        for (int unit = toUnits(whole, std::max(startIndex, 0)); unit < end; ++unit)
            part |= boxes[size_t(unit)];
    }
    scrollIntoSight(*view, part.isEmpty() ? view->bounds() : part);
    // A reader that reads on through content, such as a story, brings in each line as it reads it, and asks for what
    // follows once it has read the last: that must show by then, to be an element that the reader can go on to.
    if (endIndex >= toCharacters(whole, int(whole.size())))
        (void)readsOnTo(*view, true);
}

QRect ReadableText::characterRect(int offset) const
{
    const std::vector<QRectF>& boxes = characterBoxes();
    const QString whole = wholeText();
    const int unit = toUnits(whole, offset);
    if (offset < 0 || unit >= int(boxes.size()) || !m_element.window())
        return {};
    // Both halves of a pair.
    const QRectF box = isPairAt(whole, unit) ? boxes[unit] | boxes[unit + 1] : boxes[unit];
    return onDesktop(box, *m_element.window());
}

std::vector<QRect> ReadableText::characterBoxesOnDesktop() const
{
    const std::vector<QRectF>& boxes = characterBoxes();
    const QString whole = wholeText();
    std::vector<QRect> onTheDesktop;
    if (!m_element.window())
        return onTheDesktop;
    for (int unit = 0; unit < int(boxes.size()); unit += isPairAt(whole, unit) ? 2 : 1) {
        const QRectF box = isPairAt(whole, unit) ? boxes[unit] | boxes[unit + 1] : boxes[unit];
        onTheDesktop.push_back(box.isEmpty() ? QRect() : onDesktop(box, *m_element.window()));
    }
    return onTheDesktop;
}

int ReadableText::offsetAtPoint(const QPoint& point) const
{
    const QWindow* window = m_element.window();
    if (!window)
        return -1;
    const QPointF onScreen = desktop::mapToScreen(QPointF(point - window->mapToGlobal(QPoint())));
    const std::vector<QRectF>& boxes = characterBoxes();
    const auto found = std::ranges::find_if(boxes, [&](const QRectF& box) { return box.contains(onScreen); });
    return found == boxes.end() ? -1 : toCharacters(wholeText(), int(found - boxes.begin()));
}

QString ReadableText::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run without attributes of its own.
    const int length = characterCount();
    const bool inside = offset >= 0 && offset <= length;
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? length : -1;
    return {};
}

QRect onDesktop(const QRectF& onScreen, const QWindow& window)
{
    const QRectF inWindow(desktop::mapFromScreen(onScreen.topLeft()), desktop::mapFromScreen(onScreen.bottomRight()));
    return inWindow.normalized().toRect().translated(window.mapToGlobal(QPoint()));
}

namespace {

/// Where an edit between two texts begins. Where the caret has come to tells which of two like characters was typed
/// or removed; without it, the edit begins after what the texts share at the start.
int editStart(const QString& before, const QString& now, std::optional<int> caret)
{
    const int grown = int(now.size() - before.size());
    if (caret && grown != 0) {
        // What was typed ends at the caret; what was removed began there.
        const int at = grown > 0 ? *caret - grown : *caret;
        const int removed = std::max(-grown, 0);
        const int added = std::max(grown, 0);
        const bool fits = at >= 0 && at + removed <= before.size() && at + added <= now.size();
        if (fits && QStringView(before).left(at) == QStringView(now).left(at)
            && QStringView(before).mid(at + removed) == QStringView(now).mid(at + added))
            return at;
    }
    const int shorter = int(std::min(before.size(), now.size()));
    int start = 0;
    while (start < shorter && before[start] == now[start])
        ++start;
    return start;
}

} // namespace

void reportTextEdit(QAccessibleInterface* element, const QString& before, const QString& now,
    std::optional<TextSelection> selectionBefore, std::optional<TextSelection> selectionNow)
{
    if (before != now) {
        int start = editStart(before, now, selectionNow ? std::optional(selectionNow->cursor) : std::nullopt);
        // An edit never parts the halves of a pair.
        if (start > 0 && now[start - 1].isHighSurrogate())
            --start;
        const int shorter = int(std::min(before.size(), now.size()));
        int shared = 0;
        while (shared < shorter - start && before[before.size() - 1 - shared] == now[now.size() - 1 - shared])
            ++shared;
        if (shared > 0 && now[now.size() - shared].isLowSurrogate())
            --shared;
        const QString removed = before.mid(start, before.size() - start - shared);
        const QString inserted = now.mid(start, now.size() - start - shared);
        const int at = toCharacters(now, start);
        // Where it can, what stands on the bus tells the edit itself: the bridge would count what came or went in
        // UTF-16 units at an offset in characters, and readers would lose their place after any character beyond
        // sixteen bits.
        if (!removed.isEmpty() && !tellTextChanged(element, TextChange::Removed, at, removed)) {
            QAccessibleTextRemoveEvent event(element, at, removed);
            QAccessible::updateAccessibility(&event);
        }
        if (!inserted.isEmpty() && !tellTextChanged(element, TextChange::Inserted, at, inserted)) {
            QAccessibleTextInsertEvent event(element, at, inserted);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (!selectionNow)
        return;
    const auto spans
        = [](std::optional<TextSelection> selection) { return selection && selection->cursor != selection->anchor; };
    const int cursor = toCharacters(now, selectionNow->cursor);
    if (spans(selectionNow) || spans(selectionBefore)) {
        const int anchor = toCharacters(now, selectionNow->anchor);
        if (!selectionBefore || *selectionBefore != *selectionNow) {
            QAccessibleTextSelectionEvent event(element, std::min(cursor, anchor), std::max(cursor, anchor));
            event.setCursorPosition(cursor);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (before != now || !selectionBefore || selectionBefore->cursor != selectionNow->cursor) {
        QAccessibleTextCursorEvent event(element, cursor);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace vzt::ui
