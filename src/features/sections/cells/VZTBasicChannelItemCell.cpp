/*
 * Builds, fills and animates one row of a channel's card. `setUp` creates the views,
 * `setTitleText` styles the title and places everything that depends on its frame, and
 * `layoutSubviews` only decides which card edges show, so the row's place and kind must be set
 * before the title. Static measuring and the live label share `applyStyleOnLabel`, which keeps a
 * row's measured height equal to its drawn one. The menu moves in two animated stages, and a
 * serial number makes stages left over from an earlier movement or an earlier item do nothing.
 */
#include "features/sections/cells/VZTBasicChannelItemCell.h"

#include "clients/images/RemoteImage.h"
#include "content/model/VZTLogo.h"
#include "content/text/Strings.h"
#include "kit/theme/TimeAgo.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/text/TextLayout.h"

namespace vzt {
namespace {

// Counted in the cost that `setAuthorLogo` gives each logo. Past this total, QCache drops the
// entries that were used least recently.
constexpr qsizetype kCirclesCacheCost = 100 * 1024 * 1024;
constexpr qreal kCapHeight = 20;
constexpr qreal kTitleTop = 5;
constexpr QSizeF kLogoSize(33, 34);
// The logo hangs over the cell's left edge: 33 wide from -8, it ends at 25, clear of the title at
// 32.
constexpr qreal kLogoLeft = -8;
constexpr qreal kLogoTouchMargin = 10;
constexpr qreal kButtonGap = 22;
constexpr qreal kLargestSmallButton = 49;
constexpr qreal kDimmedLogoAlpha = 0.6;
constexpr Seconds kSlideDuration = 300ms;
constexpr Seconds kPopDuration = 100ms;

qreal cardWidth()
{
    return ui::screen::width() - 22;
}

/// Whether the age would make its line taller than the title's others. Only the fonts count, so a letter stands in for
/// the title.
bool timeAgoComponentWillWrapTitle(const ui::AttributedString& timeAgo, const ui::TextAttributes& titleAttributes)
{
    ui::AttributedString line("x ", titleAttributes);
    // Must be measured before the age is added, because `append` changes `line` itself. If the
    // title's line is 20 high and the age brings it to 24, the age goes on a line of its own.
    const qreal titleHeight = ui::textSize(line).height();
    return ui::textSize(line.append(timeAgo)).height() > titleHeight;
}

} // namespace

VZTBasicChannelItemCell::VZTBasicChannelItemCell(ItemTitleStyle style)
    : m_titleStyle(std::move(style))
{
}

// The cleared flag makes `setUp`, `setTitleText` and `layoutSubviews` stop after their base calls,
// if any, so a subclass must fill and place its own views.
VZTBasicChannelItemCell::VZTBasicChannelItemCell(WithoutSubviews, ItemTitleStyle style)
    : m_titleStyle(std::move(style))
    , m_hasStandardSubviews(false)
{
}

void VZTBasicChannelItemCell::setUp()
{
    VZTAbstractItemCell::setUp();
    if (!m_hasStandardSubviews)
        return;
    // The order sets what covers what: the card's lower pieces go into the content view first,
    // then the title's container, and the menu's buttons last.
    createCard();

    m_containerView = contentView()->add(contentView()->bounds());
    m_containerView->setAutoresizingMask(ui::FlexibleSize);
    m_contentLabel = m_containerView->add<ui::Label>();

    // The logo and its button belong to the cell, not to the container, so they stay put when the
    // menu moves the title aside. The button comes second and so lies over the logo and takes its
    // taps.
    m_authorImageView = add<ui::ImageView>();
    m_authorImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    m_profileButton = add<ui::Button>();
    m_profileButton->setExclusiveTouch(true);
    m_profileButton->setAccessibilityLabel("Story options");
    // Readers hear the menu that it opens beside the story as it opens and closes.
    m_profileButton->setAccessibilityExpanded(false);
    m_profileButton->onTap(guarded(this, [this] { profileTapped(); }));
    createShareAndStarButtons();
}

void VZTBasicChannelItemCell::createCard()
{
    const auto piece = [](const QColor& color, const QRectF& frame = {}) {
        const auto view = make<ui::View>(frame);
        view->setBackgroundColor(color);
        return view;
    };
    m_backgroundLabel = piece(m_preferredBackgroundColor);
    m_belowSeparatorView = piece(colors::sharethroughAdBackgroundColor());
    m_belowSeparatorView->setHidden(true);
    m_topRoundedView = piece(colors::white(), {1, 0, cardWidth(), kCapHeight});
    applyRoundedCornersForTop(*m_topRoundedView);
    // Each piece goes in at the very back, so the last one named ends up behind the others: the
    // background, then the band, then the top cap.
    for (const auto& view : {m_topRoundedView, m_belowSeparatorView, m_backgroundLabel})
        insertSubview(view, 0);

    m_bottomRoundedView = piece(colors::white());
    applyRoundedCornersForBottom(*m_bottomRoundedView);
    m_lineSeperatorView = piece(colors::bkgndLTBlue());
    contentView()->addSubview(m_bottomRoundedView);
    contentView()->addSubview(m_lineSeperatorView);
}

void VZTBasicChannelItemCell::createShareAndStarButtons()
{
    m_shareButton = contentView()->add<ui::Button>();
    m_shareButton->setAccessibilityLabel("Share");
    m_shareButton->setAlpha(0);
    m_shareButton->onTap(guarded(this, [this] { shareTapped(); }));
    // It gets its label along with its images in `applyStateImagesForActionButtonsStarred`, since
    // both depend on whether the item is starred.
    m_starButton = contentView()->add<ui::Button>();
    m_starButton->setAlpha(0);
    m_starButton->onTap(guarded(this, [this] { followTapped(); }));
    contentView()->addGesture<ui::LongPressGestureRecognizer>(guarded(this, [this](ui::GestureRecognizer& press) {
        if (press.state() == ui::GestureState::Began)
            longPress();
    }));
}

// The cell takes the color at once, but the card behind the row takes it from the field at the
// next `setTitleText`.
void VZTBasicChannelItemCell::setPreferredBackgroundColor(const QColor& color)
{
    m_preferredBackgroundColor = color;
    setBackgroundColor(color);
}

void VZTBasicChannelItemCell::prepareForReuse()
{
    VZTAbstractItemCell::prepareForReuse();
    // Stages still waiting for an animation to end belong to the old item; the new serial makes
    // them do nothing.
    ++m_menuSerial;
    m_menuIsShown = m_isAlreadyAnimating = m_isTitleHighlighted = false;
    if (m_profileButton)
        m_profileButton->setAccessibilityExpanded(false);
    // Only content that was moved needs to go back. The frame it returns to is still the old
    // title's, until `setTitleText` computes the next one.
    if (std::exchange(m_isContentAside, false))
        animateContainerViewForClosedMenuState();
    showMenuButtons(false);
    if (m_authorImageView)
        m_authorImageView->setAlpha(alphaDefaultValue());
    // Also cancels a load in progress, so that the old item's logo cannot arrive on the new one.
    setAuthorLogo(nullptr);
    setNeedsLayout();
}

// The title

void VZTBasicChannelItemCell::applyStyleOnLabel(
    ui::Label& label, const QString& title, const Date& date, const ItemTitleStyle& style)
{
    const ui::TextAttributes attributes{.font = style.contentFont, .color = style.headlineColor};
    ui::AttributedString text(title.trimmed(), attributes);
    if (date) {
        const ui::AttributedString timeAgo = timeAgoForDate(*date);
        text.append(timeAgoComponentWillWrapTitle(timeAgo, attributes) ? "\n" : " ", attributes).append(timeAgo);
    }
    label.setLineBreakMode(ui::LineBreakMode::WordWrapping);
    label.setNumberOfLines(style.numberOfLinesForText);
    label.setAttributedText(text);
}

// Sets up a throwaway label exactly as a cell would, since rows are measured before they have one.
qreal VZTBasicChannelItemCell::fittedTitleHeight(
    const QString& title, const Date& date, qreal width, const ItemTitleStyle& style)
{
    const auto label = make<ui::Label>();
    applyStyleOnLabel(*label, title, date, style);
    return HeightThatFits(*label, width);
}

// For a width of 320 the text gets 320 - 48 = 272. Text 40 high with no offset gives 40 + 12 = 52,
// and `intrinsicHeightForTitleText` adds 12 more for a row of 64. The instance's `intrinsicHeight`
// reaches the same 64 at that width, so a change to either sum must be made in both. A big story's
// title is shown without its age, so the two agree only if it is measured without a date.
qreal VZTBasicChannelItemCell::heightForTitleText(
    const QString& title, const Date& timeAgo, qreal maxWidth, const ItemTitleStyle& style)
{
    return fittedTitleHeight(title, timeAgo, maxWidth - kTitleMargins, style) + style.verticalContentOffset
        + kTitlePadding;
}

qreal VZTBasicChannelItemCell::intrinsicHeightForTitleText(
    const QString& title, const Date& timeAgo, qreal maxWidth, const ItemTitleStyle& style)
{
    return heightForTitleText(title, timeAgo, maxWidth, style) + kTitlePadding;
}

// Needs the cell's final width. Without a label, only the padding of 12 remains.
qreal VZTBasicChannelItemCell::labelHeight() const
{
    return (m_contentLabel ? HeightThatFits(*m_contentLabel, bounds().width() - kTitleMargins) : 0) + kTitlePadding;
}

qreal VZTBasicChannelItemCell::intrinsicHeight() const
{
    return m_titleStyle.verticalContentOffset + labelHeight() + kTitlePadding;
}

void VZTBasicChannelItemCell::setTitleText(const QString& title, const Date& timeAgo)
{
    if (!m_hasStandardSubviews)
        return;
    // The text goes in first because `labelHeight` measures the label as it stands.
    applyStyleOnLabel(*m_contentLabel, title, m_bigStoryType ? Date() : timeAgo, m_titleStyle);
    // Rounded outward to whole units, so the text never loses a fraction: from 5, a height of 52.4
    // ends at 57.4 and is stretched to 58. The frame is kept because closing the menu restores it.
    m_contentLabelNormalFrame = QRectF(
        kTitleLeft, m_titleStyle.verticalContentOffset + kTitleTop, bounds().width() - kTitleMargins, labelHeight())
                                    .toAlignedRect();
    m_contentLabel->setFrame(m_contentLabelNormalFrame);
    m_containerView->setFrame(contentView()->bounds());
    // The separator and the logo both read the label's new frame, so they are placed after it.
    layOutSeparator();
    layOutLogoAndButtons();
    layOutCardBackground(cardWidth());
    setNeedsLayout();
}

void VZTBasicChannelItemCell::select()
{
    // A second call must stop here, or it would save the highlighted text as the original and
    // `unselect` could not bring the old colors back.
    if (!m_contentLabel || std::exchange(m_isTitleHighlighted, true))
        return;
    ui::AttributedString text = m_capturedAttributedString = m_contentLabel->attributedText();
    text.addAttributes({.color = colors::headlineSelected()});
    m_contentLabel->setAttributedText(text);
}

void VZTBasicChannelItemCell::unselect()
{
    // A row that was reused meanwhile shows another item, and the saved title is not its own.
    if (std::exchange(m_isTitleHighlighted, false))
        m_contentLabel->setAttributedText(m_capturedAttributedString);
}

// Layout

void VZTBasicChannelItemCell::layOutSeparator()
{
    const qreal left = m_isAboveSharethrough ? 0 : kTitleLeft;
    // With the label ending at 57, the line lies at 61 and the band below it, when shown, covers
    // 62 to 69.
    const QRectF line(left, m_contentLabel->maxY() + 4, bounds().width() - left, 1);
    m_lineSeperatorView->setFrame(line);
    m_belowSeparatorView->setFrame({line.x() + 1, line.bottom(), line.width() - 2, 7});
    m_belowSeparatorView->setHidden(!m_isAboveSharethrough);
}

void VZTBasicChannelItemCell::layOutLogoAndButtons()
{
    const qreal middle = bounds().center().y();
    const qreal logoTop = m_contentLabel->y() + 8;
    // Normally 8 below the label's top, but centered when that would pass the row's lower edge.
    // With the label at 5 the logo would cover 13 to 47: a row of 64 keeps that, while a row of 40
    // puts it at 20 - 17 = 3.
    placeLogo(logoTop + kLogoSize.height() > bounds().bottom() ? middle - kLogoSize.height() / 2 : logoTop);

    // Rows lower than 50 get the smaller buttons.
    m_actionButtonWidth = bounds().height() - 10 < 40 ? 30 : 40;
    const qreal side = m_actionButtonWidth;
    // From the logo's right edge at 25, buttons of 40 cover 47 to 87 and 109 to 149, just short of
    // the 160 where the open menu puts the title.
    const QRectF share(m_authorImageView->maxX() + kButtonGap, std::trunc(middle - side / 2), side, side);
    placeButton(*m_shareButton, share);
    placeButton(*m_starButton, share.translated(side + kButtonGap, 0));
}

void VZTBasicChannelItemCell::placeLogo(qreal top)
{
    const QRectF logo({kLogoLeft, std::floor(top)}, kLogoSize);
    m_authorImageView->setFrame(logo);
    m_profileButton->setFrame(ui::inset(logo, -kLogoTouchMargin, -kLogoTouchMargin));
}

// Closed buttons are at scale 0, where a frame no longer tells their real size; bounds and center
// do not depend on the scale.
void VZTBasicChannelItemCell::placeButton(ui::View& button, const QRectF& frame)
{
    button.setBounds({{}, frame.size()});
    button.setCenter(frame.center());
}

void VZTBasicChannelItemCell::layOutCardBackground(qreal width)
{
    // It starts below the top cap's corners, and reaches into the next row by as much.
    m_backgroundLabel->setFrame({1, 5, width, bounds().bottom()});
    m_backgroundLabel->setBackgroundColor(m_preferredBackgroundColor);
}

void VZTBasicChannelItemCell::layoutSubviews()
{
    VZTAbstractItemCell::layoutSubviews();
    if (!m_hasStandardSubviews)
        return;
    const bool isLast = m_cellIndex == m_totalCells - 1;
    // In a card of three rows, row 0 shows the top cap and row 2 the bottom one; a single row
    // shows both. A total of 0, before the count is set, must be excluded here, since index 0
    // would pass for a first row.
    m_topRoundedView->setHidden(m_cellIndex != 0 || m_totalCells == 0);
    m_bottomRoundedView->setHidden(!isLast);
    m_lineSeperatorView->setHidden(isLast);
    // Half of the cap hangs below the row: at a height of 64 it covers 54 to 74.
    m_bottomRoundedView->setFrame({1, bounds().height() - kCapHeight / 2, cardWidth(), kCapHeight});
}

// The logo

QCache<QString, ui::Image>& VZTBasicChannelItemCell::circlesCache()
{
    // Created at first use and never deleted, so the pointer that the memory warning's observer
    // holds stays valid as long as the process runs.
    static auto* const cache = [] {
        auto* logos = new QCache<QString, ui::Image>(kCirclesCacheCost);
        notifications()
            .observe(kApplicationDidReceiveMemoryWarningNotification, [logos](const Notification&) { logos->clear(); })
            .detach();
        return logos;
    }();
    return *cache;
}

void VZTBasicChannelItemCell::setAuthorLogo(const std::shared_ptr<VZTLogo>& logo)
{
    if (!m_authorImageView)
        return;
    const QString address = logo ? percentEscape(cleanedText(logo->circleLogo())) : QString();
    // A missing logo and one without an address end alike. Cancelling comes first, so that an
    // earlier load cannot put its image back after the clearing.
    if (address.isEmpty()) {
        remote_image::cancel(*m_authorImageView);
        m_authorImageView->setImage({});
        return;
    }
    // The cache owns this image and may delete it at a later insert or clear, so it is copied into
    // the placeholder below and not kept.
    const ui::Image* known = circlesCache().object(address);
    // Runs when the load completes, perhaps after this call has returned, so it holds the address
    // by value. An empty image is not stored.
    const auto remember = [address](const ui::Image& image) {
        const auto cost = qsizetype(image.width() * image.height() * 4 * ui::screen::scale());
        if (image)
            circlesCache().insert(address, new ui::Image(image), cost);
    };
    remote_image::load(
        *m_authorImageView, Url(address), {.placeholder = known ? *known : ui::Image(), .completion = remember});
}

// The menu

bool VZTBasicChannelItemCell::isStoryStarred()
{
    const auto owner = delegate();
    return owner && owner->itemIsFollowedForCell(*this);
}

void VZTBasicChannelItemCell::applyStateImagesForActionButtonsStarred(bool starred)
{
    if (!m_shareButton || !m_starButton)
        return;
    // This class only uses widths of 30 and 40, both "sm_"; the larger set is for a subclass that
    // makes its buttons wider than 49.
    const QString prefix = m_actionButtonWidth <= kLargestSmallButton ? "sm_" : "md_";
    m_starButton->setImage(ui::Image::named(prefix + (starred ? "fav_selected" : "fav_default")));
    m_starButton->setImage(ui::Image::named(prefix + "fav_pressed"), ui::ControlState::Highlighted);
    m_starButton->setAccessibilityLabel(starred ? "Unstar" : "Star");
    m_shareButton->setImage(ui::Image::named(prefix + "share_default"));
    m_shareButton->setImage(ui::Image::named(prefix + "share_pressed"), ui::ControlState::Highlighted);
}

void VZTBasicChannelItemCell::showMenuButtons(bool shown)
{
    for (const auto& button : {m_shareButton, m_starButton}) {
        if (!button)
            continue;
        button->setScale(shown ? 1 : 0);
        button->setAlpha(shown ? 1 : 0);
    }
}

// Notes the serial when the step is made and compares it when the animation ends. If a toggle made
// it 7 and a reuse has since made it 8, the step is dropped. Steps must therefore be made after
// the serial is raised, as `toggleMenu` does.
std::function<void(bool)> VZTBasicChannelItemCell::menuStep(std::function<void()> step)
{
    return guarded(this, [this, serial = m_menuSerial, step = std::move(step)](bool) {
        if (serial == m_menuSerial)
            step();
    });
}

void VZTBasicChannelItemCell::toggleMenu()
{
    // The flag stays set through both stages, so a further toggle is ignored until the last one
    // clears it, unless a subclass allows turning round. In that case the new serial below retires
    // the stages of the movement it interrupts.
    if (std::exchange(m_isAlreadyAnimating, true) && !menuIsInterruptible())
        return;
    ++m_menuSerial;
    contentView()->bringSubviewToFront(m_shareButton);
    contentView()->bringSubviewToFront(m_starButton);
    updateControlButtons();

    const bool opening = m_menuIsShown = !m_menuIsShown;
    if (m_profileButton)
        m_profileButton->setAccessibilityExpanded(opening);
    if (opening)
        showMenuButtons(false);
    const auto firstStage = [&] {
        if (m_authorImageView)
            m_authorImageView->setAlpha(opening ? kDimmedLogoAlpha : alphaDefaultValue());
        // Closing first hides the buttons and leaves the title aside; `finishClosingMenu` brings
        // it back only once they are gone.
        if (!opening)
            return showMenuButtons(false);
        // Content that is still aside from an interrupted closing must not be moved again: each
        // move takes 125 off the label's width, so 272 would become 147 and then 22.
        if (!std::exchange(m_isContentAside, true))
            animateContainerViewForOpenMenuState();
        select();
    };
    ui::animate({.duration = kSlideDuration, .beginFromCurrentState = true}, firstStage,
        menuStep([this, opening] { opening ? finishOpeningMenu() : finishClosingMenu(); }));
}

// The buttons pop up only after the title has slid away. The menu accepts a new toggle after 300
// ms + 100 ms.
void VZTBasicChannelItemCell::finishOpeningMenu()
{
    ui::animate(
        {.duration = kPopDuration}, [&] { showMenuButtons(true); }, menuStep([this] { m_isAlreadyAnimating = false; }));
}

void VZTBasicChannelItemCell::finishClosingMenu()
{
    // Cleared before the movement starts, so a reopening during it moves the title aside afresh
    // from its normal frame. The highlight stays until the title is back.
    m_isContentAside = false;
    ui::animate(
        {.duration = kSlideDuration}, [&] { animateContainerViewForClosedMenuState(); }, menuStep([this] {
            unselect();
            m_isAlreadyAnimating = false;
        }));
}

void VZTBasicChannelItemCell::animateContainerViewForOpenMenuState()
{
    if (!m_containerView || !m_contentLabel)
        return;
    // In a cell 320 wide, the container reaches 60 past the right edge, but a label of 272 shrinks
    // to 147 and ends at 307, still in view.
    m_containerView->setFrame({160, 0, contentView()->width() - 100, contentView()->height()});
    m_contentLabel->setFrame({0, m_contentLabel->y(), m_contentLabel->width() - 125, m_contentLabel->height()});
}

void VZTBasicChannelItemCell::animateContainerViewForClosedMenuState()
{
    if (!m_containerView || !m_contentLabel)
        return;
    m_containerView->setFrame(contentView()->bounds());
    // Restores the saved frame instead of adding the width back, so running it twice changes
    // nothing.
    m_contentLabel->setFrame(m_contentLabelNormalFrame);
}

void VZTBasicChannelItemCell::hideMenu()
{
    if (m_menuIsShown)
        toggleMenu();
}

void VZTBasicChannelItemCell::longPress()
{
    if (!m_bigStoryType)
        profileTapped();
}

void VZTBasicChannelItemCell::profileTapped()
{
    // The owner hears of a closing tap as well as an opening one, and hears first, while
    // `menuIsShown` still gives the state before the tap.
    if (const auto owner = delegate())
        owner->willShowMenuForCell(*this);
    toggleMenu();
}

bool VZTBasicChannelItemCell::accessibilityPerformEscape()
{
    // False reports that there was no menu to close.
    if (!m_menuIsShown || !m_profileButton)
        return false;
    toggleMenu();
    keysBackToOptions(true);
    return true;
}

bool VZTBasicChannelItemCell::keysBackToOptions(bool tellReaders)
{
    const auto keys = ui::keyboard::focusedView();
    // When the keyboard is elsewhere it is left there, so that closing a menu does not pull it
    // away from another view.
    if (!m_profileButton || !keys || !keys->isDescendantOfView(this))
        return false;
    if (tellReaders)
        ui::keyboard::focus(m_profileButton);
    else
        ui::keyboard::returnTo(m_profileButton);
    return true;
}

void VZTBasicChannelItemCell::shareTapped()
{
    if (const auto owner = delegate()) {
        // The share sheet gives the keyboard back where it was, which is then on the button that opened the menu.
        keysBackToOptions(false);
        owner->shareButtonTappedForCell(*this);
        toggleMenu();
    }
}

void VZTBasicChannelItemCell::followTapped()
{
    if (const auto owner = delegate()) {
        // The owner changes the item first, because `updateControlButtons` asks it for the state
        // to draw. Without an owner, nothing happens and the menu stays open.
        owner->followButtonTappedForCell(*this);
        updateControlButtons();
        toggleMenu();
        // Readers hear what the press did on the button that opened the menu, where the keyboard goes on from.
        if (keysBackToOptions(true))
            ui::tellWhatHappened(*m_profileButton, isStoryStarred() ? "Starred" : "Unstarred");
    }
}

} // namespace vzt
