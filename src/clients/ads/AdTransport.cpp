/*
 * Builds web addresses for ads, pings trackers without looking at the answers, and fetches and
 * decodes pictures. Both picture functions decode through `decoded`, which checks format and size
 * before it reads pixels. Larger work runs on the global queue and reports back on the main queue.
 */
#include "clients/ads/AdTransport.h"

#include "platform/foundation/Queue.h"
#include "platform/http/Connection.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>

namespace vzt::ads {

namespace {

constexpr Seconds kSilenceLimit = 10s;
constexpr qint64 kLargestPicture = 4 << 20;
constexpr int kLongestPictureSide = 4096;

/// A banner's picture, which decodes in a millisecond or two.
constexpr qint64 kMostPixelsDecodedAtOnce = 512 * 512;

ui::Image decoded(QByteArray data)
{
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // The format is detected from the data; anything but these three gives an empty image.
    if (!QByteArrayList{"png", "jpeg", "gif"}.contains(reader.format()))
        return {};
    // The size is asked for before the pixels are read, so an oversized picture is never decoded.
    // A side of 4096 passes, 4097 does not.
    const QSize size = reader.size();
    return std::max(size.width(), size.height()) > kLongestPictureSide ? ui::Image() : ui::Image(reader.read());
}

qint64 pixelsOf(QByteArray data)
{
    QBuffer buffer(&data);
    const QSize size = QImageReader(&buffer).size();
    // Widened before multiplying, as 65536 by 65536 would overflow an int. Unreadable data has the
    // size -1 by -1, which gives 1, so decodePicture handles it at once.
    return qint64(size.width()) * size.height();
}

QString escaped(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

Url webUrl(const QString& text)
{
    const Url url(text.trimmed());
    return url.isWeb() ? url : Url();
}

Url withQuery(const Url& base, const QList<std::pair<QString, QString>>& parameters)
{
    if (!base.isWeb())
        return {};
    QStringList pairs;
    for (const auto& [name, value] : parameters) {
        // Parameters without a value are left out. Names and values are escaped, so "a&b" becomes
        // "a%26b" and cannot split a pair.
        if (!value.isEmpty())
            pairs.append(escaped(name) + '=' + escaped(value));
    }
    return Url(base.toString() + (base.query() ? '&' : '?') + pairs.join('&'));
}

void ping(const Url& tracker)
{
    if (tracker)
        http::fetch({.url = tracker, .timeout = kSilenceLimit}, {}, kLargestAnswer);
}

void ping(const QList<Url>& trackers)
{
    for (const Url& tracker : trackers)
        ping(tracker);
}

void fetchPicture(const Url& url, std::function<void(const ui::Image&, const QByteArray&)> completion)
{
    const auto decode = [completion](const http::Result& result) {
        globalQueue().post([completion = completion, data = result.isSuccess() ? result.body : QByteArray()]() mutable {
            const ui::Image picture = decoded(data);
            // The bytes are passed on only if they decoded, so the completion gets both picture
            // and bytes or neither.
            mainQueue().post([completion = std::move(completion), picture, data = picture ? data : QByteArray()] {
                completion(picture, data);
            });
        });
    };
    http::fetch({.url = url, .timeout = kSilenceLimit}, decode, kLargestPicture);
}

// The completion may run before this returns: a picture of 300 by 250 has 75,000 pixels, under the
// limit of 262,144, and is decoded on the spot.
void decodePicture(QByteArray encoded, std::function<void(const ui::Image&)> completion)
{
    // A screen that comes back then shows its small pictures in its first frame.
    if (pixelsOf(encoded) <= kMostPixelsDecodedAtOnce)
        return completion(decoded(encoded));
    globalQueue().post([completion = std::move(completion), encoded = std::move(encoded)]() mutable {
        mainQueue().post([completion = std::move(completion), picture = decoded(encoded)] { completion(picture); });
    });
}

} // namespace vzt::ads
