#pragma once

#include "radio/catalogue/core/Fields.h"

#include <vector>

namespace vzt::radio {

class RQAlbum;
class RQArtist;
class RQPlayable;
class RQPlaylist;
class RQStation;
class RQTrack;
class SearchResult;
class StationCategory;

template <class T>
using ListOf = std::vector<std::shared_ptr<T>>;

/// Anything that a category can list: a playable, or another category.
///
/// Catalogue objects are made by `make<T>()` and live on the main thread. Plain values are public fields; those with
/// rules have accessors. In a notification's user info an object travels as `QVariant::fromValue` of a
/// `std::shared_ptr` to its own class.
class CatalogueItem : public Object, public Archivable {
public:
    enum class Kind { Track, Album, Artist, Playlist, Station, SearchResult, Category, Recommendation };

    virtual Kind kind() const = 0;
    /// What tells this item from others of its kind. An item without one equals only itself.
    virtual OptionalText identity() const { return std::nullopt; }
    /// The name that alphabetized categories sort it by.
    virtual QString sortName() const { return {}; }
    /// For the log.
    virtual QString description() const = 0;

    bool isEqual(const CatalogueItem* other) const;
    /// By `sortName` without regard to case: negative, zero or positive.
    int categoryItemCompare(const CatalogueItem& other) const;

    /// Null when the item is no `T`.
    template <class T>
    const T* as() const
    {
        return dynamic_cast<const T*>(this);
    }
};

/// Every catalogue class that can be archived, for reading archives. Add your own to the copy.
ArchiveClasses catalogueArchiveClasses();

} // namespace vzt::radio
