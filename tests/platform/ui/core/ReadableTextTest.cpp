/*
 * Checks what screen readers are told about labels, text fields and text views through Qt's
 * accessibility text interface: pieces of text, character boxes, caret, selection and edit events.
 * A test puts a view in the fixture's window, lets a frame pass so that the desktop learns of it,
 * finds the matching element by its place on the screen, and questions that element rather than
 * the view. Because elements are told apart by their boxes, a view must leave the window before
 * another takes the same place. Offsets are counted in code points throughout, and time limits are
 * measured in the thread's own processor time.
 */
#include "platform/ui/core/ReadableText.h"

#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Input.h"
#include "tests/support/ui/HeardByReaders.h"
#include "tests/support/ui/TestWindow.h"

#include <QAccessible>
#include <QWindow>

#include <ctime>

namespace vzt::ui {
namespace {

using testing::ElementsAre;

/// The sanitizers slow every call by about this much.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double kSlowdown = 3;
#else
// Time limits are multiplied by this: 5000 ms of thread time stays 5000 in a plain build and
// becomes 15000 under a sanitizer.
constexpr double kSlowdown = 1;
#endif

/// This thread's own time, which other work on a busy machine does not lengthen.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds are both brought to milliseconds: 2 s and 500,000,000 ns give 2500.
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Google Test builds a new fixture for each test, so no view, caret or focus carries over from one
// test to the next.
class ReadableTextTest : public testing::Test {
protected:
    // The field has no label of its own, and its placeholder is the name that ends each event in
    // the edit test, as in "caret at 1: Search stories". Changing it here breaks those
    // expectations.
    std::shared_ptr<TextField> field(const QString& text)
    {
        const auto field = window->add<TextField>(QRectF(10, 100, 300, 40));
        field->setPlaceholder("Search stories");
        field->setText(text);
        return field;
    }

    // With the line limit at 0 the text may wrap as often as the width demands, so a narrow width
    // is the way to get several lines.
    std::shared_ptr<Label> paragraph(const QString& text, qreal width = 355)
    {
        const auto label = window->add<Label>(QRectF(10, 200, width, 300));
        label->setNumberOfLines(0);
        label->setText(text);
        return label;
    }

    /// The element that the desktop's readers find for a view.
    QAccessibleInterface* element(const View& view)
    {
        // The view has to be laid out and shown before it has a box to be matched by, so time
        // passes first and the lookup follows.
        window.advance(1s);
        // Readers find what a frame has told them of.
        desktop::flush();
        QAccessibleInterface* root = desktop::window().accessibleRoot();
        // Only direct children of the window's root are looked at; with no root the loop does not
        // run and the answer is null.
        for (int index = 0; root && index < root->childCount(); ++index) {
            QAccessibleInterface* child = root->child(index);
            // The view's visible part, in desktop coordinates, must equal the element's box
            // exactly. Two text elements with the same box cannot be told apart, and the first
            // would be taken.
            if (child->textInterface() && child->rect() == onDesktop(visibleRect(view), desktop::window()))
                return child;
        }
        return nullptr;
    }

    QAccessibleTextInterface* textOf(const View& view)
    {
        // Null when no element matches, so callers assert on the result before they ask it
        // anything.
        QAccessibleInterface* found = element(view);
        return found ? found->textInterface() : nullptr;
    }

