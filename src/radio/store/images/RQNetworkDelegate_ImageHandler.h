#pragma once

#include "radio/base/http/NetworkDelegate.h"

namespace vzt::radio {

/// Runs image requests in order of arrival, three at a time, and cancels them all when the audio runs dry.
/// Main thread only.
class RQNetworkDelegate_ImageHandler : public Object, public RQNetworkDelegateCompletionHandler {
public:
    static RQNetworkDelegate_ImageHandler& defaultHandler()
    {
        return sharedInstanceOf<RQNetworkDelegate_ImageHandler>();
    }

    /// Takes a request that has not been launched. One whose URL is queued or running already is dropped, as are those
    /// that wait when all are cancelled. A dropped request never reports; `dropped` is called instead.
    void loadImageRequest(std::shared_ptr<NetworkDelegate> request, std::function<void()> dropped = {});
    void removeImageRequest(const NetworkDelegate& request);
    void cancelAllImageRequests();

    int pendingRequestCount() const { return int(m_pendingRequests.size()); }
    int currentRequestCount() const { return int(m_currentRequests.size()); }

    bool handleCompletedNetworkDelegate(const std::shared_ptr<NetworkDelegate>& request) override;

protected:
    void setUp() override;

private:
    struct Entry {
        std::shared_ptr<NetworkDelegate> request;
        std::function<void()> dropped;
    };

    bool isDuplicate(const QString& url) const;
    void tryRequestLaunch();

    QList<Entry> m_pendingRequests;
    QList<Entry> m_currentRequests;
};

} // namespace vzt::radio
