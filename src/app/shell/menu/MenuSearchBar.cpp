/*
 * Switches a search field between an idle look, with a tappable hint over it, and an active one
 * with a cancel button and a dividing line. Taps, the return key and the clear button end in a few
 * methods that change the controls and report to a weakly held delegate; without one the bar still
 * works. The cancel controls have both an alpha, for fading, and a hidden flag, so they must be
 * shown before fading in and hidden only after fading out.
 */
#include "app/shell/menu/MenuSearchBar.h"

#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/LiveTray.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Screen.h"

namespace vzt {
namespace {

constexpr qreal kCornerRadius = 5;
constexpr qreal kMargin = 8;
constexpr qreal kIconPadding = 10;
constexpr qreal kCancelWidth = 72;

} // namespace

void MenuSearchBar::setUp()
{
    View::setUp();
    setBackgroundColor(colors::white());
    applyRoundedCornersForTop(*this, kCornerRadius);
    // The field comes first: the buttons read the width of its left view, and the hint has to lie
    // above it to take the taps.
    buildField();
    buildButtons();
    m_dividerLine = add();
    m_dividerLine->setBackgroundColor(colors::navLightGrey());
    m_dividerLine->setAlpha(0);
    hideCancelControls(true);
    m_orientationChanged = notifications().observe(
        ui::kDeviceOrientationDidChangeNotification, [this](const auto&) { orientationChanged(); });
}

void MenuSearchBar::buildField()
{
    const auto icon = make<ui::ImageView>(ui::Image::named("ic_search"));
    icon->setContentMode(ui::ContentMode::Center);
    // Negative insets enlarge the frame by 10 on each side, while the Center mode leaves the icon
    // its size. An icon 16 wide gets a view 36 wide, and the hint's title then starts at 8 + 36 =
    // 44.
    icon->setFrame(ui::inset(icon->frame(), -kIconPadding, -kIconPadding));

    m_searchField = add<ui::TextField>();
    m_searchField->setLeftView(icon);
    m_searchField->setFont(fonts::navHeader());
    m_searchField->setTextColor(colors::navHeader());
    m_searchField->setClearButtonMode(ui::TextField::ViewMode::Always);
    m_searchField->setDelegate(weak(this));
    // The hint over the empty field shows no placeholder of its own, so readers take the field by this name instead.
    m_searchField->setAccessibilityLabel("Search");
}

void MenuSearchBar::buildButtons()
{
    m_searchInstructionsButton = add<ui::Button>();
    ui::Button& hint = *m_searchInstructionsButton;
    hint.setTitle("Search");
    hint.titleLabel()->setFont(fonts::navHeader());
    hint.setTitleColor(colors::navHeader());
    hint.setTitleColor(colors::clear(), ui::ControlState::Highlighted);
    hint.setContentHorizontalAlignment(ui::HorizontalAlignment::Left);
    hint.setContentEdgeInsets({.left = kMargin + m_searchField->leftView()->width()});
    hint.onTap(guarded(this, [this] { searchShouldBegin(); }));
    // The field beneath speaks for it.
    hint.setAccessibilityElementsHidden(true);

    m_searchCancelButton = add<ui::Button>();
    ui::Button& cancel = *m_searchCancelButton;
    cancel.setTitle("Cancel");
    cancel.titleLabel()->setFont(fonts::navSegmentedButton());
    cancel.setTitleColor(colors::mainDarkBlue());
    cancel.setTitleColor(colors::withWhite(2.0 / 3), ui::ControlState::Highlighted);
    cancel.setAlpha(0);
    cancel.onTap(guarded(this, [this] { searchCancelButtonTapped(); }));
}

// At a width of 320 the field spans 8 to 248 and the cancel button 248 to 320. The hint covers the
// whole bar, so a tap anywhere on it starts a search.
void MenuSearchBar::layoutSubviews()
{
    const qreal cancelX = width() - kCancelWidth;
    m_searchField->setFrame({kMargin, 0, cancelX - kMargin, height()});
    m_searchInstructionsButton->setFrame(bounds());
    m_searchCancelButton->setFrame({cancelX, 0, kCancelWidth, height()});
    m_dividerLine->setFrame({0, height() - 1, width(), 1});
}

// Runs for a tap on the hint and again when the field reports that editing began, so the delegate
// may hear of one search twice. Each step sets a state instead of toggling it, which makes the
// repeat harmless.
void MenuSearchBar::searchShouldBegin()
{
    if (const auto delegate = m_delegate.lock())
        delegate->didBeginSearch();
    m_searchInstructionsButton->setHidden(true);
    m_searchField->becomeFirstResponder();
    hideCancelControls(false);
    fadeCancelControls(1);
}

void MenuSearchBar::searchCancelButtonTapped()
{
    if (const auto delegate = m_delegate.lock())
        delegate->didEndSearch();
    m_searchField->resignFirstResponder();
    // Over typed text the hint would draw its own title across the words.
    if (m_searchField->text().isEmpty())
        m_searchInstructionsButton->setHidden(false);
    // By then a new search may have begun.
    fadeCancelControls(0, guarded(this, [this](bool) { hideCancelControls(m_searchCancelButton->alpha() == 0); }));
}

// With text in the field only the keyboard goes: the search stays active and its cancel button
// visible.
void MenuSearchBar::finishEditing()
{
    if (m_searchField->text().isEmpty())
        searchCancelButtonTapped();
    m_searchField->resignFirstResponder();
}

// An empty field has already ended the search in finishEditing, so no query follows.
bool MenuSearchBar::textFieldShouldReturn(ui::TextField& field)
{
    finishEditing();
    if (const auto delegate = m_delegate.lock(); delegate && !field.text().isEmpty())
        delegate->performSearchForQuery(field.text());
    return true;
}

bool MenuSearchBar::textFieldShouldClear(ui::TextField&)
{
    if (const auto delegate = m_delegate.lock())
        delegate->clearSearchResults();
    return true;
}

// Starting from the current state lets a fade turn round halfway. If a search begins 100 ms into
// the fade out, the alpha is set back to 1, and the earlier completion then finds it nonzero and
// keeps the controls shown.
void MenuSearchBar::fadeCancelControls(qreal alpha, std::function<void(bool)> completion)
{
    const auto fade = [&] {
        m_searchCancelButton->setAlpha(alpha);
        m_dividerLine->setAlpha(alpha);
    };
    ui::animate({.duration = 300ms, .beginFromCurrentState = true}, fade, std::move(completion));
}

void MenuSearchBar::hideCancelControls(bool hidden)
{
    m_searchCancelButton->setHidden(hidden);
    m_dividerLine->setHidden(hidden);
}

void MenuSearchBar::orientationChanged()
{
    // The open tray is about to fill the screen.
    if (ui::isLandscape(ui::screen::orientation()) && liveTray().isTrayOpen())
        m_searchField->resignFirstResponder();
}

} // namespace vzt
