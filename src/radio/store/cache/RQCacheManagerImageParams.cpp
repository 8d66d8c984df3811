/*
 * Turns a catalogue item, a host, an activity or a bare URL into the type, cache id, size and URL
 * that identify one picture. The constructor visits the variant, and the paramsOf overload for the
 * alternative it holds fills in the fields. A subject without a picture gives empty fields, not an
 * error.
 */
#include "radio/store/cache/RQCacheManagerImageParams.h"

#include "radio/catalogue/images/RQItemImageUrlConstructor.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/TalkStationDefinition.h"

namespace vzt::radio {
namespace {

using Params = RQCacheManagerImageParams;
using RQItemImageUrlConstructor::constructImageUrlFromBase;

Params makeParams(int size, RQCacheImageType type, const OptionalText& cacheId, const OptionalText& url)
{
    Params params(size, type, orEmpty(cacheId));
    params.url = orEmpty(url);
    return params;
}

Params paramsOf(std::monostate, int)
{
    return {};
}

Params paramsOf(const Url& url, int size)
{
    // A path with an extension, such as "pics/7.jpg", is used unchanged. "pics/7" counts as a base
    // from which the URL for the size is still to be built.
    const bool isComplete = !url.pathExtension().isEmpty();
    return makeParams(size, RQCacheImageType::Artist, {},
        isComplete ? url.toString() : constructImageUrlFromBase(url.toString(), size));
}

Params paramsOf(const std::shared_ptr<RQHost>& host, int size)
{
    if (!host || !host->imageUrl)
        return makeParams(size, RQCacheImageType::Artist, {}, {});
    return makeParams(size, RQCacheImageType::Artist, {}, constructImageUrlFromBase(*host->imageUrl, size));
}

// The icon's URL doubles as the cache id, so activities with the same icon share one picture.
Params paramsOf(const std::shared_ptr<RQActivity>& activity, int size)
{
    const OptionalText icon = activity ? activity->fullIconUrlForSize(size) : std::nullopt;
    return makeParams(size, RQCacheImageType::Activity, icon, icon);
}

Params paramsOf(const std::shared_ptr<CatalogueItem>& item, int size)
{
    using Kind = CatalogueItem::Kind;
    static const QMap<Kind, RQCacheImageType> types = {{Kind::Station, RQCacheImageType::Station},
        {Kind::Artist, RQCacheImageType::Artist}, {Kind::Playlist, RQCacheImageType::Playlist},
        {Kind::Album, RQCacheImageType::Album}, {Kind::Track, RQCacheImageType::Track}};
    // A null item or a kind outside the table gets default parameters, whose size is 0 whatever
    // was asked for.
    if (!item || !types.contains(item->kind()))
        return {};

    // A track without a picture of its own shows its album's.
    if (const auto track = std::dynamic_pointer_cast<RQTrack>(item); track && track->trackImageURL.isEmpty()) {
        // The type changes to Album together with the id, so such tracks of one album share a
        // picture. Without album info the URL stays empty.
        const auto album = track->albumInfo();
        return makeParams(
            size, RQCacheImageType::Album, track->albumId(), album ? album->fullImageUrlForSize(size) : std::nullopt);
    }
    return makeParams(size, types[item->kind()], item->identity(), item->as<RQPlayable>()->fullImageUrlForSize(size));
}

} // namespace

RQCacheManagerImageParams::RQCacheManagerImageParams(int size, RQCacheImageType type, QString cacheId)
    : size(size)
    , type(type)
    , cacheId(std::move(cacheId))
{
}

// A new alternative in ImageSubject needs a paramsOf overload that accepts it, or this does not
// compile.
RQCacheManagerImageParams::RQCacheManagerImageParams(const ImageSubject& item, int size)
    : RQCacheManagerImageParams(std::visit([size](const auto& subject) { return paramsOf(subject, size); }, item))
{
}

QString RQCacheManagerImageParams::notificationId() const
{
    return notificationIdForCacheImageType(int(type), cacheId, size);
}

} // namespace vzt::radio
