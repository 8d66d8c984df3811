/*
 * Builds the settings screen as one scrolling column and keeps the reader's choices in
 * `VZTAppSettings`. Rows are stacked from top to bottom by `appendRow()`, so the order of the
 * calls in `viewDidLoad()` is the order on the screen. A choice travels from the section view to
 * `sectionViewDidChangeToSection()`, is stored at once, and is confirmed or undone in
 * `didSaveChoice()` when the write has been answered. `m_selectors` ties a section view to its
 * setting and remembers what is shown and what is known to be saved. The buttons below take their
 * addresses from the current configuration.
 */
#include "features/settings/VZTSettingsViewController.h"

#include "content/config/VZTConfig.h"
#include "content/settings/VZTAppSettings.h"
#include "features/browser/KPModalWebBrowserViewController.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/ErrorAlert.h"
#include "kit/widgets/KPAlertManager.h"
#include "kit/widgets/VZTRoundedRectangleButton.h"
#include "platform/foundation/Configuration.h"
#include "platform/system/desktop/Desktop.h"
#include "platform/ui/scrolling/ScrollView.h"
#include "services/sharing/VZTSocialAgent.h"

namespace vzt {
namespace {

constexpr qreal kHeaderHeight = 44;
constexpr qreal kMargin = 16;
constexpr qreal kSelectorHeight = 32;
// Width of an On/Off selector, measured back from the right end of its caption's row.
constexpr qreal kSwitchWidth = 112;
constexpr qreal kButtonHeight = 40;
constexpr qreal kHairline = 0.5;
constexpr qreal kDisabledAlpha = 0.4;
/// The smallest step of the story font size is the first title.
constexpr int kSmallestFontStep = -1;

const QColor kTrackColor(236, 239, 244);

/// Read at every tap, since the configuration can change under the screen. Invalid when it names no such page.
Url configuredUrl(const std::function<QString(const VZTConfig&)>& address)
{
    // Without a configuration the answer is an invalid address, so callers need just one check.
    // `address` may be a pointer to a member of `VZTConfig`, which `std::function` can call with
    // the configuration as its object.
    const auto config = VZTConfig::current();
    return config ? Url(percentEscape(address(*config))) : Url();
}

// Dims the button as well as disabling it, so that both states change together.
void setAvailable(ui::Button& button, bool isAvailable)
{
    button.setEnabled(isAvailable);
    button.setAlpha(isAvailable ? 1 : kDisabledAlpha);
}

std::shared_ptr<ui::Label> addLabel(
    ui::View& view, const QRectF& frame, const QString& text, const ui::Font& font, const QColor& color)
{
    const auto label = view.add<ui::Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

// Shown when the reader stops hiding badges, since the system's own setting can still keep them
// away.
void displayBadgePartiallyEnabledAlert()
{
    KPAlertManager::showAlertViewWithTitle({},
        "Please also open iPhone Settings and choose Notification Center to ensure that badge alerts are enabled for "
        "the VZT News app.");
}

// Despite the name, this appears when notifications are switched on, and its text says so.
void displayNotificationsDisableAlert()
{
    KPAlertManager::showAlertViewWithTitle("Notifications Enabled",
        "Please also open iPhone Settings, Choose Notification Center and check that notifications for the VZT News "
        "app are enabled.");
}

} // namespace

VZTSettingsViewController::VZTSettingsViewController(std::function<void()> completion)
    : m_completion(std::move(completion))
{
}

void VZTSettingsViewController::viewDidLoad()
{
    VZTViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::black);
    // The page lies over a black view and holds all the content. Moving the page down by the top
    // constraint leaves a black band above it and takes the header and the rows along.
    m_page = view()->add(view()->bounds());
    m_page->setBackgroundColor(Qt::white);

    addHeader();
    // Starts right under the header. It must exist before the three calls below, since
    // `appendRow()` reads its width and grows its content.
    m_mainScrollView = m_page->add<ui::ScrollView>(m_page->bounds().adjusted(0, kHeaderHeight, 0, 0));
    m_mainScrollView->setAutoresizingMask(ui::FlexibleSize);
    addSelectors();
    addButtons();
    addLogoContainer();

