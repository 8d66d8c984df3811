#pragma once

#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/service/core/ServiceCore.h"

#include <QSet>

namespace vzt::radio {

/// Fetches the full description of an item, and hands it to the stores. Each call ends in the success or failure
/// notification of its name, both plain and identified by the id. While an id is being fetched another call for it does
/// nothing, and neither does one for an empty id.
class CatalogueInfoCalls : public virtual ServiceCore {
public:
    /// "songId", and on success "track".
    void fetchTrackInfoBySongId(const QString& songId);
    /// "artist". Its success is posted plain only.
    void fetchArtistInfo(const QString& artistId);
    /// "album". Its success is identified by the id in the answer.
    void fetchAlbumInfo(const QString& albumId);
    /// "station".
    void fetchStationInfo(const QString& sid);
    /// Replaces both of the station's lists, with empty ones after a failure. Posts nothing.
    void fetchRatingsForStation(const std::shared_ptr<RQStation>& station);

    /// Days count from Sunday, which is 0, and a time is hour * 100 + minute. Ends in `kNotifyFetchActivitiesSuccess`
    /// ("activities") or `kNotifyFetchActivitiesFailure`.
    void fetchActivitiesForDay(int day, int time);
    void fetchActivitiesForCurrentTime();

private:
    /// `read` is given the body, which is empty after a failure of the transport.
    void fetchOnce(QSet<QString>& inFlight, const QString& id, const QString& url, const char* errorHandler,
        std::function<void(const QByteArray&)> read);
    void postPlainThenIdentified(const QString& name, const QString& identifier, const QVariantMap& userInfo = {});
    void readTrackInfo(const QByteArray& body, const QString& songId);
    void readArtistInfo(const QByteArray& body, const QString& artistId);
    void readAlbumInfo(const QByteArray& body, const QString& albumId);
    void readStationInfo(const QByteArray& body, const QString& sid);

    QSet<QString> m_tracksInFlight, m_artistsInFlight, m_albumsInFlight, m_stationsInFlight, m_ratingsInFlight;
};

} // namespace vzt::radio
