/*
 * Works out at construction which cache parameters fit an item and a kind of use. The subject is
 * unwrapped first, then a table gives its own size and the fallback sizes, and one set of
 * parameters is built for each. Without a subject no parameters exist, so the default artwork and
 * the fetch address are absent too.
 */
#include "radio/store/images/RQImage.h"

#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/items/SearchResult.h"

namespace vzt::radio {
namespace {

struct Sizes {
    int own = 0;
    QList<int> inferior, superior;
};

Sizes sizesOfType(int type)
{
    // The position is the type. Type 0 asks for size 3, falls back to 1 and then 10, and has 6 as
    // its larger choice; type 5 has no fallback.
    static const QList<Sizes> sizes = {
        {3, {1, 10}, {6}}, {1, {10}, {3, 6}}, {7, {6, 3, 1, 10}}, {6, {3, 1, 10}}, {8, {6, 3, 1, 10}}, {2}, {4, {10}}};
    // A type outside the table yields size 0 and no fallbacks.
    return sizes.value(type);
}

ImageSubject unwrapped(ImageSubject object)
{
    const auto* item = std::get_if<std::shared_ptr<CatalogueItem>>(&object);
    if (!item)
        return object;
    if (!*item)
        return {};
    const auto* result = (*item)->as<SearchResult>();
    // Recursive, because a result may wrap another result or a null item.
    return result ? unwrapped(result->baseObject) : object;
}

} // namespace

RQImage::RQImage(ImageSubject object, int type, bool allowDefault)
    : allowDefault(allowDefault)
    , m_baseObject(unwrapped(std::move(object)))
    , m_type(type)
{
    if (std::holds_alternative<std::monostate>(m_baseObject))
        return;
    const Sizes sizes = sizesOfType(type);
    cacheParams.emplace(m_baseObject, sizes.own);
    for (const int size : sizes.inferior)
        inferiorFallbackParams.emplace_back(m_baseObject, size);
    for (const int size : sizes.superior)
        superiorFallbackParams.emplace_back(m_baseObject, size);
}

RQImage::RQImage(const ArtistRating& rating, int type, bool allowDefault)
    : RQImage(ImageSubject(rating.artistObject()), type, allowDefault)
{
}

RQImage::RQImage(const TrackRating& rating, int type, bool allowDefault)
    : RQImage(ImageSubject(rating.trackObject()), type, allowDefault)
{
}

QImage RQImage::image()
{
    // `newImage` drops the picture but leaves the flag, so it is corrected here on the next read.
    if (m_image.isNull())
        isDefaultImage = false;
    return m_image;
}

OptionalText RQImage::defaultImage() const
{
    if (!cacheParams || std::holds_alternative<Url>(m_baseObject))
        return std::nullopt;
    return m_type == 0 || m_type == 1 ? "default_image_v6_small.jpeg" : "default_image_v6.jpeg";
}

OptionalText RQImage::bestFetchURL() const
{
    return cacheParams && !cacheParams->url.isEmpty() ? OptionalText(cacheParams->url) : std::nullopt;
}

} // namespace vzt::radio