    // A key that types a letter needs that letter as text as well, in the case it should have:
    // Key_T with "T" types a capital. Arrows, Home and Backspace leave it empty.
    void press(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
    {
        input::key(key, modifiers, text);
    }

    test::TestWindow window;
};

using Boundary = QAccessible::TextBoundaryType;
// These are all the boundaries Qt defines, so the exhaustive test leaves out no kind of question.
constexpr std::array kBoundaries{QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary};

// A run of text with its range in characters, the end exclusive: the whole of "ferry" is 0 to 5.
// An empty piece has equal start and end.
struct Piece {
    QString text;
    int start = 0;
    int end = 0;
};

// Chooses which of the three questions is put: the piece holding the offset, or its neighbour on
// either side.
enum class Side { Before, At, After };

/// Readers count characters, not UTF-16 units.
QString characters(const QString& text, int start, int end)
{
    // Widening to code points first makes offsets agree with the reader's. In "Café 😀!" the mark
    // is character 6 but UTF-16 unit 7, so slicing the QString directly would cut the emoji in
    // half.
    const QList<uint> all = text.toUcs4();
    const QList<uint> part = all.mid(start, end - start);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size());
}

// Puts one question and gathers its text and range together. The range starts as 0 to 0, which is
// what remains if the interface writes no offsets.
Piece ask(const QAccessibleTextInterface& text, int offset, Boundary boundary, Side side)
{
    Piece piece;
    switch (side) {
    case Side::Before: piece.text = text.textBeforeOffset(offset, boundary, &piece.start, &piece.end); break;
    case Side::At: piece.text = text.textAtOffset(offset, boundary, &piece.start, &piece.end); break;
    case Side::After: piece.text = text.textAfterOffset(offset, boundary, &piece.start, &piece.end); break;
    }
    return piece;
}

/// Every question at every offset, by every boundary, of what a field or paragraph holds: each answers in bounded time,
/// and the pieces hold their offsets, cover the text once, and meet those before and after them.
TEST_F(ReadableTextTest, EveryQueryAtEveryOffsetAnswersAtOnceAndCoversTheText)
{
    // Chosen for their edges: nothing at all, blanks alone, blanks at either end, a decimal point
    // inside a word, empty paragraphs, a line long enough to wrap, and characters outside ASCII
    // and outside the first plane.
    const QStringList texts{"ferry", "", " ", "ferry ", "  Flood, tide: 3.5m!  Ferry stops.", "a\n\nb\n",
        "The river rises. Crews stand by, and the ferry waits at the quay until the water falls again.\nIt may be "
        "days.",
        "Café 😀 déjà-vu?"};
    const double started = threadMilliseconds();
    for (const QString& content : texts) {
        for (const bool edited : {true, false}) {
            // Readers pass over a label with nothing to read.
            if (!edited && content.trimmed().isEmpty())
                continue;
            // The cast gives both branches one type, since a pointer to a field and a pointer to a
            // label do not convert to each other.
            const std::shared_ptr<View> view = edited ? std::shared_ptr<View>(field(content)) : paragraph(content);
            QAccessibleTextInterface* text = textOf(*view);
            ASSERT_TRUE(text) << content.toStdString();
            const QString whole = text->text(0, text->characterCount());
            const int length = int(whole.toUcs4().size());
            ASSERT_EQ(length, text->characterCount());
            // Only a field is held to return its content unchanged. A paragraph is measured
            // against what its own element says its whole text is.
            if (edited) {
                EXPECT_EQ(whole, content);
            }
            for (const Boundary boundary : kBoundaries) {
                const std::string context = "\"" + whole.toStdString() + "\" by " + std::to_string(boundary);
                QString covered;
                // The end itself is asked about too, because a caret stands there after the last
                // character.
                for (int offset = 0; offset <= length; ++offset) {
                    const Piece at = ask(*text, offset, boundary, Side::At);
                    const Piece before = ask(*text, offset, boundary, Side::Before);
                    const Piece after = ask(*text, offset, boundary, Side::After);
                    const std::string where = context + " at " + std::to_string(offset);
                    for (const Piece& piece : {at, before, after}) {
                        ASSERT_LE(0, piece.start) << where;
                        ASSERT_LE(piece.start, piece.end) << where;
                        ASSERT_LE(piece.end, length) << where;
                        // The piece is compared with a slice cut here and then with the element's
                        // own text(), so its range and its words must agree by two routes.
                        ASSERT_EQ(piece.text, characters(whole, piece.start, piece.end)) << where;
                        ASSERT_EQ(piece.text, text->text(piece.start, piece.end)) << where;
                    }
                    ASSERT_TRUE(at.start <= offset && offset <= at.end) << where;
                    // Inside the text the end of a piece belongs to the next one; only at the very
                    // end may the offset equal the end of its piece, as at 5 in "ferry".
                    ASSERT_TRUE(offset == length || offset < at.end) << where;
                    // A neighbour must touch the piece at the offset. Where there is none the
                    // answer is empty, and then only its start and end have to be equal, wherever
                    // they lie.
                    ASSERT_EQ(before.end, before.text.isEmpty() ? before.start : at.start) << where;
                    ASSERT_EQ(after.start, after.text.isEmpty() ? after.end : at.end) << where;
                    // A piece is added once, when the offset reaches its start. "ferry " by words
                    // is one piece from 0 to 6, added at 0 and skipped at 1 to 5; a gap or an
                    // overlap would make the sum differ from the whole.
                    if (offset == at.start && offset < length)
                        covered += at.text;
                }
                EXPECT_EQ(covered, whole) << context;
                // Outside the text nothing is read.
                for (const int outside : {-3, length + 1})
                    EXPECT_EQ(ask(*text, outside, boundary, Side::At).text, "") << context;
            }
            // The next text goes in the same place, and the lookup by box could otherwise find
            // this view again.
            view->removeFromSuperview();
        }
    }
    EXPECT_LT(threadMilliseconds() - started, 5000 * kSlowdown);
}

// Besides plain offsets, -1 stands for the end of the text and -2 for the caret. That is why the
// test above takes -3 as its negative offset outside the text.
TEST_F(ReadableTextTest, PiecesAreWordsSentencesLinesAndParagraphsAsReadersTakeThem)
{
    struct Case {
        QString text;
        int offset;
        Boundary boundary;
        Side side;
        QString expected;
    };
    // In "Tide 3.5m high" offset 6 is the decimal point, which does not end the word, so the piece
    // is 5 to 10. In "One.\n" offset 5 lies in an empty last paragraph, while in "ferry" offset 5
    // still reads the word before it.
    const std::vector<Case> cases{
        // The caret stands at the end of what was typed, and reads the word it ends.
        {"ferry", 5, QAccessible::WordBoundary, Side::At, "ferry"},
        {"ferry", 5, QAccessible::LineBoundary, Side::At, "ferry"},
        {"ferry", 5, QAccessible::SentenceBoundary, Side::At, "ferry"},
        {"ferry", 5, QAccessible::CharBoundary, Side::At, ""},
        {"ferry", 5, QAccessible::CharBoundary, Side::Before, "y"},
        {"ferry", -2, QAccessible::WordBoundary, Side::At, "ferry"},
        {"ferry", -1, QAccessible::CharBoundary, Side::Before, "y"},
        {"ferry", 0, QAccessible::NoBoundary, Side::At, "ferry"},
        // A word takes the spaces and marks after it.
        {"Ferry returns, crews wait.", 7, QAccessible::WordBoundary, Side::At, "returns, "},
        {"Ferry returns, crews wait.", 7, QAccessible::WordBoundary, Side::Before, "Ferry "},
        {"Ferry returns, crews wait.", 7, QAccessible::WordBoundary, Side::After, "crews "},
        {"  tide", 1, QAccessible::WordBoundary, Side::At, "  "},
        {"Tide 3.5m high", 6, QAccessible::WordBoundary, Side::At, "3.5m "},
        {"Ferry returns. Crews wait.", 20, QAccessible::SentenceBoundary, Side::At, "Crews wait."},
        {"Ferry returns. Crews wait.", 20, QAccessible::SentenceBoundary, Side::Before, "Ferry returns. "},
        {"One.\nTwo.", 6, QAccessible::ParagraphBoundary, Side::At, "Two."},
        {"One.\nTwo.", 6, QAccessible::LineBoundary, Side::Before, "One.\n"},
        {"One.\n", 5, QAccessible::ParagraphBoundary, Side::At, ""},
        {"One.\n", 5, QAccessible::ParagraphBoundary, Side::Before, "One.\n"},
        // An emoji is one character.
        {"Café 😀!", 5, QAccessible::CharBoundary, Side::At, "😀"},
        {"Café 😀!", 6, QAccessible::CharBoundary, Side::At, "!"},
        {"Café 😀!", 6, QAccessible::CharBoundary, Side::Before, "😀"},
        {"Café 😀!", 7, QAccessible::CharBoundary, Side::Before, "!"},
        {"😀 ferry", 2, QAccessible::WordBoundary, Side::At, "ferry"},
        // Letters beyond the first plane make words too.
        {"ferry 𝐁𝐨𝐚𝐭 now", 6, QAccessible::WordBoundary, Side::At, "𝐁𝐨𝐚𝐭 "},
        {"ferry 𝐁𝐨𝐚𝐭 now", 3, QAccessible::WordBoundary, Side::At, "ferry "},
    };
    for (const Case& test : cases) {
        const auto edited = field(test.text);
        QAccessibleTextInterface* text = textOf(*edited);
        ASSERT_TRUE(text);
        EXPECT_EQ(ask(*text, test.offset, test.boundary, test.side).text, test.expected)
            << "\"" << test.text.toStdString() << "\" at " << test.offset << " by " << test.boundary;
        edited->removeFromSuperview();
    }
}

/// Pieces by ends run from one word's, sentence's or line's end to the next, so a word takes the spaces and marks
/// before it, and together they cover the text once.
TEST_F(ReadableTextTest, PiecesByEndsRunFromOneEndToTheNext)
{
    using Ends = ReadableText::Ends;
    // The expected piece carries its range as well, so a right text reported at wrong offsets
    // fails.
    struct Case {
        QString text;
        int offset;
        Ends ends;
        Side side;
        Piece expected;
    };
    // Its words end at 5, 13, 20 and so on, its sentences at 26, 38 and 47, and its lines at 38
    // and 47, the newline at 38 opening the second line's piece.
    const QString ferry = "Ferry returns, crews wait. Boats rest.\nNo more.";
    // An offset that is itself an end belongs to the piece after it: 5 gives " returns", 5 to 13.
    // At 47, the end of the text, the last line is still read, and nothing comes after. In the
    // last case the dash and the emoji are not words, so they join "ferry" in one piece from 4 to
    // 14.
    const std::vector<Case> cases{
        {ferry, 0, Ends::Word, Side::At, {"Ferry", 0, 5}},
        {ferry, 5, Ends::Word, Side::At, {" returns", 5, 13}},
        {ferry, 7, Ends::Word, Side::Before, {"Ferry", 0, 5}},
        {ferry, 7, Ends::Word, Side::After, {", crews", 13, 20}},
        {ferry, 3, Ends::Sentence, Side::At, {"Ferry returns, crews wait.", 0, 26}},
        {ferry, 26, Ends::Sentence, Side::At, {" Boats rest.", 26, 38}},
        {ferry, 30, Ends::Sentence, Side::Before, {"Ferry returns, crews wait.", 0, 26}},
        {ferry, 3, Ends::Line, Side::At, {"Ferry returns, crews wait. Boats rest.", 0, 38}},
        {ferry, 40, Ends::Line, Side::At, {"\nNo more.", 38, 47}},
        {ferry, 47, Ends::Line, Side::At, {"\nNo more.", 38, 47}},
        {ferry, 47, Ends::Word, Side::After, {"", 47, 47}},
        {"café — 😀 ferry", 5, Ends::Word, Side::At, {" — 😀 ferry", 4, 14}},
    };
    for (const Case& test : cases) {
        const auto edited = field(test.text);
        // Questions by ends are asked through ReadableText itself, as Qt's interface has no such
        // overloads. The cast gives null for an element of another class, which the assertion
        // catches.
        const auto* text = dynamic_cast<const ReadableText*>(textOf(*edited));
        ASSERT_TRUE(text);
        Piece piece;
        const std::string where = "\"" + test.text.toStdString() + "\" at " + std::to_string(test.offset);
        switch (test.side) {
        case Side::Before: piece.text = text->textBeforeOffset(test.offset, test.ends, &piece.start, &piece.end); break;
        case Side::At: piece.text = text->textAtOffset(test.offset, test.ends, &piece.start, &piece.end); break;
        case Side::After: piece.text = text->textAfterOffset(test.offset, test.ends, &piece.start, &piece.end); break;
        }
        EXPECT_EQ(piece.text, test.expected.text) << where;
        EXPECT_EQ(piece.start, test.expected.start) << where;
        EXPECT_EQ(piece.end, test.expected.end) << where;
        // The case's own kind of end does not matter here: all three kinds are walked from 0, each
        // piece starting where the last one ended.
        for (const Ends ends : {Ends::Word, Ends::Sentence, Ends::Line}) {
            QString covered;
            for (int offset = 0; offset < text->characterCount();) {
                // Starting at -1 makes an answer that leaves the offsets unwritten fail the next
                // check, even at offset 0.
                int start = -1, end = -1;
                covered += text->textAtOffset(offset, ends, &start, &end);
                ASSERT_EQ(start, offset) << where;
                // The walk goes on from this end, so an end that did not move forward would loop
                // for ever; the assertion leaves the test instead.
                ASSERT_GT(end, offset) << where;
                offset = end;
            }
            EXPECT_EQ(covered, test.text) << where;
        }
        edited->removeFromSuperview();
    }
}

TEST_F(ReadableTextTest, AParagraphReadsByTheLinesItShowsAndTheBoxesOfItsCharacters)
{
    const QString words = "The river rises. Crews stand by, and the ferry waits at the quay until the water falls.";
    const auto label = paragraph(words, 200);
    QAccessibleInterface* shown = element(*label);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->role(), QAccessible::StaticText);
    EXPECT_FALSE(shown->state().editable);
    QAccessibleTextInterface* text = shown->textInterface();
    ASSERT_EQ(text->text(0, -1), words);

