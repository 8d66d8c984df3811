#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

namespace vzt::radio {

class RQHost;
class RQKRecommendation;

/// Reads the seven answers of the catalogue sync, on the main thread. Each gives nothing, and changes nothing, for a
/// body that cannot be read. Entries that lack their identifier are skipped.
namespace StationTreeParser {

/// Gives the categories by id. Meanwhile the write queue makes them the stored catalogue, in one transaction, and the
/// category store then reloads. A body without the list of categories counts as unreadable.
std::optional<QHash<QString, std::shared_ptr<StationCategory>>> parseCategoryMap(const QByteArray& body);
/// Updates the shared stations, and gives them by sid.
std::optional<QHash<QString, std::shared_ptr<RQStation>>> parseStationMap(const QByteArray& body);
std::optional<ListOf<RQKRecommendation>> parseRecommendedStations(const QByteArray& body);
std::optional<ListOf<RQHost>> parseHosts(const QByteArray& body);
/// These two also store what they read.
std::optional<ListOf<RQStation>> parseCustomStations(const QByteArray& body);
std::optional<ListOf<RQPlaylist>> parsePlaylists(const QByteArray& body);
std::optional<ListOf<RQStation>> parseBookmarks(const QByteArray& body);

/// Null without an id.
std::shared_ptr<RQStation> parseStationFromDictionary(const QVariantMap& entry);
std::shared_ptr<RQHost> parseHostFromDictionary(const QVariantMap& entry);

} // namespace StationTreeParser
} // namespace vzt::radio
