#pragma once

#include "content/config/VZTConfig.h"
#include "content/model/VZTChannel.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/Url.h"

#include <functional>

namespace vzt {

/// Fills the response cache with every page when the application goes to the background, and fetches the pictures of
/// section screens ahead of their cells. Main thread only.
class VZTPrefetchManager : public Object {
public:
    using ImagePrefetcher = std::function<void(const Url&)>;

    static VZTPrefetchManager& sharedInstance();

    /// The remote image loader's, supplied at start-up.
    void setImagePrefetcher(ImagePrefetcher prefetcher) { m_imagePrefetcher = std::move(prefetcher); }
    void prefetchImagesForChannels(const std::vector<std::shared_ptr<VZTChannel>>& channels) const;

    void setupListenersForPrefetching();
    /// Holds a background task until `endPrefetching` or its expiry, however soon the transfers finish.
    void startPrefetching();
    /// Transfers under way go on.
    void endPrefetching();

    lifecycle::BackgroundTask bgTask() const { return m_bgTask; }
    /// The document of the last prefetch. It never becomes the application's configuration.
    const std::shared_ptr<VZTStartupResponse>& startupResponse() const { return m_startupResponse; }

private:
    void fetchConfig();
    void fetchSectionsAndShows() const;
    void prefetchImage(const QString& address) const;

    lifecycle::BackgroundTask m_bgTask = lifecycle::BackgroundTask::Invalid;
    std::shared_ptr<VZTStartupResponse> m_startupResponse;
    ImagePrefetcher m_imagePrefetcher;
    Subscription m_enteredBackground;
    Subscription m_willEnterForeground;
};

} // namespace vzt
