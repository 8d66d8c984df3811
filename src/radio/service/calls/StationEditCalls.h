#pragma once

#include "platform/foundation/Timer.h"
#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/catalogue/stations/Ratings.h"
#include "radio/service/core/ServiceCore.h"

#include <deque>
#include <mutex>

namespace vzt::radio {

class RQStation;

/// What the editor of a custom station hands over to have it saved.
class StationEditSession {
public:
    virtual ~StationEditSession() = default;

    virtual std::shared_ptr<RQStation> station() const = 0;
    /// The first one seeds a station that the service does not have yet.
    virtual ListOf<RQArtist> coreArtists() const = 0;
    /// A new picture for the station, or empty.
    virtual QString pendingImageUrl() const = 0;
    /// The ratings made while editing, which the save sends and then empties.
    virtual std::vector<TrackRating>& trackRatings() = 0;
};

/// Writes the listener's edits of a custom station back to the service, and rates tracks and artists on stations.
class StationEditCalls : public virtual ServiceCore {
public:
    /// Sends the sliders that changed. Each settles: one that the service refused goes back to its saved value, the
    /// others are saved. Ends in `kNotifySaveStationSlidersSuccess` or `kNotifySaveStationSlidersFailure`, with
    /// "station", and "errors" (`std::vector<StationEditError>`) once the service has answered.
    void saveSliders(const std::shared_ptr<RQStation>& station);

    /// Saves the name, description, artists and picture, and then the ratings made meanwhile. A station that the
    /// service does not have yet is created first; creations go one at a time, two seconds apart. Ends in
    /// `kNotifySaveStationSuccess` or `kNotifySaveStationFailure`, without user info. What was not saved is kept.
    void saveStation(const std::shared_ptr<StationEditSession>& session);
    /// Marks it deleted at once. Nobody hears how the request went.
    void deleteStation(const std::shared_ptr<RQStation>& station);

    /// Negative bans. Nobody hears how these went.
    void rateTrack(const QString& performanceId, const QString& stationPart, int rating);
    void rateArtist(const QString& artistId, const QString& stationPart, int rating);

private:
    void createStationForSave(const std::shared_ptr<StationEditSession>& session);
    void doPendingCreateStationForSave();
    void restartCreateStationQueue();
    void onCreateStationForSaveSuccess(
        const NetworkDelegate& request, const std::shared_ptr<StationEditSession>& session);
    void onSaveStationSuccess(const NetworkDelegate& request, const std::shared_ptr<StationEditSession>& session);
    void saveStationTrackRatingsForSave(const std::shared_ptr<StationEditSession>& session);
    void sendRating(const QString& stationPart, const QString& element, const char* errorHandler);

    std::recursive_mutex m_createQueueLock;
    std::deque<std::shared_ptr<StationEditSession>> m_pendingCreations;
    std::shared_ptr<StationEditSession> m_currentCreation;
    Timer m_createQueueRestart;
};

} // namespace vzt::radio
