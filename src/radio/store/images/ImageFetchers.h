#pragma once

#include "platform/foundation/Timer.h"
#include "radio/store/cache/RQCacheManagerImageParams.h"

namespace vzt::radio {

/// Gathers items for half a second, and asks for the pictures of the latest eleven in one strip. The others wait until
/// another is added.
class RQImageFilmstripFetcher : public Object {
public:
    static RQImageFilmstripFetcher& defaultFetcher() { return sharedInstanceOf<RQImageFilmstripFetcher>(); }

    void addPendingRequest(std::shared_ptr<CatalogueItem> item);

private:
    void fetchFilmstrip();

    ListOf<CatalogueItem> m_pendingItems;
    Timer m_timer;
};

/// Puts a fetch off for a moment, so that a row which scrolls past can withdraw it.
class RQImageDelayedFetcher : public Object {
public:
    static RQImageDelayedFetcher& defaultFetcher() { return sharedInstanceOf<RQImageDelayedFetcher>(); }

    void addPendingRequest(const RQCacheManagerImageParams& params);
    void removePendingRequest(const RQCacheManagerImageParams& params);

private:
    void fetchItem(const QString& notificationId);

    QHash<QString, RQCacheManagerImageParams> m_pendingFetch;
};

} // namespace vzt::radio
