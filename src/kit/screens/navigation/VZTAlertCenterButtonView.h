#pragma once

#include "platform/ui/core/View.h"

namespace vzt {

namespace ui {
class ImageView;
class Label;
} // namespace ui

/// The inbox button. Its badge follows the number of unread entries, and a tap asks for the inbox.
class VZTAlertCenterButtonView : public ui::View {
public:
    using ui::View::View;

    const std::shared_ptr<ui::ImageView>& inboxIcon() const { return m_inboxIcon; }
    const std::shared_ptr<ui::ImageView>& badge() const { return m_badge; }
    const std::shared_ptr<ui::Label>& textLabel() const { return m_textLabel; }

    void updateUnreadCount(int count, bool animated);
    /// What a screen reader says for the inbox with this many unread: "Inbox, 1 unread".
    static QString accessibilityLabelFor(int unreadCount);

    bool claimsTaps() const override { return true; }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void placeIcon(bool raised);
    void showBadge(bool shown, qreal scale);
    void animateBadgeIn();
    void animateBadgeOut();
    /// Wraps a later step of the present animation, which a newer count calls off.
    std::function<void(bool)> nextStep(std::function<void()> step);

    std::shared_ptr<ui::ImageView> m_inboxIcon;
    std::shared_ptr<ui::ImageView> m_badge;
    std::shared_ptr<ui::Label> m_textLabel;
    Subscription m_unreadCountChanged;
    int m_count = 0;
    int m_updateSerial = 0;
    bool m_isAnimating = false;
};

} // namespace vzt
