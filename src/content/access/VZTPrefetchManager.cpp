/*
 * Warms the response cache while the application is in the background. Entering the background
 * opens a background task and posts a fetch of the configuration; its reply sets off one request
 * for each section, special page and show. Returning to the foreground, or the task's expiry, ends
 * the task, and a configuration that arrives after that starts no page requests. Separately, the
 * pictures of given channels are passed to the image prefetcher.
 */
#include "content/access/VZTPrefetchManager.h"

#include "content/access/VZTDataProvider.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"

namespace vzt {

VZTPrefetchManager& VZTPrefetchManager::sharedInstance()
{
    return sharedInstanceOf<VZTPrefetchManager>();
}

void VZTPrefetchManager::setupListenersForPrefetching()
{
    m_enteredBackground = notifications().observe(
        kApplicationDidEnterBackgroundNotification, [this](const Notification&) { startPrefetching(); });
    m_willEnterForeground = notifications().observe(
        kApplicationWillEnterForegroundNotification, [this](const Notification&) { endPrefetching(); });
}

void VZTPrefetchManager::startPrefetching()
{
    // An earlier task is ended first, because the next line overwrites the only copy of its
    // identifier.
    endPrefetching();
    m_bgTask = lifecycle::beginBackgroundTask(guarded(this, [this] { endPrefetching(); }));
    mainQueue().post(guarded(this, [this] { fetchConfig(); }));
}

void VZTPrefetchManager::endPrefetching()
{
    // The member is reset before the call, so a second call, say on expiry and then on return,
    // does not end the same task twice.
    lifecycle::endBackgroundTask(std::exchange(m_bgTask, lifecycle::BackgroundTask::Invalid));
}

void VZTPrefetchManager::fetchConfig()
{
    VZTDataProvider::defaultProvider().remoteConfigWithCompletion(
        guarded(this, [this](const VZTDataProviderResponse& response) {
            // On an error the document of the previous prefetch stays in place and no pages are
            // requested.
            if (response.hasError())
                return;
            m_startupResponse = response.dataObjectAs<VZTStartupResponse>();
            fetchSectionsAndShows();
        }));
}

void VZTPrefetchManager::fetchSectionsAndShows() const
{
    const auto config = m_startupResponse ? m_startupResponse->config() : nullptr;
    if (!config || m_bgTask == lifecycle::BackgroundTask::Invalid)
        return;

    // The saved order is applied first, so the sections are requested in the reader's order.
    config->recoverOrder();
    VZTPageList pages = config->orderedSections();
    pages.insert(pages.end(), {config->topStories(), config->rewindUnwind(), config->bestReads()});
    pages.insert(pages.end(), config->shows().begin(), config->shows().end());
    for (const auto& page : pages) {
        // The completion is empty because the pages are not used here; the request itself is the
        // point.
        if (page)
            VZTDataProvider::defaultProvider().remoteSectionAtURL(page->url(), {});
    }
}

void VZTPrefetchManager::prefetchImagesForChannels(const std::vector<std::shared_ptr<VZTChannel>>& channels) const
{
    for (const auto& channel : channels) {
        for (const auto& item : channel->items()) {
            prefetchImage(item->image());
            if (!item->videos().empty())
                prefetchImage(item->videos().front()->thumbnail());
        }
    }
}

void VZTPrefetchManager::prefetchImage(const QString& address) const
{
    if (const Url url(percentEscape(address)); url && m_imagePrefetcher)
        m_imagePrefetcher(url);
}

} // namespace vzt
