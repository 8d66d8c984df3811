#pragma once

#include "radio/base/settings/Settings.h"
#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/service/RQTrackPlaybackStatus.h"
#include "radio/service/core/ServiceCore.h"

namespace vzt::radio {

/// What a track needs beyond a listening session: its audio on demand, the entries of a playlist file, the listener's
/// favourite songs, and preview clips.
class MediaCalls : public virtual ServiceCore {
public:
    /// In the format of the settings. Ends in `kNotifyOnDemandUrlSuccess` ("track", and "onDeckTrack" when the answer
    /// has one), or in `kNotifyOnDemandUrlFailure`, which has "code" for an HTTP status other than 200 and for a failed
    /// transport (0 or below, or the idle time-out), and none for an answer without audio. An answer
    /// without audio in the small format is asked for again, once, in the common one.
    void fetchOnDemandUrlForTrack(const std::shared_ptr<RQTrack>& track, const RQTrackPlaybackStatus* lastTrackStatus,
        const std::shared_ptr<RQTrack>& nextTrack, const std::shared_ptr<RQPlayable>& context);
    void fetchOnDemandUrlForTrack(const std::shared_ptr<RQTrack>& track, const RQTrackPlaybackStatus* lastTrackStatus,
        const std::shared_ptr<RQTrack>& nextTrack, AudioFormatType format, const std::shared_ptr<RQPlayable>& context);
    /// The uri of a playlist or an album.
    static OptionalText plidFromContext(const RQPlayable* context);

    /// Gives each of the track's renditions that name this file the file's entries. Ends in `kNotifyPlsSuccess` or
    /// `kNotifyPlsFailure`, both with "_track" and "_url".
    void fetchPlsForTrack(const std::shared_ptr<RQTrack>& track, const QString& url);

    /// Changes since the time given, in the service's own form. Read on a worker; ends in
    /// `kNotifyFetchFavoriteSongsSuccess` ("add", "remove") or `kNotifyFetchFavoriteSongsFailure`, queued.
    void fetchFavoriteSongsSinceDate(const OptionalText& lmtime);

    /// End in `kNotifyFetchPreviewSuccess` identified by the item's id, with the clips in "tracks", or in a plain
    /// `kNotifyFetchPreviewFailure` without sender. The service chooses how many clips there are.
    void fetchPreviewForTrack(const std::shared_ptr<RQTrack>& track);
    void fetchPreviewForAlbum(const std::shared_ptr<RQAlbum>& album, int maxResults);
    void fetchPreviewForStation(const std::shared_ptr<RQStation>& station, int maxResults);

private:
    struct OnDemandRequest {
        std::shared_ptr<RQTrack> track, nextTrack;
        AudioFormatType format;
        std::shared_ptr<RQPlayable> context;
    };

    void onFetchOnDemandUrlSuccess(const NetworkDelegate& request, const OnDemandRequest& asked);
    void fetchPreview(const QString& url, const QString& identifier);
};

} // namespace vzt::radio
