#pragma once

#include "kit/widgets/VZTCollectionViewCell.h"

namespace vzt {

/// A page of a gallery that may move its content against the scrolling.
class VZTParallaxCollectionViewCell : public VZTCollectionViewCell {
public:
    using VZTCollectionViewCell::VZTCollectionViewCell;

    /// Told, while the gallery scrolls, how much of the cell shows at the left and at the right.
    virtual void updateCellCoverWithLeftVisible(qreal leftVisible, qreal rightVisible) { }
};

} // namespace vzt
