#pragma once

#include "networking/operations/QueuePriority.h"
#include "platform/foundation/Clock.h"

#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

namespace vzt {

class KPHTTPCache;

/// The bits of a cache policy, to be combined freely.
enum KPHTTPCachePolicy {
    /// Never answer from the cache.
    KPHTTPCachePolicyIgnoreCache = 0x01,
    KPHTTPCachePolicyDoNotStore = 0x02,
    /// A current stored answer saves the transfer; an expired one is revalidated.
    KPHTTPCachePolicyPreloadIfCurrent = 0x04,
    /// Revalidate: a 304 gives the stored answer, whatever its age.
    KPHTTPCachePolicyLoadIfNotModified = 0x08,
    /// A stored answer saves the transfer while it is current or the network cannot be reached.
    KPHTTPCachePolicyPreloadAvailable = 0x10,
    /// A failed connection gives the stored answer, whatever its age. An error status does not.
    KPHTTPCachePolicyLoadOnError = 0x40,
};

/// The settings of one request.
struct KPHTTPOperationConfiguration {
    /// The largest body kept in memory, in bytes.
    quint32 maxResponseSize = 10 << 20;
    /// Whether an unacceptable status ends the transfer before its body is read.
    bool cancelOnStatusCodeError = true;
    /// Whether a background task is held during the transfer.
    bool backgroundDownloadsEnabled = false;
    QueuePriority priority = QueuePriority::Normal;
    /// When positive, it replaces the time-out of the URL request.
    Seconds timeout = -1s;
    /// Whether each caller of a shared transfer runs its own transform block, or all get the first one's result.
    bool concurrentGetRequestsShouldExecuteEachWorkerBlock = false;
    /// Takes an acceptable body in place of memory. It is opened, written and closed on the network thread.
    std::shared_ptr<QIODevice> outputStream;
    /// How long a stored answer stays current when no header decides.
    Seconds expirationTimeInterval = 1h;
    /// `KPHTTPCachePolicy` bits.
    int cachePolicy = KPHTTPCachePolicyPreloadIfCurrent;
    bool shouldRespectCacheControlHeaders = false;
    /// Without one, the shared cache is used.
    std::weak_ptr<KPHTTPCache> cache;

    /// The same settings for another request: a stream serves only one, so it is left out.
    KPHTTPOperationConfiguration copy() const;
    QString description() const;
};

} // namespace vzt
