/*
 * Answers a request from decoded pictures in memory, or else has the downloader fetch the bytes,
 * decodes them on a worker queue and returns to the main queue to store and deliver the result.
 * The caller's subscription holds the only lasting reference to a request, while the steps in
 * between hold weak ones, so ending the subscription silences whatever is still under way. Memory
 * is keyed by address and cover size together, so one picture asked for at two sizes is decoded
 * and stored twice.
 */
#include "clients/images/RemoteImageLoader.h"

#include "clients/images/ImageDownloader.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/HomeInstance.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/core/Screen.h"

namespace vzt {
namespace {

QString memoryKey(const Url& url, const QSizeF& coverSize)
{
    if (coverSize.isEmpty())
        return url.toString();
    return url.toString() + QString(" %1x%2").arg(qRound(coverSize.width())).arg(qRound(coverSize.height()));
}

/// In a format that is drawn without another conversion.
ui::Image decoded(const QByteArray& data, const Url& url, const QSizeF& coverSize)
{
    const qreal scale = url.lastPathComponent().contains("@2x.") ? 2 : 1;
    QImage pixels = ui::Image::fromData(data, scale).pixels();
    if (pixels.isNull())
        return {};
    pixels.convertTo(pixels.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);

    // Integer scaling can round a thin side to zero, which would give a null image: 5000 by 1
    // limited to 2048 becomes 2048 by 0, and is raised to 2048 by 1.
    const auto shrink = [&](const QSize& size) {
        pixels = pixels.scaled(size.expandedTo({1, 1}), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    if (!coverSize.isEmpty()) {
        const qreal screenScale = ui::screen::scale();
        // A 1200 by 800 picture for a cover of 100 by 100 points at screen scale 2 must fill 200
        // by 200 pixels, so it becomes 300 by 200. Smaller pictures are not enlarged.
        const QSize cover = pixels.size().scaled((coverSize * screenScale).toSize(), Qt::KeepAspectRatioByExpanding);
        if (cover.width() < pixels.width()) {
            shrink(cover);
            pixels.setDevicePixelRatio(screenScale);
        }
    }
    constexpr int kLimit = RemoteImageLoader::kLongestSide;
    if (std::max(pixels.width(), pixels.height()) > kLimit)
        shrink(pixels.size().scaled(kLimit, kLimit, Qt::KeepAspectRatio));
    return pixels;
}

} // namespace

/// Owned by the caller's subscription alone, so that it lapses with it.
struct RemoteImageLoader::Request {
    Url url;
    QSizeF coverSize;
    Completion completion;
    Subscription download;

    static void complete(const std::weak_ptr<Request>& reference, const ui::Image& image)
    {
        // The lock keeps the request alive during the call, even if the completion ends its own
        // subscription.
        if (const auto request = reference.lock())
            std::exchange(request->completion, nullptr)(image);
    }
};

RemoteImageLoader& RemoteImageLoader::shared()
{
    return homeInstanceOf<RemoteImageLoader>();
}

RemoteImageLoader::RemoteImageLoader(qint64 memoryBudget, qint64 diskBudget)
    : m_memory(memoryBudget)
    , m_downloader(make<ImageDownloader>(files::cachesDirectory() + "/RemoteImages", diskBudget))
    , m_memoryWarning(notifications().observe(
          kApplicationDidReceiveMemoryWarningNotification, [this](const Notification&) { m_memory.clear(); }))
{
}

ui::Image RemoteImageLoader::imageInMemory(const Url& url, const QSizeF& coverSize) const
{
    const ui::Image* image = m_memory.object(memoryKey(url, coverSize));
    return image ? *image : ui::Image();
}

Subscription RemoteImageLoader::request(const Url& url, const QSizeF& coverSize, Completion completion)
{
    auto request = std::make_shared<Request>(Request{url, coverSize, std::move(completion)});
    const std::weak_ptr reference = request;
    // Posted even when the answer is known, so the completion does not run inside this call. An
    // address that is not a web one gets a null image.
    if (const ui::Image cached = imageInMemory(url, coverSize); cached || !url.isWeb()) {
        mainQueue().post([reference, cached] { Request::complete(reference, cached); });
    } else {
        request->download = m_downloader->fetch(
            url, guarded(this, [this, reference](const QByteArray& data) { decode(reference.lock(), data); }));
    }
    return Subscription([request = std::move(request)]() mutable { request.reset(); });
}

void RemoteImageLoader::prefetch(const Url& url)
{
    if (url.isWeb() && !m_memory.contains(memoryKey(url, {})))
        m_downloader->prefetch(url);
}

void RemoteImageLoader::decode(const std::shared_ptr<Request>& request, const QByteArray& data)
{
    if (!request)
        return;
    const std::weak_ptr reference = request;
    if (data.isEmpty())
        return Request::complete(reference, {});

    const Url url = request->url;
    const QSizeF coverSize = request->coverSize;
    auto deliver = guarded(this, [this, reference, url, coverSize](const ui::Image& image) {
        // Stored before the request is checked, so a picture whose caller left during decoding
        // still serves the next one.
        didDecode(url, coverSize, image);
        Request::complete(reference, image);
    });
    globalQueue().post([=] {
        // A fast scroll leaves many requests behind.
        if (!reference.expired())
            mainQueue().post(std::bind_front(deliver, decoded(data, url, coverSize)));
    });
}

void RemoteImageLoader::didDecode(const Url& url, const QSizeF& coverSize, const ui::Image& image)
{
    // The cache owns the copy and charges its bytes: 2048 by 2048 pixels at 4 bytes each are 16
    // MiB, the whole default budget, which pushes out the other pictures.
    if (image)
        m_memory.insert(memoryKey(url, coverSize), new ui::Image(image), image.pixels().sizeInBytes());
    else
        m_downloader->forget(url);
}

} // namespace vzt
