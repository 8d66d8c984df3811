/*
 * Turns playback into history rows and history rows back into tracks and playables. A row ties a
 * start time to a stored track and to the context it was played from, and the readers find their
 * rows through that context. Recording saves the main context before it posts its notification, so
 * a listener that queries the history at once finds the new row. Separately, a change of the
 * station listing can load the most recent item into the player.
 */
#include "radio/store/recents/RQKRecentsManager.h"

#include "radio/base/bus/Notifications.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/text/Format.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/store/StorePlayback.h"
#include "radio/store/categories/RQKCategoryStore.h"
#include "radio/store/data/RQKCoreDataManager.h"
#include "radio/store/entities/RQKHistory.h"

namespace vzt::radio {
namespace {

constexpr size_t kMostRecentTracks = 25;

RQKCoreDataManager& data()
{
    return RQKCoreDataManager::sharedInstance();
}

// Artists and search results are looked up without an identifier, so they match only a context
// that has no contextID either. Other kinds match by their identity.
std::shared_ptr<RQKHistoryContext> storedContextOf(const RQPlayable& playable)
{
    using enum CatalogueItem::Kind;
    const bool isRecordedKind = playable.kind() != Artist && playable.kind() != SearchResult;
    const OptionalText identifier = isRecordedKind ? playable.identity() : std::nullopt;
    return data().fetchForPredicate<RQKHistoryContext>(
        [&](const RQKHistoryContext& context) { return context.contextID() == identifier; });
}

/// Plays within one second keep the order in which they were recorded.
bool isOlder(const RQKHistory& first, const RQKHistory& second)
{
    return std::pair(first.startDate.value(), first.objectID())
        < std::pair(second.startDate.value(), second.objectID());
}

// Swapping the arguments, rather than negating isOlder, keeps the order strict: a row is not newer
// than itself. Ties within a second are reversed as well.
bool isNewer(const RQKHistory& first, const RQKHistory& second)
{
    return isOlder(second, first);
}

} // namespace

void RQKRecentsManager::setUp()
{
    Notifications::registerForNotification(
        kNotifyStationListingChanged, this, [this](const Notification&) { onStationListingChanged(); });
}

void RQKRecentsManager::recordCurrentTrack()
{
    const auto track = storePlayback().currentTrack();
    if (!track || !track->canShowRecents())
        return;

    ObjectContext& context = data().managedObjectContext();
    const auto playable = storePlayback().getCurrentPlayable();
    // The context and the track are found or created, so repeated plays share them, while each
    // call inserts a new history row.
    const auto playedFrom = RQKHistoryContext::findOrCreateWithPlayable(playable.get(), context);
    if (!playedFrom)
        return;
    playedFrom->updateWithContext(playable.get());
    const auto storedTrack = RQKTrack::findOrCreateWithIdentifier(track->tid, context);
    storedTrack->updateWithTrack(*track);

    const auto row = RQKHistory::insertFor(playedFrom, clock::now().toUTC());
    row->endDate = row->startDate();
    row->userInfo = playedFrom->contextID();
    row->track = storedTrack;
    data().saveMainContext();
    Notifications::postNotification(kNotifyHistoryChanged);
}

std::optional<ListOf<RQTrack>> RQKRecentsManager::recentTracksForPlayable(
    const RQPlayable& playable, bool ascendingOrder)
{
    const auto context = storedContextOf(playable);
    if (!context)
        return std::nullopt;
    // The limit counts rows after sorting. Of 30 plays, ascending order gives the 1st to the 25th
    // and descending order the 30th back to the 6th.
    const auto rows
        = data().fetch<RQKHistory>({.predicate = [&](const RQKHistory& row) { return row.context() == context; },
            .isBefore = ascendingOrder ? isOlder : isNewer,
            .limit = kMostRecentTracks});
    if (!rows)
        return std::nullopt;

    ListOf<RQTrack> tracks;
    for (const auto& row : *rows) {
        // Rows without a track are dropped after the limit was applied, so the result can be
        // shorter than 25 even when more rows exist.
        if (const auto track = row->track())
            tracks.push_back(RQKTrack::makeRQTrackForManagedObjectTrack(*track));
    }
    return tracks;
}

// Counts the whole history of the context, so the number can exceed the 25 tracks that
// recentTracksForPlayable returns.
int RQKRecentsManager::numberOfRecentTracksForPlayable(const RQPlayable& playable)
{
    const auto context = storedContextOf(playable);
    return context ? context->history.count() : 0;
}

QMap<QString, std::shared_ptr<RQPlayable>> RQKRecentsManager::getAllRecentPlayableContextsWithDate()
{
    QMap<QString, std::shared_ptr<RQPlayable>> playables;
    const auto isListed = [&](const QString& name) {
        return std::ranges::any_of(playables, [&](const auto& listed) { return listed->displayName() == name; });
    };

    QSet<const RQKHistoryContext*> seen;
    // Newest rows come first, so the first row met for a context carries its latest start, and the
    // later ones can be skipped. The same order decides which of two contexts with one display
    // name is kept. A failed fetch reads as no history.
    for (const auto& row : data().fetch<RQKHistory>({.isBefore = isNewer}).value_or(ListOf<RQKHistory>())) {
        const auto context = row->context();
        if (!context || seen.contains(context.get()))
            continue;
        seen.insert(context.get());
        const auto playable = context->makePlayable();
        // A start at second 1700000000 gets the key "1700000000.000000".
        if (playable && !isListed(playable->displayName()))
            playables.insert(stringWithFormat("%f", {double(row->startDate.value().toSecsSinceEpoch())}), playable);
    }
    return playables;
}

ListOf<RQPlayable> RQKRecentsManager::getAllRecentPlayableContexts()
{
    // QMap iterates by key, and keys of equal length sort as text just as their times do, so this
    // list runs from the oldest start to the newest.
    const auto playables = getAllRecentPlayableContextsWithDate();
    return {playables.begin(), playables.end()};
}

void RQKRecentsManager::onStationListingChanged()
{
    if (storePlayback().hasCurrentTrackPattern())
        return;
    const auto recents = RQKCategoryStore::sharedStore().recentlyPlayed();
    if (!recents || recents->itemList.empty() || hasText(Prefs::getStringPrefForKey(kPrefLastStation)))
        return;
    if (const auto latest = std::dynamic_pointer_cast<RQPlayable>(recents->itemList.front())) {
        // This has to come before playObject, which would otherwise find automatic playing still
        // in force.
        storePlayback().setShouldPlayAutomatically(false);
        storePlayback().playObject(latest);
    }
}

} // namespace vzt::radio