    QStringList lines;
    // Lines are collected by jumping from one end to the next start, so their lengths give the
    // offsets where the text wraps.
    for (int offset = 0; offset < text->characterCount();) {
        const Piece line = ask(*text, offset, QAccessible::LineBoundary, Side::At);
        lines << line.text;
        offset = line.end;
    }
    // The checks below need a second line, both for its box and as the line read at the caret.
    ASSERT_GT(lines.size(), 2) << "it wraps at 200 points";
    EXPECT_EQ(lines.join(""), words);
    EXPECT_TRUE(lines.front().startsWith("The river")) << lines.front().toStdString();

    // Each character has its own box within the element, and a point within that box finds it again.
    const QRect whole = shown->rect();
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect box = text->characterRect(offset);
        // Spaces are not held to the box checks. Indexing the QString by a character offset is
        // sound because this text is plain ASCII.
        if (words[offset] == ' ')
            continue;
        ASSERT_FALSE(box.isEmpty()) << offset;
        // Two pixels of slack on every side let a character's box reach slightly past the
        // element's.
        EXPECT_TRUE(whole.adjusted(-2, -2, 2, 2).contains(box)) << offset;
        EXPECT_EQ(text->offsetAtPoint(box.center()), offset) << offset;
    }
    EXPECT_LT(text->characterRect(0).left(), text->characterRect(4).left());
    // The length of the first line is the offset of the first character on the second, whose box
    // must be lower.
    EXPECT_LT(text->characterRect(0).top(), text->characterRect(lines.front().size()).top()) << "the second line";
    // A point that lies on no character gives -1 rather than the nearest one.
    EXPECT_EQ(text->offsetAtPoint(whole.bottomRight() + QPoint(10, 10)), -1);

