/*
 * Builds and measures two kinds of cell around one block of texts: a picture card and a plain row
 * whose card slides aside. The static height methods and the later layout both go through
 * measure(), so a cell is given the height its texts will take up, provided both use the same font
 * and width. A cell creates its texts in setUp(), receives an item in configureForItem(), which
 * stores it and requests a layout, and places everything in layoutSubviews().
 */
#include "features/home/best_reads/BestReadsCells.h"

#include "clients/images/RemoteImage.h"
#include "content/model/VZTItemModel.h"
#include "kit/theme/AuthorLines.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt {
namespace {

using Featured = VZTBestReadsFeaturedCollectionViewCell;
using Classic = VZTBestReadsClassicCollectionViewCell;

constexpr qreal kTitleToHandles = 4;
constexpr qreal kShortestRow = 50;
// The buttons below span 22 to 66 and 74 to 118, so a card moved to 140 clears them by the same 22
// that lies on their left.
constexpr qreal kOpenCardX = 140;
constexpr qreal kButtonSide = 44;

// Prefers the item's own image. A big story without one borrows that of its first member, and
// anything else yields an empty string.
QString pictureOf(const VZTItemModel& item)
{
    if (const auto image = item.representativeImage())
        return image->url();
    const auto members = item.bigStoryMetadataCollection();
    return item.isBigStory() && !members.empty() ? members.front()->image() : QString();
}

} // namespace

BestReadsCell::BestReadsCell()
    : VZTBasicChannelItemCell(WithoutSubviews())
{
}

BestReadsCell::TextHeights BestReadsCell::measure(const VZTItemModel& item, const ui::Font& font, qreal cellWidth)
{
    const qreal width = cellWidth - 2 * kTextMargin;
    const ui::AttributedString handles = attributedStringForAuthorsTwitterHandle(item);
    // Forced to zero when there are no handles, because heightOf() and layOutTexts() take zero to
    // mean that the line is absent.
    return {ui::textSize(item.title(), font, width).height(),
        handles.string().isEmpty() ? 0 : ui::textSize(handles, width).height()};
}

qreal BestReadsCell::heightOf(TextHeights texts)
{
    // A title 40 high with handles 16 high needs 24 + 40 + 4 + 16 = 84. Without handles the gap
    // goes too, leaving 64.
    return 2 * kTextMargin + texts.title + (texts.handles > 0 ? kTitleToHandles + texts.handles : 0);
}

// The card is the content view in one cell and the sliding container in the other. The frames set
// later are relative to it, so the texts and the link move along with it.
void BestReadsCell::addTextsTo(ui::View& card)
{
    m_title = card.add<ui::Label>();
    m_title->setNumberOfLines(0);
    m_title->setTextColor(colors::charcoal());
    m_authors = card.add<ui::Label>();
    m_authors->setNumberOfLines(0);
    // The handles are read where they are pressed, as the link over them, rather than within the card's name.
    m_authors->setAccessibilityElementsHidden(true);

    m_twitterButton = card.add<ui::Button>();
    m_twitterButton->setAccessibilityRole(ui::AccessibilityRole::Link);
    m_twitterButton->addAction(ui::ControlEvent::TouchDown, guarded(this, [this] {
        // Looks up the item at the press, so a reused cell opens the authors it shows now.
        if (delegate() && m_item)
            delegate()->viewTwitterPageForAuthors(m_item->authors());
    }));
}

void BestReadsCell::showTexts(const std::shared_ptr<VZTItemModel>& item, const ui::Font& font)
{
    m_item = item;
    m_title->setFont(font);
    m_title->setText(item->title());
    m_authors->setAttributedText(attributedStringForAuthorsTwitterHandle(*item));
    m_twitterButton->setAccessibilityLabel(authorsTwitterHandles(*item).join(", "));
    setNeedsLayout();
}

void BestReadsCell::layOutTexts(qreal top, qreal handleTouchHeight)
{
    // A layout may come before the first item, and measure() needs one.
    if (!m_item)
        return;
    // Takes the font from the label, where showTexts() put it, so that the main feature's larger
    // or smaller title is measured as it is drawn.
    const TextHeights heights = measure(*m_item, m_title->font(), bounds().width());
    const qreal width = bounds().width() - 2 * kTextMargin;
    m_title->setFrame({kTextMargin, top + kTextMargin, width, heights.title});
    m_authors->setFrame({kTextMargin, m_title->maxY() + kTitleToHandles, width, heights.handles});

    m_twitterButton->setHidden(heights.handles == 0);
    // A little wider than the handles, so that the keyboard's ring stands clear of them.
    constexpr qreal kHandleOutset = 4;
    // Follows the width of the handles rather than the row: handles 100 wide give a link 108 wide
    // that starts at 8. Handles 16 high still get the full touch height asked for, such as 35.
    m_twitterButton->setFrame({kTextMargin - kHandleOutset, m_authors->y(),
        m_authors->sizeThatFits(m_authors->size()).width() + 2 * kHandleOutset,
        std::max(heights.handles, handleTouchHeight)});
}

qreal Featured::imageHeightForWidth(qreal width)
{
    // Rounded up to a whole unit: a width of 375 gives 210.94 and thus 211.
    return std::ceil(width * 9 / 16);
}

ui::Font Featured::titleFontForIsMainFeature(bool isMainFeature)
{
    return isMainFeature ? fonts::bestReadsMainFeatureTitleFont() : fonts::bestReadsOtherFeatureTitleFont();
}

qreal Featured::heightForItem(const VZTItemModel& item, bool isMainFeature, qreal width)
{
    const qreal height
        = imageHeightForWidth(width) + heightOf(measure(item, titleFontForIsMainFeature(isMainFeature), width));
    return std::ceil(std::max(height, kShortestRow));
}