    m_topVerticalConstraint.attachTo(view());
    resetTopVerticalSpaceConstraintAnimated(false, m_topVerticalConstraint);
}

void VZTSettingsViewController::viewWillLayoutSubviews()
{
    VZTViewController::viewWillLayoutSubviews();
    // Layout can come before `viewDidLoad()` has made the page. The constraint's constant is the
    // space kept free at the top: with 100, a view 600 high gets a page 500 high that starts at
    // 100.
    if (m_page)
        m_page->setFrame(view()->bounds().adjusted(0, m_topVerticalConstraint.constant(), 0, 0));
}

void VZTSettingsViewController::viewDidDisappear(bool animated)
{
    VZTViewController::viewDidDisappear(animated);
    if (m_completion)
        m_completion();
}

// Before the view is loaded there is nothing to move, and `viewDidLoad()` sets the space itself
// later.
void VZTSettingsViewController::persistentLiveVideoHeightDidChange()
{
    if (isViewLoaded())
        resetTopVerticalSpaceConstraintAnimated(true, m_topVerticalConstraint);
}

void VZTSettingsViewController::addHeader()
{
    const qreal width = m_page->width();
    addLabel(*m_page, {0, 0, width, kHeaderHeight}, "Settings", fonts::navHeader(), colors::mainDarkBlue())
        ->setTextAlignment(ui::TextAlignment::Center);
    // The line takes the last half point of the header, from 43.5 to 44, so the scroll view below
    // does not cover it.
    m_page->add(QRectF(0, kHeaderHeight - kHairline, width, kHairline))->setBackgroundColor(colors::navLightGrey());

    const auto close = m_page->add<ui::Button>(QRectF(6, 0, kHeaderHeight, kHeaderHeight));
    close->setImage(ui::Image::named("ic_close"));
    close->setAccessibilityLabel("Close");
    close->onTap(guarded(this, [this] { dismissViewController(true); }));
}

// The content height serves as the cursor, so a call both reserves a row and moves the bottom
// down. With content 100 high, `appendRow(40, 8)` answers a frame at y 108 and leaves the content
// 148 high. A height of 0 adds plain space. The answer is inset by the margin on both sides.
QRectF VZTSettingsViewController::appendRow(qreal height, qreal spaceAbove)
{
    const qreal width = m_mainScrollView->width();
    const qreal y = m_mainScrollView->contentSize().height() + spaceAbove;
    m_mainScrollView->setContentSize({width, y + height});
    return {kMargin, y, width - 2 * kMargin, height};
}

void VZTSettingsViewController::addSelectors()
{
    // Stored sizes start at -1 and indexes at 0, so the smallest step is subtracted on the way in
    // and added on the way out. A stored 0 selects index 1, "Default", and choosing index 3 stores
    // 2. The titles have to stay in that order.
    addSelector("Story Font Size", {"-1", "Default", "+1", "+2"}, VZTAppSettings::storyFontSize() - kSmallestFontStep,
        [](int index) { VZTAppSettings::setStoryFontSize(index + kSmallestFontStep); });
    addSwitch("Daily Rewind at Night", VZTAppSettings::shouldPresentDailyRewindScreenAtNight(),
        VZTAppSettings::setShouldPresentDailyRewindScreenAtNight);
    // The setting is worded as hiding, so the reader is told when it goes off, which is when
    // badges come back.
    addSwitch("Hide Unread Badges", VZTAppSettings::shouldHideUnreadBadges(), VZTAppSettings::setShouldHideUnreadBadges,
        [](bool hides) {
            if (!hides)
                displayBadgePartiallyEnabledAlert();
        });
    addSwitch(
        "Notifications", VZTAppSettings::isNotificationsEnabled(), VZTAppSettings::setIsNotificationsEnabled,
        [](bool isOn) {
            if (isOn)
                displayNotificationsDisableAlert();
        },
        Telling::BeforeStoring);
    addSwitch("Autoplay Videos", VZTAppSettings::isAutoplayEnabled(), VZTAppSettings::setIsAutoplayEnabled);
}

// A switch is a selector with two titles where index 0 means on. Both callbacks are translated
// from index to bool here, so the rest of the code handles a single kind of choice.
void VZTSettingsViewController::addSwitch(
    const QString& caption, bool isOn, std::function<void(bool)> store, std::function<void(bool)> tell, Telling telling)
{
    const auto onIndex = [](std::function<void(bool)> choice) -> Choice {
        // An empty callback must stay empty. Wrapped in a lambda it would pass the later test for
        // `tell` and then throw when called.
        if (!choice)
            return {};
        return [choice = std::move(choice)](int index) { choice(index == 0); };
    };
    const auto [selector, label] = addSelector(
        caption, {"On", "Off"}, isOn ? 0 : 1, onIndex(std::move(store)), onIndex(std::move(tell)), telling);
    // Readers hear one toggle, which names itself by the caption.
    selector->setReadAsToggle(caption);
    label->setAccessibilityElementsHidden(true);
}

// Adds the caption and the section view, then registers the setting. `index` must be valid for
// `titles`, as it becomes the choice shown and the one taken as saved.
std::pair<std::shared_ptr<KPSectionView>, std::shared_ptr<ui::Label>> VZTSettingsViewController::addSelector(
    const QString& caption, const QStringList& titles, int index, Choice store, Choice tell, Telling telling)
{
    // Two titles fit beside their caption; more need a line of their own.
    const bool isBesideCaption = titles.size() == 2;
    QRectF frame = appendRow(kSelectorHeight, isBesideCaption ? 14 : 8);
    const auto label = addLabel(*m_mainScrollView, frame, caption, fonts::settingsLabel(), colors::DRKGrey());
    // Moving the left edge keeps the right one: in a row from 16 to 304 the selector spans 192 to
    // 304.
    if (isBesideCaption)
        frame.setLeft(frame.right() - kSwitchWidth);
    else
        frame = appendRow(kSelectorHeight, 0);

    const auto container = m_mainScrollView->add(frame);
    container->setBackgroundColor(kTrackColor);
    container->setCornerRadius(4);

    const auto selector = container->add<KPSectionView>(container->bounds());
    selector->setBackgroundColor(Qt::transparent);
    selector->setSectionTextFont(fonts::proximaNovaFontOfSize(16));
    for (const QString& title : titles) {
        selector->addSectionWithTitle(title);
        // A title such as "+1" says nothing when heard alone, so the caption goes before it.
        selector->sectionButtons().back()->setAccessibilityLabel(caption + ' ' + title);
    }
    // The starting choice is set before the delegate, so showing it cannot come back as a choice
    // of the reader's and be stored or told.
    selector->setSection(index, false);
    selector->setDelegate(shared(this));
    m_selectors[selector.get()] = {std::move(store), std::move(tell), telling, index, index};
    return {selector, label};
}

// Runs for a choice made on the screen. `shown` changes first, because `didSaveChoice()` compares
// it with `saved` when the answer comes. The setting's `telling` decides on which side of `store`
// the reader is told. A view without an entry is ignored.
void VZTSettingsViewController::sectionViewDidChangeToSection(KPSectionView& view, int index)
{
    const auto found = m_selectors.find(&view);
    if (found == m_selectors.end())
        return;
    Selector& selector = found->second;
    selector.shown = index;
    const bool tellsFirst = selector.telling == Telling::BeforeStoring;
    if (selector.tell && tellsFirst)
        selector.tell(index);
    selector.store(index);
    if (selector.tell && !tellsFirst)
        selector.tell(index);
    // The index is captured with the request, so that a successful answer marks the choice it was
    // asked for, even if the reader has moved on since.
    VZTAppSettings::whenSaved(
        guarded(this, [this, view = &view, index](bool isSaved) { didSaveChoice(*view, index, isSaved); }));
}

void VZTSettingsViewController::didSaveChoice(KPSectionView& view, int index, bool isSaved)
{
    const auto found = m_selectors.find(&view);
    if (found == m_selectors.end())
        return;
    Selector& selector = found->second;
    if (isSaved) {
        selector.saved = index;
        return;
    }
    // Choices folded into one failed write go back together, and the reader hears of it once.
    if (selector.shown == selector.saved)
        return;
    // `shown` goes back before the view does, so later answers for the same failure already find
    // the two equal. The old value is stored again because `store` had put the new one in its
    // place. `tell` stays out, since this is not the reader's choice.
    selector.shown = selector.saved;
    selector.store(selector.saved);
    view.setSection(selector.saved, true);
    showSaveError("The setting", VZTAppSettings::filePath());
}

void VZTSettingsViewController::addButtons()
{
    m_mainScrollView->add(appendRow(kHairline, 16))->setBackgroundColor(colors::navLightGrey());
    // Empty space below the line, on top of the gap that the first button brings along.
    appendRow(0, 8);
    addPageButton("Send Feedback", &VZTConfig::feedbackURL);
    addButton("Share This App", [this] { socialAgent()->shareApp(); });
    m_rateThisAppButton = addButton("Rate This App", [this] { didTapRateThisAppButton(); });
    // Dimmed from the start when the configuration names no valid page; a failed opening can dim
    // it later too.
    setAvailable(*m_rateThisAppButton, configuredUrl(&VZTConfig::rateAppURL).isValid());
    addPageButton("Terms of Use", &VZTConfig::termsURL);
    addPageButton("Privacy Policy", &VZTConfig::privacyURL);
}

std::shared_ptr<ui::Button> VZTSettingsViewController::addButton(const QString& title, std::function<void()> action)
{
    const auto button = m_mainScrollView->add<VZTRoundedRectangleButton>(appendRow(kButtonHeight, 8));
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleColor(colors::navLightGrey(), ui::ControlState::Highlighted);
    button->titleLabel()->setFont(fonts::settingsButtons());
    button->onTap(guarded(this, std::move(action)));
    return button;
}

// The address is looked up twice: here, to decide whether the button is available, and again at
// the tap. If it has become invalid in between, the tap does nothing.
void VZTSettingsViewController::addPageButton(const QString& title, const PageAddress& address)
{
    const auto button = addButton(title, [this, address] {
        if (const Url url = configuredUrl(address))
            KPModalWebBrowserViewController::present(*this, url);
    });
    setAvailable(*button, configuredUrl(address).isValid());
}

// An address that could not be opened dims the button, and nothing on this screen enables it
// again. With no valid address the tap is ignored and the button stays as it is.
void VZTSettingsViewController::didTapRateThisAppButton()
{
    if (const Url url = configuredUrl(&VZTConfig::rateAppURL); url && !sys::openUrl(url))
        setAvailable(*m_rateThisAppButton, false);
}

void VZTSettingsViewController::addLogoContainer()
{
    const auto logo = m_mainScrollView->add<ui::Button>(appendRow(28, 12));
    logo->setImage(ui::Image::named("tarnwick_mark"));
    // The leading space keeps the title apart from the picture before it.
    logo->setTitle(" Built by Tarnwick");
    logo->setTitleColor(colors::mainDarkBlue());
    logo->titleLabel()->setFont(fonts::settingsLabel());
    logo->onTap([] { sys::openUrl(Url(configuration::value("site/builderUrl"))); });

    addLabel(*m_mainScrollView, appendRow(16, 0), "App Version: " + bundle::shortVersion(), fonts::slideshowKicker(),
        colors::charcoal())
        ->setTextAlignment(ui::TextAlignment::Center);
    // Leaves room under the version at the end of the scrolling.
    appendRow(0, 12);
}

} // namespace vzt
