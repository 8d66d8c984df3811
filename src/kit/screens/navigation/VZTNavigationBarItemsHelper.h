#pragma once

#include "platform/foundation/Object.h"

#include <utility>

namespace vzt {

namespace ui {
class BarButtonItem;
class Button;
} // namespace ui

class VZTItemModel;
class VZTViewController;

/// The share, star and inbox buttons at the right of an item's page. The star follows the saved items.
class VZTNavigationBarItemsHelper : public Object {
public:
    explicit VZTNavigationBarItemsHelper(std::weak_ptr<VZTViewController> controller);

    const std::shared_ptr<VZTItemModel>& itemModel() const { return m_itemModel; }
    void setItemModel(std::shared_ptr<VZTItemModel> item) { m_itemModel = std::move(item); }
    const std::shared_ptr<ui::Button>& navStarButton() const { return m_navStarButton; }

    /// Both change the navigation items of the controller and of its parent, the pager.
    void setupRightHandButtons();
    void unsetupRightHandButtons();
    /// Makes the star show whether the item is saved.
    void setupStarringButton();

    /// Saves or forgets the item, or the video that is playing. Offline it shows an alert instead.
    void starrUnStarr();
    void share() { shareItem(false); }
    void shareFromNotification() { shareItem(true); }

protected:
    void setUp() override;

private:
    void setRightItem(const std::shared_ptr<ui::BarButtonItem>& item);
    void toggleStar();
    void shareItem(bool isFromNotification);

    std::weak_ptr<VZTViewController> m_viewController;
    std::shared_ptr<VZTItemModel> m_itemModel;
    std::shared_ptr<ui::Button> m_navStarButton;
    /// The buttons last set up, and whether they offered the inbox and were drawn for a dark bar.
    std::shared_ptr<ui::BarButtonItem> m_rightItem;
    std::pair<bool, bool> m_rightItemLook;
    Subscription m_starringChanged;
};

} // namespace vzt
