/*
 * Feeds hand-made events and analytics maps to the shared tracking manager, and checks which maps
 * raise an event's count and when radio listens earn an engagement tag. The first test configures
 * the manager anew for each row, so that a row is judged by its own event alone. The second plays
 * out over three processes on one home, and its relaunch stage picks the part that each one runs.
 */
#include "clients/engagement/EngagementClient.h"
#include "content/config/VZTEvent.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/tracking/VZTEventTrackingManager.h"
#include "tests/support/Testing.h"

namespace vzt {
namespace {

QStringList tags()
{
    return EngagementClient::shared().user().customAttributeArray(kEngagementTagsKey);
}

std::shared_ptr<VZTEvent> event(const QString& type, const QString& section = {}, const QString& location = {})
{
    auto event = make<VZTEvent>();
    event->setContentType(type);
    event->setContentSection(section);
    event->setVideoPlayerLocation(location);
    event->setEvent("view");
    // Out of reach of the table's rows, which each track a single map.
    event->setEventThreshold("9");
    return event;
}

TEST(EventTracking, CountsOnlyWhatMatches)
{
    struct Row {
        std::shared_ptr<VZTEvent> event;
        QVariantMap analytics;
        int count;
    };
    // Section is matched against "prop5" and location against "prop18": "tray" counts with "tray"
    // but not with "story". The last type breaks the pattern, as radio counts with neither
    // "events" nor its section in the map, while "livevideo" stays at 0 though all three values
    // agree.
    const Row rows[] = {
        {event("story"), {{"prop4", "story"}, {"events", "view"}}, 1},
        {event("story"), {{"prop4", "story"}}, 0},
        {event({}), {{"events", "view"}}, 0},
        {event("story", "local"), {{"prop4", "story"}, {"events", "view"}, {"channel", "sport"}}, 0},
        {event("story", "local"), {{"prop4", "story"}, {"events", "view"}, {"prop5", "local"}}, 1},
        {event("livevideo", "local"), {{"prop4", "livevideo"}, {"events", "view"}, {"prop5", "local"}}, 0},
        {event("video", {}, "tray"), {{"prop4", "video"}, {"events", "view"}, {"prop18", "tray"}}, 1},
        {event("video", {}, "tray"), {{"prop4", "video"}, {"events", "view"}, {"prop18", "story"}}, 0},
        {event("radio", "local"), {{"prop4", "radio"}}, 1},
    };
    VZTEventTrackingManager& manager = VZTEventTrackingManager::sharedManager();
    for (const Row& row : rows) {
        manager.configureTrackingWithEvents({row.event});
        manager.trackEventWithAnalytics(row.analytics);
        // The subtraction gives the row's index only because the loop binds `row` by reference.
        EXPECT_EQ(row.event->currentCount(), row.count) << "row " << &row - rows;
    }
}

TEST(EventTracking, TheThirdListenRegistersTheRadioTagAcrossRestarts)
{
    const QVariantMap listen{{"prop4", "radio"}};
    const auto untagged = event("radio");
    // Replaces the helper's "9": the tag is due at the third listen.
    untagged->setEventThreshold({});
    VZTEventTrackingManager& manager = VZTEventTrackingManager::sharedManager();
    manager.configureTrackingWithEvents({untagged});

    if (!test::isRelaunched()) {
        manager.trackEventWithAnalytics(listen);
        manager.trackEventWithAnalytics(listen);
        EXPECT_TRUE(tags().isEmpty());
        // Each call blocks until its process ends, so "after" starts from what "third" left on
        // disk.
        EXPECT_TRUE(test::relaunch("third"));
        EXPECT_TRUE(test::relaunch("after"));
    } else if (test::relaunchStage() == "third") {
        manager.trackEventWithAnalytics(listen);
        EXPECT_EQ(tags(), QStringList{"av-radioListener"});
    } else {
        // Two listens and one more made three, and the count is expected to start over once the
        // tag is given.
        EXPECT_EQ(manager.events().back()->currentCount(), 0);
        const VZTAlertCenterDataManager& store = VZTAlertCenterDataManager::sharedManager();
        test::settle();
        EXPECT_EQ(store.slugs().keys(), QStringList{"av-radioListener"});
    }
}

} // namespace
} // namespace vzt