    // A long paragraph answers every box, and the character at each, at once.
    const auto longer = paragraph(QString(words + " ").repeated(8), 355);
    // Both paragraphs share a corner, but one is 200 wide and the other 355, so their boxes differ
    // and the lookup finds the new one.
    QAccessibleTextInterface* all = textOf(*longer);
    ASSERT_TRUE(all);
    // The clock starts after layout and lookup, so the limit covers the questions alone.
    const double started = threadMilliseconds();
    int found = 0;
    for (int offset = 0; offset < all->characterCount(); ++offset)
        found += all->offsetAtPoint(all->characterRect(offset).center()) == offset;
    // Three quarters of the characters must be found again at their boxes' centres; the strict
    // check, character by character, is made on the shorter paragraph above.
    EXPECT_GT(found, all->characterCount() * 3 / 4);
    EXPECT_LT(threadMilliseconds() - started, 1000 * kSlowdown);
    longer->removeFromSuperview();

    // A reader's caret walks the paragraph, as say-all does.
    text->setCursorPosition(lines.front().size());
    // A label keeps a reader's caret too, though nobody can type in it.
    EXPECT_EQ(text->cursorPosition(), lines.front().size());
    // Offset -2 asks at the caret, which was just set to the first character of the second line.
    EXPECT_EQ(ask(*text, -2, QAccessible::LineBoundary, Side::At).text, lines[1]);
}

