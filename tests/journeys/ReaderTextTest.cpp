#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "tests/journeys/DesktopReader.h"
#include "tests/support/application/Journey.h"

#include <limits>

namespace vzt {
namespace {

using drive::kDone;
using test::DesktopText;

/// The relaunched process: the application on the test's own display.
const QString kApplicationStage = "on the desktop";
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

    static QString readPath() { return test::home() + "/read"; }
};

/// Readers ask a field for its text around the caret, which stands at the end of what was typed: every question, by
/// every boundary, at every offset, is answered at once over the accessibility bus.
TEST_F(ReaderText, TheSearchFieldAnswersEveryTextQuestionOverTheBus)
{
    if (test::relaunchStage() == kApplicationStage)
        return typeIntoSearch();

    test::DesktopReader reader;
    ASSERT_EQ(reader.complaint(), "");
    const auto application = test::relaunchAlongside(kApplicationStage, reader.environment());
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

} // namespace
} // namespace vzt
