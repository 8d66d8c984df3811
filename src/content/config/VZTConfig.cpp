/*
 * Describes how the configuration document is mapped and archived, holds the installed
 * configuration, and derives settled values from its optional fields. The reader's section order
 * is kept apart from the document's: the first use copies the list, and moving or recovering
 * replaces that copy and renumbers its pages. `persistOrder` writes those numbers to the user
 * defaults, from which `recoverOrder` sorts again, also for a newly loaded configuration. The
 * mutex covers only the installed pointer, not the configuration's contents.
 */
#include "content/config/VZTConfig.h"

#include "content/model/VZTLiveBlog.h"
#include "mapping/KPModelClass.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/HomeInstance.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/UserDefaults.h"

#include <mutex>

namespace vzt {
namespace {

// The saved order is stored under this name, apart from any configuration, so it outlasts the
// document it was made from.
const char kSectionsOrderingKey[] = "SECTIONS_ORDERING";

constexpr int kDefaultLivePollingSeconds = 15;
constexpr int kDefaultLiveBlogCheckMinutes = 5;
constexpr int kDefaultRecommendationCount = 4;

struct Installed {
    std::mutex mutex;
    std::shared_ptr<VZTConfig> config;
};

/// A home has the configuration that it was given, or that it archived; never another home's.
Installed& installed()
{
    return homeInstanceOf<Installed>();
}

template <class... Models>
ArchiveClasses archiveClassesOf()
{
    // The fold adds each model under the name of its model class, the same name that
    // `archiveClassName` reports when the model is encoded.
    ArchiveClasses classes;
    (classes.add<Models>(Models::staticModelClass().name), ...);
    return classes;
}

} // namespace

KP_MODEL_CLASS(VZTStartupResponse, KPModel, KP_FIELD(config, setConfig))

KP_MODEL_CLASS(VZTConfig, KPModel, KP_FIELD(sections, setSections), KP_FIELD(shows, setShows),
    KP_FIELD(topStories, setTopStories), KP_FIELD(bestReads, setBestReads), KP_FIELD(rewindUnwind, setRewindUnwind),
    KP_FIELD(slideshows, setSlideshows), KP_FIELD(video, setVideo), KP_FIELD(alerts, setAlerts), KP_FIELD(ad, setAd),
    KP_FIELD(dayparts, setDayparts), KP_FIELD(events, setEvents), KP_FIELD(inboxAnalytics, setInboxAnalytics),
    KP_FIELD(termsURL, setTermsURL), KP_FIELD(privacyURL, setPrivacyURL), KP_FIELD(feedbackURL, setFeedbackURL),
    KP_FIELD(rateAppURL, setRateAppURL), KP_FIELD(baseurl, setBaseurl), KP_FIELD(searchAPIBaseURL, setSearchAPIBaseURL),
    KP_FIELD(storyInlineLinkRule, setStoryInlineLinkRule), KP_FIELD(itemFullText, setItemFullText),
    KP_FIELD(liveBlogURL, setLiveBlogURL), KP_FIELD(radioStreamConfig, setRadioStreamConfig),
    KP_FIELD(shareEmailSubject, setShareEmailSubject), KP_FIELD(shareEmailBody, setShareEmailBody),
    KP_FIELD(shareArticleEmailBody, setShareArticleEmailBody),
    KP_FIELD(shareAlertEmailSubject, setShareAlertEmailSubject), KP_FIELD(shareAlertEmailBody, setShareAlertEmailBody),
    KP_FIELD(shareSocialPrefix, setShareSocialPrefix),
    KP_FIELD(shareLiveVideoAlertEmailSubject, setShareLiveVideoAlertEmailSubject),
    KP_FIELD(shareLiveVideoAlertEmailBody, setShareLiveVideoAlertEmailBody),
    KP_FIELD(shareLiveVideoSocialPrefix, setShareLiveVideoSocialPrefix),
    KP_FIELD(liveBlogIsLivePollingIntervalInSeconds, setLiveBlogIsLivePollingIntervalInSeconds),
    KP_FIELD(checkForLiveBlogPollingIntervalInMinutes, setCheckForLiveBlogPollingIntervalInMinutes),
    KP_FIELD(liveBlogQuietTimerInMinutes, setLiveBlogQuietTimerInMinutes),
    KP_FIELD(ratingsRequestDate, setRatingsRequestDate), KP_FIELD(rawDisplayOutbrain, setRawDisplayOutbrain),
    KP_FIELD(rawOutbrainPosition, setRawOutbrainPosition), KP_FIELD(rawOutbrainHeadlines, setRawOutbrainHeadlines),
    KP_FIELD(outbrainPrivacy, setOutbrainPrivacy), KP_FIELD(rawSharethrough, setRawSharethrough),
    KP_FIELD(akamaiAmpConfig, setAkamaiAmpConfig),
    KP_FIELD(akamaiLocationAnalyticsEnable, setAkamaiLocationAnalyticsEnable))

std::vector<VZTArchivedModel::ArchiveKey> VZTConfig::archiveKeys() const
{
    // Entries with two names map an archive key to a property called something else, such as
    // "sharethrough" to `rawSharethrough`. A new field has to be added both to the map above and
    // to this table, or it is lost when the configuration is archived.
    return {{"sections"}, {"shows"}, {"topStories"}, {"bestReads"}, {"rewindUnwind"}, {"slideshows"}, {"video"},
        {"alerts"}, {"ad"}, {"dayparts"}, {"events"}, {"inboxAnalytics"}, {"termsURL"}, {"privacyURL"}, {"feedbackURL"},
        {"rateAppURL"}, {"baseurl"}, {"searchAPIBaseURL"}, {"storyInlineLinkRule"}, {"itemFullText"},
        {"liveblogURL", "liveBlogURL"}, {"radio-stream-config", "radioStreamConfig"}, {"shareEmailSubject"},
        {"shareEmailBody"}, {"shareArticleEmailBody"}, {"shareAlertEmailSubject"}, {"shareAlertEmailBody"},
        {"shareSocialPrefix"}, {"shareLiveVideoAlertEmailSubject"}, {"shareLiveVideoAlertEmailBody"},
        {"shareLiveVideoSocialPrefix"}, {"liveBlogIsLivePollingIntervalInSeconds"},
        {"checkForLiveBlogPollingIntervalInMinutes"}, {"liveBlogQuietTimerInMinutes"}, {"ratingsRequestDate"},
        {"displayOutbrain", "rawDisplayOutbrain"}, {"outbrainPosition", "rawOutbrainPosition"},
        {"outbrainHeadlines", "rawOutbrainHeadlines"}, {"outbrainPrivacy"}, {"sharethrough", "rawSharethrough"},
        {"akamaiAmpConfig"}, {"akamaiLocationAnalyticsEnable"}};
}

ArchiveClasses VZTConfig::archiveClasses()
{
    // Besides the configuration itself, this names the record types nested in it. A new kind of
    // nested record belongs here too.
    return archiveClassesOf<VZTConfig, VZTPageItem, VZTVideoPageItem, VZTAlertsConfigItem, VZTVideoConfig, VZTAdConfig,
        VZTDaypart, VZTDaypartSchedule, VZTEvent, VZTCollectionPlatforms>();
}

std::shared_ptr<VZTConfig> VZTConfig::current()
{
    const std::scoped_lock lock(installed().mutex);
    // The pointer is copied under the lock, so a caller's configuration stays alive even if
    // another one is installed meanwhile.
    return installed().config;
}

void VZTConfig::setCurrent(std::shared_ptr<VZTConfig> config)
{
    // The live blog keeps its own copy of the quiet time, so it is updated with each installation;
    // removing the configuration restores the default. This is done before the lock is taken,
    // which keeps the lock to the swap of the pointer.
    VZTLiveBlog::setQuietTimerInMinutes(
        config ? config->safeLiveBlogQuietTimerInMinutes() : VZTLiveBlog::kDefaultQuietTimerInMinutes);
    const std::scoped_lock lock(installed().mutex);
    installed().config = std::move(config);
}

const VZTPageList& VZTConfig::orderedSections()
{
    // The copy is made once. From then on reordering changes this list, while `sections` keeps the
    // document's order. Both lists share the same page objects.
    if (!m_orderedSections) {
        m_orderedSections = m_sections;
        renumberSections();
    }
    return *m_orderedSections;
}

// Requires that the ordered list exists. The numbers are written into the shared pages, so each
// change of the order must end with this call, or `persistOrder` would save old positions.
void VZTConfig::renumberSections()
{
    int index = 0;
    for (const auto& section : *m_orderedSections)
        section->setIndex(index++);
}

// Changes the order in memory only; `persistOrder` has to be called to keep it. With A, B, C, D, a
// move from 0 to 2 first leaves B, C, D and then gives B, C, A, D, so the item ends up at index
// `to`.
void VZTConfig::moveSectionItemAtIndex(int from, int to)
{
    VZTPageList sections = orderedSections();
    // Since `to` is below the original size, it is at most the end of the shortened list, where an
    // insertion is still valid. An empty list is always rejected here.
    if (std::min(from, to) < 0 || std::max(from, to) >= std::ssize(sections))
        return;

    // A copy of the pointer keeps the page at hand after its slot is erased.
    const auto moved = sections[from];
    sections.erase(sections.begin() + from);
    sections.insert(sections.begin() + to, moved);
    m_orderedSections = std::move(sections);
    renumberSections();
}

void VZTConfig::persistOrder()
{
    QVariantMap ordering;
    for (const auto& section : orderedSections()) {
        // A section without a `ref` has nothing to be found by later, so its position is not
        // saved.
        if (!section->ref().isEmpty())
            ordering.insert(section->ref(), QString::number(section->index()));
    }
    // The whole saved map is replaced, so sections that are no longer in the configuration drop
    // out of it.
    setSectionsOrdering(ordering);
}

void VZTConfig::recoverOrder()
{
    const QVariantMap ordering = sectionsOrdering();
    VZTPageList sections = orderedSections();
    // Positions are compared as numbers, not as text, so 10 comes after 9. If A, B, C have the
    // saved positions 2, 0, 1, the result is B, C, A, renumbered 0, 1, 2. The sort is stable, so
    // sections with equal positions keep their present order.
    std::ranges::stable_sort(sections, {}, [&](const auto& section) { return integerOf(ordering[section->ref()]); });
    m_orderedSections = std::move(sections);
    renumberSections();
}

QVariantMap VZTConfig::sectionsOrdering()
{
    return UserDefaults::standard().value(kSectionsOrderingKey).toMap();
}

void VZTConfig::setSectionsOrdering(const QVariantMap& ordering)
{
    UserDefaults::standard().setValue(kSectionsOrderingKey, ordering);
}

int VZTConfig::safeLiveBlogIsLivePollingIntervalInSeconds() const
{
    return m_liveBlogIsLivePollingIntervalInSeconds.value_or(kDefaultLivePollingSeconds);
}

int VZTConfig::safeCheckForLiveBlogPollingIntervalInMinutes() const
{
    return m_checkForLiveBlogPollingIntervalInMinutes.value_or(kDefaultLiveBlogCheckMinutes);
}

int VZTConfig::safeLiveBlogQuietTimerInMinutes() const
{
    // This is the same default that `setCurrent` uses when there is no configuration.
    return m_liveBlogQuietTimerInMinutes.value_or(VZTLiveBlog::kDefaultQuietTimerInMinutes);
}

VZTDaypartType VZTConfig::currentDaypartEnum() const
{
    // Only the first entry for today is consulted; a later entry for the same day is not searched,
    // even if this one has no matching hours.
    const auto today = std::ranges::find_if(m_dayparts, &VZTDaypart::isCurrentDayOfWeek);
    if (today == m_dayparts.end())
        return VZTDaypartType::TopStories;
    const auto& schedule = (*today)->schedule();
    // The first matching entry wins. As both end hours are included, entries for 5 to 11 and 11 to
    // 16 both match at 11:30, and the earlier one in the list is chosen.
    const auto now = std::ranges::find_if(schedule, &VZTDaypartSchedule::isCurrentTimeInRange);
    return now == schedule.end() ? VZTDaypartType::TopStories : (*now)->daypartEnum();
}

std::optional<QDateTime> VZTConfig::rateAndReviewPopupResetDate() const
{
    // Without a configured number there is no reset date. Otherwise the digits are read as a
    // calendar day in New York, whatever the device's own zone.
    if (!m_ratingsRequestDate)
        return std::nullopt;
    // The zone that the abbreviation "EDT" stands for.
    return DateFormat{"yyyyMMdd", "en_US", QTimeZone("America/New_York")}.parse(QString::number(*m_ratingsRequestDate));
}

int VZTConfig::outbrainPosition() const
{
    // A missing value gives 1, and others are forced into the range: 0 becomes 1 and 5 becomes 2.
    return std::clamp(m_rawOutbrainPosition.value_or(1), 1, 2);
}

int VZTConfig::outbrainHeadlines() const
{
    // Unlike the position, a configured count is returned as it is, without a range check.
    return m_rawOutbrainHeadlines.value_or(kDefaultRecommendationCount);
}

} // namespace vzt
