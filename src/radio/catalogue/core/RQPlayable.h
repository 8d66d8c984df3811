#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

namespace vzt::radio {

/// Something that can be played, shared and shown without knowing what it is.
class RQPlayable : public CatalogueItem {
public:
    /// A stable key, such as "artist:42" or a station's sid. Empty when the item has no identifier.
    virtual QString watchId() const = 0;
    /// The item's page on the service's site.
    virtual OptionalText linkUrl() const = 0;
    /// The link, saying who shared it and when.
    OptionalText shareUrl() const;
    virtual QString displayName() const = 0;
    virtual QString typeName() const = 0;
    /// Tones are only ever on offer on the one carrier that sells them.
    virtual bool hasTone() const;
    virtual bool hasRingback() const;
    /// The address of its picture in one of `RQItemImageUrlConstructor`'s size classes.
    virtual OptionalText fullImageUrlForSize(int sizeClass) const = 0;

    /// Whether both stand for the same track, album, artist, playlist or station. Search results never do.
    bool equalsPlayable(const RQPlayable* other) const;

    bool tone = false;
    bool ringback = false;

protected:
    /// Nothing for a missing or empty path.
    static OptionalText linkUrlForPath(const OptionalText& path);
    /// The page of a listener's own station or playlist.
    static QString customLinkUrl(const char* section, const OptionalText& uri);
};

namespace RightsManagement {

/// Whether a station can be made of the item: tracks, artists and albums need a radio licence.
bool canPlayStation(const RQPlayable* item);

} // namespace RightsManagement

/// The item that a link to the service names by "sid", "aid", "alid", "plid", "perf" or "songid", or null.
std::shared_ptr<RQPlayable> itemFromDrovellUrl(const QString& url);

} // namespace vzt::radio
