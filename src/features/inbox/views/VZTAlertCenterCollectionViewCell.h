/*
 * Declares the inbox row that shows a group of alerts and passes the taps on its drawer's buttons
 * to a delegate. The cell keeps the group it was configured with, and later changes of the unread,
 * followed or edit state restyle the row from it. The height is static, so that it can be asked
 * for with the group alone.
 */
#pragma once

#include "features/inbox/views/KPADrawerCollectionViewCell.h"
#include "services/alerts/VZTAlertCenterItem.h"

namespace vzt {

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui
class VZTAlertCenterCollectionViewCell;

// One object receives the button taps together with the drawer and dismissal calls of the base.
class VZTAlertCenterCollectionViewCellDelegate : public KPADrawerCollectionViewCellDelegate {
public:
    virtual void followTappedForAlertCenterCell(VZTAlertCenterCollectionViewCell& cell) = 0;
    virtual void unfollowTappedForAlertCenterCell(VZTAlertCenterCollectionViewCell& cell) = 0;
    virtual void shareTappedForAlertCenterCell(VZTAlertCenterCollectionViewCell& cell) = 0;
    virtual void deleteTappedForAlertCenterCell(VZTAlertCenterCollectionViewCell& cell) = 0;
};

/// One row of the inbox. The group's first entry speaks for it, and its drawer follows, shares and deletes.
class VZTAlertCenterCollectionViewCell : public KPADrawerCollectionViewCell {
public:
    static qreal cellHeightForAlertItems(const VZTAlertCenterGroup& items);

    void setDelegate(const std::weak_ptr<VZTAlertCenterCollectionViewCellDelegate>& delegate);
    void configureWithAlertItems(const VZTAlertCenterGroup& items);
    // Does nothing while the group is empty, like updateFollowedStateAnimated().
    void setUnreadStatus(bool unread);
    void updateFollowedStateAnimated(bool animated);
    void setEditing(bool editing, bool animated);

    void setSelected(bool selected) override;

protected:
    void setUp() override;
    void layoutSubviews() override;
    /// Only in the edit mode does a tap choose the row; otherwise it opens its entry.
    bool isChoice() const override { return m_editing && KPADrawerCollectionViewCell::isChoice(); }

private:
    using Action = void (VZTAlertCenterCollectionViewCellDelegate::*)(VZTAlertCenterCollectionViewCell&);

    // Needs a group that is not empty; the public methods that lead here check this first.
    const VZTAlertCenterItem& firstItem() const { return *m_alertItems.front(); }
    void addContent();
    std::shared_ptr<ui::Button> addDrawerButton(const QString& title, const QString& imageName, Action action);
    void showType();
    void showAccessories();
    void layoutContent();
    void layoutDrawer();

    // Separate from the base's private pointer of the same name; setDelegate() keeps the two
    // alike.
    std::weak_ptr<VZTAlertCenterCollectionViewCellDelegate> m_delegate;
    VZTAlertCenterGroup m_alertItems;
    // Decides the content's shift in each layout and whether a tap can choose the row.
    bool m_editing = false;

    std::shared_ptr<ui::ImageView> m_alertTypeImage;
    std::shared_ptr<ui::ImageView> m_selectionImage;
    std::shared_ptr<ui::ImageView> m_disclosureIcon;
    std::shared_ptr<ui::Label> m_alertTypeLabel;
    std::shared_ptr<ui::Label> m_headlineLabel;
    std::shared_ptr<ui::Label> m_timeAgoLabel;
    std::shared_ptr<ui::Label> m_beanCounterLabel;
    std::shared_ptr<ui::View> m_beanCounterOrb;
    std::shared_ptr<ui::View> m_separatorView;
    std::shared_ptr<ui::View> m_sideSeparator;
    // Shares its frame with m_unfollowButton; their alphas decide which one is seen.
    std::shared_ptr<ui::Button> m_followButton;
    std::shared_ptr<ui::Button> m_unfollowButton;
    std::shared_ptr<ui::Button> m_shareButton;
    std::shared_ptr<ui::Button> m_deleteButton;
};

} // namespace vzt
