#pragma once

#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/VZTCollectionViewCell.h"

namespace vzt {

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class VZTChannelHeaderCellDelegate {
public:
    virtual ~VZTChannelHeaderCellDelegate() = default;

    virtual void closeButtonWasTapped(ui::Button& button) = 0;
};

/// What a subclass of the header cell may change. It is a value because headers are measured before they have a cell.
struct VZTChannelHeaderCellModificationHooks {
    qreal titleLeadingMargin = 16;
    qreal backgroundViewXMargin = 1;
    /// The card reaches down to where the next row's begins.
    qreal amountOfPixelsToDrawBelowFrame = 5;
    QColor lineSeparatorColor = colors::bkgndLTBlue();
    ui::Font titleFont = fonts::titleHeader();
};

/// The top of a channel's card: its title, and perhaps an arrow, a close button or a play icon.
class VZTChannelHeaderCell : public VZTCollectionViewCell {
public:
    using Hooks = VZTChannelHeaderCellModificationHooks;

    explicit VZTChannelHeaderCell(Hooks hooks = {});

    static qreal getHeightOfCellForTitleText(const QString& title, qreal width, bool showingCloseButton = false,
        bool showingArrowImage = false, bool showingPlayIcon = false, const Hooks& hooks = {});
    static qreal getHeightOfCellShowingPlayButtonWithTitleText(
        const QString& title, qreal width, const Hooks& hooks = {});
    static qreal maximumAllowedTitleWidthForIsShowingCloseButton(bool showingCloseButton, bool showingArrowImage,
        bool showingPlayIcon, qreal cellWidth, const Hooks& hooks = {});

    /// Leaves the play icon as it is.
    void setTitleText(const QString& title, bool showingCloseButton = false, bool showingArrow = false);
    /// Leaves the close button and the arrow as they are.
    void setTitleTextWithPlayIcon(const QString& title);
    void setHeaderDelegate(std::weak_ptr<VZTChannelHeaderCellDelegate> delegate) { m_headerDelegate = delegate; }
    /// Whether a tap on the header leads anywhere; the screen sets it as it shows the header.
    void setOpensSomething(bool opens);

    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }
    /// The white card that holds the other views.
    const std::shared_ptr<ui::View>& cardView() const { return m_card; }

protected:
    void setUp() override;

private:
    static std::shared_ptr<ui::Label> createTitleLabel(const Hooks& hooks);
    void resetHeaderFrames();
    void closeButtonPressed();

    Hooks m_hooks;
    std::weak_ptr<VZTChannelHeaderCellDelegate> m_headerDelegate;
    std::shared_ptr<ui::View> m_card;
    std::shared_ptr<ui::Label> m_titleLabel;
    std::shared_ptr<ui::ImageView> m_arrowImageView;
    std::shared_ptr<ui::View> m_lineSeparatorView;
    std::shared_ptr<ui::Button> m_closeButton;
    std::shared_ptr<ui::ImageView> m_playIcon;
};

} // namespace vzt
