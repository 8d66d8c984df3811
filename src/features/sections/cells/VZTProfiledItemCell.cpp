/*
 * Lays out a row with a fixed picture and a title whose width follows from the screen's. The
 * static heights, used before a cell exists, and `intrinsicHeight` share `titleWidth` and
 * `heightAroundTitle`. Each layout works out where the title lies while the menu is closed, and
 * moves it there unless the content is aside for an open menu.
 */
#include "features/sections/cells/VZTProfiledItemCell.h"

#include "clients/images/RemoteImage.h"
#include "kit/theme/Artwork.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/core/Screen.h"

namespace vzt {
namespace {

constexpr QRectF kPictureFrame(10, 10, 64, 48);
constexpr qreal kButtonSide = 50;
constexpr qreal kButtonGap = 22;

ItemTitleStyle profiledStyle()
{
    return {.numberOfLinesForText = 3};
}

qreal titleWidth()
{
    // On a screen 375 wide this is 270. The title starts at 80, which leaves 25 to its right.
    return ui::screen::width() - 105;
}

qreal heightAroundTitle(qreal titleHeight)
{
    // A short title still leaves room for the picture: a height of 20 gives 57, one of 60 gives
    // 67.
    return std::max<qreal>(titleHeight, 50) + 7;
}

} // namespace

VZTProfiledItemCell::VZTProfiledItemCell()
    : VZTBasicChannelItemCell(profiledStyle())
{
}

void VZTProfiledItemCell::setUp()
{
    VZTBasicChannelItemCell::setUp();
    m_actionButtonWidth = kButtonSide;
    m_authorImageView->setFrame(kPictureFrame);
    m_authorImageView->setCornerRadius(kCardCornerRadius);
    m_authorImageView->setClipsToBounds(true);
    m_authorImageView->setBackgroundColor(colors::bkgndLTBlue());
    // The picture is no way into the menu.
    m_profileButton->setHidden(true);
}

qreal VZTProfiledItemCell::heightForTitleText(const QString& title, const Date& timeAgo, qreal)
{
    return heightAroundTitle(fittedTitleHeight(title, timeAgo, titleWidth(), profiledStyle()));
}

qreal VZTProfiledItemCell::intrinsicHeightForTitleText(const QString& title, const Date& timeAgo, qreal maxWidth)
{
    return heightForTitleText(title, timeAgo, maxWidth) + kTitlePadding;
}

qreal VZTProfiledItemCell::labelHeight() const
{
    return HeightThatFits(*m_contentLabel, titleWidth());
}

qreal VZTProfiledItemCell::intrinsicHeight() const
{
    return heightAroundTitle(labelHeight());
}

void VZTProfiledItemCell::setProfileImageURL(const QString& url)
{
    if (url.isEmpty()) {
        remote_image::cancel(*m_authorImageView);
        m_authorImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
        m_authorImageView->setImage(ui::Image::named(kVZTDefaultImage));
        return;
    }
    // A picture already in the cache shows while the load runs. Otherwise the placeholder is
    // empty, so that a reused row does not keep another author's picture.
    const ui::Image* known = circlesCache().object(url);
    m_authorImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    remote_image::load(
        *m_authorImageView, url, {.placeholder = known ? *known : ui::Image(), .coverSize = kPictureFrame.size()});
}

void VZTProfiledItemCell::setTitleText(const QString& title, const Date& timeAgo)
{
    applyStyleOnLabel(*m_contentLabel, title, timeAgo, titleStyle());
    // The title's height decides where its frame starts, so new text needs a new layout.
    setNeedsLayout();
}

void VZTProfiledItemCell::layoutSubviews()
{
    VZTBasicChannelItemCell::layoutSubviews();
    layOutCardBackground(bounds().width() - 2);
    m_lineSeperatorView->setFrame({kTitleLeft, bounds().height() - 1, bounds().width() - kTitleLeft, 1});
    layoutProfileAndSocialAspects();
}

void VZTProfiledItemCell::layoutProfileAndSocialAspects()
{
    const qreal height = contentView()->height();
    // The share button spans 96 to 146 and the star 168 to 218, short of the 230 to which the open
    // menu moves the container.
    const QRectF share(kPictureFrame.right() + kButtonGap, (height - kButtonSide) / 2, kButtonSide, kButtonSide);
    placeButton(*m_shareButton, share);
    placeButton(*m_starButton, share.translated(kButtonSide + kButtonGap, 0));

    // A list's last row is cut short, and its title reaches into the cap instead of losing a line.
    m_contentLabelNormalFrame = QRectF(80, 0, titleWidth(), std::max(height - 5, labelHeight())).toAlignedRect();
    // Centred on the picture's middle, at 34. A label 68 high starts at 0, and one 80 high at -6.
    m_contentLabelNormalFrame.moveTop(std::round(kPictureFrame.center().y() - m_contentLabelNormalFrame.height() / 2));
    // While the content is aside, the stored frame alone is renewed, and the open menu stays as it
    // is.
    if (!isContentAside())
        animateContainerViewForClosedMenuState();
}

// Narrows the title from its current width, so it expects the label in its closed frame: 270
// becomes 115.
void VZTProfiledItemCell::animateContainerViewForOpenMenuState()
{
    m_containerView->setFrame({230, 0, contentView()->width() - 100, contentView()->height()});
    m_contentLabel->setFrame({0, m_contentLabel->y(), m_contentLabel->width() - 155, m_contentLabel->height()});
}

} // namespace vzt
