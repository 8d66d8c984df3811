/*
 * Draws the JPEG pictures and PNG badges that requests name by path. picture and badge read a
 * record and a size from the path, refuse what they cannot find or what is too large, and pass a
 * drawing function to cached, which runs it only when the path is not in memory. Photographs are
 * cropped and scaled from files; badges are painted from icons or composed portraits and cut to a
 * disc. The cache is the only shared state and is guarded by a mutex.
 */
#include "platform/foundation/Files.h"
#include "tools/newsroom/news/Documents.h"

#include <QBuffer>
#include <QCache>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <mutex>

namespace vzt::newsroom::news {
namespace {

constexpr int kLongestSide = 4096;
constexpr int kJpegQuality = 86;
// 32 MiB of encoded images; each entry counts by its length in bytes.
constexpr int kCacheBytes = 32 << 20;
/// Badges are drawn on a square of this side.
constexpr int kCanvas = 100;

// A side that was missing or not a number arrives as 0 and is refused here, as is 4097; 4096 still
// passes.
bool isSensible(QSize size)
{
    return !size.isEmpty() && size.width() <= kLongestSide && size.height() <= kLongestSide;
}

/// Draws outside the lock, so that pictures are made side by side.
QByteArray cached(const QString& path, const char* format, const std::function<QImage()>& draw)
{
    // Never deleted, so it stays usable for threads still running while the program exits.
    static auto& cache = *new QCache<QString, QByteArray>(kCacheBytes);
    static std::mutex mutex;

    // Looking up needs the lock too, because QCache reorders its entries on each use. The bytes
    // are copied before the lock is released, as another thread could evict the entry after that.
    std::unique_lock lock(mutex);
    if (const QByteArray* known = cache.object(path))
        return *known;
    lock.unlock();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    draw().save(&buffer, format, format == QLatin1String("JPEG") ? kJpegQuality : -1);

    lock.lock();
    // Two threads that miss the same path both draw it, and the later insert replaces the earlier.
    // The cache owns the new array and deletes it at once if it exceeds the whole allowance, which
    // is why the local bytes are returned.
    cache.insert(path, new QByteArray(bytes), bytes.size());
    return bytes;
}

QImage cropped(const Record& picture, QSize size)
{
    QImageReader reader(copy::filePath("photos/" + picture["photo"] + ".jpg"));
    const QSizeF whole = reader.size();
    // The largest part of the photograph with the wanted shape, made smaller by the zoom. For
    // 640x360 from 3000x2000 it is 3000x1687.5, and with a zoom of 2 it is 1500x843.75. A missing
    // zoom reads as 0 and counts as 1.
    const QSizeF part = QSizeF(size).scaled(whole, Qt::KeepAspectRatio) / std::max(1.0, picture["zoom"].toDouble());
    const auto start = [&](int axis, double wholeSide, double partSide) {
        // The "at" field gives the centre as fractions of the sides. In that example 0.5 starts at
        // 1500 - 750 = 750, while 0.9 would start at 1950 and is held at 1500 so that the part
        // stays inside.
        const double centred = picture.list("at").at(axis).toDouble() * wholeSide - partSide / 2;
        return std::max(0.0, std::min(centred, wholeSide - partSide));
    };
    const QRectF crop({start(0, whole.width(), part.width()), start(1, whole.height(), part.height())}, part);

    // The decoder is much quicker at a half, a quarter or an eighth of the size.
    int divisor = 1;
    // Stops before the part would become narrower than the result: 1500 for 640 allows a half
    // (750) but not a quarter (375). Width is enough to test, since both have the same shape.
    while (divisor < 8 && part.width() / (2 * divisor) >= size.width())
        divisor *= 2;
    // Has to be set before read(), and the crop must then be divided by the same number.
    reader.setScaledSize(reader.size() / divisor);
    const QImage photo = reader.read();
    // Rounding can push the rectangle a pixel past the edge, where copy() would add blank pixels,
    // so it is cut to the photograph. Rounding can also alter its shape slightly; ignoring the
    // ratio gives exactly the size asked for.
    return photo.copy(QRectF(crop.topLeft() / divisor, crop.size() / divisor).toRect() & photo.rect())
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void drawIcon(QPainter& painter, const Record& page)
{
    constexpr QRectF kGlyph(23, 23, 54, 54);
    // An icon that cannot be read leaves the plain coloured ground.
    QByteArray svg = files::read("/usr/share/bootstrap-icons/svg/" + page["icon"] + ".svg").value_or(QByteArray());
    painter.fillRect(0, 0, kCanvas, kCanvas, QColor(page["colour"]));
    QSvgRenderer(svg.replace("currentColor", "#fff")).render(&painter, kGlyph);
}

void drawPortrait(QPainter& painter, const Record& author)
{
    // What hangs behind the head, and what lies over the brow.
    static const QHash<QString, std::pair<const char*, const char*>> styles{
        {"long", {"M27 44C27 8 73 8 73 44L76 80H24Z", "M31 45C30 16 70 16 69 45C62 41 56 35 53 29C48 37 40 42 31 45Z"}},
        {"bob", {"M26 44C26 9 74 9 74 44V62Q50 72 26 62Z", "M31 39C30 15 70 15 69 39Q50 34 31 39Z"}},
        {"short", {"M31 44C24 10 76 10 69 44Z", "M31 43C28 15 72 15 69 43L64 32Q50 36 36 32Z"}},
        {"curly",
            {"M30 54A9 9 0 0 1 24 39A10 10 0 0 1 30 22A12 12 0 0 1 50 14A12 12 0 0 1 70 22A10 10 0 0 1 76 39"
             "A9 9 0 0 1 70 54Z",
                "M31 41C30 16 70 16 69 41Q64 30 50 31Q36 30 31 41Z"}}};
    const auto [back, front] = styles[author.list("hair").first()];
    // The first entry of "hair" is the style and the last its colour. Order matters in the
    // drawing: the back hair comes before the shoulders and head, the front hair after the head,
    // and the eyes and mouth last.
    const QString svg
        = QString(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
        <rect width="100" height="100" fill="%1"/><path d="%5" fill="%4"/>
        <path d="M14 100C14 64 86 64 86 100Z" fill="%2"/><path d="M43 58H57V74Q50 83 43 74Z" fill="%3"/>
        <path d="M43 60H57V67Q50 73 43 67Z" fill-opacity=".12"/><ellipse cx="50" cy="45" rx="18" ry="22" fill="%3"/>
        <path d="%6" fill="%4"/><g fill="#2b2020"><circle cx="43" cy="46" r="1.9"/><circle cx="57" cy="46" r="1.9"/></g>
        <path d="M44 56Q50 61 56 56" fill="none" stroke="#6e2f2a" stroke-width="1.7" stroke-linecap="round"/></svg>)")
              .arg(author["ground"], author["shirt"], author["skin"], author.list("hair").last(), back, front);
    QSvgRenderer(svg.toUtf8()).render(&painter, QRectF(0, 0, kCanvas, kCanvas));
}

// Fills a circle with the finished square, which gives an antialiased edge. The square starts with
// undefined pixels, so both drawing functions must cover the whole canvas.
QImage roundBadge(const Record& record, int side)
{
    QImage square(side, side, QImage::Format_RGB32);
    QPainter painter(&square);
    painter.scale(double(side) / kCanvas, double(side) / kCanvas);
    (record.kind == "author" ? drawPortrait : drawIcon)(painter, record);
    // A painter works on one image at a time, so it must end here before it begins on the disc.
    // Beginning again also resets the scale.
    painter.end();

    QImage disc(side, side, QImage::Format_ARGB32_Premultiplied);
    disc.fill(Qt::transparent);
    QPainterPath circle;
    circle.addEllipse(disc.rect());
    painter.begin(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(circle, square);
    painter.end();
    return disc;
}

QImage nameplate(const Record& show, int height)
{
    QFont font("Lato", -1, QFont::Bold);
    // A height of 64 gives letters of 28 pixels and text that starts at 83. The minimum of 1
    // matters for heights below 3, where the division gives 0, which QFont does not accept.
    font.setPixelSize(std::max(1, height * 45 / 100));
    const int textStart = height * 13 / 10;
    // The added space leaves a margin to the right of the title.
    const int textWidth = QFontMetrics(font).horizontalAdvance(show.title() + ' ');

    QImage plate(textStart + textWidth, height, QImage::Format_ARGB32_Premultiplied);
    plate.fill(Qt::transparent);
    QPainter painter(&plate);
    painter.drawImage(0, 0, roundBadge(show, height));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(textStart, 0, textWidth, height), Qt::AlignVCenter, show.title());
    painter.end();
    return plate;
}

} // namespace

// For "/pictures/span/640x360.jpg" the record is "span" and the size 640x360. Whatever the
// extension, the answer is a JPEG.
Reply picture(const Request& request)
{
    const Record* record = copy::find("picture", request.path.section('/', 2, 2));
    const QString sides = request.path.section('/', 3).section('.', 0, 0);
    const QSize size(sides.section('x', 0, 0).toInt(), sides.section('x', 1).toInt());
    if (!record || !isSensible(size))
        return Reply::withStatus(404);
    return {cached(request.path, "JPEG", [&] { return cropped(*record, size); }), "image/jpeg"};
}

Reply badge(const Request& request)
{
    const QString kind = request.path.section('/', 2, 2);
    const bool isNameplate = kind == kNameplate;
    const Record* record = copy::find(isNameplate ? "show" : kind, request.path.section('/', 3, 3));
    const int side = request.path.section('/', 4).section('.', 0, 0).toInt();
    // The kind comes from the path and could name any sort of record, but only these three can be
    // drawn as badges. A nameplate passes because its record is a show.
    if (!record || !QStringList{"author", "section", "show"}.contains(record->kind) || !isSensible({side, side}))
        return Reply::withStatus(404);
    const auto draw = [&] { return isNameplate ? nameplate(*record, side) : roundBadge(*record, side); };
    return {cached(request.path, "PNG", draw), "image/png"};
}

} // namespace vzt::newsroom::news
