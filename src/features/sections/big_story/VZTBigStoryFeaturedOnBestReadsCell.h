#pragma once

#include "features/sections/big_story/VZTBigStoryCardCell.h"

namespace vzt {

/// A big story as the featured row of Best Reads.
class VZTBigStoryFeaturedOnBestReadsCell : public VZTBigStoryCardCell {
public:
    static int heightForItem(const Item& item, int width);
    static qreal gridWidthForCellWidth(qreal width);
    static qreal gridHeightForGridWidth(qreal width) { return width * 7 / 15; }

protected:
    void setUp() override;
    qreal layOutForWidth(qreal width) override;
};

} // namespace vzt
