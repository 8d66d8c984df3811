#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

#include <QMap>

namespace vzt::radio {

/// Writes and reads the play history. It also loads the most recent item, without starting it, when the listing changes
/// while nothing is loaded. It reaches playback through `StorePlayback`. Main thread only.
class RQKRecentsManager : public Object {
public:
    static RQKRecentsManager& defaultManager() { return sharedInstanceOf<RQKRecentsManager>(); }

    /// Adds a row for the track that plays now and posts `kNotifyHistoryChanged`, unless it is news, a stream or an ad.
    void recordCurrentTrack();

    /// The first 25 in that order of start times. Nothing when the playable has never been played.
    std::optional<ListOf<RQTrack>> recentTracksForPlayable(const RQPlayable& playable, bool ascendingOrder = true);
    int numberOfRecentTracksForPlayable(const RQPlayable& playable);
    /// Whatever was played from, each name once, by its latest start in seconds since 1970 with six decimals.
    QMap<QString, std::shared_ptr<RQPlayable>> getAllRecentPlayableContextsWithDate();
    ListOf<RQPlayable> getAllRecentPlayableContexts();

protected:
    void setUp() override;

private:
    void onStationListingChanged();
};

} // namespace vzt::radio
