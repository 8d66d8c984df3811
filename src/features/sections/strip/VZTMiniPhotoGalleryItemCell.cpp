/*
 * Builds a gallery row on top of the basic item cell: a short title above a bordered box, with a
 * scrolling thumbnail strip inside the box. `setStory()` feeds both titles and the strip's
 * address, while taps and scrolling come back from the strip and go on to the row's delegate if it
 * can hear them. The strip is replaced at reuse, whereas the box and the label stay. Layout, a new
 * strip and the menu animations share `m_normalGalleryFrame`, the strip's place while the menu is
 * closed.
 */
#include "features/sections/strip/VZTMiniPhotoGalleryItemCell.h"

#include "content/model/VZTItemModel.h"
#include "content/text/Strings.h"
#include "features/sections/strip/VZTMiniPhotoGalleryItemCellDelegate.h"

namespace vzt {
namespace {

// Space between the box and the strip on all four sides, so a strip 62 high sits in a box 70 high.
constexpr qreal kBoxPadding = 4;
constexpr qreal kBoxCap = 8;
/// Between the box and the card's right edge, so that the box shows its whole border.
constexpr qreal kBoxRightMargin = 10;
constexpr qreal kMenuWidth = 140;
constexpr QRectF kShareFrame(40, 42, 50, 50);
constexpr QRectF kStarFrame(110, 42, 50, 50);

ui::Image boxImage(const QString& name)
{
    return ui::Image::named(name).resizable({kBoxCap, kBoxCap, kBoxCap, kBoxCap});
}

} // namespace

VZTMiniPhotoGalleryItemCell::VZTMiniPhotoGalleryItemCell(ItemTitleStyle style)
    : VZTBasicChannelItemCell(std::move(style))
{
}

// The base goes first, and the box must exist before `installNewStrip()` puts a strip into it.
// `m_normalGalleryFrame` is still empty here, so the strip gets its size from the first layout.
void VZTMiniPhotoGalleryItemCell::setUp()
{
    VZTBasicChannelItemCell::setUp();
    m_galleryBox = contentView()->add<ui::ImageView>();
    m_galleryBox->setUserInteractionEnabled(true);
    m_galleryBox->setImage(boxImage("slideshowbox"));
    m_subTitleLabel = contentView()->add<ui::Label>();
    m_subTitleLabel->setFont(fonts::slideshowKicker());
    m_subTitleLabel->setTextColor(titleStyle().headlineColor);
    installNewStrip();
}

void VZTMiniPhotoGalleryItemCell::installNewStrip()
{
    // At the first call there is no former strip. Later, the old one loses its scroll delegate
    // before it goes, so that it cannot report an offset under the story that the row shows next.
    if (m_miniGallery) {
        m_miniGallery->setDelegate({});
        m_miniGallery->removeFromSuperview();
    }
    m_miniGallery = m_galleryBox->add<VZTMiniGalleryView>(kStripHeight);
    // A reused row may already be laid out, so the new strip takes the known place at once.
    m_miniGallery->setFrame(m_normalGalleryFrame);
    m_miniGallery->setTapDelegate(weak(this));
    m_miniGallery->setDelegate(weak(this));
}

void VZTMiniPhotoGalleryItemCell::prepareForReuse()
{
    VZTBasicChannelItemCell::prepareForReuse();
    // The former strip takes its offset and its pending answer with it.
    installNewStrip();
}

// Being static, it measures with `galleryTitleStyle()`, the constructor's default, and not with a
// style given to an instance.
qreal VZTMiniPhotoGalleryItemCell::heightForTitleText(const QString& title, const Date&, qreal maxWidth)
{
    return VZTBasicChannelItemCell::heightForTitleText(title, {}, maxWidth, galleryTitleStyle());
}

qreal VZTMiniPhotoGalleryItemCell::intrinsicHeightForTitleText(const QString& title, const Date&, qreal maxWidth)
{
    return VZTBasicChannelItemCell::intrinsicHeightForTitleText(title, {}, maxWidth, galleryTitleStyle());
}

// A null story is allowed: it empties both titles and hands the strip an empty address.
void VZTMiniPhotoGalleryItemCell::setStory(const std::shared_ptr<VZTItemModel>& story)
{
    m_story = story;
    setTitleText(story ? cleanedText(story->title()) : QString(), {});
    m_subTitleLabel->setText(story ? cleanedText(story->slideshowShortTitle()) : QString());
    setPhotoGalleryURL(story ? story->photoGalleryUrl() : QString());
}

// Puts the strip's background back to grey, so `enableDarkBackground()` has to come after this and
// after `setStory()` for its charcoal to stay on the strip.
void VZTMiniPhotoGalleryItemCell::setPhotoGalleryURL(const QString& url)
{
    m_miniGallery->setBackgroundColor(colors::withWhite(0.5));
    m_miniGallery->setPhotoGalleryUrl(url);
}

// Takes the same horizontal offset that `scrollViewDidScroll()` reports, so an owner can put a
// strip back where it stood.
void VZTMiniPhotoGalleryItemCell::setMiniGalleryContentOffset(qreal offset)
{
    m_miniGallery->setContentOffset({offset, 0}, false);
}

void VZTMiniPhotoGalleryItemCell::enableDarkBackground()
{
    setPreferredBackgroundColor(colors::charcoal());
    m_galleryBox->setImage(boxImage("slideshowbox_dr"));
    m_backgroundLabel->setBackgroundColor(colors::charcoal());
    m_miniGallery->setBackgroundColor(colors::charcoal());
}

void VZTMiniPhotoGalleryItemCell::layoutSubviews()
{
    VZTBasicChannelItemCell::layoutSubviews();
    const qreal left = galleryLeft();
    const qreal width = bounds().width() - left;
    m_subTitleLabel->setFrame({left, 4, width - 4, 20});
    // With bounds 320 wide and `galleryLeft()` at 100, the box is 209 wide and ends at 309; the
    // strip inside it is 201 wide.
    m_galleryBox->setFrame({left, 27, width - 1 - kBoxRightMargin, kStripHeight + 2 * kBoxPadding});
    m_normalGalleryFrame = {kBoxPadding, kBoxPadding, m_galleryBox->width() - 2 * kBoxPadding, kStripHeight};
    // The closed frame is recomputed even while the menu is open, so that closing returns to the
    // right place. The strip itself is left alone then, or a layout would pull it back over the
    // menu.
    if (!isContentAside())
        m_miniGallery->setFrame(m_normalGalleryFrame);
    placeButton(*m_shareButton, kShareFrame);
    placeButton(*m_starButton, kStarFrame);
    placeLogo(m_subTitleLabel->y() + 4);
}

// The strip gives up as much width as the menu takes: one 292 wide at x 4 becomes 152 wide at x
// 140.
void VZTMiniPhotoGalleryItemCell::animateContainerViewForOpenMenuState()
{
    const QRectF normal = m_normalGalleryFrame;
    m_miniGallery->setFrame({kMenuWidth, normal.y(), normal.width() - kMenuWidth, normal.height()});
}

void VZTMiniPhotoGalleryItemCell::animateContainerViewForClosedMenuState()
{
    m_miniGallery->setFrame(m_normalGalleryFrame);
}

// Null when the delegate is absent or is not a gallery delegate as well; both callers check for
// that.
std::shared_ptr<VZTMiniPhotoGalleryItemCellDelegate> VZTMiniPhotoGalleryItemCell::galleryDelegate() const
{
    return std::dynamic_pointer_cast<VZTMiniPhotoGalleryItemCellDelegate>(delegate());
}

void VZTMiniPhotoGalleryItemCell::miniGalleryViewDidTapOnPhotoIndex(
    VZTMiniGalleryView&, int index, const VZTPhotoList& photos, const std::shared_ptr<ui::ImageView>& photoImageView)
{
    if (const auto owner = galleryDelegate())
        owner->miniPhotoGalleryItemCellDidTapOnPhotoIndex(*this, index, photos, photoImageView);
}

void VZTMiniPhotoGalleryItemCell::scrollViewDidScroll(ui::ScrollView& strip)
{
    if (const auto owner = galleryDelegate())
        owner->miniPhotoGalleryItemCellDidScrollContentOffset(*this, m_story, strip.contentOffset().x());
    // Runs whether or not a delegate listens, since the strip's images depend on the scrolling and
    // not on the owner.
    m_miniGallery->reloadImagesIfNecessary();
}

} // namespace vzt
