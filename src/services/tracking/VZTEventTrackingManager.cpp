/*
 * Matches analytics dictionaries against the configured events and keeps a running count for each.
 * `trackEventWithAnalytics` reads a dictionary into an `Occurrence`, raises the count of every
 * event that matches, and stores it in the user defaults under the event's id. An event that
 * reaches its threshold starts again from zero and gives its push tag, which goes to the
 * engagement client and the alert store. `configureTrackingWithEvents` has to run first: until
 * then there are no events, and nothing is counted.
 */
#include "services/tracking/VZTEventTrackingManager.h"

#include "clients/engagement/EngagementClient.h"
#include "content/config/VZTEvent.h"
#include "platform/foundation/UserDefaults.h"
#include "services/alerts/VZTAlertCenterDataManager.h"

#include <QDebug>

namespace vzt {
namespace {

const QString kRadioContentType = "radio";

/// What an analytics dictionary says about its content. Missing values are null.
struct Occurrence {
    explicit Occurrence(const QVariantMap& analytics)
        : contentType(analytics.value("prop4").toString())
        , section(analytics.value("channel").toString())
        , secondSection(analytics.value("prop5").toString())
        , playerLocation(analytics.value("prop18").toString())
        , event(analytics.value("events").toString())
    {
    }

    QString contentType;
    QString section;
    QString secondSection;
    QString playerLocation;
    QString event;
};

// Two null strings compare equal in Qt. The tests for null keep a dictionary that lacks a value
// from matching an event that lacks it too.
bool bothEqual(const QString& one, const QString& other)
{
    return !one.isNull() && !other.isNull() && one == other;
}

/// An event that names no value accepts any.
bool accepts(const QString& wanted, const QString& value)
{
    return wanted.isEmpty() || wanted == value;
}

bool eventMatches(const VZTEvent& event, const Occurrence& occurrence)
{
    if (!bothEqual(event.contentType(), occurrence.contentType))
        return false;
    // The radio reports nothing but its content type, so the checks below would reject it.
    if (occurrence.contentType == kRadioContentType)
        return true;
    if (!bothEqual(event.event(), occurrence.event))
        return false;

    const bool isInSection = accepts(event.contentSection(), occurrence.section);
    // A video has to match in section and in player location, and its second section does not
    // count. Other content may match by either section: an event for "Sport" accepts channel
    // "News" with prop5 "Sport".
    if (occurrence.contentType.contains("video"))
        return isInSection && accepts(event.videoPlayerLocation(), occurrence.playerLocation);
    return isInSection || event.contentSection() == occurrence.secondSection;
}

std::shared_ptr<VZTEvent> createRadioEvent()
{
    auto platforms = make<VZTCollectionPlatforms>();
    platforms->setPushTagName("av-radioListener");
    auto event = make<VZTEvent>();
    event->setEventId("vzt-radio-event");
    event->setEventThreshold("3");
    event->setContentType(kRadioContentType);
    event->setCollectionPlatforms(platforms);
    return event;
}

/// The event's tag when it is reached, which starts its count again. Empty otherwise.
QString checkThreshold(VZTEvent& event)
{
    // With a threshold of 3, the counts 1 and 2 return here; the third goes on and sets the count
    // to 0.
    if (event.currentCount() < event.threshhold())
        return {};
    event.setCurrentCount(0);
    return event.collectionPlatforms() ? event.collectionPlatforms()->pushTagName() : QString();
}

void saveEvent(const VZTEvent& event)
{
    // Without an id there is no key to store under, so such a count lasts only as long as the
    // event object.
    if (!event.eventId().isEmpty())
        UserDefaults::standard().setValue(event.eventId(), event.currentCount());
}

void updateTagRegistration(const QStringList& tags)
{
    if (tags.isEmpty())
        return;
    VZTAlertCenterDataManager& store = VZTAlertCenterDataManager::sharedManager();
    for (const QString& tag : tags) {
        EngagementClient::shared().user().addToCustomAttributeArray(kEngagementTagsKey, tag);
        store.setSlugsEntry(tag, true);
    }
    // Saved once after the loop, not for each tag.
    store.saveSlugs();
}

} // namespace

VZTEventTrackingManager& VZTEventTrackingManager::sharedManager()
{
    // Allocated and never deleted, so that the manager stays usable while other static objects are
    // destroyed at exit.
    static auto& manager = *new VZTEventTrackingManager;
    return manager;
}

void VZTEventTrackingManager::configureTrackingWithEvents(Events events)
{
    m_events = std::move(events);
    // Later loops dereference each event without a test, so null entries have to go here.
    std::erase(m_events, nullptr);
    m_events.push_back(createRadioEvent());
    for (const auto& event : m_events)
        event->setCurrentCount(int(UserDefaults::standard().integer(event->eventId())));
}

void VZTEventTrackingManager::trackEventWithAnalytics(const std::optional<QVariantMap>& analytics)
{
    // A missing dictionary is read as an empty one. Its content type is null, so it matches no
    // event.
    const Occurrence occurrence(analytics.value_or(QVariantMap()));
    QStringList tags;
    for (const auto& event : m_events) {
        if (!eventMatches(*event, occurrence))
            continue;
        event->setCurrentCount(event->currentCount() + 1);
        if (const QString tag = checkThreshold(*event); !tag.isEmpty())
            tags.append(tag);
        // Saved after the threshold check, so that a count set back to 0 is stored as well. Saved
        // earlier, the old count would return after a restart.
        saveEvent(*event);
    }
    updateTagRegistration(tags);
}

void VZTEventTrackingManager::printEvents() const
{
    for (const auto& event : m_events)
        qInfo().noquote() << "event:" << event->description();
}

} // namespace vzt
