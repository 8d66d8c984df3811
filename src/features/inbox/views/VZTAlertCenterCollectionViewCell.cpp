/*
 * Fills one inbox row from a group of alerts: texts and icons go on the centre view, four buttons
 * into the drawer behind it. configureWithAlertItems() stores the group first, because the helpers
 * for headline, type, count and follow buttons read it back from there. The height asked for
 * beforehand and the later layout share the headline's text and width rules, so they agree for a
 * cell as wide as the screen. Edit mode shuts and locks the drawer and moves the content aside.
 */
#include "features/inbox/views/VZTAlertCenterCollectionViewCell.h"

#include "content/settings/VZTAppSettings.h"
#include "content/text/Strings.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/theme/TimeAgo.h"
#include "kit/widgets/VZTBeanCounterOrb.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Screen.h"
#include "services/alerts/VZTAlertCenterDataManager.h"

namespace vzt {
namespace {

constexpr qreal kLeading = 15;
constexpr qreal kEditingShift = 40;
constexpr qreal kTypeRowY = 11;
constexpr qreal kLineHeight = 16;
constexpr qreal kHeadlineY = 32;
constexpr qreal kBelowHeadline = 28;
constexpr qreal kShortestCell = 65;
constexpr qreal kOrbSide = 28;
constexpr qreal kHairline = 0.5;

constexpr QSizeF kButtonSize(57, 70);
constexpr qreal kButtonGap = 16;
constexpr qreal kButtonImageSide = 40;

// A group leaves room for its counter. At a width of 375 its headline is 292 wide and ends at 307,
// 10 points before the orb at 317; a single entry gets 330. An empty group counts as single, so
// layout can run before the cell is configured.
qreal headlineWidth(const VZTAlertCenterGroup& items, qreal cellWidth)
{
    const qreal trailing = items.size() > 1 ? 68 : 30;
    return cellWidth - kLeading - trailing;
}

bool hasUnreadItems(const VZTAlertCenterGroup& items)
{
    const auto firstUnread = std::ranges::find_if(items, [](const auto& item) { return item->unread(); });
    // The first entry flagged unread decides, and the stories recorded as read can overrule its
    // flag. An empty group is not unread.
    return firstUnread != items.end() && !VZTAppSettings::isStoryRead((*firstUnread)->guid());
}

// Used for measuring and for the label alike; a font or spacing changed for only one of them would
// make the row's height wrong.
ui::AttributedString headlineText(const VZTAlertCenterItem& item, bool unread)
{
    return ui::AttributedString(cleanedText(item.headline()),
        {.font = unread ? fonts::alertCenterUnreadHeadlineFont() : fonts::alertCenterReadHeadlineFont(),
            .color = colors::charcoal(),
            .paragraphStyle = ui::ParagraphStyle{.lineSpacing = 2}});
}

/// A round picture above its caption.
class DrawerButton : public ui::Button {
protected:
    void layoutSubviews() override
    {
        Button::layoutSubviews();
        imageView()->setFrame({(width() - kButtonImageSide) / 2, 0, kButtonImageSide, kButtonImageSide});
        const qreal captionHeight = titleLabel()->sizeThatFits({width() + kButtonGap, height()}).height();
        // The caption reaches half a gap beyond the button on both sides: for a width of 57 it
        // runs from -8 to 65, so neighbouring captions meet without overlapping.
        titleLabel()->setFrame({-kButtonGap / 2, kButtonImageSide + 2, width() + kButtonGap, captionHeight});
    }
};

} // namespace

// Needs no cell, so it measures against the screen's width. A headline 19.2 high gives 32 + 19.2 +
// 28 + 3 = 82.2, rounded up to 83. An empty group takes no height, and configureWithAlertItems()
// hides its content.
qreal VZTAlertCenterCollectionViewCell::cellHeightForAlertItems(const VZTAlertCenterGroup& items)
{
    constexpr qreal kSpare = 3;
    if (items.empty())
        return 0;
    const QSizeF headline
        = ui::textSize(headlineText(*items.front(), hasUnreadItems(items)), headlineWidth(items, ui::screen::width()));
    return std::ceil(std::max(kHeadlineY + headline.height() + kBelowHeadline + kSpare, kShortestCell));
}

void VZTAlertCenterCollectionViewCell::setUp()
{
    using Delegate = VZTAlertCenterCollectionViewCellDelegate;
    // The base comes first because it creates the centre and right views that the calls below add
    // to.
    KPADrawerCollectionViewCell::setUp();
    contentView()->setBackgroundColor(colors::alertCenterHeaderBackgroundColor());
    addContent();
    m_followButton = addDrawerButton("Follow", "vzt_inbox_starcircle", &Delegate::followTappedForAlertCenterCell);
    m_unfollowButton
        = addDrawerButton("Stop Alerts", "vzt_inbox_stopcircle", &Delegate::unfollowTappedForAlertCenterCell);
    m_shareButton = addDrawerButton("Share", "vzt_inbox_sharecircle", &Delegate::shareTappedForAlertCenterCell);
    m_deleteButton = addDrawerButton("Delete", "vzt_inbox_deletecircle", &Delegate::deleteTappedForAlertCenterCell);

    // A child of the content view, not of the centre, so it stays in place while the row slides.
    m_separatorView = contentView()->add();
    m_separatorView->setBackgroundColor(colors::alertCenterSeperatorColor());
}

void VZTAlertCenterCollectionViewCell::addContent()
{
    ui::View& center = centerView();
    center.setBackgroundColor(Qt::white);
    m_alertTypeImage = center.add<ui::ImageView>();
    m_alertTypeLabel = center.add<ui::Label>();
    m_alertTypeLabel->setFont(fonts::alertCenterDescription());
    m_headlineLabel = center.add<ui::Label>();
    m_headlineLabel->setNumberOfLines(0);
    m_timeAgoLabel = center.add<ui::Label>();
    m_timeAgoLabel->setFont(fonts::alertCenterDate());

    m_beanCounterOrb = center.add<VZTBeanCounterOrb>();
    m_beanCounterLabel = center.add<ui::Label>();
    m_beanCounterLabel->setFont(fonts::alertCenterBeanCounter());
    m_beanCounterLabel->setTextColor(colors::alertCenterBeanCounter());
    m_beanCounterLabel->setTextAlignment(ui::TextAlignment::Center);

    m_disclosureIcon = center.add<ui::ImageView>();
    m_disclosureIcon->setImage(ui::Image::named("vzt_inbox_disclosure"));
    m_disclosureIcon->sizeToFit();
    m_selectionImage = center.add<ui::ImageView>();
    m_selectionImage->setImage(ui::Image::named("vzt_inbox_selection"));
    m_selectionImage->setHighlightedImage(ui::Image::named("vzt_inbox_selectionSelected"));
    m_selectionImage->sizeToFit();
    m_selectionImage->setAlpha(0);

    m_sideSeparator = center.add();
    m_sideSeparator->setBackgroundColor(colors::alertCenterSeperatorColor());
}

std::shared_ptr<ui::Button> VZTAlertCenterCollectionViewCell::addDrawerButton(
    const QString& title, const QString& imageName, Action action)
{
    const auto button = rightView().add<DrawerButton>();
    button->setImage(ui::Image::named(imageName));
    // The pressed picture is found by its name: "vzt_inbox_starcircle" goes with
    // "vzt_inbox_starcircle_press".
    button->setImage(ui::Image::named(imageName + "_press"), ui::ControlState::Highlighted);
    button->setTitle(title);
    button->setTitleColor(colors::charcoal());
    button->titleLabel()->setFont(fonts::proximaNovaFontOfSize(11));
    button->titleLabel()->setNumberOfLines(2);
    button->titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    button->onTap(guarded(this, [this, action] {
        // The drawer starts to close before the delegate is told, and closes even if the delegate
        // is gone.
        closeDrawerAnimated(true);
        if (const auto delegate = m_delegate.lock())
            (*delegate.*action)(*this);
    }));
    return button;
}

// The base keeps its own pointer for the pan's calls, while the one here serves the buttons.
// setDrawerDelegate() alone would leave the buttons without a receiver.
void VZTAlertCenterCollectionViewCell::setDelegate(
    const std::weak_ptr<VZTAlertCenterCollectionViewCellDelegate>& delegate)
{
    m_delegate = delegate;
    setDrawerDelegate(delegate);
}

void VZTAlertCenterCollectionViewCell::configureWithAlertItems(const VZTAlertCenterGroup& items)
{
    m_alertItems = items;
    contentView()->setHidden(items.empty());
    // firstItem() needs an entry, so an empty group stops here with the content hidden.
    if (items.empty())
        return;

    setUnreadStatus(hasUnreadItems(items));
    showAccessories();
    // This also fills the type row, through showType().
    updateFollowedStateAnimated(false);

    const auto timestamp = firstItem().timestamp();
    m_timeAgoLabel->setHidden(!timestamp || firstItem().isWelcomeMessage());
    if (timestamp)
        m_timeAgoLabel->setAttributedText(timeAgoForDate(*timestamp, {}, {}, colors::alertCenterDate()));
    // The headline's width depends on the size of the group, and the time sits below the headline,
    // so the frames must be worked out again.
    setNeedsLayout();
}

void VZTAlertCenterCollectionViewCell::setUnreadStatus(bool unread)
{
    if (m_alertItems.empty())
        return;
    m_headlineLabel->setAttributedText(headlineText(firstItem(), unread));
    // Readers hear after the row's texts what the bold headline shows.
    setAccessibilityHint(unread ? "Unread" : QString());
    // The other font can change the headline's height, which moves the time below it.
    setNeedsLayout();
}

void VZTAlertCenterCollectionViewCell::showType()
{
    const auto show = [this](const QString& text, const QColor& color, const ui::Image& icon) {
        m_alertTypeLabel->setText(text);
        m_alertTypeLabel->setTextColor(color);
        m_alertTypeImage->setImage(icon);
    };
    // There is no default: a type without a case would keep the text, colour and icon of the entry
    // shown before.
    switch (firstItem().itemType()) {
    case VZTAlertCenterItem::Type::SavedStory:
        return show("Saved", colors::alertCenterSaved(), ui::Image::named("vzt_inbox_saved"));
    case VZTAlertCenterItem::Type::FollowedMessage:
        return show("Follow Up", colors::alertCenterFollowUp(), ui::Image::named("vzt_inbox_followup"));
    case VZTAlertCenterItem::Type::Message:
        return show("VZT News Alert", colors::alertCenterNewsAlert(), ui::Image::named("vzt_inbox_vztlogo"));
    }
}

void VZTAlertCenterCollectionViewCell::showAccessories()
{
    const bool isGroup = m_alertItems.size() > 1;
    const QString count = QString::number(m_alertItems.size());
    m_beanCounterLabel->setText(count);
    m_beanCounterLabel->setHidden(!isGroup);
    m_beanCounterOrb->setHidden(!isGroup);
    // A group always has the arrow, a single entry only when it has an attachment.
    m_disclosureIcon->setHidden(!isGroup && !firstItem().hasAttachment());
    // The hidden button's place stays empty, because layoutDrawer() gives out fixed places.
    m_shareButton->setHidden(firstItem().isWelcomeMessage());
    // A group of three reads "Delete" with "(3)" on the second of the two lines the title may
    // have.
    m_deleteButton->setTitle(isGroup ? "Delete\n(" + count + ')' : "Delete");
}

void VZTAlertCenterCollectionViewCell::updateFollowedStateAnimated(bool animated)
{
    if (m_alertItems.empty())
        return;

    const QString slug = firstItem().slug();
    const bool isFollowed = VZTAlertCenterDataManager::sharedManager().slugIsFollowed(slug);
    const auto apply = [&] {
        // Without a slug neither button shows; with one, exactly one of the two does, and both lie
        // in the same place.
        m_followButton->setAlpha(!slug.isEmpty() && !isFollowed ? 1 : 0);
        m_unfollowButton->setAlpha(!slug.isEmpty() && isFollowed ? 1 : 0);
        showType();
    };
    if (animated)
        ui::animate({.duration = 300ms}, apply);
    else
        apply();
}

void VZTAlertCenterCollectionViewCell::setEditing(bool editing, bool animated)
{
    // Repeating the current mode changes nothing, so the animation does not run again.
    if (std::exchange(m_editing, editing) == editing)
        return;
    // Once the pan is disabled the reader could not push an open drawer back, so it is shut first.
    if (editing)
        closeDrawerAnimated(animated);
    setDrawerEnabled(!editing);

    const auto apply = [&] {
        m_selectionImage->setAlpha(editing ? 1 : 0);
        // Called directly, so that the new frames are set inside the animation and glide along
        // with the fade.
        layoutContent();
    };
    if (animated)
        ui::animate({.duration = 300ms}, apply);
    else
        apply();
}

void VZTAlertCenterCollectionViewCell::setSelected(bool selected)
{
    KPADrawerCollectionViewCell::setSelected(selected);
    m_selectionImage->setHighlighted(selected);
}

void VZTAlertCenterCollectionViewCell::layoutSubviews()
{
    // The base sets the frame of the right view, which layoutDrawer() measures.
    KPADrawerCollectionViewCell::layoutSubviews();
    m_separatorView->setFrame({0, bounds().height() - kHairline, bounds().width(), kHairline});
    layoutContent();
    layoutDrawer();
}

// Editing moves everything aside as one, so that the headline keeps its lines and the row its height.
void VZTAlertCenterCollectionViewCell::layoutContent()
{
    const QSizeF size = bounds().size();
    const qreal shift = m_editing ? kEditingShift : 0;
    const qreal x = kLeading + shift;
    const qreal middle = size.height() / 2;
    const qreal textWidth = headlineWidth(m_alertItems, size.width());

    // With no shift the picture ends 2 points left of the cell. In edit mode one 24 wide spans 14
    // to 38, and the text starts at 55.
    m_selectionImage->setCenter({shift - m_selectionImage->width() / 2 - 2, middle});
    m_alertTypeImage->setFrame({x, kTypeRowY, kLineHeight, kLineHeight});
    m_alertTypeLabel->setFrame({x + kLineHeight + 6, kTypeRowY, textWidth - kLineHeight - 6, kLineHeight});
    m_headlineLabel->setFrame(
        {x, kHeadlineY, textWidth, m_headlineLabel->sizeThatFits({textWidth, size.height()}).height()});
    // Reads the headline's frame, so the headline must be placed first.
    m_timeAgoLabel->setFrame({x, m_headlineLabel->maxY() + 4, textWidth, kLineHeight});

    m_disclosureIcon->setCenter({size.width() - 16 + shift, middle});
    m_beanCounterOrb->setFrame({size.width() - 30 - kOrbSide + shift, middle - kOrbSide / 2, kOrbSide, kOrbSide});
    m_beanCounterLabel->setFrame(m_beanCounterOrb->frame());
    // Lies just past the right edge at rest and enters the cell as the centre slides left.
    m_sideSeparator->setFrame({size.width(), 0, kHairline, size.height()});
}

void VZTAlertCenterCollectionViewCell::layoutDrawer()
{
    const qreal y = std::round((rightView().height() - kButtonSize.height()) / 2) + 4;
    // Places count from the right edge, starting at 1. In a cell 375 wide the right view is 275
    // wide, so the buttons start at 202, 129 and 56, and the last one keeps a gap of 16 to the
    // edge.
    const auto frameFromRight = [&](int place) {
        return QRectF({rightView().width() - place * (kButtonSize.width() + kButtonGap), y}, kButtonSize);
    };
    m_deleteButton->setFrame(frameFromRight(1));
    m_shareButton->setFrame(frameFromRight(2));
    m_followButton->setFrame(frameFromRight(3));
    m_unfollowButton->setFrame(frameFromRight(3));
}

} // namespace vzt
