#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "radio/catalogue/items/RQActivities.h"

namespace vzt::radio {

/// A moment of the week as the activities know it: the day from Sunday, 0, and hour * 100 + minute.
struct RQActivitiesDayTime {
    int day = 0;
    int time = 0;

    /// Now, by the device's clock and time zone.
    static RQActivitiesDayTime currentDayTime();
    bool operator==(const RQActivitiesDayTime&) const = default;
};

/// Keeps the service's station suggestions by day and part of the day, asks for them when the part of the day that has
/// begun has none, and keeps a part's suggestions for a day when a later answer leaves it empty. Main thread only.
class RQActivitiesManager : public Object {
public:
    static constexpr double kDayPartLifetime = 86400;

    static RQActivitiesManager& sharedManager() { return sharedInstanceOf<RQActivitiesManager>(); }

    /// Asks the service unless the part of the day that has begun has activities.
    void fetchCurrentActivities();
    void clearActivities();

    const std::shared_ptr<RQActivities>& activities() const { return m_activities; }
    /// Also finds the current day and part again.
    void setActivities(std::shared_ptr<RQActivities> activities);

    const RQActivitiesDayOfWeek* dayForDayTime(const RQActivitiesDayTime& dayTime) const;
    const RQActivitiesDayPart* partForDayTime(const RQActivitiesDayTime& dayTime) const;
    /// Nothing for a day without parts.
    const RQActivitiesDayOfWeek* getCurrentDayOfWeek() const;
    /// Nothing for a part without activities.
    const RQActivitiesDayPart* getCurrentDayPart() const;
    static RQActivitiesDayPart* findPartId(const OptionalText& partId, RQActivities& activities);
    /// A part that never arrived with activities has expired.
    bool didDayPartExpire(const RQActivitiesDayPart& part) const;
    /// Leaves the current day and part as they were when the clock falls in no part.
    void updateCurrentDayPart();

    /// Seconds since 2001 at which each part last arrived with activities. Nothing before the first.
    const std::optional<QMap<QString, double>>& dayPartUpdateTimes() const { return m_dayPartUpdateTimes; }
    const std::optional<RQActivitiesDayOfWeek>& currentDayOfWeek() const { return m_currentDayOfWeek; }
    const std::optional<RQActivitiesDayPart>& currentDayPart() const { return m_currentDayPart; }

protected:
    void setUp() override;

private:
    void onActivitiesFetched(const Notification& notification);
    void stampDayParts(const RQActivities& fetched);
    void carryOverDayParts(RQActivities& fetched) const;

    std::shared_ptr<RQActivities> m_activities;
    std::optional<QMap<QString, double>> m_dayPartUpdateTimes;
    std::optional<RQActivitiesDayOfWeek> m_currentDayOfWeek;
    std::optional<RQActivitiesDayPart> m_currentDayPart;
};

} // namespace vzt::radio
