#include "platform/ui/animation/Animation.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/lists/CollectionViewState.h"

#include <QLineF>

namespace vzt::ui {
namespace {

/// Long enough that the start of a scroll does not light up the cell under the finger.
constexpr Seconds kHighlightDelay = 100ms;

void change(bool animated, const std::function<void()>& changes)
{
    if (animated)
        animate({.duration = 300ms, .allowUserInteraction = true}, changes);
    else
        changes();
}

} // namespace

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const
{
    return {m_state->selection.begin(), m_state->selection.end()};
}

void CollectionView::selectItemAtIndexPath(IndexPath indexPath, bool animated, ScrollPosition position)
{
    if (!exists(indexPath))
        return;
    change(animated, [&] {
        if (!m_allowsMultipleSelection) {
            for (const IndexPath other : indexPathsForSelectedItems())
                setItemSelected(other, other == indexPath);
        }
        setItemSelected(indexPath, true);
    });
    if (position != ScrollPosition::None)
        scrollToItemAtIndexPath(indexPath, position, animated);
}

void CollectionView::deselectItemAtIndexPath(IndexPath indexPath, bool animated)
{
    change(animated, [&] { setItemSelected(indexPath, false); });
}

void CollectionView::setItemSelected(IndexPath indexPath, bool selected)
{
    if (selected)
        m_state->selection.insert(indexPath);
    else
        m_state->selection.erase(indexPath);
    if (const auto cell = shownCell(indexPath); cell && cell->isSelected() != selected)
        cell->setSelected(selected);
}

void CollectionView::touchesBegan(const Touch& touch)
{
    endPress();
    View* child = touch.view.get();
    while (child && child->superview() != this)
        child = child->superview();
    const auto cell = shared(dynamic_cast<CollectionViewCell*>(child));
    const auto indexPath = indexPathForCell(cell.get());
    m_state->passesTouchOn = !indexPath;
    if (!indexPath)
        return ScrollView::touchesBegan(touch);

    const auto listener = delegate();
    if (!m_allowsSelection || (listener && !listener->collectionViewShouldHighlightItemAtIndexPath(*this, *indexPath)))
        return;
    m_state->pressedCell = cell;
    m_state->pressedItem = *indexPath;
    m_state->pressedIdentity = m_state->shown.at({.indexPath = *indexPath}).identity;
    m_state->highlightTimer.start(kHighlightDelay, [this] {
        m_state->pressIsLit = true;
        if (const auto pressed = m_state->pressedCell.lock())
            pressed->setHighlighted(true);
    });
}

void CollectionView::touchesMoved(const Touch& touch)
{
    if (m_state->passesTouchOn)
        ScrollView::touchesMoved(touch);
    else if (QLineF(touch.startLocation, touch.location).length() > kTouchSlop)
        endPress();
}

void CollectionView::touchesEnded(const Touch& touch)
{
    if (m_state->passesTouchOn)
        return ScrollView::touchesEnded(touch);

    const auto keepAlive = shared(this);
    // A reload under the finger that is not shown yet must first say where the pressed item is now.
    finishReloading();
    if (m_state->pressIsSought)
        findPressedItem();
    const auto pressed = m_state->pressedItem;
    endPress();
    // The list may have changed or moved under the finger; whatever lies there now was not what the reader chose.
    if (pressed && indexPathForItemAtPoint(touch.locationInView(this)) == pressed)
        itemTapped(*pressed);
}

void CollectionView::touchesCancelled(const Touch& touch)
{
    if (m_state->passesTouchOn)
        ScrollView::touchesCancelled(touch);
    endPress();
}

void CollectionView::setAllowsSelection(bool allows)
{
    m_allowsSelection = allows;
    // Whether a cell is read as a button hangs on it.
    stage::sceneChanged();
}

void CollectionView::setAllowsMultipleSelection(bool allows)
{
    m_allowsMultipleSelection = allows;
    // So does whether it is read as a choice.
    stage::sceneChanged();
}

bool CollectionView::selectsOnTap(const CollectionViewCell& cell)
{
    const auto indexPath = indexPathForCell(&cell);
    const auto listener = delegate();
    return indexPath && m_allowsSelection
        && (!listener
            || (listener->collectionViewShouldHighlightItemAtIndexPath(*this, *indexPath)
                && listener->collectionViewShouldSelectItemAtIndexPath(*this, *indexPath)));
}

bool CollectionView::chooseItemOfCell(const CollectionViewCell& cell)
{
    const auto indexPath = indexPathForCell(&cell);
    if (!indexPath || !selectsOnTap(cell))
        return false;
    const auto keepAlive = shared(this);
    itemTapped(*indexPath);
    return true;
}

void CollectionView::endPress()
{
    m_state->highlightTimer.stop();
    m_state->pressedItem.reset();
    m_state->pressIsLit = false;
    m_state->pressedIdentity.clear();
    m_state->pressIsSought = false;
    if (const auto cell = std::exchange(m_state->pressedCell, {}).lock(); cell && cell->isHighlighted())
        cell->setHighlighted(false);
}

void CollectionView::followPress(const BatchUpdate* batch)
{
    State& state = *m_state;
    if (!state.pressedItem || state.pressIsSought)
        return;
    if (batch && !batch->reloadedSections.contains(state.pressedItem->section)) {
        if (const auto indexPath = batch->newIndexPath(*state.pressedItem))
            state.pressedItem = *indexPath;
        else
            endPress();
        return;
    }
    // A reload of everything, or of the item's section, says nothing of where the pressed item went: only its
    // identity can. What comes to its place may read the same and still be another item.
    if (state.pressedIdentity.isEmpty())
        return endPress();
    // The data source may not have changed yet when everything is reloaded; it is asked once the list shows again.
    if (!batch) {
        state.pressIsSought = true;
        return;
    }
    const auto section = batch->newSection(state.pressedItem->section);
    const auto found = section
        ? indexPathForIdentifier(state.pressedIdentity, {*section, state.pressedItem->item}, *section)
        : std::nullopt;
    if (found)
        state.pressedItem = *found;
    else
        endPress();
}

void CollectionView::findPressedItem()
{
    State& state = *m_state;
    state.pressIsSought = false;
    if (!state.pressedItem)
        return;
    if (const auto found = indexPathForIdentifier(state.pressedIdentity, *state.pressedItem))
        state.pressedItem = *found;
    else
        endPress();
}

void CollectionView::keepPressedCell()
{
    State& state = *m_state;
    if (!state.pressedItem || state.pressIsSought)
        return;
    // Reuse takes the highlight from a cell, even one that comes back to the same item.
    const auto cell = shownCell(*state.pressedItem);
    // A reloaded item may be another one now.
    if (const auto shown = state.shown.find({.indexPath = *state.pressedItem}); shown != state.shown.end()
        && !state.pressedIdentity.isEmpty() && shown->second.identity != state.pressedIdentity)
        return endPress();
    if (const auto former = state.pressedCell.lock(); former != cell) {
        if (former && former->isHighlighted())
            former->setHighlighted(false);
        state.pressedCell = cell;
    }
    if (cell && state.pressIsLit && !cell->isHighlighted())
        cell->setHighlighted(true);
}

void CollectionView::itemTapped(IndexPath indexPath)
{
    const auto listener = delegate();
    const auto deselect = [&](IndexPath item) {
        setItemSelected(item, false);
        if (listener)
            listener->collectionViewDidDeselectItemAtIndexPath(*this, item);
    };
    if (m_allowsMultipleSelection && m_state->selection.contains(indexPath))
        return deselect(indexPath);
    if (listener && !listener->collectionViewShouldSelectItemAtIndexPath(*this, indexPath))
        return;

    for (const IndexPath other : indexPathsForSelectedItems()) {
        if (!m_allowsMultipleSelection && other != indexPath)
            deselect(other);
    }
    setItemSelected(indexPath, true);
    if (listener)
        listener->collectionViewDidSelectItemAtIndexPath(*this, indexPath);
}

} // namespace vzt::ui
