/*
 * Holds what big story cards share: a label on a green band, a title and a container for the
 * picture grid. Showing and measuring both set the texts and then run the subclass's
 * `layOutForWidth`, which keeps the measured height in step with the drawn card.
 */
#include "features/sections/big_story/VZTBigStoryCardCell.h"

#include "content/model/VZTItemModel.h"
#include "features/sections/big_story/VZTBigStoryBaseImageGridView.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/controls/Label.h"

#include <cmath>

namespace vzt {

namespace {

constexpr qreal kMinimumHeight = 50;

} // namespace

VZTBigStoryCardCell::VZTBigStoryCardCell()
    : VZTBasicChannelItemCell(WithoutSubviews())
{
}

void VZTBigStoryCardCell::setUp()
{
    VZTBasicChannelItemCell::setUp();
    setBackgroundColor(Qt::white);
    setCornerRadius(kCardCornerRadius);
    setClipsToBounds(true);
    setBorder(1, Qt::white);

    m_gridViewContainer = contentView()->add();
    m_labelBackgroundView = contentView()->add();
    m_labelBackgroundView->setBackgroundColor(colors::MDGreen());
    m_label = m_labelBackgroundView->add<ui::Label>();
    m_label->setNumberOfLines(0);
    m_label->setTextColor(Qt::white);
    m_title = contentView()->add<ui::Label>();
    m_title->setNumberOfLines(0);
    m_title->setTextColor(colors::charcoal());
}

void VZTBigStoryCardCell::layoutSubviews()
{
    VZTBasicChannelItemCell::layoutSubviews();
    // Heights are measured for whole widths, so the layout rounds down too. A card 359.5 wide is
    // laid out at 359, and its text wraps as it did when measured.
    layOutForWidth(std::floor(width()));
}

void VZTBigStoryCardCell::configureForItem(const Item& item)
{
    configureTextsForItem(item);
    createAndPopulateGridViewForItem(item);
    setNeedsLayout();
}

QString VZTBigStoryCardCell::titleForItem(const VZTItemModel& item) const
{
    return item.title();
}

void VZTBigStoryCardCell::configureTextsForItem(const Item& item)
{
    m_title->setText(item ? titleForItem(*item) : QString());
    m_label->setText(item ? item->bigStoryLabel() : QString());
}

void VZTBigStoryCardCell::createAndPopulateGridViewForItem(const Item& item)
{
    const auto members
        = item ? item->bigStoryMetadataCollection() : std::vector<std::shared_ptr<VZTBigStoryMetadata>>();
    // The texts must be set by now: this layout gives the container its frame, and the new grid is
    // built to the container's bounds. The old grid is discarded because another item may need
    // another number of tiles.
    layOutForWidth(std::floor(width()));
    m_gridViewContainer->removeAllSubviews();
    m_gridView = VZTBigStoryBaseImageGridView::gridViewForNumberOfItems(members.size(), m_gridViewContainer->bounds());
    m_gridViewContainer->addSubview(m_gridView);
    m_gridView->configureForCollection(members);
}

int VZTBigStoryCardCell::measure(const Item& item, int width)
{
    configureTextsForItem(item);
    // Rounded up so that the last row is not cut: 212.3 gives 213, while a layout of 40 gives the
    // minimum of 50.
    return int(std::ceil(std::max(layOutForWidth(width), kMinimumHeight)));
}

} // namespace vzt
