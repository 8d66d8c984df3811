#pragma once

#include "content/config/VZTArchivedModel.h"

namespace vzt {

/// The edition of the home screen.
enum class VZTDaypartType { TopStories = 0, DailyRewind = 1, SaturdayMorningEdition = 2, SundayMorningEdition = 3 };

/// The hours of a day that belong to one edition.
class VZTDaypartSchedule : public VZTArchivedModel {
public:
    KP_MODEL;

    /// The first and the last hour, from 0 to 23. A missing one counts as 0.
    KP_PROPERTY(std::optional<int>, startTime, setStartTime);
    KP_PROPERTY(std::optional<int>, endTime, setEndTime);
    KP_PROPERTY(QString, daypartType, setDaypartType);
    KP_PROPERTY(QString, daypartName, setDaypartName);

    VZTDaypartType daypartEnum() const;
    /// Both hours count whole. A range never crosses midnight.
    bool isCurrentTimeInRange() const;
    QString description() const;

protected:
    std::vector<ArchiveKey> archiveKeys() const override;
};

/// The editions of one day of the week.
class VZTDaypart : public VZTArchivedModel {
public:
    KP_MODEL;

    /// From 1 for Sunday to 7 for Saturday.
    KP_PROPERTY(std::optional<int>, dayOfWeekComponent, setDayOfWeekComponent);
    KP_LIST(VZTDaypartSchedule, schedule, setSchedule);

    bool isCurrentDayOfWeek() const;
    QString description() const;

protected:
    std::vector<ArchiveKey> archiveKeys() const override;
};

} // namespace vzt
