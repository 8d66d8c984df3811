/*
 * Holds the station suggestions fetched from the service and finds the day and part of the day
 * that the clock falls in. An answer arrives as a notification; it is copied, its filled parts are
 * stamped with the time, its empty parts are filled from the previous activities, and the result
 * replaces them. Lookups return pointers into the held activities, which are good only until those
 * are replaced, while the current day and part are kept as copies.
 */
#include "radio/beacons/activities/RQActivitiesManager.h"

#include "platform/foundation/Clock.h"
#include "radio/base/bus/Notifications.h"
#include "radio/base/device/ServerTime.h"
#include "radio/base/log/RQLogger.h"
#include "radio/service/StreamingService.h"

namespace vzt::radio {

RQActivitiesDayTime RQActivitiesDayTime::currentDayTime()
{
    // The clock is read once, so day and time belong to the same moment even around midnight.
    const QDateTime now = clock::now();
    const QTime time = now.time();
    // Qt counts Monday as 1 and Sunday as 7, so the remainder by 7 turns Sunday into 0 and leaves
    // the other days alone. Monday at 14:05 gives day 1 and time 1405.
    return {now.date().dayOfWeek() % Qt::Sunday, time.hour() * 100 + time.minute()};
}

void RQActivitiesManager::setUp()
{
    Object::setUp();
    for (const QString name : {kNotifyFetchActivitiesSuccess, kNotifyFetchActivitiesFailure})
        Notifications::registerForNotification(
            name, this, [this](const Notification& notification) { onActivitiesFetched(notification); });
}

void RQActivitiesManager::fetchCurrentActivities()
{
    const RQActivitiesDayPart* part = partForDayTime(RQActivitiesDayTime::currentDayTime());
    if (!part || part->activities.empty())
        StreamingService::streamingService().fetchActivitiesForCurrentTime();
}

void RQActivitiesManager::clearActivities()
{
    // This alone does not clear the current day and part, since updateCurrentDayPart() leaves them
    // as they are when it finds no part; hence the resets below.
    setActivities(nullptr);
    m_dayPartUpdateTimes.reset();
    m_currentDayOfWeek.reset();
    m_currentDayPart.reset();
}

void RQActivitiesManager::setActivities(std::shared_ptr<RQActivities> activities)
{
    m_activities = std::move(activities);
    updateCurrentDayPart();
}

const RQActivitiesDayOfWeek* RQActivitiesManager::dayForDayTime(const RQActivitiesDayTime& dayTime) const
{
    if (!m_activities)
        return nullptr;
    const auto& days = m_activities->daysOfWeek;
    const auto day = std::ranges::find_if(days, [&](const auto& each) { return integerIn(each.dayId) == dayTime.day; });
    return day == days.end() ? nullptr : &*day;
}

const RQActivitiesDayPart* RQActivitiesManager::partForDayTime(const RQActivitiesDayTime& dayTime) const
{
    const RQActivitiesDayOfWeek* day = dayForDayTime(dayTime);
    if (!day)
        return nullptr;
    const auto part = std::ranges::find_if(day->dayParts, [&](const RQActivitiesDayPart& each) {
        // The start belongs to the part and the end does not. With parts 600 to 1000 and 1000 to
        // 1500, the time 1000 falls in the second only.
        return integerIn(each.startTime) <= dayTime.time && dayTime.time < integerIn(each.endTime);
    });
    return part == day->dayParts.end() ? nullptr : &*part;
}

const RQActivitiesDayOfWeek* RQActivitiesManager::getCurrentDayOfWeek() const
{
    const RQActivitiesDayOfWeek* day = dayForDayTime(RQActivitiesDayTime::currentDayTime());
    return day && !day->dayParts.empty() ? day : nullptr;
}

const RQActivitiesDayPart* RQActivitiesManager::getCurrentDayPart() const
{
    const RQActivitiesDayPart* part = partForDayTime(RQActivitiesDayTime::currentDayTime());
    return part && !part->activities.empty() ? part : nullptr;
}

// The pointer leads into the given activities and can be written through, which
// carryOverDayParts() uses to fill a part in place.
RQActivitiesDayPart* RQActivitiesManager::findPartId(const OptionalText& partId, RQActivities& activities)
{
    for (RQActivitiesDayOfWeek& day : activities.daysOfWeek) {
        for (RQActivitiesDayPart& part : day.dayParts) {
            if (part.partId == partId)
                return &part;
        }
    }
    return nullptr;
}

bool RQActivitiesManager::didDayPartExpire(const RQActivitiesDayPart& part) const
{
    // A part without a stamp counts as stamped at 0, the start of 2001, and so is far past its
    // lifetime. A stamp exactly 86400 seconds old has not expired yet.
    const double stamp = m_dayPartUpdateTimes ? m_dayPartUpdateTimes->value(orEmpty(part.partId), 0) : 0;
    return secondsSinceReferenceDate() - stamp > kDayPartLifetime;
}

void RQActivitiesManager::updateCurrentDayPart()
{
    const RQActivitiesDayPart* part = getCurrentDayPart();
    if (!part)
        return;
    const RQActivitiesDayOfWeek* day = getCurrentDayOfWeek();
    m_currentDayOfWeek = day ? std::optional(*day) : std::nullopt;
    m_currentDayPart = *part;
}

void RQActivitiesManager::onActivitiesFetched(const Notification& notification)
{
    RQ_INFO(RQActivitiesManager, "Activities fetched");
    const auto received = notification.userInfo.value("activities").value<std::shared_ptr<RQActivities>>();
    if (!received)
        return;
    // A copy, since others read the same answer.
    auto fetched = make<RQActivities>();
    fetched->site = received->site;
    fetched->territory = received->territory;
    fetched->daysOfWeek = received->daysOfWeek;
    // The order of these three calls matters. Stamping after the carry-over would give old
    // suggestions a fresh time and keep them alive with each answer, and the carry-over must read
    // the previous activities before setActivities() replaces them.
    stampDayParts(*fetched);
    carryOverDayParts(*fetched);
    setActivities(std::move(fetched));
}

void RQActivitiesManager::stampDayParts(const RQActivities& fetched)
{
    const double now = secondsSinceReferenceDate();
    for (const RQActivitiesDayOfWeek& day : fetched.daysOfWeek) {
        for (const RQActivitiesDayPart& part : day.dayParts) {
            // Empty parts keep their earlier stamp, which tells how old any suggestions carried
            // over into them are.
            if (part.activities.empty())
                continue;
            if (!m_dayPartUpdateTimes)
                m_dayPartUpdateTimes.emplace();
            m_dayPartUpdateTimes->insert(orEmpty(part.partId), now);
        }
    }
}

void RQActivitiesManager::carryOverDayParts(RQActivities& fetched) const
{
    if (!m_activities)
        return;
    for (const RQActivitiesDayOfWeek& day : m_activities->daysOfWeek) {
        for (const RQActivitiesDayPart& part : day.dayParts) {
            if (part.activities.empty() || didDayPartExpire(part))
                continue;
            RQActivitiesDayPart* successor = findPartId(part.partId, fetched);
            // Only an empty part is filled. If part "3" had suggestions two hours ago and now
            // arrives empty, it gets the old ones back; if it arrives with its own, those stay.
            if (successor && successor->activities.empty())
                successor->activities = part.activities;
        }
    }
}

} // namespace vzt::radio
