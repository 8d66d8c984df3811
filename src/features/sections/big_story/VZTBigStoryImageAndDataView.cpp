/*
 * Draws one tile as three layers: the picture, a gradient over it and a small icon for the kind of
 * content on top. Configuring a tile replaces both picture and icon, so a tile can be used again
 * for another member or for none. Layout compares the tile's frame with its superview to decide
 * where a dividing line is needed.
 */
#include "features/sections/big_story/VZTBigStoryImageAndDataView.h"

#include "clients/images/RemoteImage.h"
#include "content/model/VZTBigStory.h"
#include "content/model/VZTItemTypeModel.h"
#include "kit/theme/Artwork.h"
#include "kit/widgets/VZTGradientView.h"

namespace vzt {

namespace {

constexpr qreal kIconSize = 16;
constexpr qreal kIconMargin = 7;

// Expects a lowercased type, which configureForBigStoryMetadata provides. A type that matches none
// of the three gets the article icon.
QString iconName(const QString& contentType)
{
    if (contentType == VZTContentTypeSlideshowIdentifier)
        return "bs_slideshow_white";
    if (contentType == VZTContentTypeVideoIdentifier)
        return "bs_video_white";
    return contentType == VZTContentTypeEmbeddedIdentifier ? "bs_external_link_white" : "bs_article_white";
}

} // namespace

void VZTBigStoryImageAndDataView::setUp()
{
    View::setUp();
    setBackgroundColor(Qt::white);
    m_itemImageView = add<ui::ImageView>();
    m_itemImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_itemImageView->setClipsToBounds(true);

    // Later subviews lie on top, so the gradient has to be added after the picture and before the
    // icon.
    const auto gradient = add<VZTGradientView>();
    gradient->setColors(VZTGradientView::lightTopNoMidDarkBottom());
    m_gradientView = gradient;

    m_itemTypeImageView = add<ui::ImageView>();
    m_itemTypeImageView->setContentMode(ui::ContentMode::Center);
}

void VZTBigStoryImageAndDataView::layoutSubviews()
{
    // The white that is left at the right and the bottom parts a tile from its neighbours.
    const QRectF grid = superview() ? superview()->bounds() : frame();
    // In a grid 300 wide, a left tile that ends at 150 draws its picture 149 wide, while a right
    // tile that ends at 300 uses its full width. A tile without a superview is compared with its
    // own frame and so gets no gap.
    const QRectF picture
        = ui::inset(bounds(), {.bottom = maxY() < grid.bottom() ? 1.0 : 0, .right = maxX() < grid.right() ? 1.0 : 0});
    m_itemImageView->setFrame(picture);
    m_gradientView->setFrame(picture);
    m_itemTypeImageView->setFrame({kIconMargin, picture.bottom() - kIconMargin - kIconSize, kIconSize, kIconSize});
}

void VZTBigStoryImageAndDataView::configureForBigStoryMetadata(const VZTBigStoryMember* member)
{
    remote_image::load(
        *m_itemImageView, member ? member->image() : QString(), {.placeholder = ui::Image::named(kVZTDefaultImage)});
    setItemTypeImageViewForContentType(member ? member->contentType().toLower() : QString());
}

void VZTBigStoryImageAndDataView::setItemTypeImageViewForContentType(const QString& contentType)
{
    // The empty image clears the icon of the member shown before.
    m_itemTypeImageView->setImage(contentType.isEmpty() ? ui::Image() : ui::Image::named(iconName(contentType)));
}

} // namespace vzt
