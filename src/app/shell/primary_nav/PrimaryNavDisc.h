#pragma once

#include "kit/screens/Router.h"
#include "platform/ui/controls/Button.h"

namespace vzt {

/// The white disc of the primary navigation: the logo, the three home screens, and the inbox with its unread count.
class PrimaryNavDisc : public ui::View {
public:
    struct Actions {
        std::function<void(PrimaryNavSection)> sectionTapped;
        std::function<void()> inboxTapped;
    };

    /// The badge is red only when something is unread at this moment.
    PrimaryNavDisc(int unreadCount, Actions actions);

    void setSelectedSection(PrimaryNavSection section);
    /// The home screen's button, or the first one's when none is chosen: where the keyboard enters the disc.
    std::shared_ptr<ui::Button> sectionButton(PrimaryNavSection section) const;
    /// The inbox and its badge start out invisible. Call it inside an animation.
    void revealInbox();
    void updateUnreadCount(int count, bool animated);

protected:
    void setUp() override;

private:
    std::shared_ptr<ui::Button> addButton(const QString& imageName, const QString& label, const QPointF& center);
    std::shared_ptr<ui::Button> addSectionButton(
        PrimaryNavSection section, const QString& imageName, const QString& label, qreal centerX);
    void addInbox();

    int m_initialUnreadCount;
    Actions m_actions;
    std::shared_ptr<ui::Button> m_leftButton;
    std::shared_ptr<ui::Button> m_centerButton;
    std::shared_ptr<ui::Button> m_rightButton;
    std::shared_ptr<ui::Button> m_bottomButton;
    std::shared_ptr<ui::Button> m_beancountButton;
};

} // namespace vzt
