#pragma once

#include "platform/foundation/Timer.h"
#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/service/core/ServiceCore.h"

#include <QImage>

#include <deque>
#include <mutex>

namespace vzt::radio {

/// What the editor of a playlist hands over to have it saved.
class PlaylistEditSession {
public:
    virtual ~PlaylistEditSession() = default;

    virtual std::shared_ptr<RQPlaylist> playlist() const = 0;
    /// Called once, just before the playlist is written out.
    virtual void resolveQueuedActions() = 0;
    /// 0 once the save is on its way.
    virtual void setSaveState(int state) = 0;
    /// The picture chosen for the playlist, or empty.
    virtual QString pendingImageUrl() const = 0;
};

/// Playlists, and two calls about a playable's public face: a short alias of its link, and its picture.
class PlaylistCalls : public virtual ServiceCore {
public:
    /// Ends in `kNotifyPlaylistInfoSuccess` or `kNotifyPlaylistInfoFailure` ("playlist"), plain and then identified
    /// by the playlist's uri. A playlist whose fetch is under way is not asked for again.
    void fetchPlaylist(const std::shared_ptr<RQPlaylist>& playlist);

    /// Saves one playlist at a time, in the order asked, each two seconds after the answer to the one before. Ends in
    /// `kNotifySavePlaylistSuccess` ("playlist") or `kNotifySavePlaylistFailure`. A playlist without a uri is given
    /// one in the account.
    void savePlaylist(const std::shared_ptr<PlaylistEditSession>& session);
    /// Marks it deleted at once. Nobody hears how the request went.
    void deletePlaylist(const std::shared_ptr<RQPlaylist>& playlist);

    /// Ends in `kNotifyUrlAliasForStation` identified by the playable's watch id, with "object" (a
    /// `std::shared_ptr<RQPlayable>`), and "url" when the service gave an alias.
    void getUrlAliasForObject(const std::shared_ptr<RQPlayable>& playable);
    /// Sends a small copy of the picture for a playlist or a station, then confirms it. Ends in
    /// `kNotifyUploadImageSuccess` ("playlist" or "station", and "url") or `kNotifyUploadImageFailure`.
    void uploadImage(const QImage& image, const std::shared_ptr<CatalogueItem>& entity);

private:
    void doPendingSavePlaylist();
    void doSavePlaylist(const std::shared_ptr<PlaylistEditSession>& session);
    void restartSavePlaylistQueue();
    void savePlaylistEnded();
    /// Without a body after a failure of the transport.
    void onFetchPlaylistEnded(const std::optional<QByteArray>& body, const std::shared_ptr<RQPlaylist>& playlist);
    void uploadImageFinalize(const std::shared_ptr<CatalogueItem>& entity, const QString& finalUrl);

    ListOf<RQPlaylist> m_playlistsInFlight;
    std::recursive_mutex m_saveQueueLock;
    std::deque<std::shared_ptr<PlaylistEditSession>> m_pendingSaves;
    std::shared_ptr<PlaylistEditSession> m_currentSave;
    Timer m_saveQueueRestart;
};

} // namespace vzt::radio
