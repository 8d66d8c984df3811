#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Keyboard.h"
#include "tests/journeys/DesktopReader.h"
#include "tests/support/application/Journey.h"

#include <limits>

namespace vzt {
namespace {

using drive::kDone;
using test::DesktopText;

using test::kOnTheDesktop;
using test::atspi::kText;
/// How the application tells the reader that the field holds what was typed, on a line of its own.
const QByteArray kTypedMark = "typed";
const QString kTyped = "ferry";
/// The desktop's numbers for the boundaries: characters, word starts and ends, sentence starts and ends, line starts
/// and ends.
constexpr uint kBoundaries = 7;
constexpr uint kCharacter = 0;
constexpr uint kWordStart = 1;
constexpr uint kLineStart = 5;
constexpr uint kEditable = 7;
/// How the application tells the reader that the field has the keyboard, and that it is done typing.
const QByteArray kFocusedMark = "focused";
/// A letter, a wave beyond the sixteen-bit range, a letter with a combining accent and another letter; then
/// Backspace three times takes back the letter, the accented one whole, and the wave, and one more letter comes after
/// the first.
const QString kTypedBeyond = QString("a") + QString::fromUcs4(U"\U0001F30A") + "e\u0301b";
const QString kAfterEdits = "ac";

class ReaderText : public test::Journey {
protected:
    /// In the relaunched process: types into the menu's search field and holds still until the reader has read it.
    void typeIntoSearch()
    {
        ASSERT_EQ(open(), kDone);
        ASSERT_EQ(driver.run("tap Menu\nwait Settings\ntap Search\ntype " + kTyped), kDone);
        driver.settle();
        std::printf("%s\n", kTypedMark.constData());
        std::fflush(stdout);
        clock::setFrozen(true);
        ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(readPath()); }, 120s)) << "never read";
    }

    /// In the relaunched process: puts the keyboard in the search field, waits for the reader, and then types and
    /// takes back characters of every width.
    void editBeyondSixteenBits()
    {
        ASSERT_EQ(open(), kDone);
        ASSERT_EQ(driver.run("tap Menu\nwait Settings\ntap Search"), kDone);
        driver.settle();
        std::printf("%s\n", kFocusedMark.constData());
        std::fflush(stdout);
        ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(readPath() + "-listening"); }, 120s));
        const auto field = std::dynamic_pointer_cast<ui::TextField>(ui::keyboard::focusedView());
        ASSERT_TRUE(field);
        // One edit at a time, each told on its own: each key lands in the field before the frame that tells it.
        std::vector<std::pair<QString, QString>> edits;
        QString typed;
        for (const char32_t character : kTypedBeyond.toUcs4()) {
            typed += QString::fromUcs4(&character, 1);
            edits.emplace_back("type '" + QString::fromUcs4(&character, 1) + "'", typed);
        }
        const QString wave = QString::fromUcs4(U"\U0001F30A");
        for (const QString& left : {"a" + wave + "e\u0301", "a" + wave, QString("a")})
            edits.emplace_back("key Backspace", left);
        edits.emplace_back("type c", kAfterEdits);
        for (const auto& [edit, holds] : edits) {
            ASSERT_EQ(driver.run(edit), kDone);
            ASSERT_TRUE(driver.waitUntil([&] { return field->text() == holds; })) << qPrintable(edit);
            ui::desktop::flush();
        }
        std::printf("%s\n", kTypedMark.constData());
        std::fflush(stdout);
        clock::setFrozen(true);
        ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(readPath()); }, 120s)) << "never read";
    }

    static QString readPath() { return test::home() + "/read"; }
};

/// Waits for a line of the application's that starts so: false if it stopped short.
bool waitForLine(test::ChildProcess& application, const QByteArray& mark)
{
    for (QByteArray line; !line.startsWith(mark);) {
        line = application.readLine(120s);
        if (line.isEmpty())
            return false;
    }
    return true;
}

