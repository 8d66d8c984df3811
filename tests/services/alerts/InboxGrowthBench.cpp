/*
 * Measures how the time to load the inbox, count its unread entries and mark them all read grows
 * when it holds ten times as many. The result is a ratio, so the speed of the machine largely
 * cancels out: linear work gives about 10, quadratic work about 100.
 */
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "tests/content/config/SampleFeeds.h"
#include "tools/bench/Bench.h"

namespace vzt {
namespace {

constexpr int kRuns = 7;

void loadCountAndMarkAllRead(VZTAlertCenterDataManager& store)
{
    store.loadData();
    store.postUnreadCountChangedNotification();
    std::vector<VZTGuid> guids;
    for (const auto& entry : store.allItems())
        guids.emplace_back(entry->guid());
    store.setReadStateForItemsWithGUIDs(guids, true);
    if (store.unreadCount() != 0)
        qFatal("Some entries are still unread.");
}

double secondsWithEntries(int count)
{
    VZTAlertCenterDataManager& store = VZTAlertCenterDataManager::sharedManager();
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < kRuns; ++run) {
        // The previous run left the entries read, so each run adds them afresh and saves them
        // before the timed load.
        for (int number = 0; number < count; ++number)
            store.addItem(VZTItemModel::deserializeFromJSONData(samples::story(number)), false);
        store.save();
        best = std::min(best, bench::secondsOf([&] { loadCountAndMarkAllRead(store); }));
    }
    return best;
}

double inboxGrowth()
{
    // The smaller inbox has to be timed first, because the shared store is not emptied in between.
    const double few = secondsWithEntries(200);
    return secondsWithEntries(2000) / few;
}

} // namespace
} // namespace vzt

int main(int argc, char** argv)
{
    return vzt::bench::run(argc, argv, {{"inbox-growth", 15, vzt::inboxGrowth}});
}