void Featured::setUp()
{
    BestReadsCell::setUp();
    setBackgroundColor(Qt::white);
    applyRoundedCorners(*this);
    m_imageView = contentView()->add<ui::ImageView>();
    m_imageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_imageView->setClipsToBounds(true);
    m_imageView->setBackgroundColor(colors::navLightGrey());
    m_bigStoryIcon = contentView()->add<ui::ImageView>();
    m_bigStoryIcon->setImage(ui::Image::named("ic_bestReadsBigStory"));
    m_bigStoryIcon->sizeToFit();
    addTextsTo(*contentView());

    // Made once per cell and put over the content only when toggleMenu() opens it.
    m_controlsOverlayView = make<VZTControlsOverlayView>();
    m_controlsOverlayView->setDelegate(shared(this));
    contentView()->addGesture<ui::LongPressGestureRecognizer>(guarded(this, [this](ui::GestureRecognizer& press) {
        // A long press goes on reporting states while it is held and released. Without this test
        // one press could toggle the menu several times.
        if (press.state() == ui::GestureState::Began)
            longPress();
    }));
}

void Featured::configureForItem(const std::shared_ptr<VZTItemModel>& item, bool isMainFeature)
{
    if (!item)
        return;
    showTexts(item, titleFontForIsMainFeature(isMainFeature));
    remote_image::load(*m_imageView, Url(percentEscape(pictureOf(*item))));
    // Remembered for toggleMenu(), which has no item at hand.
    m_disableShareAndFollowForBigStory = item->isBigStory();
    m_bigStoryIcon->setHidden(!item->isBigStory());
}

void Featured::prepareForReuse()
{
    BestReadsCell::prepareForReuse();
    // Otherwise the overlay opened for one item could still cover the next one shown in this cell.
    m_controlsOverlayView->removeFromSuperview();
}

void Featured::layoutSubviews()
{
    constexpr qreal kIconMargin = 8;
    BestReadsCell::layoutSubviews();
    // Comes first, because the icon and the texts are placed from the picture's lower edge.
    m_imageView->setFrame({0, 0, bounds().width(), imageHeightForWidth(bounds().width())});
    m_bigStoryIcon->setOrigin({kIconMargin, m_imageView->maxY() - kIconMargin - m_bigStoryIcon->height()});
    layOutTexts(m_imageView->maxY(), 35);
}

void Featured::toggleMenu()
{
    if (m_disableShareAndFollowForBigStory)
        return;
    // The state flips first and the overlay follows it. An overlay that closes by itself resets
    // the state through overlayViewWillClose(), so the next long press opens it again.
    setMenuIsShown(!menuIsShown());
    if (menuIsShown())
        m_controlsOverlayView->showOver(*contentView());
    else
        m_controlsOverlayView->close();
}

qreal Classic::heightForItem(const VZTItemModel& item, qreal width)
{
    return std::ceil(std::max(heightOf(measure(item, fonts::bestReadsOtherFeatureTitleFont(), width)), kShortestRow));
}

void Classic::setUp()
{
    BestReadsCell::setUp();
    setBackgroundColor(Qt::white);
    contentView()->setClipsToBounds(true);
    // Created before the card, which is added later and so lies over the buttons until it slides
    // away.
    createShareAndStarButtons();

    m_container = contentView()->add();
    m_container->setBackgroundColor(Qt::white);
    m_container->setShadow({.opacity = 0.1, .offset = {-2, 0}});
    addTextsTo(*m_container);
    m_contentLabel = m_title;
    // Belongs to the content view, not the card, so it stays in place while the card moves.
    m_rule = contentView()->add();
    m_rule->setBackgroundColor(colors::navLightGrey());
}

void Classic::configureForItem(const std::shared_ptr<VZTItemModel>& item)
{
    if (item)
        showTexts(item, fonts::bestReadsOtherFeatureTitleFont());
}

void Classic::layoutSubviews()
{
    BestReadsCell::layoutSubviews();
    const QSizeF size = bounds().size();
    const qreal buttonY = std::round((size.height() - kButtonSide) / 2);
    placeButton(*m_shareButton, {22, buttonY, kButtonSide, kButtonSide});
    placeButton(*m_starButton, {74, buttonY, kButtonSide, kButtonSide});
    // Repeats the open position, so that a layout during an open menu does not snap the card back.
    // The card keeps its full width, and the content view clips the 140 that stick out.
    m_container->setFrame({{isContentAside() ? kOpenCardX : 0, 0}, size});
    m_rule->setFrame({kTextMargin, size.height() - 0.5, size.width() - kTextMargin, 0.5});
    layOutTexts(0, 30);
}

void Classic::applyStateImagesForActionButtonsStarred(bool starred)
{
    BestReadsCell::applyStateImagesForActionButtonsStarred(starred);
    m_starButton->setImage(ui::Image::named(starred ? "sm_fav_selected" : "sm_fav_default"));
    m_starButton->setImage(ui::Image::named("sm_fav_pressed"), ui::ControlState::Highlighted);
    m_shareButton->setImage(ui::Image::named("sm_share_default"));
    m_shareButton->setImage(ui::Image::named("sm_share_pressed"), ui::ControlState::Highlighted);
}

// Mirrors the method below: whatever is changed here has to be restored there.
void Classic::animateContainerViewForOpenMenuState()
{
    m_container->setX(kOpenCardX);
    m_authors->setAlpha(0);
}

void Classic::animateContainerViewForClosedMenuState()
{
    m_container->setX(0);
    m_authors->setAlpha(1);
}

} // namespace vzt
