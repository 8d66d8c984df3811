// The small records of the configuration.

#include "content/config/VZTAdConfig.h"
#include "content/config/VZTDaypart.h"
#include "content/config/VZTEvent.h"
#include "content/config/VZTRadioConfigResponse.h"
#include "content/text/VZTDateUtil.h"
#include "mapping/KPModelClass.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Numbers.h"

namespace vzt {

// The mapped names are also the property names that the archive tables in this file refer to, so a
// field renamed here has to be renamed in its table as well.
KP_MODEL_CLASS(VZTDaypartSchedule, KPModel, KP_FIELD(startTime, setStartTime), KP_FIELD(endTime, setEndTime),
    KP_FIELD(daypartType, setDaypartType), KP_FIELD(daypartName, setDaypartName))

std::vector<VZTArchivedModel::ArchiveKey> VZTDaypartSchedule::archiveKeys() const
{
    return {{"startTime"}, {"endTime"}, {"daypartType"}, {"daypartName"}};
}

// The comparison is exact, including case. An empty or unknown type falls through to top stories,
// so a new type in the document needs a case here before it has an effect.
VZTDaypartType VZTDaypartSchedule::daypartEnum() const
{
    if (m_daypartType == u"dailyrewind")
        return VZTDaypartType::DailyRewind;
    if (m_daypartType == u"saturdayMorningEdition")
        return VZTDaypartType::SaturdayMorningEdition;
    if (m_daypartType == u"sundayMorningEdition")
        return VZTDaypartType::SundayMorningEdition;
    return VZTDaypartType::TopStories;
}

bool VZTDaypartSchedule::isCurrentTimeInRange() const
{
    const int hour = VZTDateUtil::hourOf(clock::now());
    // Whole hours are compared and both ends are included: a start of 5 and an end of 11 match
    // from 5:00 to 11:59. A missing bound counts as 0.
    return m_startTime.value_or(0) <= hour && hour <= m_endTime.value_or(0);
}

QString VZTDaypartSchedule::description() const
{
    // The free text is substituted last, so a percent sequence inside the name is not taken for a
    // placeholder. Missing hours print as 0, and the type prints as the number of its enum value.
    return QStringLiteral("<VZTDaypartSchedule> startHour %1, endHour %2, daypartType %3, name %4")
        .arg(m_startTime.value_or(0))
        .arg(m_endTime.value_or(0))
        .arg(int(daypartEnum()))
        .arg(m_daypartName);
}

KP_MODEL_CLASS(
    VZTDaypart, KPModel, KP_FIELD(dayOfWeekComponent, setDayOfWeekComponent), KP_FIELD(schedule, setSchedule))

std::vector<VZTArchivedModel::ArchiveKey> VZTDaypart::archiveKeys() const
{
    // The archive key differs from the property name here, so the pair has to be spelled out.
    return {{"dayOfWeek", "dayOfWeekComponent"}, {"schedule"}};
}

bool VZTDaypart::isCurrentDayOfWeek() const
{
    // A daypart without a day is an empty optional, which equals no weekday number, so it matches
    // on no day.
    return m_dayOfWeekComponent == VZTDateUtil::weekdayOf(clock::now());
}

QString VZTDaypart::description() const
{
    QStringList entries;
    for (const auto& entry : m_schedule)
        entries.append(entry->description());
    // The joined entries go in last for the same reason as the name above: they contain text from
    // the document.
    return QStringLiteral("<VZTDaypart> dayOfWeek %1 schedule (%2)")
        .arg(m_dayOfWeekComponent.value_or(0))
        .arg(entries.join(", "));
}

KP_MODEL_CLASS(VZTCollectionPlatforms, KPModel, KP_FIELD(pushTagName, setPushTagName))

KP_MODEL_CLASS(VZTEvent, KPModel, KP_FIELD(eventId, setEventId), KP_FIELD(contentType, setContentType),
    KP_FIELD(contentSection, setContentSection), KP_FIELD(videoPlayerLocation, setVideoPlayerLocation),
    KP_FIELD(event, setEvent), KP_FIELD(eventThreshold, setEventThreshold),
    KP_FIELD(collectionPlatforms, setCollectionPlatforms), KP_FIELD(currentCount, setCurrentCount))

std::vector<VZTArchivedModel::ArchiveKey> VZTEvent::archiveKeys() const
{
    // `currentCount` is mapped but left out of this table, so the count is not carried over by an
    // archive. The key "id" stands for the property `eventId`.
    return {{"id", "eventId"}, {"contentType"}, {"contentSection"}, {"videoPlayerLocation"}, {"event"},
        {"eventThreshold"}, {"collectionPlatforms"}};
}

int VZTEvent::threshhold() const
{
    // The result -1 tells a missing threshold from a configured one: the text "5" gives 5 and "0"
    // gives 0, while empty text gives -1.
    return m_eventThreshold.isEmpty() ? -1 : intValue(m_eventThreshold);
}

QString VZTEvent::description() const
{
    // All the values go into a single arg() call, which substitutes them in one pass, so percent
    // signs in the document's text cannot disturb later placeholders.
    return QStringLiteral("event:%1 contentType: %2, contentSection:%3, vidPlayerLocation:%4, eventThresh:%5, "
                          "currentCount:%6")
        .arg(m_event, m_contentType, m_contentSection, m_videoPlayerLocation, m_eventThreshold,
            QString::number(m_currentCount));
}

KP_MODEL_CLASS(VZTAdConfig, KPModel, KP_FIELD(networkID, setNetworkID), KP_FIELD(playerProfile, setPlayerProfile),
    KP_FIELD(domainName, setDomainName), KP_FIELD(videoFallbackID, setVideoFallbackID),
    KP_FIELD(displayFallbackID, setDisplayFallbackID), KP_FIELD(liveVideoCSID, setLiveVideoCSID),
    KP_FIELD(bannerCompatibleDimensions, setBannerCompatibleDimensions), KP_FIELD(bannerWidth, setBannerWidth),
    KP_FIELD(bannerHeight, setBannerHeight), KP_FIELD(bannerSlotAdUnits, setBannerSlotAdUnits),
    KP_FIELD(bannerSlotID, setBannerSlotID))

std::vector<VZTArchivedModel::ArchiveKey> VZTAdConfig::archiveKeys() const
{
    // Every field mapped above is archived under its own name. Changing a key would leave the
    // value in existing archives unread.
    return {{"networkID"}, {"playerProfile"}, {"domainName"}, {"videoFallbackID"}, {"displayFallbackID"},
        {"liveVideoCSID"}, {"bannerCompatibleDimensions"}, {"bannerWidth"}, {"bannerHeight"}, {"bannerSlotAdUnits"},
        {"bannerSlotID"}};
}

// This record is only mapped from its document; it has no archive table here.
KP_MODEL_CLASS(VZTRadioConfigResponse, KPModel, KP_FIELD(radioStream, setRadioStream))

} // namespace vzt
