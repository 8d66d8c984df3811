/*
 * Builds and places the views of a sponsored row, which the ad client reaches through the
 * accessors of `ads::NativeAdView`. The row's index and the total count, both kept by the base
 * class, decide how it ends: the last row shows a rounded cap, any other a separator. The order in
 * which `setUp` adds the views is their stacking order.
 */
#include "features/sections/cells/VZTSharethroughCell.h"

#include "kit/widgets/ViewUtilities.h"

namespace vzt {
namespace {

/// Like the rows around it, the ad's card lies this much lower than its cell.
constexpr qreal kCardDrop = 5;
/// And its separator, like theirs, this much higher.
constexpr qreal kSeparatorRise = 3;
constexpr qreal kMargin = 10;
constexpr QSizeF kThumbnailSize(88, 66);
constexpr qreal kDisclosureSide = 30;
constexpr qreal kSponsorHeight = 18;

} // namespace

VZTSharethroughCell::VZTSharethroughCell()
    : VZTBasicChannelItemCell(WithoutSubviews())
{
}

void VZTSharethroughCell::setUp()
{
    VZTBasicChannelItemCell::setUp();
    // `m_backgroundLabel` and `m_bottomRoundedView` are members of the base class and are filled
    // here; the other views are this class's own.
    m_backgroundLabel = contentView()->add();
    m_backgroundLabel->setBackgroundColor(colors::white());
    m_bottomRoundedView = contentView()->add();
    m_bottomRoundedView->setBackgroundColor(colors::sharethroughAdBackgroundColor());
    m_bottomRoundedView->setCornerRadius(kCardCornerRadius);
    // Added after the rounded view so as to cover its upper corners; both have the same colour and
    // look like one shape.
    m_adBackgroundView = contentView()->add();
    m_adBackgroundView->setBackgroundColor(colors::sharethroughAdBackgroundColor());
    m_lineSeparator = contentView()->add();
    m_lineSeparator->setBackgroundColor(colors::bkgndLTBlue());

    m_imageAdThumbnail = contentView()->add<ui::ImageView>();
    m_imageAdThumbnail->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_imageAdThumbnail->setCornerRadius(kCardCornerRadius);
    m_imageAdThumbnail->setClipsToBounds(true);

    m_labelAdTitle = contentView()->add<ui::Label>();
    m_labelAdTitle->setFont(fonts::headline());
    m_labelAdTitle->setTextColor(colors::headline());
    m_labelAdTitle->setNumberOfLines(2);
    m_labelAdSponsoredBy = contentView()->add<ui::Label>();
    m_labelAdSponsoredBy->setFont(fonts::storyDate());
    m_labelAdSponsoredBy->setTextColor(colors::sharethroughSponsoredByColor());
    m_buttonDisclosureButton = contentView()->add<ui::Button>();
}

void VZTSharethroughCell::layoutSubviews()
{
    VZTBasicChannelItemCell::layoutSubviews();
    const QRectF card = bounds().translated(0, kCardDrop);
    // Row 5 of 6 is the last, as indexes start at 0.
    const bool isLast = cellIndex() + 1 == totalCells();
    const qreal lineTop = bounds().bottom() - kSeparatorRise;
    m_backgroundLabel->setFrame(card);
    // In a row 90 high the coloured area runs from 5 to 87, where the separator lies. The cap of a
    // last row runs from 80 to 100, so its lower part shows beneath.
    m_adBackgroundView->setFrame({0, card.top(), card.width(), lineTop - card.top()});
    m_lineSeparator->setFrame({0, lineTop, card.width(), 1});
    m_lineSeparator->setHidden(isLast);
    m_bottomRoundedView->setFrame({0, bounds().bottom() - 10, card.width(), 20});
    m_bottomRoundedView->setHidden(!isLast);

    // In a row 90 high the picture spans 9 to 75. The sponsor's line takes the lowest 18 of that,
    // from 57, and the title the 48 above it.
    const QRectF picture(
        {kMargin, bounds().center().y() - kSeparatorRise - kThumbnailSize.height() / 2}, kThumbnailSize);
    const qreal left = picture.right() + kMargin;
    const qreal textWidth = card.width() - left - kMargin;
    const qreal sponsorTop = picture.bottom() - kSponsorHeight;
    m_imageAdThumbnail->setFrame(picture);
    m_labelAdTitle->setFrame({left, picture.top(), textWidth, sponsorTop - picture.top()});
    // Kept short of the disclosure button. In a card 355 wide the text starts at 108 and this line
    // ends at 315, while the button spans 320 to 350.
    m_labelAdSponsoredBy->setFrame({left, sponsorTop, textWidth - kDisclosureSide, kSponsorHeight});
    m_buttonDisclosureButton->setSize({kDisclosureSide, kDisclosureSide});
    m_buttonDisclosureButton->setCenter({card.width() - kMargin - 10, m_labelAdSponsoredBy->center().y()});
}

} // namespace vzt