TEST_F(ReadableTextTest, HeadingsAndDocumentsAreReadAsTextButButtonsAreNot)
{
    const auto heading = window->add<Label>(QRectF(10, 100, 300, 30));
    heading->setText("Top Stories");
    heading->setAccessibilityRole(AccessibilityRole::Heading);
    const auto document = window->add<TextView>(QRectF(10, 150, 300, 200));
    document->setText("Terms of use.\nRead them all.");
    QAccessibleTextInterface* title = textOf(*heading);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(0, -1), "Top Stories");
    QAccessibleTextInterface* body = textOf(*document);
    ASSERT_TRUE(body);
    // "Terms of use." and its newline fill offsets 0 to 13, so 14 is the first character of the
    // second paragraph.
    EXPECT_EQ(ask(*body, 14, QAccessible::ParagraphBoundary, Side::At).text, "Read them all.");
    EXPECT_FALSE(body->characterRect(0).isEmpty());

    // The rule judges the view itself: neither the empty field nor the button, which is in no
    // window, has been looked up as an element.
    EXPECT_TRUE(ReadableText::isReadAsText(*window->add<TextField>()));
    const auto button = std::make_shared<View>();
    button->setAccessibilityRole(AccessibilityRole::Button);
    EXPECT_FALSE(ReadableText::isReadAsText(*button));
}

