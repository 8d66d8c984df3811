/*
 * Draws one member of a big story: picture, content type badge, optional label band and title,
 * with a menu overlay that can be laid on top. `layOutForWidth` serves both the visible cell and
 * the shared sizing cell, so a change to it moves the views and the reported height together. The
 * menu depends on a flag that `configureForItem` sets from the member and `prepareForReuse`
 * clears.
 */
#include "features/sections/big_story/VZTBigStoryCollectionViewCell.h"

#include "clients/images/RemoteImage.h"
#include "content/model/VZTBigStory.h"
#include "content/model/VZTItemTypeModel.h"
#include "features/sections/big_story/LabelBand.h"
#include "kit/theme/Artwork.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/gestures/Gestures.h"

#include <cmath>

namespace vzt {

namespace {

constexpr qreal kTextMargin = 12;
constexpr qreal kBadgeSize = 28;
constexpr QColor kBadgeColor(255, 255, 255, 230);

QString iconName(const QString& contentType)
{
    if (contentType == VZTContentTypeSlideshowIdentifier)
        return "bs_slideshow_black";
    if (contentType == VZTContentTypeVideoIdentifier)
        return "bs_video_black";
    // Any other type, an empty one included, gets the article icon.
    return contentType == VZTContentTypeEmbeddedIdentifier ? "bs_external_link" : "bs_article_black";
}

} // namespace

VZTBigStoryCollectionViewCell::VZTBigStoryCollectionViewCell()
    : VZTBasicChannelItemCell(WithoutSubviews())
{
}

qreal VZTBigStoryCollectionViewCell::heightForItem(const VZTBigStoryMember& member, qreal width)
{
    // One shared cell does the measuring and takes the texts alone. The picture's height follows
    // from the width, so nothing needs to be loaded.
    auto& sizingCell = sharedInstanceOf<VZTBigStoryCollectionViewCell>();
    sizingCell.configureTitleForItem(member);
    return std::ceil(sizingCell.layOutForWidth(width));
}

qreal VZTBigStoryCollectionViewCell::imageHeightForImageWidth(qreal width)
{
    // A 16 to 9 picture, rounded up: a width of 343 gives 193.
    return std::ceil(width * 9 / 16);
}

void VZTBigStoryCollectionViewCell::setUp()
{
    VZTBasicChannelItemCell::setUp();
    setBackgroundColor(Qt::white);
    applyRoundedCorners(*this);

    m_imageView = contentView()->add<ui::ImageView>();
    m_imageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_imageView->setClipsToBounds(true);
    m_contentTypeImage = contentView()->add<ui::ImageView>();
    m_contentTypeImage->setContentMode(ui::ContentMode::Center);
    m_contentTypeImage->setBackgroundColor(kBadgeColor);
    m_contentTypeImage->setCornerRadius(kCardCornerRadius);

    m_labelBackground = contentView()->add();
    m_labelBackground->setBackgroundColor(colors::MDGreen());
    m_label = m_labelBackground->add<ui::Label>();
    m_label->setNumberOfLines(0);
    m_label->setTextColor(Qt::white);
    m_label->setFont(fonts::bigStoryShortDescriptionFont());
    m_title = contentView()->add<ui::Label>();
    m_title->setNumberOfLines(0);
    m_title->setTextColor(colors::charcoal());
    m_title->setFont(fonts::bigStoryTitleFont());

    // Made once here but not yet added to the cell. `toggleMenu` adds it when the menu opens,
    // which also puts it above the other views.
    m_controlsOverlayView = make<VZTControlsOverlayView>(bounds());
    m_controlsOverlayView->setDelegate(weak(this));
    contentView()->addGesture<ui::LongPressGestureRecognizer>(guarded(this, [this](ui::GestureRecognizer& press) {
        // A long press goes on reporting states while the finger moves and lifts. Acting on the
        // first one alone handles each press once.
        if (press.state() == ui::GestureState::Began)
            longPress();
    }));
}

void VZTBigStoryCollectionViewCell::prepareForReuse()
{
    VZTBasicChannelItemCell::prepareForReuse();
    // The cell may next show another member, so the old menu must not stay on it, and no menu can
    // open until `configureForItem` has set the flag anew.
    m_controlsOverlayView->removeFromSuperview();
    m_isItemFullyRealized = false;
}

void VZTBigStoryCollectionViewCell::configureTitleForItem(const VZTBigStoryMember& member)
{
    m_label->setText(member.label());
    m_title->setText(member.title());
}

void VZTBigStoryCollectionViewCell::configureForItem(const VZTBigStoryMember& member)
{
    configureTitleForItem(member);
    remote_image::load(*m_imageView, member.image(), {.placeholder = ui::Image::named(kVZTDefaultImage)});
    setContentTypeImageForContentType(member.contentType());
    // A member that has only its big story metadata cannot open the menu.
    m_isItemFullyRealized = !member.isOnlyBigStoryMetadata();
    setNeedsLayout();
}

void VZTBigStoryCollectionViewCell::setContentTypeImageForContentType(const QString& contentType)
{
    m_contentTypeImage->setImage(ui::Image::named(iconName(contentType)));
}

void VZTBigStoryCollectionViewCell::layoutSubviews()
{
    VZTBasicChannelItemCell::layoutSubviews();
    layOutForWidth(width());
}

qreal VZTBigStoryCollectionViewCell::layOutForWidth(qreal width)
{
    // At a width of 343 the picture is 193 high, the badge starts at 153 and the text at 205. A
    // label 20 high takes 33 with its padding and gap, so the title starts at 238; a title 40 high
    // then gives a height of 290. Without a label the title starts at 205.
    m_imageView->setFrame({0, 0, width, imageHeightForImageWidth(width)});
    m_contentTypeImage->setFrame({kTextMargin, m_imageView->maxY() - kTextMargin - kBadgeSize, kBadgeSize, kBadgeSize});

    const qreal textWidth = width - 2 * kTextMargin;
    qreal y = m_imageView->maxY() + kTextMargin;
    y += layOutLabelBand(*m_labelBackground, *m_label, {kTextMargin, y}, textWidth);
    m_title->setFrame({kTextMargin, y, textWidth, HeightThatFits(*m_title, textWidth)});
    return m_title->maxY() + kTextMargin;
}

void VZTBigStoryCollectionViewCell::toggleMenu()
{
    // For a member that is not a whole item this always comes out false, so the call ends in the
    // closing branch whatever the state was before.
    setMenuIsShown(m_isItemFullyRealized && !menuIsShown());
    if (!menuIsShown()) {
        m_controlsOverlayView->close();
        return;
    }
    // The overlay is made transparent, sized and prepared before it is added, so that it does not
    // flash up in its final state. The frame is taken anew because the cell may have changed size
    // since `setUp`. The animation starts once the overlay is in place.
    m_controlsOverlayView->setAlpha(0);
    m_controlsOverlayView->setFrame(contentView()->bounds());
    m_controlsOverlayView->prepareForAnimateIn();
    contentView()->addSubview(m_controlsOverlayView);
    m_controlsOverlayView->animateIn();
}

void VZTBigStoryCollectionViewCell::hideMenu()
{
    // Without this test, hiding a closed menu would open it, since `toggleMenu` flips the state.
    if (menuIsShown())
        toggleMenu();
}

} // namespace vzt
