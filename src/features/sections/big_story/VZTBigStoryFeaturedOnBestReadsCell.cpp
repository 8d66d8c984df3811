/*
 * Stacks a big story's grid, label band and title from top to bottom and returns the height they
 * take up with their margins. Heights are measured on a shared instance of the cell, so no row has
 * to exist yet.
 */
#include "features/sections/big_story/VZTBigStoryFeaturedOnBestReadsCell.h"

#include "features/sections/big_story/LabelBand.h"
#include "kit/widgets/ViewUtilities.h"

namespace vzt {

namespace {

constexpr qreal kGridMargin = 1;

} // namespace

int VZTBigStoryFeaturedOnBestReadsCell::heightForItem(const Item& item, int width)
{
    return sharedInstanceOf<VZTBigStoryFeaturedOnBestReadsCell>().measure(item, width);
}

qreal VZTBigStoryFeaturedOnBestReadsCell::gridWidthForCellWidth(qreal width)
{
    return width - 2 * kGridMargin;
}

void VZTBigStoryFeaturedOnBestReadsCell::setUp()
{
    VZTBigStoryCardCell::setUp();
    m_label->setFont(fonts::bigStoryShortDescriptionFont());
    m_title->setFont(fonts::bigStoryTitleFont());
}

qreal VZTBigStoryFeaturedOnBestReadsCell::layOutForWidth(qreal width)
{
    const qreal gridWidth = gridWidthForCellWidth(width);
    m_gridViewContainer->setFrame({kGridMargin, kGridMargin, gridWidth, gridHeightForGridWidth(gridWidth)});

    const qreal textWidth = width - 2 * kTextMargin;
    // A cell 320 wide has a grid of 318 by 148.4 that ends at 149.4. Rounding that to 149 keeps
    // the fraction out of the label band's position.
    qreal y = qRound(m_gridViewContainer->maxY()) + kTextMargin;
    y += layOutLabelBand(*m_labelBackgroundView, *m_label, {kTextMargin, y}, textWidth);
    m_title->setFrame({kTextMargin, y, textWidth, HeightThatFits(*m_title, textWidth)});
    return m_title->maxY() + kTextMargin;
}

} // namespace vzt
