/*
 * Draws a carousel card: a picture or a big story's grid above a headline box of fixed height. The
 * virtual commonInit builds the subviews once, and setItem then fills them for each item,
 * switching between showGrid and showPicture. The picture is hidden rather than removed for a big
 * story, because its frame also places the grid. Layout depends on the icon's size, so setItem
 * asks for a new pass. The top stories' variant extends commonInit and layoutSubviews and relies
 * on the base having run first.
 */
#include "features/sections/carousel/VZTCarouselItemView.h"

#include "clients/images/RemoteImage.h"
#include "content/model/VZTItemModel.h"
#include "content/text/Strings.h"
#include "features/sections/big_story/VZTBigStoryBaseImageGridView.h"
#include "kit/theme/Artwork.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/theme/TimeAgo.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/text/TextLayout.h"

namespace vzt {
namespace {

constexpr qreal kMargin = 10;
constexpr qreal kLogoSide = 34;
constexpr qreal kTitlePadding = 24;

qreal cardWidth()
{
    // A screen 375 wide gives a card of 355, and the title label inside it is 335.
    return ui::screen::width() - 2 * kMargin;
}

ui::AttributedString headline(
    const QString& title, const VZTCarouselItemView::Date& date, const ui::TextAttributes& attributes)
{
    ui::AttributedString text(title, attributes);
    if (date)
        text.append(" ", attributes).append(timeAgoForDate(*date));
    return text;
}

ui::Image typeIconOf(const VZTItemModel& item)
{
    // Video is tested first, so an item that is both gets the video icon. Other items get an empty
    // image.
    if (item.isVideo())
        return ui::Image::named("ic_carousel_video");
    return item.isSlideshow() ? ui::Image::named("ic_carousel_slideshow") : ui::Image();
}

} // namespace

qreal VZTCarouselItemView::imageHeight()
{
    return defaultHeightForWidth(cardWidth());
}

qreal VZTCarouselItemView::itemHeight()
{
    // Rounds down as the box's position does: with a picture 199.7 high the box starts at 199 and
    // ends at 259, which is also the floor of 259.7.
    return std::floor(imageHeight() + kHeadlineBoxHeight);
}

qreal VZTCarouselItemView::widthForTitleLabel()
{
    return cardWidth() - 2 * kMargin;
}

qreal VZTCarouselItemView::titleHeightForTitle(const QString& title, const Date& date, qreal width)
{
    // Measures the same text that setHeadlineWithTitle draws, with the font commonInit gives the
    // label. A change of font has to be made in both places.
    return ui::textSize(headline(title, date, {.font = fonts::topStoryTitle()}), width).height();
}

qreal VZTCarouselItemView::titleHeight() const
{
    return m_item ? titleHeightForTitle(cleanedText(m_item->title()), m_item->publicationDate()) : 0;
}

qreal VZTCarouselItemView::containerHeight() const
{
    // A title 40 high asks for a box of 64; without an item only the padding of 24 is left.
    return titleHeight() + kTitlePadding;
}

void VZTCarouselItemView::setUp()
{
    View::setUp();
    setAccessibilityRole(ui::AccessibilityRole::Button);
    // Called through the virtual, so a subclass can add to the subviews made here.
    commonInit();
}

void VZTCarouselItemView::commonInit()
{
    // The aligned rectangle grows to whole coordinates, so a picture 199.7 high reaches 200 and
    // overlaps the box that starts at 199 instead of leaving a seam.
    m_imageView = add<ui::ImageView>(QRectF(QRectF(xPadding(), 0, cardWidth(), imageHeight()).toAlignedRect()));
    m_imageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_imageView->setClipsToBounds(true);
    m_imageView->setBackgroundColor(colors::borderBlue());
    m_imageView->setImage(ui::Image::named(kVZTDefaultImage));
    decorateImageView();

    // Logo and credit are children of the picture, so they vanish with it when a big story hides
    // it.
    m_showLogoImageView = m_imageView->add<ui::ImageView>();
    m_showLogoImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    m_imageCreditLabel = m_imageView->add<ui::Label>();
    m_imageCreditLabel->setFont(fonts::photoCredit());
    m_imageCreditLabel->setTextColor(colors::photoCredit());
    m_imageCreditLabel->setTextAlignment(ui::TextAlignment::Right);
    m_imageCreditLabel->setTextShadow(colors::black(), {1, 1});

    m_containerView = add(QRectF(xPadding(), std::floor(imageHeight()), cardWidth(), kHeadlineBoxHeight));
    m_containerView->setBackgroundColor(colors::white());
    applyRoundedCornersForBottom(*m_containerView);
    m_titleLabel = m_containerView->add<ui::Label>(QRectF(kMargin, 0, widthForTitleLabel(), kHeadlineBoxHeight));
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setFont(fonts::topStoryTitle());
    m_titleLabel->setTextColor(colors::topStoryTitle());

    // Added to the card itself and last, so it lies above picture and grid alike and does not
    // depend on the picture being visible.
    m_itemTypeIconImageView = add<ui::ImageView>();
}

void VZTCarouselItemView::decorateImageView()
{
    applyRoundedCornersForTop(*m_imageView);
}

void VZTCarouselItemView::layoutSubviews()
{
    View::layoutSubviews();
    m_imageCreditLabel->setFrame(QRectF(kMargin, imageHeight() - 12, m_imageView->width() - 15, 10).toAlignedRect());
    m_showLogoImageView->setFrame({bounds().width() - kLogoSide - kMargin, kMargin, kLogoSide, kLogoSide});
    const QSizeF icon = m_itemTypeIconImageView->image().size();
    const qreal gap = m_pageControlMinY > 0 ? m_pageControlMinY : -4;
    // The credit's y is relative to the picture, but can be used here because the picture starts
    // at the top of the card. With a credit at 188 and an icon 16 high, the default gap of -4 puts
    // the icon at 176, and a gap of 4 puts it at 168.
    m_itemTypeIconImageView->setFrame({{14, m_imageCreditLabel->y() - gap - icon.height()}, icon});
}

void VZTCarouselItemView::setItem(const std::shared_ptr<VZTItemModel>& item)
{
    // An empty item stands in for null, so the steps below need no null checks and item() is not
    // null afterwards.
    m_item = item ? item : make<VZTItemModel>();
    // Each grid is made for one number of members, so the old one is dropped, not refilled.
    if (const auto grid = std::exchange(m_gridView, nullptr))
        grid->removeFromSuperview();
    const bool isBigStory = m_item->isBigStory();
    m_imageView->setHidden(isBigStory);
    isBigStory ? showGrid() : showPicture();
    // A big story's headline is shown without a date.
    setHeadlineWithTitle(cleanedText(m_item->title()), isBigStory ? Date() : m_item->publicationDate());
    m_itemTypeIconImageView->setImage(typeIconOf(*m_item));
    setNeedsLayout();
}

void VZTCarouselItemView::showGrid()
{
    const auto members = m_item->bigStoryMetadataCollection();
    const auto grid = VZTBigStoryBaseImageGridView::gridViewForNumberOfItems(members.size(), m_imageView->frame());
    grid->setAutoresizingMask(ui::FlexibleNone);
    grid->configureForCollection(members);
    // Placed right above the hidden picture, the grid stays below the headline box and the type
    // icon.
    insertSubviewAbove(grid, m_imageView.get());
    m_gridView = grid;
}

void VZTCarouselItemView::showPicture()
{
    const auto picture = m_item->representativeImage();
    const Url url(picture ? percentEscape(cleanedText(picture->url())) : QString());
    // The stand-in of a failed picture is an image too, so only the flag tells that the address deserves a retry.
    if (url != remote_image::loadedUrl(*m_imageView) || !m_imageView->image() || m_pictureFailed) {
        // Reset before the load starts, so that a completion that runs at once is not overwritten.
        m_pictureFailed = false;
        const auto standInAfterFailure = guarded(this, [this](const ui::Image& image) {
            m_pictureFailed = !image;
            if (!image)
                m_imageView->setImage(ui::Image::named(kVZTDefaultImage));
        });
        // Decoded at the size of the card, as the feed's pictures are larger than any screen draws them here.
        remote_image::load(*m_imageView, url,
            {.spinner = ui::ActivityIndicatorView::Style::White,
                .completion = standInAfterFailure,
                .coverSize = m_imageView->size()});
    }
    // Set even when the picture is kept, since another item may share its address but not its
    // credit or logo. Empty strings clear what the last item left.
    m_imageCreditLabel->setText(picture ? cleanedText(picture->credit()) : QString());
    remote_image::load(*m_showLogoImageView, m_item->logo() ? cleanedText(m_item->logo()->circleLogo()) : QString());
}

void VZTCarouselItemView::setHeadlineWithTitle(const QString& title, const Date& date)
{
    m_titleLabel->setAttributedText(
        headline(title, date, {.font = m_titleLabel->font(), .color = m_titleLabel->textColor()}));
}

void VZTTopNewsCarouselItemView::commonInit()
{
    // The base must run first, as it creates the container whose corners are changed here.
    VZTCarouselItemView::commonInit();
    removeRoundedCorners(*m_containerView);
    m_pageControlMinY = 4;
}

void VZTTopNewsCarouselItemView::layoutSubviews()
{
    VZTCarouselItemView::layoutSubviews();
    // The base has just put the icon at 14, so the move to 10 has to follow it on every pass.
    m_itemTypeIconImageView->setX(kMargin);
}

} // namespace vzt
