#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

#include <variant>

namespace vzt::radio {

class BeaconPlayback;
class RQHost;
class RQKCard;
struct RQActivity;

/// What a page or an action is about: a catalogue item, a discover card, a host, an activity, or nothing.
using BeaconItem = std::variant<std::monostate, const CatalogueItem*, const RQKCard*, const RQHost*, const RQActivity*>;

/// The fields that describe a beacon's subject. A missing value leaves its field out.
namespace BeaconFields {

QVariantMap dataForTrack(const RQTrack* track);
QVariantMap dataForArtist(const RQArtist* artist);
QVariantMap dataForStation(const RQStation* station);
/// The station, track or artist fields; nothing for any other playable.
QVariantMap dataForPlayable(const RQPlayable* playable);
/// The current track's fields, with the current station's over them.
QVariantMap dataForPlayback(const BeaconPlayback& playManager);
/// A search result counts as what it found.
QVariantMap pageDataForItem(const BeaconItem& item);
/// A search result gives nothing.
QVariantMap actionDataForItem(const BeaconItem& item);

/// Lower case, with "_" for each space: "My Music" is "my_music".
QString stringByBeaconifying(const QString& text);
/// Adds digests of the hardware and advertising identifiers, which tell installations apart.
QVariantMap dataByAddingFunnelParams(QVariantMap data);

} // namespace BeaconFields
} // namespace vzt::radio
