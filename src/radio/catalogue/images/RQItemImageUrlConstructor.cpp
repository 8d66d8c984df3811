/*
 * Builds picture addresses from a base path, or from an item's type and id, and ends them with the
 * layout, fill, scale, size and format for a size class. The item route only prepares a base and
 * then joins the base route, so the ending is put together in one place. What sets one size class
 * apart from another comes from a single table, while the host, the layout and the screen's scale
 * are asked for at each call.
 */
#include "radio/catalogue/images/RQItemImageUrlConstructor.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Display.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/text/Format.h"
#include "radio/catalogue/images/RQItemImageURL.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"

namespace vzt::radio {

QString notificationIdForCacheImageType(int imageType, const QString& id, int sizeClass)
{
    // Type 1, id "42" and size class 3 give "_1_42_3_". Sender and receiver must use the same
    // three values to meet.
    return stringWithFormat("_%ld_%@_%ld_", {imageType, id, sizeClass});
}

namespace RQItemImageUrlConstructor {
namespace {

// Serves both to build addresses and to recognise a base that still needs its size.
constexpr QLatin1String kServicePath("/isv1/");

// Square pictures are filled and sized by one number. The others are fitted, and a fixed height or
// width leaves the other side open.
enum class Shape { Square, Banner, FixedHeight, FixedWidth };

// A banner's points never reach its address, which spells a fixed size instead.
struct SizeClass {
    int points;
    Shape shape = Shape::Square;
    bool isThumbnail = false;
};

// The position in the table is the size class, so entries must keep their order. Class 5 is 225
// points high, which is "x450" on a screen of scale 2.
constexpr SizeClass kSizeClasses[] = {
    {125, Shape::Square, true},
    {44, Shape::Square, true},
    {100, Shape::Banner},
    {125, Shape::Square, true},
    {202},
    {225, Shape::FixedHeight},
    {250},
    {320, Shape::FixedWidth},
    {320},
    {350},
    {22, Shape::Square, true},
};

const SizeClass& sizeOf(int sizeClass)
{
    return kSizeClasses[sizeClass >= 0 && sizeClass < std::ssize(kSizeClasses) ? sizeClass : 0];
}

QString host()
{
    return "http://" + Settings::sharedSettings().getImagesDomain();
}

OptionalText accountAndItemPart(const OptionalText& uri)
{
    // The account part is read only once the item part is known to be there.
    const auto item = RQStation::stationPartForSid(uri);
    return item ? OptionalText(*RQStation::accountPartForSid(uri) + '/' + *item) : std::nullopt;
}

OptionalText stationId(const RQStation& station)
{
    // A sid without a slash already serves as the id. One with a slash gives way to the core id
    // where the station allows it, and otherwise to "account/item".
    if (!station.sid || !station.sid->contains('/'))
        return station.sid;
    return station.canUseCoreSid() ? station.coreStationId() : accountAndItemPart(station.sid);
}

} // namespace

bool isImageConstructorBaseUrl(const OptionalText& url)
{
    // Looks anywhere in the text, so a base that already has its host in front counts too.
    return url && url->contains(kServicePath);
}

QString constructImageUrlFromBase(const QString& base, int sizeClass)
{
    return constructImageUrlFromBase(base, sizeClass, formatForSize(sizeClass));
}

// A base that starts with the service path gets the host, and any other is used as it stands. At
// scale 2 and without V6, base "B" in class 6 becomes "B/ios/1/fill/5,0/500.jpg".
QString constructImageUrlFromBase(const QString& base, int sizeClass, const QString& format)
{
    // The doubled slash after the host is part of the addresses that the service and the caches know.
    const QString prefix = base.startsWith(kServicePath) ? host() + '/' : QString();
    const char* layout = Settings::sharedSettings().useV6() ? "/ios/2" : "/ios/1";
    return stringWithFormat("%@%@%@/%@/%@/%@.%@",
        {prefix, base, layout, fillForSize(sizeClass), scaleFactorForSize(sizeClass), fullSizeForSize(sizeClass),
            format});
}

OptionalText constructImageUrlFromItem(const CatalogueItem& item, int sizeClass)
{
    const auto type = itemTypeFromItem(item, sizeClass);
    const auto id = itemIdFromItem(item);
    if (!type || !hasText(id))
        return std::nullopt;
    return constructImageUrlFromBase(
        host() + kServicePath + *type + "/v" + currentCacheBustToken() + '/' + *id, sizeClass);
}

OptionalText constructImageUrlFromBaseOrItem(const OptionalText& base, const CatalogueItem& item, int sizeClass)
{
    // A complete address from elsewhere is passed over in favour of the item, so a caller that
    // wants to keep one must check first, as RQAlbum does.
    if (isImageConstructorBaseUrl(base))
        return constructImageUrlFromBase(*base, sizeClass);
    return constructImageUrlFromItem(item, sizeClass);
}

QString constructFilmstripUrlForSize(int sizeClass)
{
    return constructImageUrlFromBase(host() + kServicePath + "filmstrip", sizeClass);
}

OptionalText itemTypeFromItem(const CatalogueItem& item, int sizeClass)
{
    using enum CatalogueItem::Kind;
    switch (item.kind()) {
    case Station: return "station";
    case Playlist: return "playlist";
    case Album:
    // A track shows its album's picture, so itemIdFromItem must return the album's id for it. Type
    // and id have to change together.
    case Track: return "album";
    case Artist: return artistTypeFromSize(sizeClass);
    default: return std::nullopt;
    }
}

OptionalText itemIdFromItem(const CatalogueItem& item)
{
    using enum CatalogueItem::Kind;
    switch (item.kind()) {
    // The cast is unchecked and relies on kind(): whatever reports Station must be an RQStation.
    case Station: return stationId(static_cast<const RQStation&>(item));
    case Playlist: return accountAndItemPart(item.identity());
    case Track: return static_cast<const RQTrack&>(item).albumId();
    case Album:
    case Artist: return item.identity();
    default: return std::nullopt;
    }
}

QString artistTypeFromSize(int sizeClass)
{
    // Classes 0, 1, 3 and 10 are the thumbnails.
    return sizeOf(sizeClass).isThumbnail ? "artistThumbnail" : "artist";
}

QString currentCacheBustToken()
{
    return DateFormat{"YYYYMM"}.format(clock::now());
}

QString fillForSize(int sizeClass)
{
    return sizeOf(sizeClass).shape == Shape::Square ? "fill" : "fit";
}

QString scaleFactorForSize(int)
{
    // The same for every size class. The screen's scale enters through fullSizeForSize instead.
    return "5,0";
}

QString formatForSize(int sizeClass)
{
    return sizeOf(sizeClass).shape == Shape::Banner ? "png" : "jpg";
}

int unscaledSizeForSize(int sizeClass)
{
    return sizeOf(sizeClass).points;
}

// The scale loses its fraction: at 1.5, 250 points stay 250 pixels, and at 2 they become 500.
int scaledSizeForSize(int sizeClass)
{
    // A desktop can shrink the screen below one pixel to a point, which must not ask for an empty picture.
    return unscaledSizeForSize(sizeClass) * std::max(1, int(display::scale()));
}

QString fullSizeForSize(int sizeClass)
{
    const QString pixels = QString::number(scaledSizeForSize(sizeClass));
    switch (sizeOf(sizeClass).shape) {
    case Shape::Banner: return "200x100";
    case Shape::FixedHeight: return 'x' + pixels;
    case Shape::FixedWidth: return pixels + 'x';
    case Shape::Square: break;
    }
    return pixels;
}

QSizeF scaledSizeForCGSize(const QSizeF& size)
{
    // Keeps the fraction of the scale, unlike scaledSizeForSize, and can shrink the size.
    return size * display::scale();
}

} // namespace RQItemImageUrlConstructor
} // namespace vzt::radio
