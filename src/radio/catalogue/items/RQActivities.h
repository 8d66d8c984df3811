#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

namespace vzt::radio {

/// Something a listener may be doing, with the stations that suit it.
struct RQActivity {
    OptionalText fullImageUrlForSize(int sizeClass) const;
    OptionalText fullIconUrlForSize(int sizeClass) const;
    QString description() const;

    OptionalText name, activityId;
    ListOf<SearchResult> playables;
    OptionalText imageUrl, iconUrl;
    bool pinned = false;
};

struct RQActivitiesDayPart {
    QString description() const;

    OptionalText name, partId;
    std::vector<RQActivity> activities;
    /// Hour * 100 + minute. The end lies outside the part.
    OptionalText startTime, endTime;
};

struct RQActivitiesDayOfWeek {
    QString description() const;

    OptionalText name, dayId;
    std::vector<RQActivitiesDayPart> dayParts;
};

/// The service's suggestions for every part of every day of the week.
class RQActivities : public Object {
public:
    static RQActivities& sharedActivities() { return sharedInstanceOf<RQActivities>(); }
    QString description() const;

    OptionalText site, territory;
    std::vector<RQActivitiesDayOfWeek> daysOfWeek;
};

} // namespace vzt::radio
