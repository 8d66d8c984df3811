/*
 * Applies insertions, deletions, moves and reloads to a collection view as one animated batch. The
 * editing methods record their changes in `m_state->batch` through `performBatchUpdates`, whose
 * outermost call then runs `commitUpdates`. That loads the new counts, resolves the batch against
 * old and new, renumbers what is on screen and updates the views. `m_state->transition` exists
 * only during those last steps, and the slide and fade methods need it. Views that leave are held
 * until the animation ends and are recycled then.
 */
#include "platform/ui/animation/Animation.h"
#include "platform/ui/lists/CollectionViewState.h"

namespace vzt::ui {
namespace {

constexpr AnimationOptions kUpdateAnimation{
    .duration = 300ms, .beginFromCurrentState = true, .allowUserInteraction = true};

// Gives an element's key after the batch, or nothing if it is gone. All but cells follow their
// section alone and keep their kind and item index.
std::optional<ElementKey> keyAfter(const BatchUpdate& batch, ElementKey key)
{
    if (key.category == ElementCategory::Cell) {
        const auto indexPath = batch.newIndexPath(key.indexPath);
        return indexPath ? std::optional(ElementKey{.indexPath = *indexPath}) : std::nullopt;
    }
    const auto section = batch.newSection(key.indexPath.section);
    if (!section)
        return std::nullopt;
    key.indexPath.section = *section;
    return key;
}

// Expects a key from before the batch, as the reloaded sets are matched against old index paths.
bool isReloaded(const BatchUpdate& batch, const ElementKey& key)
{
    return batch.reloadedSections.contains(key.indexPath.section)
        || (key.category == ElementCategory::Cell && batch.reloadedItems.contains(key.indexPath));
}

} // namespace

void CollectionView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion)
{
    State& state = *m_state;
    if (completion)
        state.batchCompletions.push_back(std::move(completion));
    // A nested call adds to the batch that is already open. Its completion waits with the others
    // for the one animation of the outermost call.
    if (state.batch) {
        if (updates)
            updates();
        return;
    }

    // The updates are the caller's code and may drop the last other reference to this view.
    const auto keepAlive = shared(this);
    // The data may have changed already, so a layout that is out of date must not be worked out with the old counts.
    const auto before = m_layout->m_isPrepared ? attributesAround(bounds()) : std::vector<LayoutAttributes>();
    state.batch.emplace();
    if (updates)
        updates();
    commitUpdates(before);
}

void CollectionView::commitUpdates(const std::vector<LayoutAttributes>& before)
{
    State& state = *m_state;
    // Taken out first, so that a call to `performBatchUpdates` from here on opens a batch of its
    // own. The old counts are copied before loading replaces them, because `resolve` needs both.
    BatchUpdate batch = *std::exchange(state.batch, std::nullopt);
    const auto oldCounts = state.counts;
    state.hasCounts = false;
    loadCountsIfNeeded();
    m_layout->invalidateLayout();

    // Shared, because the completion handler is built before `changes` has filled the list.
    const auto leaving = std::make_shared<std::vector<ShownElement>>();
    const auto changes = [&] {
        // Where the batch cannot be applied step by step, everything is reloaded; `leaving` then
        // stays empty.
        if (state.needsReload || state.isUpdatingViews || !batch.resolve(oldCounts, state.counts))
            return reloadData();

        // The transition must exist before `renumber`, which records frames and fading views in
        // it. `renumber` in turn must run before the views are updated, so that `shown` already
        // has the new keys.
        state.transition.emplace();
        for (const LayoutAttributes& attributes : before) {
            if (const auto key = keyAfter(batch, ElementKey::of(attributes)))
                state.transition->formerFrames[*key] = attributes.frame;
        }
        renumber(batch);
        updateVisibleViews();
        *leaving = std::exchange(state.transition, std::nullopt)->leaving;
        layoutIfNeeded();
    };
    animate(kUpdateAnimation, changes,
        [self = weak(this), leaving, completions = std::exchange(state.batchCompletions, {})](bool finished) {
            // The completions run even if the view is gone by then; only recycling needs it.
            if (const auto view = self.lock()) {
                for (const ShownElement& element : *leaving)
                    view->recycle(element);
            }
            for (const auto& completion : completions)
                completion(finished);
        });
}

/// Gives the selection and the views on screen their index paths after the batch.
void CollectionView::renumber(const BatchUpdate& batch)
{
    State& state = *m_state;
    followPress(&batch);
    // The set is emptied first because new paths can equal old ones not yet visited: once item 0
    // is deleted, 1 becomes 0 and 2 becomes 1. Reloaded items lose their selection.
    for (const IndexPath selected : std::exchange(state.selection, {})) {
        const auto indexPath = batch.newIndexPath(selected);
        if (indexPath && !isReloaded(batch, {.indexPath = selected}))
            state.selection.insert(*indexPath);
    }

    for (const auto& [oldKey, element] : std::exchange(state.shown, {})) {
        const auto key = keyAfter(batch, oldKey);
        if (!key) {
            fadeOut(element);
        } else if (isReloaded(batch, oldKey)) {
            // The old view is given up, but its frame stays on record, so that the new view can
            // start from there.
            state.transition->formerFrames[*key] = element.attributes.frame;
            recycle(element);
        } else {
            ShownElement& kept = state.shown[*key] = element;
            kept.attributes.indexPath = key->indexPath;
            // Items that come and go around a header change what its section is known by.
            if (key->category == ElementCategory::SupplementaryView)
                kept.identity = identifierOf(kept.attributes);
        }
    }
    followFocus(batch);
}