TEST_F(ReadableTextTest, AFieldIsEditableWithItsTextCaretAndSelectionAsItHoldsThem)
{
    const auto typed = field("ferry");
    // Without the focus the keys pressed below would not reach the field.
    ASSERT_TRUE(typed->becomeFirstResponder());
    QAccessibleInterface* shown = element(*typed);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->state().editable);
    EXPECT_EQ(shown->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = shown->textInterface();
    EXPECT_EQ(text->text(0, -1), "ferry");
    EXPECT_EQ(text->cursorPosition(), 5);
    EXPECT_EQ(text->selectionCount(), 0);

    // The caret goes from 5 to 4, then to 3 with Shift held. That selects 3 to 4 and leaves the
    // caret at the lower end of the selection.
    press(Qt::Key_Left);
    press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(text->cursorPosition(), 3);
    int start = 0, end = 0;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(3, 4));

    // A reader moves the field's own caret, and selects in it.
    text->setCursorPosition(1);
    // A TextRange holds a start and a length, whereas the reader's interface takes a start and an
    // end; {1, 0} is a bare caret at 1.
    EXPECT_EQ(typed->selectedRange(), (TextRange{1, 0}));
    text->setSelection(0, 0, 3);
    EXPECT_EQ(typed->selectedRange(), (TextRange{0, 3}));
    text->removeSelection(0);
    // Dropping the selection of 0 to 3 leaves the caret at its end.
    EXPECT_EQ(typed->selectedRange(), (TextRange{3, 0}));

    // The boxes of the characters follow the text within the field.
    const QRect whole = shown->rect();
    for (int offset = 0; offset < 5; ++offset) {
        const QRect box = text->characterRect(offset);
        EXPECT_TRUE(whole.contains(box.center())) << offset;
        EXPECT_EQ(text->offsetAtPoint(box.center()), offset);
    }
    EXPECT_LT(text->characterRect(0).right(), text->characterRect(4).left());
}

