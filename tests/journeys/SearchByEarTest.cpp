#include "tests/journeys/HeardAloud.h"

#include <QRegularExpression>

// Search results by keys alone: each hit is heard with its place among them, as a desktop list's items are.

namespace vzt {
namespace {

class SearchByEar : public test::HeardAloud { };

/// The number of hits that the reader told, from a place it said whole, as "2 of 5". 0 when it told none at `place`.
int hitsTold(const QStringList& said, int place)
{
    static const QRegularExpression told(R"(^(\d+) of (\d+)\.?$)");
    for (const QString& utterance : said) {
        if (const auto match = told.match(utterance.trimmed()); match.hasMatch() && match.captured(1).toInt() == place)
            return match.captured(2).toInt();
    }
    return 0;
}

TEST_F(SearchByEar, EachHitIsHeardWithItsPlace)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openOnDesktop());
    tabTo("Menu");
    afterPressing("Return", "Search");
    typeOnKeyboard("ferry");
    told("typing ferry");
    const QStringList results = untilPlace(afterPressing("Return", "1 of"), "1 of");
    const int hits = hitsTold(results, 1);
    EXPECT_GT(hits, 1) << results.join(" | ").toStdString();
    const QStringList second = untilPlace(afterPressing("Tab", "2 of"), "2 of");
    EXPECT_EQ(hitsTold(second, 2), hits) << second.join(" | ").toStdString();
    EXPECT_EQ(hitsTold(untilPlace(afterPressing("shift+Tab", "1 of"), "1 of"), 1), hits);
}

} // namespace
} // namespace vzt
