/*
 * Stacks the label band, the title and the picture grid from top to bottom, and answers the grid's
 * lower edge as the card's height. Heights come from one shared cell that is filled with an item's
 * texts and laid out, without building its grid.
 */
#include "features/sections/big_story/VZTBigStoryChannelViewCell.h"

#include "content/model/VZTItemModel.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/controls/Label.h"

#include <cmath>

namespace vzt {

namespace {

constexpr qreal kLabelPadding = 6;
constexpr qreal kTitleSpacing = 10;

} // namespace

int VZTBigStoryChannelViewCell::heightForItem(const Item& item, int width)
{
    return sharedInstanceOf<VZTBigStoryChannelViewCell>().measure(item, width);
}

qreal VZTBigStoryChannelViewCell::gridHeightFromWidth(qreal width)
{
    // A width of 375 gives 175, and 320 gives 150, rounded up from 149.33.
    return std::ceil(width * 7 / 15);
}

void VZTBigStoryChannelViewCell::setUp()
{
    VZTBigStoryCardCell::setUp();
    m_label->setFont(fonts::bigStoryChannelShortDescriptionFont());
    m_title->setFont(fonts::bigStoryChannelTitleFont());
}

QString VZTBigStoryChannelViewCell::titleForItem(const VZTItemModel& item) const
{
    return item.isBigStory() ? item.title() : item.bigStoryTitle();
}

qreal VZTBigStoryChannelViewCell::layOutForWidth(qreal width)
{
    // Without a label the band stays as a green rule.
    const qreal textWidth = width - 2 * kTextMargin;
    // A label 20 high makes 26 here and a band of 32. The title then starts at 42; if it is 40
    // high, the grid starts at 92. An empty label leaves a band of 6.
    const qreal labelHeight = m_label->text().isEmpty() ? 0 : HeightThatFits(*m_label, textWidth) + kLabelPadding;
    m_labelBackgroundView->setFrame({0, 0, width, labelHeight + kLabelPadding});
    m_label->setFrame(ui::inset(m_labelBackgroundView->bounds(), kTextMargin, 0));
    m_title->setFrame(
        {kTextMargin, m_labelBackgroundView->maxY() + kTitleSpacing, textWidth, HeightThatFits(*m_title, textWidth)});
    m_gridViewContainer->setFrame({0, m_title->maxY() + kTitleSpacing, width, gridHeightFromWidth(width)});
    return m_gridViewContainer->maxY();
}

} // namespace vzt
