/*
 * Builds a round white disc with three section buttons in a row, a logo above them and an inbox
 * button with an unread count below. setUp() creates the buttons, so selecting a section,
 * revealing the inbox or updating the count has to come after it. Taps go straight to the actions
 * given to the constructor; the disc does not change its own selection. The inbox stays
 * transparent until revealInbox() is called.
 */
#include "app/shell/primary_nav/PrimaryNavDisc.h"

#include "kit/screens/navigation/VZTAlertCenterButtonView.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/animation/Animation.h"

namespace vzt {
namespace {

// The layout is derived from this value: the middle is at 155, the outer section buttons are
// centred at 54 and 310 - 54 = 256, and the inbox at a height of 310 - 55 = 255.
constexpr qreal kDiameter = 310;
constexpr qreal kMiddle = kDiameter / 2;
constexpr QPointF kLogoCenter{kMiddle - 4.5, 45.5};
/// From the disc's edge to the centre of the outer home screens.
constexpr qreal kSideInset = 54;
constexpr qreal kInboxCenterY = kDiameter - 55;
constexpr QSizeF kBadgeSize{34, 20};

struct Beat {
    Seconds duration;
    qreal scale;
};

// The scales are absolute, not relative to the beat before, so the last one has to be 1 to bring
// the view back to its normal size.
constexpr Beat kPulse[] = {{300ms, 1.3}, {200ms, 0.8}, {200ms, 1}};

// Plays one beat and starts the next from its completion, until the index reaches the end of the
// table. An interrupted animation ends the chain at that beat. The completion captures by value
// because it can run after this call has returned, and its copy of the pointer keeps the view
// alive.
void pulse(const std::shared_ptr<ui::View>& view, size_t beat = 0)
{
    if (beat == std::size(kPulse))
        return;
    ui::animate(
        {.duration = kPulse[beat].duration}, [&] { view->setScale(kPulse[beat].scale); },
        [view, beat](bool finished) {
            if (finished)
                pulse(view, beat + 1);
        });
}

} // namespace

// The count and the actions are only stored here; setUp() uses them when it makes the buttons.
PrimaryNavDisc::PrimaryNavDisc(int unreadCount, Actions actions)
    : View({0, 0, kDiameter, kDiameter})
    , m_initialUnreadCount(unreadCount)
    , m_actions(std::move(actions))
{
}

void PrimaryNavDisc::setUp()
{
    View::setUp();
    setBackgroundColor(colors::white());
    setCornerRadius(kMiddle);
    setShadow({.opacity = 0.4, .offset = {0, 1}, .radius = 2});

    m_leftButton = addSectionButton(PrimaryNavSection::TopStories, "topStories", "Top Stories", kSideInset);
    m_rightButton
        = addSectionButton(PrimaryNavSection::DailyRewind, "dailyRewind", "Daily Rewind", kDiameter - kSideInset);
    m_centerButton = addSectionButton(PrimaryNavSection::BestReads, "bestReads", "Best Reads", kMiddle);
    const auto topButton = addButton("logo_01", "VZT News", kLogoCenter);
    topButton->setFrame(ui::inset(topButton->frame(), 1, 0));
    addInbox();
}

std::shared_ptr<ui::Button> PrimaryNavDisc::addButton(
    const QString& imageName, const QString& label, const QPointF& center)
{
    auto button = add<ui::Button>();
    button->setImage(ui::Image::named(imageName));
    button->setAccessibilityLabel(label);
    // The button takes its size from the image, so this has to come before it is centred.
    button->sizeToFit();
    button->setCenter(center);
    return button;
}

std::shared_ptr<ui::Button> PrimaryNavDisc::addSectionButton(
    PrimaryNavSection section, const QString& imageName, const QString& label, qreal centerX)
{
    auto button = addButton(imageName, label, {centerX, kMiddle - 1});
    // The selected image is found by name: "topStories" needs a "topStoriesSelected" beside it.
    button->setImage(ui::Image::named(imageName + "Selected"), ui::ControlState::Selected);
    button->setAdjustsImageWhenHighlighted(false);
    // std::bind copies the action together with the section, so one callback serves all three
    // buttons and each tap says which was meant.
    button->onTap(std::bind(m_actions.sectionTapped, section));
    return button;
}

void PrimaryNavDisc::addInbox()
{
    m_bottomButton = addButton("msg_newitems_line", "Inbox", {kMiddle + 3, kInboxCenterY});
    m_bottomButton->setAlpha(0);
    m_bottomButton->onTap(m_actions.inboxTapped);

    const bool hasUnread = m_initialUnreadCount > 0;
    m_beancountButton = add<ui::Button>(ui::ButtonType::System, QRectF({}, kBadgeSize));
    if (hasUnread)
        m_beancountButton->setBackgroundImage(ui::Image::named("ic_red_oval_nav"));
    m_beancountButton->setTitleColor(hasUnread ? colors::white() : colors::black());
    m_beancountButton->setTitleEdgeInsets({.top = 2, .left = 2});
    const auto& title = m_beancountButton->titleLabel();
    title->setFont(fonts::proximaNovaFontOfSize(18));
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setAdjustsFontSizeToFitWidth(true);
    title->setMinimumScaleFactor(0.9);
    // Needs both buttons, so it comes after they are made. It is not animated, since a pulse would
    // end at scale 1 and work against the zero scale set below.
    updateUnreadCount(m_initialUnreadCount, false);
    m_beancountButton->setCenter({kMiddle, kInboxCenterY});
    m_beancountButton->setAlpha(0);
    m_beancountButton->setScale(0);
    m_beancountButton->onTap(m_actions.inboxTapped);
    // The count is read as part of the Inbox button's name.
    m_beancountButton->setAccessibilityElementsHidden(true);
}

// Comparing each button with the section clears the previous selection in the same pass. A section
// without a button here leaves all three unselected, whereas sectionButton() falls back to the
// left one.
void PrimaryNavDisc::setSelectedSection(PrimaryNavSection section)
{
    m_leftButton->setSelected(section == PrimaryNavSection::TopStories);
    m_centerButton->setSelected(section == PrimaryNavSection::BestReads);
    m_rightButton->setSelected(section == PrimaryNavSection::DailyRewind);
}

std::shared_ptr<ui::Button> PrimaryNavDisc::sectionButton(PrimaryNavSection section) const
{
    switch (section) {
    case PrimaryNavSection::BestReads: return m_centerButton;
    case PrimaryNavSection::DailyRewind: return m_rightButton;
    default: return m_leftButton;
    }
}

// Sets only the end values, undoing the zero alpha and scale from addInbox(); it starts no
// animation of its own.
void PrimaryNavDisc::revealInbox()
{
    m_bottomButton->setAlpha(1);
    m_beancountButton->setAlpha(1);
    m_beancountButton->setScale(1);
}

// The number appears on the badge but is spoken through the inbox button's label, so the two have
// to change together. The pulse affects scale alone and does not make a hidden badge visible.
void PrimaryNavDisc::updateUnreadCount(int count, bool animated)
{
    m_beancountButton->setTitle(QString::number(count));
    m_bottomButton->setAccessibilityLabel(VZTAlertCenterButtonView::accessibilityLabelFor(count));
    if (animated)
        pulse(m_beancountButton);
}

} // namespace vzt
