#include "platform/ui/lists/CollectionViewCell.h"

#include "platform/ui/controls/Control.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/ViewState.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/lists/CollectionView.h"

#include <algorithm>

namespace vzt::ui {

void CollectionViewCell::setUp()
{
    CollectionReusableView::setUp();
    setAccessibilityRole(AccessibilityRole::Cell);
    m_contentView->setFrame(contentFrame());
    insertSubview(m_contentView, 0);
}

bool CollectionViewCell::opensOnTap() const
{
    auto* list = dynamic_cast<CollectionView*>(superview());
    return list && list->selectsOnTap(*this);
}

bool CollectionViewCell::isChoice() const
{
    auto* list = dynamic_cast<CollectionView*>(superview());
    return list && list->allowsSelection() && list->allowsMultipleSelection();
}

std::optional<bool> CollectionViewCell::accessibilityChecked() const
{
    return isChoice() ? std::optional(m_isSelected) : CollectionReusableView::accessibilityChecked();
}

QString CollectionViewCell::accessibilityHint() const
{
    const QString own = CollectionReusableView::accessibilityHint();
    if (m_place.isEmpty())
        return own;
    return own.isEmpty() ? m_place : own + ". " + m_place;
}

void CollectionViewCell::setAccessibilityPlace(const QString& place)
{
    if (std::exchange(m_place, place) != place)
        stage::sceneChanged();
}

bool CollectionViewCell::accessibilityGroupsContent() const
{
    // A cell that is set to be no element leaves its content to speak for itself, as a strip of cards that each open
    // their own item does.
    if (state().isAccessibilityElement == false)
        return false;
    // A heading is read as one line too, though a tap on it leads nowhere.
    return opensOnTap() || CollectionReusableView::accessibilityRole() == AccessibilityRole::Heading;
}

AccessibilityRole CollectionViewCell::accessibilityRole() const
{
    // Where the screen knows that a tap leads nowhere, as on a heading, its word outweighs the list's.
    const AccessibilityRole own = CollectionReusableView::accessibilityRole();
    if (own == AccessibilityRole::Heading)
        return own;
    if (isChoice())
        return AccessibilityRole::Toggle;
    return opensOnTap() ? AccessibilityRole::Button : own;
}

namespace {

/// Whether a reader's press on the cell went to content within that answers it itself: a carousel, which takes it as
/// a tap, or a strip of photos, which says what a press by keys means to it. The controls within, and the items of a
/// list within, have presses of their own that the row's is not, though what lies inside them may still take it.
bool pressContent(View& view)
{
    const bool isContent = !dynamic_cast<Control*>(&view) && !dynamic_cast<CollectionViewCell*>(&view);
    if (isContent ? view.accessibilityActivate() : pressThroughTap(view))
        return true;
    return std::ranges::any_of(view.subviews(), [](const auto& subview) {
        return !subview->isHidden() && subview->isUserInteractionEnabled()
            && !(isActionable(*subview) && subview->isAccessibilityElement()) && pressContent(*subview);
    });
}

} // namespace

bool CollectionViewCell::accessibilityActivate()
{
    auto* list = dynamic_cast<CollectionView*>(superview());
    return list && (pressContent(*this) || list->chooseItemOfCell(*this));
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view)
{
    if (const auto old = std::exchange(m_backgroundView, view))
        old->removeFromSuperview();
    if (!view)
        return;
    view->setFrame(bounds());
    insertSubview(view, 0);
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    if (const auto old = std::exchange(m_selectedBackgroundView, view))
        old->removeFromSuperview();
    if (!view)
        return;
    view->setFrame(bounds());
    insertSubview(view, m_backgroundView ? 1 : 0);
    updateSelectedBackground();
}

void CollectionViewCell::setSelected(bool selected)
{
    m_isSelected = selected;
    updateSelectedBackground();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    m_isHighlighted = highlighted;
    updateSelectedBackground();
}

void CollectionViewCell::boundsDidChange(const QRectF& oldBounds)
{
    CollectionReusableView::boundsDidChange(oldBounds);
    m_contentView->setFrame(contentFrame());
    for (const auto& background : {m_backgroundView, m_selectedBackgroundView}) {
        if (background)
            background->setFrame(bounds());
    }
}

void CollectionViewCell::updateSelectedBackground()
{
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setAlpha(showsSelectedBackground() ? 1 : 0);
}

} // namespace vzt::ui
