#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Url.h"
#include "platform/ui/images/Image.h"

#include <QCache>

namespace vzt {

class ImageDownloader;

/// Pictures from web addresses: decoded off the main thread, and kept in memory and on disk within budgets of bytes.
/// A `coverSize`, in points, asks for no more pixels than it takes to cover it. Main thread only.
class RemoteImageLoader : public Object {
public:
    static constexpr qint64 kMemoryBudget = 16 << 20;
    static constexpr qint64 kDiskBudget = 100 << 20;
    /// In pixels. Larger pictures are scaled down.
    static constexpr int kLongestSide = 2048;

    /// The image is null after a failure.
    using Completion = std::function<void(const ui::Image&)>;

    /// The loader of the home in use, whose caches hold its pictures.
    static RemoteImageLoader& shared();

    explicit RemoteImageLoader(qint64 memoryBudget = kMemoryBudget, qint64 diskBudget = kDiskBudget);

    /// Null when it is not there.
    ui::Image imageInMemory(const Url& url, const QSizeF& coverSize = {}) const;
    /// Completes once, at a later turn of the main loop, unless the subscription has ended by then.
    Subscription request(const Url& url, const QSizeF& coverSize, Completion completion);
    void prefetch(const Url& url);

private:
    struct Request;

    void decode(const std::shared_ptr<Request>& request, const QByteArray& data);
    void didDecode(const Url& url, const QSizeF& coverSize, const ui::Image& image);

    QCache<QString, ui::Image> m_memory;
    std::shared_ptr<ImageDownloader> m_downloader;
    Subscription m_memoryWarning;
};

} // namespace vzt