/// The focus of a view that has left, or that the batch reloads, goes on with its item, or ends with it.
void CollectionView::followFocus(const BatchUpdate& batch)
{
    auto& holder = m_state->focusMark;
    if (!holder)
        return;
    const int section = holder->key.indexPath.section;
    // A reloaded section may show its items in another order, or others: the item is sought there by its identity.
    // A header or footer keeps it only while its section is still known by the same items.
    if (batch.reloadedSections.contains(section)) {
        const auto newSection = batch.newSection(section);
        std::optional<IndexPath> found;
        if (newSection && holder->key.category == ElementCategory::Cell)
            found = indexPathForIdentifier(holder->identity, {*newSection, holder->key.indexPath.item}, *newSection);
        else if (newSection && !holder->identity.isEmpty() && identifierOfSection(*newSection) == holder->identity)
            found = IndexPath{*newSection, holder->key.indexPath.item};
        if (found)
            holder->key.indexPath = *found;
        else
            holder.reset();
        return;
    }
    // Outside a reloaded section the focus follows the index path, not the identity.
    if (const auto key = keyAfter(batch, holder->key)) {
        holder->key = *key;
        if (key->category == ElementCategory::SupplementaryView)
            holder->identity = identifierOfSection(key->indexPath.section);
    } else {
        holder.reset();
    }
}

// Starts a view at its element's former place, or transparent if it had none near the screen, and
// then sets its final state. The start is set without animation, so that only the way from there
// to the final frame and alpha is animated.
void CollectionView::slideIn(const ShownElement& element)
{
    const auto& frames = m_state->transition->formerFrames;
    const auto former = frames.find(ElementKey::of(element.attributes));
    performWithoutAnimation([&] {
        if (former == frames.end())
            element.view->setAlpha(0);
        else
            element.view->setOrigin(former->second.topLeft());
    });
    element.view->setAlpha(1);
    element.view->setFrame(element.attributes.frame);
}

// For a view whose element still exists but is no longer shown: it moves to the element's new
// place if that is off screen, and fades otherwise. The index path must be the one after the
// batch, as `renumber` leaves it.
void CollectionView::slideOut(const ShownElement& element)
{
    const LayoutAttributes& old = element.attributes;
    const auto place = old.category == ElementCategory::Cell
        ? layoutAttributesForItemAtIndexPath(old.indexPath)
        : layoutAttributesForSupplementaryElementOfKind(old.kind, old.indexPath);
    if (!element.view || !place || liesIn(place->frame, bounds()))
        return fadeOut(element);
    element.view->setOrigin(place->frame.topLeft());
    m_state->transition->leaving.push_back(element);
}

void CollectionView::fadeOut(const ShownElement& element)
{
    if (!element.view)
        return;
    // Sent to the back, so that it fades beneath the views that take its place.
    sendSubviewToBack(element.view.get());
    element.view->setAlpha(0);
    m_state->transition->leaving.push_back(element);
}

// Called alone, this and the methods below each make a batch of their own. `m_state->batch` is set
// whenever the callback runs, since `performBatchUpdates` opens it first.
void CollectionView::insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    performBatchUpdates([&] { m_state->batch->insertedItems.insert(indexPaths.begin(), indexPaths.end()); });
}

void CollectionView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    performBatchUpdates([&] {
        for (const IndexPath indexPath : indexPaths) {
            m_state->batch->deletedItems.insert(indexPath);
            // Deselected at once, so the selection no longer names the item during the rest of the
            // batch. Other selected paths keep their old numbers until `renumber`.
            m_state->selection.erase(indexPath);
        }
    });
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    performBatchUpdates([&] { m_state->batch->reloadedItems.insert(indexPaths.begin(), indexPaths.end()); });
}

void CollectionView::moveItemAtIndexPath(IndexPath from, IndexPath to)
{
    // Keyed by the old path, so a second move of the same item replaces the first.
    performBatchUpdates([&] { m_state->batch->moves[from] = to; });
}

void CollectionView::insertSections(const std::vector<int>& sections)
{
    performBatchUpdates([&] { m_state->batch->insertedSections.insert(sections.begin(), sections.end()); });
}

void CollectionView::deleteSections(const std::vector<int>& sections)
{
    performBatchUpdates([&] {
        auto& deleted = m_state->batch->deletedSections;
        deleted.insert(sections.begin(), sections.end());
        // The whole set gathered so far is checked, including sections deleted earlier in the same
        // batch.
        std::erase_if(m_state->selection, [&](IndexPath selected) { return deleted.contains(selected.section); });
    });
}

void CollectionView::reloadSections(const std::vector<int>& sections)
{
    performBatchUpdates([&] { m_state->batch->reloadedSections.insert(sections.begin(), sections.end()); });
}

} // namespace vzt::ui