/// Readers ask a field for its text around the caret, which stands at the end of what was typed: every question, by
/// every boundary, at every offset, is answered at once over the accessibility bus.
TEST_F(ReaderText, TheSearchFieldAnswersEveryTextQuestionOverTheBus)
{
    if (test::relaunchStage() == kOnTheDesktop)
        return typeIntoSearch();

    test::DesktopReader reader;
    ASSERT_EQ(reader.complaint(), "");
    const auto application = test::relaunchAlongside(kOnTheDesktop, reader.environment());
    for (QByteArray line; !line.startsWith(kTypedMark);) {
        line = application->readLine(120s);
        ASSERT_FALSE(line.isEmpty()) << "the application stopped short";
    }

    const auto at = [&](int offset, uint boundary) {
        return reader.askText("text", "Search", "GetTextAtOffset", offset, boundary);
    };
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return at(0, kLineStart) == DesktopText{kTyped, 0, 5};
        },
        10s))
        << "the field never held what was typed";
    for (const QString method : {"GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"}) {
        for (uint boundary = 0; boundary < kBoundaries; ++boundary) {
            for (int offset = 0; offset <= kTyped.size(); ++offset) {
                const std::optional<DesktopText> piece = reader.askText("text", "Search", method, offset, boundary);
                const std::string where
                    = method.toStdString() + " by " + std::to_string(boundary) + " at " + std::to_string(offset);
                ASSERT_TRUE(piece) << where << ": no answer";
                EXPECT_TRUE(0 <= piece->start && piece->start <= piece->end && piece->end <= kTyped.size()) << where;
                EXPECT_EQ(piece->text, kTyped.mid(piece->start, piece->end - piece->start)) << where;
            }
        }
    }
    EXPECT_EQ(at(5, kWordStart), (DesktopText{kTyped, 0, 5}));
    EXPECT_EQ(at(5, kLineStart), (DesktopText{kTyped, 0, 5}));
    EXPECT_EQ(reader.askText("text", "Search", "GetTextBeforeOffset", 5, kCharacter), (DesktopText{"y", 4, 5}));
    EXPECT_EQ(reader.caretOffset("text", "Search"), 5);
    // A box asked for with the largest end is the whole text's, at once.
    const std::optional<QRect> whole = reader.rangeExtents("text", "Search", 0, kTyped.size());
    ASSERT_TRUE(whole);
    EXPECT_FALSE(whole->isEmpty());
    EXPECT_EQ(reader.rangeExtents("text", "Search", 0, std::numeric_limits<int>::max()), whole);
    EXPECT_EQ(reader.rangeExtents("text", "Search", -1, -1), whole);
    const auto elements = reader.read();
    const auto field = std::ranges::find_if(
        elements, [](const auto& element) { return element.role == "text" && element.name == "Search"; });
    ASSERT_NE(field, elements.end());
    EXPECT_TRUE(field->states.contains(kEditable)) << "read as read only";

    files::write(readPath(), {});
    EXPECT_EQ(application->wait(120s), 0);
}

/// A reader follows a field's text by what it is told of each edit: where in characters it happened, how many came or
/// went, and which. Replayed so, the edits of characters beyond sixteen bits and of combining ones come to the text
/// that the field holds.
TEST_F(ReaderText, EditsAreToldInCharacters)
{
    if (test::relaunchStage() == kOnTheDesktop)
        return editBeyondSixteenBits();

    test::DesktopReader reader;
    ASSERT_EQ(reader.complaint(), "");
    const auto application = test::relaunchAlongside(kOnTheDesktop, reader.environment());
    ASSERT_TRUE(waitForLine(*application, kFocusedMark)) << "the application stopped short";
    reader.takeEvents();
    files::write(readPath() + "-listening", {});
    ASSERT_TRUE(waitForLine(*application, kTypedMark)) << "the application stopped short";

    // What the reader makes of the field from the edits alone, as characters.
    QList<uint> followed;
    QStringList told;
    const auto follow = [&] {
        for (const test::DesktopEvent& event : reader.takeEvents()) {
            const bool inserted = event.kind == "Object:TextChanged:insert";
            if (!inserted && event.kind != "Object:TextChanged:delete")
                continue;
            const QList<uint> characters = event.data.toString().toUcs4();
            told << QString("%1 \"%2\" at %3, %4 long")
                        .arg(inserted ? "insert" : "delete", event.data.toString())
                        .arg(event.detail1)
                        .arg(event.detail2);
            EXPECT_EQ(event.detail2, characters.size()) << told.last().toStdString();
            if (event.detail1 < 0 || event.detail1 > followed.size()) {
                ADD_FAILURE() << "outside the text: " << told.last().toStdString();
                continue;
            }
            if (inserted) {
                for (qsizetype index = 0; index < characters.size(); ++index)
                    followed.insert(event.detail1 + index, characters[index]);
            } else {
                EXPECT_EQ(followed.mid(event.detail1, event.detail2), characters) << told.last().toStdString();
                followed.remove(event.detail1, std::min<qsizetype>(event.detail2, followed.size() - event.detail1));
            }
        }
        return followed == kAfterEdits.toUcs4();
    };
    const bool followedToTheEnd = test::waitUntil(follow, 10s);
    EXPECT_TRUE(followedToTheEnd)
        << "followed as \""
        << QString::fromUcs4(reinterpret_cast<const char32_t*>(followed.data()), followed.size()).toStdString()
        << "\" from " << told.join(", ").toStdString();
    EXPECT_TRUE(told.join(' ').contains(QString::fromUcs4(U"\U0001F30A"))) << told.join(", ").toStdString();
    const auto field = reader.read();
    const auto search = std::ranges::find_if(
        field, [](const auto& element) { return element.role == "text" && element.name == "Search"; });
    ASSERT_NE(search, field.end());
    EXPECT_EQ(reader.callElement(search->path, kText, "GetText", {0, -1}).arguments().value(0), kAfterEdits);

    files::write(readPath(), {});
    EXPECT_EQ(application->wait(120s), 0);
}

} // namespace
} // namespace vzt
