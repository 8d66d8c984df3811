/*
 * Builds a channel's header and works out how high it must be. The static functions measure a
 * title before any cell exists, and `resetHeaderFrames` places the real one. Both go through
 * `createTitleLabel` and `maximumAllowedTitleWidthForIsShowingCloseButton`, so a title wraps the
 * same way in both, provided they get the same hooks and flags. `setUp` makes every subview once,
 * with the optional ones hidden; the two title setters then change what is hidden and place
 * everything anew. A tap on the close button goes to a weakly held delegate.
 */
#include "features/sections/cells/VZTChannelHeaderCell.h"

#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"

namespace vzt {
namespace {

constexpr qreal kMinimumHeight = 40;
constexpr qreal kTitlePadding = 15;
constexpr qreal kArrowGap = 5;
constexpr qreal kCloseButtonSide = 44;
constexpr qreal kCloseButtonRoom = 45;
constexpr qreal kPlayIconGap = 3;
constexpr qreal kPlayIconMargin = 13;

ui::Image arrowImage()
{
    return ui::Image::named("ic_channel_arrow");
}

ui::Image playImage()
{
    return ui::Image::named("ic_playSectionHeader");
}

} // namespace

VZTChannelHeaderCell::VZTChannelHeaderCell(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

void VZTChannelHeaderCell::setOpensSomething(bool opens)
{
    // Readers take a header that leads nowhere as a heading, and one that opens something as a button.
    setAccessibilityRole(opens ? ui::AccessibilityRole::Cell : ui::AccessibilityRole::Heading);
}

void VZTChannelHeaderCell::setUp()
{
    VZTCollectionViewCell::setUp();
    // Until the screen says otherwise, the header is announced as a heading.
    setOpensSomething(false);
    m_card = contentView()->add();
    m_card->setBackgroundColor(colors::white());
    applyRoundedCornersForTop(*m_card);

    m_titleLabel = createTitleLabel(m_hooks);
    m_card->addSubview(m_titleLabel);
    m_arrowImageView = m_card->add<ui::ImageView>(arrowImage());
    m_arrowImageView->setHidden(true);
    m_lineSeparatorView = m_card->add();
    m_lineSeparatorView->setBackgroundColor(m_hooks.lineSeparatorColor);

    m_closeButton = m_card->add<ui::Button>();
    m_closeButton->setImage(ui::Image::named("ic_close"));
    m_closeButton->setImage(ui::Image::named("ic_closeSelected"), ui::ControlState::Highlighted);
    m_closeButton->setAccessibilityLabel("Close");
    m_closeButton->setAlpha(0.8);
    m_closeButton->setHidden(true);
    m_closeButton->onTap(guarded(this, [this] { closeButtonPressed(); }));

    m_playIcon = m_card->add<ui::ImageView>(playImage());
    m_playIcon->setHidden(true);
}

std::shared_ptr<ui::Label> VZTChannelHeaderCell::createTitleLabel(const Hooks& hooks)
{
    const auto label = make<ui::Label>();
    label->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    label->setNumberOfLines(0);
    label->setFont(hooks.titleFont);
    label->setTextColor(colors::titleHeader());
    return label;
}

// The width left for the title once the margins and the optional views have taken theirs. With the
// default hooks and a cell 355 wide, a plain title gets 355 - 16 - 2 - 16 = 321, and one beside a
// close button 355 - 16 - 2 - 45 = 292.
qreal VZTChannelHeaderCell::maximumAllowedTitleWidthForIsShowingCloseButton(
    bool showingCloseButton, bool showingArrowImage, bool showingPlayIcon, qreal cellWidth, const Hooks& hooks)
{
    qreal width = cellWidth - hooks.titleLeadingMargin - 2 * hooks.backgroundViewXMargin;
    // The close button's room replaces the trailing margin and is not added to it.
    width -= showingCloseButton ? kCloseButtonRoom : hooks.titleLeadingMargin;
    if (showingArrowImage)
        width -= arrowImage().width() + kArrowGap + (showingCloseButton ? 2 : 0);
    if (showingPlayIcon)
        width -= playImage().width() + kPlayIconGap + kPlayIconMargin;
    return width;
}

// Measures with a throwaway label that is styled like the cell's own. A text 20 high would need 35
// and is raised to the minimum of 40; one 40 high gives 55.
qreal VZTChannelHeaderCell::getHeightOfCellForTitleText(const QString& title, qreal width, bool showingCloseButton,
    bool showingArrowImage, bool showingPlayIcon, const Hooks& hooks)
{
    const auto label = createTitleLabel(hooks);
    label->setText(title);
    const qreal titleWidth = maximumAllowedTitleWidthForIsShowingCloseButton(
        showingCloseButton, showingArrowImage, showingPlayIcon, width, hooks);
    return std::max(HeightThatFits(*label, titleWidth) + kTitlePadding, kMinimumHeight);
}

qreal VZTChannelHeaderCell::getHeightOfCellShowingPlayButtonWithTitleText(
    const QString& title, qreal width, const Hooks& hooks)
{
    // This counts on a hidden close button and arrow, which `setTitleTextWithPlayIcon` does not
    // hide itself.
    return getHeightOfCellForTitleText(title, width, false, false, true, hooks);
}

void VZTChannelHeaderCell::setTitleText(const QString& title, bool showingCloseButton, bool showingArrow)
{
    m_titleLabel->setText(title);
    m_closeButton->setHidden(!showingCloseButton);
    m_arrowImageView->setHidden(!showingArrow);
    // Comes last, because the frames depend on the new text and on which views are hidden. They
    // also follow from the bounds at this moment, so the cell needs its size before its title.
    resetHeaderFrames();
}

void VZTChannelHeaderCell::setTitleTextWithPlayIcon(const QString& title)
{
    m_titleLabel->setText(title);
    m_playIcon->setHidden(false);
    resetHeaderFrames();
}

void VZTChannelHeaderCell::resetHeaderFrames()
{
    const qreal width = bounds().width();
    const qreal height = bounds().height();
    const qreal margin = m_hooks.backgroundViewXMargin;
    // The card is taller than the cell. At a height of 40 with the default hooks it is 45, and a
    // title 20 high, centred in the card, starts at 12.5. The close button and the play icon are
    // centred in the cell's height instead.
    m_card->setFrame({margin, 0, width - 2 * margin, height + m_hooks.amountOfPixelsToDrawBelowFrame});
    m_lineSeparatorView->setFrame({0, height - 1, width, 1});
    m_closeButton->setFrame(
        {width - kCloseButtonRoom, (height - kCloseButtonSide) / 2, kCloseButtonSide, kCloseButtonSide});

    // The views' hidden flags are the record of what the header shows; no separate state is kept.
    const qreal titleWidth = maximumAllowedTitleWidthForIsShowingCloseButton(
        !m_closeButton->isHidden(), !m_arrowImageView->isHidden(), !m_playIcon->isHidden(), width, m_hooks);
    // The label takes the size its text needs and not the whole width allowed, which lets the
    // arrow sit right behind a short title.
    const QSizeF title = m_titleLabel->sizeThatFits({titleWidth, ui::kUnlimited});
    m_titleLabel->setFrame({{m_hooks.titleLeadingMargin, (m_card->height() - title.height()) / 2}, title});

    // Reads the title's frame, so it must follow the line that sets it.
    m_arrowImageView->setOrigin(
        {m_titleLabel->maxX() + kArrowGap, m_titleLabel->center().y() - m_arrowImageView->height() / 2});
    m_playIcon->setOrigin({width - m_playIcon->width() - kPlayIconMargin, (height - m_playIcon->height()) / 2});
}

void VZTChannelHeaderCell::closeButtonPressed()
{
    // Without a living delegate the tap does nothing.
    if (const auto delegate = m_headerDelegate.lock())
        delegate->closeButtonWasTapped(*m_closeButton);
}

} // namespace vzt
