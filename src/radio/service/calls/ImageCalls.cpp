/*
 * Downloads pictures and passes them to the stores or, for a general fetch, to listeners. The
 * single pictures share one builder, which turns an address and two handlers into a call; the
 * caller then sends it or places it in the stores' image queue. A filmstrip is one wide picture
 * for many items, cut up on a worker and stored from the main queue.
 */
#include "radio/service/calls/ImageCalls.h"

#include "platform/foundation/Display.h"
#include "platform/foundation/Queue.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/RadioConfiguration.h"
#include "radio/catalogue/images/RQItemImageUrlConstructor.h"
#include "radio/service/ServiceStores.h"
#include "radio/service/core/RQKWSAuthRetryCall.h"
#include "radio/service/core/ServiceUrl.h"

#include <QBuffer>
#include <QImage>

namespace vzt::radio {
namespace {

using namespace RQItemImageUrlConstructor;

constexpr int kStatusOk = 200;
constexpr int kArtistImageSize = 5;
// The side of a square cell before the display scale is applied.
constexpr int kFilmstripCellPoints = 22;

/// `fail` is given the transport's error code, or 0 for a refusal.
NetworkCall pictureCall(const QString& url, const char* errorHandler, std::function<void(const QByteArray&)> store,
    std::function<void(int code)> fail)
{
    // Only describes the call and sends nothing, so the same outcome handling serves both the
    // image queue and a plain send.
    return {.url = url,
        .onSuccess =
            [store, fail](const NetworkResult& result) {
                result.request->statusCode() == kStatusOk ? store(result.request->recvData()) : fail(0);
            },
        .onError =
            [errorHandler, fail](const Error& error) {
                RQ_ERROR(StreamingService, "(%@): %@ %ld %@", errorHandler, error.domain, error.code,
                    error.localizedDescription);
                fail(error.code);
            }};
}

/// The strip's first `count` cells, each as a picture of its own; empty where the strip ends.
QList<QByteArray> cellsOf(const QByteArray& data, qsizetype count, int side)
{
    // Data that is no picture gives a null image with an empty rectangle, so the cells all come
    // out empty and nothing is stored.
    const QImage strip = QImage::fromData(data);
    QList<QByteArray> cells;
    for (qsizetype index = 0; index < count; ++index) {
        // Cells lie side by side from the left. With a side of 44, cell 2 starts at 88; in a strip
        // 100 wide it is cut to the 12 columns that exist, and in one 80 wide it is empty.
        const QRect cell = QRect(int(index) * side, 0, side, side) & strip.rect();
        QBuffer png;
        // An empty entry holds the place of a missing cell, since cells and items are matched by
        // index.
        cells.append(!cell.isEmpty() && strip.copy(cell).save(&png, "PNG") ? png.data() : QByteArray());
    }
    return cells;
}

/// A strip of many stations takes longer than a frame to decode and cut, so a worker does that.
void storeCells(const QByteArray& data, ListOf<CatalogueItem> items, int sizeClass)
{
    // A scale of 2 gives 44 pixels, and a scale below 1 counts as 1. It is read here, before the
    // work moves to another thread.
    const int side = qRound(kFilmstripCellPoints * std::max<qreal>(display::scale(), 1));
    globalQueue().post([data, items = std::move(items), sizeClass, side]() mutable {
        QList<QByteArray> cells = cellsOf(data, std::ssize(items), side);
        mainQueue().post([items = std::move(items), cells = std::move(cells), sizeClass] {
            // Items without a cell are passed over, so an empty picture is never put in the cache
            // for them.
            for (qsizetype index = 0; index < cells.size(); ++index) {
                if (!cells[index].isEmpty())
                    serviceStores().setCacheImage(cells[index], items[index], sizeClass);
            }
        });
    });
}

} // namespace

void ImageCalls::fetchImage(const QString& url, const QVariant& context)
{
    // Both outcomes carry the caller's context and address, so a listener can match them to its
    // request; only the last entry differs.
    const auto report = [this, url, context](const QString& name, const QString& key, const QVariant& value) {
        post(name, {{"_context", context}, {"_url", url}, {key, value}});
    };
    // The failure handler ignores the code it is given: "_error" is 0 for a refusal and for a
    // failed transport alike, and the difference is found only in the log.
    const NetworkCall call = pictureCall(
        url, "onFetchImageError", [report](const QByteArray& data) { report(kNotifyFetchImageSuccess, "_data", data); },
        [report](int) { report(kNotifyFetchImageFailure, "_error", 0); });
    serviceStores().loadImageRequest(RQKWSAuthRetryCall::idForFetchURLString(call), context);
}

void ImageCalls::fetchArtistImageForUrl(const QString& url)
{
    // The download uses the address with the size, but the stores are given the address as the
    // caller passed it, which is the one the caller knows.
    const NetworkCall call = pictureCall(
        constructImageUrlFromBase(url, kArtistImageSize), "onArtistImageError",
        [url](const QByteArray& data) { serviceStores().setArtistImage(data, url); },
        [url](int) { serviceStores().setArtistImageError(0, url); });
    serviceStores().loadImageRequest(RQKWSAuthRetryCall::idForFetchURLString(call), {});
}

void ImageCalls::fetchFacebookImageForFbuid(const QString& fbuid)
{
    // With no host configured the address stays empty, rather than starting with a bare scheme.
    const QString host = configuredValue("facebookGraphHost");
    send(pictureCall(
        host.isEmpty() ? QString() : ServiceUrl("https://" + host).segment(fbuid).literal("/picture").toString(),
        "onFacebookImageError",
        [fbuid](const QByteArray& data) { serviceStores().setFacebookProfileImage(data, fbuid); },
        [fbuid](int) { serviceStores().setFacebookProfileImageError(0, fbuid); }));
}

void ImageCalls::fetchArbitraryImageForUrl(const QString& url)
{
    // Unlike the other fetches here, this one passes the transport's code on to the stores, with 0
    // meaning a refusal.
    send(pictureCall(
        url, "onArbitraryImageError", [url](const QByteArray& data) { serviceStores().setArbitraryImage(data, url); },
        [url](int code) { serviceStores().setArbitraryImageError(code, url); }));
}

void ImageCalls::fetchFilmstrip(const ListOf<CatalogueItem>& items, int sizeClass)
{
    // Lists one cell for each item as type and id, in the order in which the strip will be cut.
    // The id is escaped because a character such as & would break the XML. The items must not be
    // null.
    QString cells;
    for (const auto& item : items)
        cells += stringWithFormat(
            "<cell>%@/%@</cell>", {itemTypeFromItem(*item, sizeClass), orEmpty(itemIdFromItem(*item)).toHtmlEscaped()});
    // The items travel with the handler, because the answer is a bare picture that does not say
    // which cell belongs to whom.
    send({.url = constructFilmstripUrlForSize(sizeClass),
        .method = "POST",
        .body = ("<cells>" + cells + "</cells>").toUtf8(),
        .onSuccess
        = [items, sizeClass](const NetworkResult& result) { storeCells(result.request->recvData(), items, sizeClass); },
        .onError = logging("onFilmstripError")});
}

QString ImageCalls::imageUrlForImagePath(const QString& path)
{
    // The path "/img/7" gives an address on the service's host that ends in "/img/7/x225.png".
    return ServiceUrl::www(path).literal("/x225.png");
}

} // namespace vzt::radio
