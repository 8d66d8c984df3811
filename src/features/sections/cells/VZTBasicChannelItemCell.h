#pragma once

#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/VZTAbstractItemCell.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"

#include <QCache>
#include <QDateTime>

namespace vzt {

class VZTLogo;

/// How a class of cell sets its title. It is a value because rows are measured before they have a cell.
struct ItemTitleStyle {
    /// 0 for no limit.
    int numberOfLinesForText = 0;
    ui::Font contentFont = fonts::headline();
    QColor headlineColor = colors::headline();
    /// The room above the title.
    qreal verticalContentOffset = 0;
};

/// One row of a channel's card: a title with its age, a logo, and a share and star menu that a long press or a tap on
/// the logo opens. The first and last rows round the card's corners.
///
/// A subclass with a layout of its own constructs this class with `WithoutSubviews()`. All the views below are then
/// null, until it makes those that it wants; whatever works on a missing view does nothing.
class VZTBasicChannelItemCell : public VZTAbstractItemCell, public VZTBasicChannelItemCellProtocol {
public:
    using Date = std::optional<QDateTime>;
    struct WithoutSubviews { };

    explicit VZTBasicChannelItemCell(ItemTitleStyle style = {});
    explicit VZTBasicChannelItemCell(WithoutSubviews, ItemTitleStyle style = {});

    static qreal heightForTitleText(
        const QString& title, const Date& timeAgo, qreal maxWidth, const ItemTitleStyle& style = {});
    /// The height of a row.
    static qreal intrinsicHeightForTitleText(
        const QString& title, const Date& timeAgo, qreal maxWidth, const ItemTitleStyle& style = {});
    static void applyStyleOnLabel(
        ui::Label& label, const QString& title, const Date& date, const ItemTitleStyle& style = {});
    /// The height of the styled text alone.
    static qreal fittedTitleHeight(const QString& title, const Date& date, qreal width, const ItemTitleStyle& style);
    /// Logos by address, which a row shows while it loads them again.
    static QCache<QString, ui::Image>& circlesCache();

    // The row's place and kind. Set them before the title.

    /// Both count the header and the native ad.
    int cellIndex() const { return m_cellIndex; }
    void setCellIndex(int index) { m_cellIndex = index; }
    int totalCells() const { return m_totalCells; }
    void setTotalCells(int count) { m_totalCells = count; }
    void setIsAboveSharethrough(bool isAbove) { m_isAboveSharethrough = isAbove; }
    /// Such a row shows no age, and ignores a long press.
    bool bigStoryType() const { return m_bigStoryType; }
    void setIsBigStory(bool isBigStory) { m_bigStoryType = isBigStory; }
    const QColor& preferredBackgroundColor() const { return m_preferredBackgroundColor; }
    void setPreferredBackgroundColor(const QColor& color);

    virtual void setTitleText(const QString& title, const Date& timeAgo);
    /// Null shows none.
    void setAuthorLogo(const std::shared_ptr<VZTLogo>& logo);
    virtual qreal labelHeight() const;
    virtual qreal intrinsicHeight() const;

    void select() override;
    void unselect() override;
    bool menuIsShown() const override { return m_menuIsShown; }
    virtual void toggleMenu();
    virtual void hideMenu();
    /// Shows whether the item is starred.
    virtual void updateControlButtons() { setupStarringButton(isStoryStarred()); }
    bool isStoryStarred();
    void prepareForReuse() override;
    /// Closes the open menu, as a tap on the logo does.
    bool accessibilityPerformEscape() override;

    const std::shared_ptr<ui::Label>& contentLabel() const { return m_contentLabel; }
    const std::shared_ptr<ui::ImageView>& authorImageView() const { return m_authorImageView; }
    /// "Story options": opens and closes the menu.
    const std::shared_ptr<ui::Button>& profileButton() const { return m_profileButton; }

protected:
    /// The padding that a title's label has around its text, and that a row has around that label.
    static constexpr qreal kTitlePadding = 12;
    static constexpr qreal kTitleLeft = 32;
    /// What a row's width loses to the margins of its title.
    static constexpr qreal kTitleMargins = 48;

    void setUp() override;
    void layoutSubviews() override;

    const ItemTitleStyle& titleStyle() const { return m_titleStyle; }
    /// Of the logo, while the menu is closed.
    virtual qreal alphaDefaultValue() const { return 1; }
    /// Also adds the long press.
    virtual void createShareAndStarButtons();
    virtual void applyStateImagesForActionButtonsStarred(bool starred);
    void setupStarringButton(bool starred) { applyStateImagesForActionButtonsStarred(starred); }
    /// Sets a frame whatever the view's scale is, as the menu's buttons need.
    static void placeButton(ui::View& button, const QRectF& frame);
    /// The logo, and the touch area around it.
    void placeLogo(qreal top);
    void layOutCardBackground(qreal width);

    /// These two move the content out of the buttons' way, and back.
    virtual void animateContainerViewForOpenMenuState();
    virtual void animateContainerViewForClosedMenuState();
    /// Whether `toggleMenu` may turn the menu round while it moves.
    virtual bool menuIsInterruptible() const { return false; }
    /// From the first of those two hooks until the second. A layout must not put the content back meanwhile.
    bool isContentAside() const { return m_isContentAside; }
    void setMenuIsShown(bool shown) { m_menuIsShown = shown; }

    /// A long press has begun.
    virtual void longPress();
    virtual void profileTapped();
    virtual void shareTapped();
    virtual void followTapped();

    std::shared_ptr<ui::View> m_containerView;
    std::shared_ptr<ui::Label> m_contentLabel;
    std::shared_ptr<ui::ImageView> m_authorImageView;
    std::shared_ptr<ui::Button> m_profileButton;
    std::shared_ptr<ui::Button> m_shareButton;
    std::shared_ptr<ui::Button> m_starButton;
    /// The card behind the row.
    std::shared_ptr<ui::View> m_backgroundLabel;
    std::shared_ptr<ui::View> m_topRoundedView;
    std::shared_ptr<ui::View> m_bottomRoundedView;
    std::shared_ptr<ui::View> m_lineSeperatorView;
    std::shared_ptr<ui::View> m_belowSeparatorView;
    QRectF m_contentLabelNormalFrame;
    qreal m_actionButtonWidth = 40;

private:
    void createCard();
    void layOutSeparator();
    void layOutLogoAndButtons();
    void showMenuButtons(bool shown);
    void finishOpeningMenu();
    void finishClosingMenu();
    /// The menu's buttons go with it: a keyboard on the cell goes back to the button that opened it, told to readers
    /// or not. Answers whether it was on the cell.
    bool keysBackToOptions(bool tellReaders);
    /// A step of the menu's movement, which is dropped when another movement or a reuse has come between.
    std::function<void(bool)> menuStep(std::function<void()> step);

    ItemTitleStyle m_titleStyle;
    QColor m_preferredBackgroundColor = colors::white();
    ui::AttributedString m_capturedAttributedString;
    int m_cellIndex = 0;
    int m_totalCells = 0;
    int m_menuSerial = 0;
    bool m_hasStandardSubviews = true;
    bool m_isAboveSharethrough = false;
    bool m_bigStoryType = false;
    bool m_menuIsShown = false;
    bool m_isAlreadyAnimating = false;
    bool m_isContentAside = false;
    bool m_isTitleHighlighted = false;
};

} // namespace vzt
