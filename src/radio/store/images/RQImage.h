#pragma once

#include "radio/catalogue/stations/Ratings.h"
#include "radio/store/cache/RQCacheManagerImageParams.h"

namespace vzt {
struct Notification;
}

namespace vzt::radio {

/// The picture of one item for one use: which size to ask for, which others would do, and what to show meanwhile.
/// It loads nothing itself, so its image is empty until a caller sets one.
class RQImage : public Object {
public:
    /// `type` is the kind of use, from 0 to 6. A search result or a rating stands for its item.
    RQImage(ImageSubject object, int type, bool allowDefault = true);
    RQImage(const ArtistRating& rating, int type, bool allowDefault = true);
    RQImage(const TrackRating& rating, int type, bool allowDefault = true);

    const ImageSubject& baseObject() const { return m_baseObject; }
    int type() const { return m_type; }
    /// Whether both show the very same object.
    bool isEqual(const RQImage& other) const { return m_baseObject == other.m_baseObject; }

    QImage image();
    void setImage(QImage image) { m_image = std::move(image); }
    /// Hears that the cache has a newer picture or a failure, and drops the one it holds.
    void newImage(const Notification&) { m_image = {}; }
    /// The name of the artwork to show instead. Nothing for a plain address, or without an object.
    OptionalText defaultImage() const;
    OptionalText bestFetchURL() const;

    std::optional<RQCacheManagerImageParams> cacheParams;
    /// Smaller and larger sizes, best first.
    std::vector<RQCacheManagerImageParams> inferiorFallbackParams, superiorFallbackParams;
    bool allowDefault;
    bool isDefaultImage = false;

private:
    const ImageSubject m_baseObject;
    const int m_type;
    QImage m_image;
};

inline std::shared_ptr<RQImage> getRQImage(ImageSubject object, int type, bool allowDefault = true)
{
    return make<RQImage>(std::move(object), type, allowDefault);
}

} // namespace vzt::radio
