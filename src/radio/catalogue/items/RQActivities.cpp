/*
 * Completes the picture addresses of activities and describes each level of the weekly plan for
 * the log. A description gives only the number of entries below it, not the entries themselves.
 */
#include "radio/catalogue/items/RQActivities.h"

#include "radio/catalogue/images/RQItemImageUrlConstructor.h"

namespace vzt::radio {
namespace {

OptionalText completed(const OptionalText& url, int sizeClass)
{
    // A missing address, or one that is complete already, goes back unchanged whatever the size
    // class.
    if (!RQItemImageUrlConstructor::isImageConstructorBaseUrl(url))
        return url;
    // Asks for png outright, where formatForSize would give jpg for every class but the banner.
    return RQItemImageUrlConstructor::constructImageUrlFromBase(*url, sizeClass, "png");
}

} // namespace

OptionalText RQActivity::fullImageUrlForSize(int sizeClass) const
{
    return completed(imageUrl, sizeClass);
}

OptionalText RQActivity::fullIconUrlForSize(int sizeClass) const
{
    return completed(iconUrl, sizeClass);
}

QString RQActivity::description() const
{
    // The count is always present, so an empty list shows as "playables = 0", while a missing name
    // is left out.
    return describe("RQActivity", this,
        {{"name", name}, {"activityId", activityId}, {"playables", QString::number(playables.size())}});
}

QString RQActivitiesDayPart::description() const
{
    return describe("RQActivitiesDayPart", this,
        {{"name", name}, {"partId", partId}, {"activities", QString::number(activities.size())}});
}

QString RQActivitiesDayOfWeek::description() const
{
    return describe(
        "RQActivitiesDayOfWeek", this, {{"name", name}, {"dayId", dayId}, {"parts", QString::number(dayParts.size())}});
}

QString RQActivities::description() const
{
    return describe(
        "RQActivities", this, {{"site", site}, {"territory", territory}, {"days", QString::number(daysOfWeek.size())}});
}

} // namespace vzt::radio
