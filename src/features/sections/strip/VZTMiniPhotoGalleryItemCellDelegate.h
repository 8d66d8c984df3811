#pragma once

#include "features/sections/SectionDelegates.h"

namespace vzt {

class VZTMiniPhotoGalleryItemCell;

/// What the delegate of a gallery row answers, beside what any item cell asks.
class VZTMiniPhotoGalleryItemCellDelegate {
public:
    virtual ~VZTMiniPhotoGalleryItemCellDelegate() = default;

    virtual void miniPhotoGalleryItemCellDidTapOnPhotoIndex(VZTMiniPhotoGalleryItemCell& cell, int index,
        const VZTPhotoList& photos, const std::shared_ptr<ui::ImageView>& photoImageView)
        = 0;
    virtual void miniPhotoGalleryItemCellDidScrollContentOffset(
        VZTMiniPhotoGalleryItemCell& cell, const std::shared_ptr<VZTItemModel>& story, qreal offset)
        = 0;
};

} // namespace vzt
