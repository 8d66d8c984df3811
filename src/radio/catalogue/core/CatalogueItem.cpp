/*
 * Decides when two catalogue items are the same and how they sort, and ties the class names found
 * in archives to the classes that are made from them.
 */
#include "radio/catalogue/core/CatalogueItem.h"

#include "radio/catalogue/items/DevicePresets.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/items/SearchResult.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/catalogue/stations/StationCategory.h"

namespace vzt::radio {

bool CatalogueItem::isEqual(const CatalogueItem* other) const
{
    // An object equals itself even without an identity. Otherwise kind and identity must both
    // match, so album 7 differs from artist 7.
    return other == this || (other && other->kind() == kind() && sameText(identity(), other->identity()));
}

int CatalogueItem::categoryItemCompare(const CatalogueItem& other) const
{
    return sortName().compare(other.sortName(), Qt::CaseInsensitive);
}

ArchiveClasses catalogueArchiveClasses()
{
    // Each name has to stay the one that the class reports as its archiveClassName, or its
    // archives no longer lead back to it.
    return ArchiveClasses()
        .add<RQTrack>("RQTrack")
        .add<RQTrackLyricsInfo>("RQTrackLyricsInfo")
        .add<RQAlbum>("RQAlbum")
        .add<RQArtist>("RQArtist")
        .add<StationArtist>("StationArtist")
        .add<RQPlaylist>("RQPlaylist")
        .add<RQStation>("RQStation")
        .add<SearchResult>("SearchResult")
        .add<StationCategory>("StationCategory")
        .add<DevicePresetStation>("DevicePresetStation")
        .add<DevicePresetPlaylist>("DevicePresetPlaylist");
}

} // namespace vzt::radio
