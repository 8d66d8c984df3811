#pragma once

#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/service/core/ServiceCore.h"

namespace vzt::radio {

class DevicePresetPlaylist;
class DevicePresetStation;

/// Brings the listener's music into the stores, and sends the device's choices back. Notifications are queued, except
/// those about the order of the favourites.
class UserContentCalls : public virtual ServiceCore {
public:
    /// Applies the policy and the station list. Ends in `kNotifyUserContentSuccess`, followed by `kNotifySigninSuccess`
    /// unless it is a refresh, or in `kNotifyUserContentFailure`. A status other than 200 posts nothing.
    void fetchUserContentAsRefresh(bool isRefresh);
    /// The same with the stored answer. False when there is none.
    bool fetchCachedUserContentAsRefresh(bool isRefresh);
    void handleUserContentData(const QByteArray& data, bool isRefresh);
    /// Posts nothing.
    void fetchRecentlyPlayed();

    /// These three do nothing without an account id and a device id. Each ends in the notification of its name, or in
    /// that one's failure.
    void fetchCachedItemsList();
    void postCachedStationsList(const ListOf<DevicePresetStation>& stations);
    void postCachedPlaylistsList(const ListOf<DevicePresetPlaylist>& playlists);

    /// Sends the `favoriteOrder` of each station and playlist. Ends in `kNotifyReorderFavoritesSuccess` or
    /// `kNotifyReorderFavoritesFailure`.
    void reorderFavorites(const ListOf<CatalogueItem>& favorites);
    /// Sends the position of each station instead, and withdraws those that only `original` has.
    void reorderFavorites(const ListOf<CatalogueItem>& favorites, const ListOf<CatalogueItem>& original);

private:
    void onUserContentSuccess(const NetworkDelegate& request, bool isRefresh);
    void onFetchCachedItemsListSuccess(const NetworkDelegate& request);
    void onPostCachedPlaylistsListSuccess(const NetworkDelegate& request);
    void postStationOrder(const QString& lines);
};

} // namespace vzt::radio
