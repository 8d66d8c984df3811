/*
 * Maps the service's stations and categories to stored objects, and merges a stored station into
 * the catalogue's station of the same sid. Imports go through the registered mappers, while
 * makeRQStationForManagedObject goes the other way. That merge mostly adds: empty texts are
 * skipped and flags are only switched on, but the sid, sig and minimum tier are taken over as
 * stored.
 */
#include "radio/store/entities/RQKStation.h"

#include "radio/catalogue/stations/RQStation.h"
#include "radio/store/data/RQKCoreDataManager.h"

namespace vzt::radio {
namespace {

constexpr auto plainMap = RQKManagedObjectMap::mapWithForeignKeyPath;
constexpr auto numberMap = RQKManagedObjectMap::mapWithNumberFormatter;

void takeUnlessEmpty(OptionalText& field, const TextAttribute& stored)
{
    if (hasText(stored()))
        field = stored();
}

} // namespace

void RQKStation::setupMaps()
{
    // Name and description each have two source keys, as the answers differ in shape. Ignoring
    // nulls keeps a key without a value from wiping what the other one gave.
    const auto mapper = std::make_shared<RQKManagedObjectMapper>("remoteID",
        std::vector{numberMap("id", "remoteID"), plainMap("imageUrl", "imagePath"), plainMap("name", "name"),
            plainMap("stationDescription", "stationDescription"), plainMap("description.value", "stationDescription"),
            plainMap("stationName", "name"), plainMap("link", "sref"), plainMap("newsType", "newsType")});
    mapper->ignoreNullValueOverwrites = true;
    RQKCoreDataManager::sharedInstance().setObjectMapper(mapper, kEntityName);
}

std::shared_ptr<RQKStation> RQKStation::findOrCreateWithIdentifier(const QString& sid, ObjectContext& context)
{
    const auto found = RQKCoreDataManager::sharedInstance().fetchForPredicate<RQKStation>(
        [&](const RQKStation& station) { return station.remoteID() == sid; }, &context);
    // Until the caller sets `remoteID` on a new object, a second lookup of the same sid misses it
    // and inserts another.
    return found ? found : context.insert<RQKStation>();
}

std::shared_ptr<RQStation> RQKStation::makeRQStationForManagedObject(const RQKStation& stored)
{
    const auto station = RQStation::stationFromSid(stored.remoteID());
    if (!station)
        return nullptr;

    station->sid = stored.remoteID();
    station->sig = stored.sig();
    takeUnlessEmpty(station->stationName, stored.name);
    takeUnlessEmpty(station->imageUrl, stored.imagePath);
    takeUnlessEmpty(station->stationDescription, stored.stationDescription);
    takeUnlessEmpty(station->tagline, stored.tagline);

    // With |= a stored false never clears a flag: true on the station and false in the store stays
    // true.
    station->canCache |= stored.cancache.value();
    station->tone |= stored.tone.value() != 0;
    station->ringback |= stored.vzwRbt.value() != 0;
    // Just the exact text "disabled" counts; an unset value leaves the flag alone.
    station->disableFineTune |= stored.finetune() == u"disabled";
    station->minPlayTier = stored.minPlayTier.value();
    if (!station->newsType)
        station->newsType = stored.newsType();
    // A station whose type is already known keeps it; others are treated as core stations.
    if (!station->typeStr) {
        station->typeStr = "";
        station->type = RQStation::Type::Core;
    }
    station->setLoadSource(RQStation::LoadSource::Partial);
    return station;
}

void RQKCategory::setupMaps()
{
    // The id and the count pass through the number formatter because both attributes hold text.
    const auto mapper = std::make_shared<RQKManagedObjectMapper>("remoteID",
        std::vector{numberMap("id", "remoteID"), numberMap("count", "count"), plainMap("name", "name"),
            plainMap("sid", "sid"), plainMap("imagePath", "imagePath"), plainMap("iconPath", "iconPath")});
    RQKCoreDataManager::sharedInstance().setObjectMapper(mapper, kEntityName);
}

} // namespace vzt::radio
