/*
 * Orders and selects news categories through their `rank` text. The order of the vector and the
 * ranks are two records of the same thing, and neither follows the other until one of the refresh
 * methods is called.
 */
#include "radio/catalogue/stations/TalkStationDefinition.h"

namespace vzt::radio {

void TalkStationCategory::moveSubcategoryFromIndex(int from, int to)
{
    const int count = int(subcategories.size());
    if (from < 0 || from >= count || to < 0 || to > count)
        return;

    TalkStationCategory moved = std::move(subcategories[from]);
    subcategories.erase(subcategories.begin() + from);
    // After the erase, `to` is the final index: in A, B, C, moving 0 to 1 gives B, A, C. Moving 0
    // to 3 is cut to 2, the new end.
    subcategories.insert(subcategories.begin() + std::min(to, count - 1), std::move(moved));
}

void TalkStationCategory::refreshRankingFromOrder()
{
    int position = 0;
    for (auto& subcategory : subcategories)
        subcategory.rank = QString::number(++position);
}

void TalkStationCategory::refreshOrderFromRanking()
{
    // Stable, so subcategories with equal ranks keep their present order.
    std::ranges::stable_sort(subcategories, [](const auto& a, const auto& b) { return a.compareByRank(b) < 0; });
}

int TalkStationCategory::compareByRank(const TalkStationCategory& other) const
{
    const int mine = integerIn(rank);
    const int theirs = integerIn(other.rank);
    if (mine == theirs)
        return 0;
    // Ranks 2, 0, 1 sort as 1, 2, 0.
    return theirs == 0 || (mine != 0 && mine < theirs) ? -1 : 1;
}

void TalkStationCategory::setSelected(bool selected)
{
    if (isSubcategory)
        rank = selected ? "1" : "0";
}

QString TalkStationCategory::description() const
{
    const auto count = subcategories.empty() ? std::nullopt : OptionalText(QString::number(subcategories.size()));
    return describe("TalkStationCategory", this,
        {{"id", categoryId}, {"key", key}, {"name", name}, {"rank", rank},
            {"isSubcategory", isSubcategory ? "YES" : "NO"}, {"subcat count", count}});
}

QString TalkStationDefinition::description() const
{
    return describe("TalkStationDefinition", this, {{"type", type}, {"rootCat", rootCategory.description()}});
}

} // namespace vzt::radio
