/*
 * Both fetchers hold requests back for a moment so that quick changes cost little. One collects
 * items and hands a batch to the streaming service when its timer fires. The other keeps
 * parameters by notification id and passes them to the cache manager after a delay, unless they
 * were withdrawn.
 */
#include "radio/store/images/ImageFetchers.h"

#include "radio/service/StreamingService.h"
#include "radio/store/cache/CacheManager.h"

namespace vzt::radio {
namespace {

constexpr Seconds kGatheringTime = 500ms;
constexpr size_t kItemsPerFilmstrip = 11;
constexpr int kFilmstripSize = 10;
constexpr Seconds kFetchDelay = 150ms;

} // namespace

void RQImageFilmstripFetcher::addPendingRequest(std::shared_ptr<CatalogueItem> item)
{
    if (!item)
        return;
    // An equal item already waiting moves to the end, so it counts among the latest.
    std::erase_if(m_pendingItems, [&](const auto& waiting) { return waiting->isEqual(item.get()); });
    m_pendingItems.push_back(std::move(item));
    // A running timer is left alone, so a steady flow of items cannot postpone the fetch.
    if (!m_timer.isActive())
        m_timer.start(kGatheringTime, [this] { fetchFilmstrip(); });
}

void RQImageFilmstripFetcher::fetchFilmstrip()
{
    // With 14 waiting, this points at index 3: the last 11 go and the oldest 3 stay.
    const auto first = m_pendingItems.end() - std::min(m_pendingItems.size(), kItemsPerFilmstrip);
    const ListOf<CatalogueItem> batch(first, m_pendingItems.end());
    m_pendingItems.erase(first, m_pendingItems.end());
    StreamingService::streamingService().fetchFilmstrip(batch, kFilmstripSize);
}

void RQImageDelayedFetcher::addPendingRequest(const RQCacheManagerImageParams& params)
{
    m_pendingFetch.insert(params.notificationId(), params);
    after(kFetchDelay, guarded(this, [this, id = params.notificationId()] { fetchItem(id); }));
}

void RQImageDelayedFetcher::removePendingRequest(const RQCacheManagerImageParams& params)
{
    m_pendingFetch.remove(params.notificationId());
}

void RQImageDelayedFetcher::fetchItem(const QString& notificationId)
{
    // Taking the entry means that, of two calls for one id, the second finds nothing.
    if (m_pendingFetch.contains(notificationId))
        CacheManager::sharedManager().fetchCacheImage(m_pendingFetch.take(notificationId));
}

} // namespace vzt::radio
