/*
 * Lays out a row of equal buttons and keeps a plate under the selected one. The selection is an
 * index, and `setSection` is where it takes effect: it marks the buttons and moves the plate.
 * Inserting and removing remember the selected button, change the list and then look up its new
 * index. A tap takes the same path and tells the delegate afterwards.
 */
#include "kit/widgets/KPSectionView.h"

#include "platform/ui/animation/Animation.h"

#include <algorithm>

namespace vzt {

namespace {

constexpr qreal kButtonMargin = 2;
constexpr ui::EdgeInsets kIndicatorCaps{8, 8, 8, 8};
constexpr ui::EdgeInsets kImageInsets{.bottom = 2, .right = 10};

} // namespace

void KPSectionView::setUp()
{
    View::setUp();
    setBackgroundColor(colors::navLightGrey());
    // Added before any button, so that it lies behind them, and before `setIndicatorImage`, which
    // uses it.
    m_indicatorView = add<ui::ImageView>();
    setIndicatorImage(ui::Image::named("btn_seg_selected").resizable(kIndicatorCaps));
}

void KPSectionView::layoutSubviews()
{
    View::layoutSubviews();
    if (m_buttons.empty())
        return;

    // The empty row has returned by now, so this does not divide by zero. At a width of 300, three
    // slots are 100 wide and the second button spans 102 to 198.
    QRectF slot(0, 0, bounds().width() / qreal(m_buttons.size()), bounds().height());
    for (const auto& button : m_buttons) {
        button->setFrame(ui::inset(slot, kButtonMargin, kButtonMargin).toAlignedRect());
        slot.translate(slot.width(), 0);
    }
    // Also brings out an index that `setSelectedIndex` has only stored. The plate comes last
    // because it copies a frame set above.
    markSelectedButton();
    moveIndicator();
}

void KPSectionView::addSectionWithTitle(const QString& title, const ui::Image& image, const ui::Image& selectedImage)
{
    insertSectionAtIndex(int(m_buttons.size()), title, image, selectedImage);
}

void KPSectionView::insertSectionAtIndex(
    int index, const QString& title, const ui::Image& image, const ui::Image& selectedImage)
{
    const auto button = add<ui::Button>();
    button->setTitle(title);
    button->setImage(image);
    button->setImage(selectedImage, ui::ControlState::Selected);
    button->setImageEdgeInsets(kImageInsets);
    // One choice of several: readers say which is checked.
    button->setAccessibilityRole(ui::AccessibilityRole::RadioButton);
    // The button holds this handler, so a strong pointer to itself would keep it alive for good.
    button->onTap(guarded(this, [this, tapped = std::weak_ptr(button)] { sectionButtonTapped(tapped.lock()); }));

    const auto selected = sectionAtIndex(m_selectedIndex);
    // The index is clamped: with two sections, 9 appends and -1 puts the button first.
    m_buttons.insert(m_buttons.begin() + std::clamp(index, 0, int(m_buttons.size())), button);
    styleButtons();
    // With A and B and B selected, inserting at 0 makes the index 2. If no section was at the
    // stored index, it becomes `kNotFound`, so choose a selection after adding sections.
    setSection(indexOfSection(selected), false);
}

// Takes the pointer by value because `removeAllSections` passes an element of `m_buttons`, which a
// reference would lose in the erase.
void KPSectionView::removeSection(std::shared_ptr<ui::Button> section)
{
    const auto selected = sectionAtIndex(m_selectedIndex);
    if (std::erase(m_buttons, section) == 0)
        return;
    section->removeFromSuperview();
    setSection(section == selected ? 0 : indexOfSection(selected), false);
}

void KPSectionView::removeAllSections()
{
    while (!m_buttons.empty())
        removeSection(m_buttons.back());
}

int KPSectionView::indexOfSection(const std::shared_ptr<ui::Button>& section) const
{
    const auto found = std::ranges::find(m_buttons, section);
    return found == m_buttons.end() ? kNotFound : int(found - m_buttons.begin());
}

int KPSectionView::indexOfSectionWithTitle(const QString& title) const
{
    return indexOfSection(sectionWithTitle(title));
}

std::shared_ptr<ui::Button> KPSectionView::sectionAtIndex(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[index] : nullptr;
}

std::shared_ptr<ui::Button> KPSectionView::sectionWithTitle(const QString& title) const
{
    // Where titles repeat, the first match wins.
    const auto found = std::ranges::find(m_buttons, title, [](const auto& button) { return button->title(); });
    return found == m_buttons.end() ? nullptr : *found;
}

void KPSectionView::setSection(int index, bool animated)
{
    // Stored without a range check. An index outside the row selects nothing, and `selectedIndex`
    // returns it as it is.
    m_selectedIndex = index;
    markSelectedButton();
    if (animated) {
        // Only the plate slides; the buttons are marked at once. Starting from the current state
        // lets a second tap redirect a slide under way.
        ui::animate({.duration = m_animationDuration, .curve = ui::Curve::EaseOut, .beginFromCurrentState = true},
            [this] { moveIndicator(); });
    } else {
        moveIndicator();
    }
}

void KPSectionView::setSectionTextFont(const ui::Font& font)
{
    m_font = font;
    styleButtons();
}

void KPSectionView::setSectionTextColor(const QColor& color)
{
    m_textColor = color;
    styleButtons();
}

void KPSectionView::setSectionTextColorSelected(const QColor& color)
{
    m_selectedTextColor = color;
    styleButtons();
}

void KPSectionView::sectionButtonTapped(const std::shared_ptr<ui::Button>& button)
{
    const int index = indexOfSection(button);
    // Comes before the delegate, which then finds the new index in the view.
    setSection(index, true);
    if (const auto delegate = m_delegate.lock())
        delegate->sectionViewDidChangeToSection(*this, index);
}

void KPSectionView::styleButtons()
{
    for (const auto& button : m_buttons) {
        button->titleLabel()->setFont(m_font);
        button->setTitleColor(m_textColor);
        button->setTitleColor(m_selectedTextColor, ui::ControlState::Selected);
    }
}

void KPSectionView::setReadAsToggle(const QString& name)
{
    m_isToggle = true;
    setAccessibilityLabel(name);
    setAccessibilityRole(ui::AccessibilityRole::Toggle);
    markSelectedButton();
}

bool KPSectionView::accessibilityActivate()
{
    if (!m_isToggle)
        return View::accessibilityActivate();
    // Any selection but the first leads to section 0. With a single, selected section there is no
    // other, and the result is false.
    const auto other = sectionAtIndex(m_selectedIndex == 0 ? 1 : 0);
    return other && other->accessibilityActivate();
}

void KPSectionView::markSelectedButton()
{
    for (const auto& button : m_buttons) {
        button->setSelected(button == sectionAtIndex(m_selectedIndex));
        button->setAccessibilityChecked(button->isSelected());
        // The toggle speaks for its sections.
        button->setAccessibilityElementsHidden(m_isToggle);
    }
    if (m_isToggle)
        setAccessibilityChecked(m_selectedIndex == 0);
}

void KPSectionView::moveIndicator()
{
    const auto selected = sectionAtIndex(m_selectedIndex);
    // Without a selected section the plate gets an empty frame and so disappears.
    m_indicatorView->setFrame(selected ? selected->frame() : QRectF());
}

} // namespace vzt