/// What readers hear of each edit: what came or went and where, then where the caret stands; a move alone moves the
/// caret.
TEST_F(ReadableTextTest, EditsTellWhatChangedWhereAndMovesTellTheCaret)
{
    const auto typed = field("");
    ASSERT_TRUE(typed->becomeFirstResponder());
    test::HeardByReaders readers;
    // Runs one action and returns what a single frame then tells readers. Focus events are
    // dropped, so the lists below hold just edits, selections and caret moves.
    const auto heard = [&](auto&& act) {
        act();
        QStringList events = readers.frame();
        events.removeIf([](const QString& event) { return event.startsWith("focus"); });
        return events;
    };
    // Each key on its own, though all come within a frame.
    EXPECT_THAT(heard([] { input::type("fe"); }),
        ElementsAre("inserted \"f\" at 0: Search stories", "caret at 1: Search stories",
            "inserted \"e\" at 1: Search stories", "caret at 2: Search stories"));
    input::type("rry");
    // Takes away the events of the typing above, so that the next check hears only its own key.
    readers.frame();
    EXPECT_THAT(heard([&] { press(Qt::Key_Backspace); }),
        ElementsAre("removed \"y\" at 4: Search stories", "caret at 4: Search stories"));
    EXPECT_THAT(heard([&] { press(Qt::Key_Left); }), ElementsAre("caret at 3: Search stories"));
    EXPECT_THAT(heard([&] { press(Qt::Key_Right); }), ElementsAre("caret at 4: Search stories"));
    // Of two like letters, the one at the caret.
    EXPECT_THAT(heard([&] {
        // "ferr" becomes "ferrr", and comparing the two texts could not tell which r is new; the
        // caret at 3 decides. The move left falls in the same frame and is not told separately.
        press(Qt::Key_Left);
        press(Qt::Key_R, {}, "r");
    }),
        ElementsAre("inserted \"r\" at 3: Search stories", "caret at 4: Search stories"));
    EXPECT_EQ(typed->text(), "ferrr");
    EXPECT_THAT(heard([&] { press(Qt::Key_Backspace); }),
        ElementsAre("removed \"r\" at 3: Search stories", "caret at 3: Search stories"));
    // The caret was at 3, so the selection runs from there back to the start, with the caret at 0.
    EXPECT_THAT(heard([&] { press(Qt::Key_Home, Qt::ShiftModifier); }),
        ElementsAre("selected 0-3: Search stories", "caret at 0: Search stories"));
    // Typing over a selection is told as a removal and then an insertion. The empty selection 1-1
    // tells readers that the old one is gone.
    EXPECT_THAT(heard([&] { press(Qt::Key_T, {}, "T"); }),
        ElementsAre("removed \"fer\" at 0: Search stories", "inserted \"T\" at 0: Search stories",
            "selected 1-1: Search stories", "caret at 1: Search stories"));
    EXPECT_EQ(typed->text(), "Tr");
    // An emoji is one character to readers, wherever it stands.
    EXPECT_THAT(heard([] { input::type("😀"); }),
        ElementsAre("inserted \"😀\" at 1: Search stories", "caret at 2: Search stories"));
    // The text is now "T😀r", three characters but four UTF-16 units, so a caret counted in units
    // would be told at 4.
    EXPECT_THAT(heard([&] { press(Qt::Key_End); }), ElementsAre("caret at 3: Search stories"));
    EXPECT_THAT(heard([&] { press(Qt::Key_Left); }), ElementsAre("caret at 2: Search stories"));
    EXPECT_THAT(heard([&] { press(Qt::Key_Backspace); }),
        ElementsAre("removed \"😀\" at 1: Search stories", "caret at 1: Search stories"));
    EXPECT_THAT(heard([] {}), ElementsAre()) << "nothing changed";
}

} // namespace
} // namespace vzt::ui

