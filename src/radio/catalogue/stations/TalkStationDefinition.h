#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

#include <QStringList>

namespace vzt::radio {

/// A news category that the listener can order, or one of its subcategories, which can be switched on and off.
struct TalkStationCategory {
    void addSubcategory(TalkStationCategory category) { subcategories.push_back(std::move(category)); }
    /// Does nothing for an index out of range. A destination just past the end means the end.
    void moveSubcategoryFromIndex(int from, int to);
    void refreshRankingFromOrder();
    void refreshOrderFromRanking();
    /// Negative, zero or positive. Rank 0 comes last.
    int compareByRank(const TalkStationCategory& other) const;
    bool isSelected() const { return isSubcategory && rank == u"1"; }
    /// Only subcategories can be selected.
    void setSelected(bool selected);
    QString description() const;

    OptionalText categoryId, key, name;
    /// A category's position; "1" or "0" for a subcategory.
    OptionalText rank;
    bool isSubcategory = false;
    std::vector<TalkStationCategory> subcategories;
};

/// What a custom news station is made of.
class TalkStationDefinition : public Object {
public:
    QString description() const;

    OptionalText type;
    /// Its subcategories are the top-level categories.
    TalkStationCategory rootCategory;
};

/// The host of a talk show.
class RQHost : public Object {
public:
    OptionalText hostId, name, biography, imageUrl, facebookUrl, twitterUrl;
    QStringList genres;
    ListOf<RQStation> stations;
};

} // namespace vzt::radio