namespace vzt::ui {
namespace {

/// A reader may still ask an element whose view has just gone, before the next frame tells it so: the answer is
/// empty, and asking neither frees the element under the question nor reads what went.
TEST_F(ReadableTextTest, AnElementWhoseViewHasGoneAnswersNothing)
{
    test::HeardByReaders readers;
    // Not const, because the test has to let go of its own hold on the label below.
    auto label = paragraph("The ferry waits at the quay.");
    QAccessibleInterface* shown = element(*label);
    ASSERT_TRUE(shown);
    QAccessibleTextInterface* text = shown->textInterface();
    ASSERT_TRUE(text);
    // Both holds on the view are dropped, the window's and the test's, and no frame may pass
    // before the questions: one would tell the element that its view went.
    label->removeFromSuperview();
    label.reset();
    int start = 0, end = 0;
    EXPECT_EQ(shown->text(QAccessible::Name), "");
    // The element and its text interface are used after the view has gone, so they must outlive it
    // and answer without reaching for it.
    EXPECT_EQ(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), "");
    EXPECT_EQ(text->characterCount(), 0);
    EXPECT_EQ(shown->state().focused, false);
}

} // namespace
} // namespace vzt::ui

namespace vzt::ui {
namespace {

/// A long document, as a story's body is, answers its lines and boxes at once even when the screen has changed
/// since the last question, as it does while the ticker turns or a caret blinks.
TEST_F(ReadableTextTest, ALongDocumentAnswersAtOnceThoughTheScreenChangesBetweenQuestions)
{
    // The closing space keeps the sentences apart when repeated: 88 characters taken 200 times
    // make 17,600.
    const QString words = "The river rises. Crews stand by, and the ferry waits at the quay until the water falls. ";
    const auto document = window->add<TextView>(QRectF(10, 150, 355, 400));
    document->setText(words.repeated(200));
    QAccessibleTextInterface* text = textOf(*document);
    ASSERT_TRUE(text);
    double asking = 0;
    QString read;
    for (int offset = 0; offset < text->characterCount();) {
        // Marks the document for drawing again before each question, so anything kept only until
        // the next change of the screen has to be worked out afresh. Doing that for the whole text
        // at every line would show in the time.
        document->setNeedsDisplay();
        window.advance(10ms);
        // Only the two questions are timed; drawing the frame is left out of the sum.
        const double started = threadMilliseconds();
        const Piece line = ask(*text, offset, QAccessible::LineBoundary, Side::At);
        const QRect box = text->characterRect(offset);
        asking += threadMilliseconds() - started;
        // The loop goes on from the line's end, so it must lie past the offset or the walk would
        // not finish.
        ASSERT_GT(line.end, offset);
        ASSERT_FALSE(box.isEmpty()) << offset;
        read += line.text;
        offset = line.end;
        // Some 1500 characters give enough rounds to measure, so the rest of the document is not
        // read.
        if (read.size() > 1500)
            break;
    }
    // The walk stops early, so what was read is compared with the beginning of the document, which
    // still shows a skipped or repeated line.
    EXPECT_TRUE(words.repeated(200).startsWith(read));
    EXPECT_LT(asking, 2000 * kSlowdown);
}

} // namespace
} // namespace vzt::ui
