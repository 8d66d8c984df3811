/*
 * Shows the elements that a layout places within the bounds, and reuses the views of those that
 * leave. Each layout pass refreshes the content size, asks the layout for attributes, recycles
 * departed views and then fills the new places through the data source, which usually dequeues a
 * view in return. Counts, shown elements, selection and the remembered focus live in one shared
 * state object. A reload just marks that state as stale: the next pass, or a query about visible
 * cells, carries it out. Remembered focus is matched by item identity, as index paths may change
 * with the data.
 */
#include "platform/ui/lists/CollectionView.h"

#include "platform/ui/animation/Animation.h"
#include "platform/ui/lists/CollectionViewState.h"

namespace vzt::ui {
namespace {

void place(CollectionReusableView& view, const LayoutAttributes& attributes)
{
    view.setFrame(attributes.frame);
    view.applyLayoutAttributes(attributes);
}

// The shift moves along one axis and leaves the other at 0. With 0 to 100 shown and an item from
// 250 to 300, the bottom position gives 300 - 100 = 200.
QPointF shiftThatAligns(const QRectF& shown, const QRectF& frame, ScrollPosition position)
{
    switch (position) {
    case ScrollPosition::Top: return {0, frame.top() - shown.top()};
    case ScrollPosition::CenteredVertically: return {0, frame.center().y() - shown.center().y()};
    case ScrollPosition::Bottom: return {0, frame.bottom() - shown.bottom()};
    case ScrollPosition::Left: return {frame.left() - shown.left(), 0};
    case ScrollPosition::CenteredHorizontally: return {frame.center().x() - shown.center().x(), 0};
    case ScrollPosition::Right: return {frame.right() - shown.right(), 0};
    case ScrollPosition::None: break;
    }
    return {};
}

} // namespace

CollectionView::CollectionView(const QRectF& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame)
    , m_layout(layout ? std::move(layout) : make<CollectionViewFlowLayout>())
    , m_state(std::make_unique<State>())
{
    // A plain back pointer that does not own the view, so it has to be cleared when the view or
    // the layout goes.
    m_layout->m_collectionView = this;
}

CollectionView::~CollectionView()
{
    // The layout is shared and may serve another view by now, whose pointer must stay.
    if (m_layout->m_collectionView == this)
        m_layout->m_collectionView = nullptr;
}

void CollectionView::setUp()
{
    ScrollView::setUp();
    setBackgroundColor(Qt::black);
    m_layout->invalidateLayout();
}

std::shared_ptr<CollectionViewDataSource> CollectionView::dataSource() const
{
    return m_state->dataSource.lock();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource)
{
    m_state->dataSource = std::move(dataSource);
    reloadData();
}

std::shared_ptr<CollectionViewDelegate> CollectionView::delegate() const
{
    return m_state->delegate.lock();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate)
{
    ScrollView::setDelegate(delegate.lock());
    // Kept here as well, in its wider type, for calls that the scroll view does not know, such as
    // the end of a cell's display. Both setters hold it weakly, so a caller must keep the delegate
    // alive.
    m_state->delegate = std::move(delegate);
    m_layout->invalidateLayout();
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout)
{
    // A null layout is ignored, so the rest of the class can use the layout without a check.
    if (!layout)
        return;
    // Cleared before the new one is set, so that passing the current layout again still ends with
    // a valid pointer.
    m_layout->m_collectionView = nullptr;
    m_layout = std::move(layout);
    m_layout->m_collectionView = this;
    m_layout->invalidateLayout();
}

void CollectionView::registerFactory(const QString& kind, const QString& identifier, ReusableViewFactory factory)
{
    m_state->pool.registerFactory(kind, identifier, std::move(factory));
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeue(
    const QString& kind, const QString& identifier, IndexPath indexPath)
{
    // A data source that maps rows may name a neighbour's index path; the view is for the place being filled.
    const auto requested = m_state->requested;
    auto view = m_state->pool.take(kind, identifier, requested ? requested->indexPath : indexPath);
    // The view gets its frame before the data source sees it, so it can be filled at its final
    // size. No place is requested when the call comes from outside the filling of an element, and
    // the view is then returned unplaced.
    if (view && requested)
        place(*view, *requested);
    return view;
}

void CollectionView::reloadData()
{
    // Nothing is fetched here. The counts are read again when next asked for, and the old views
    // stay until the next pass replaces them, while the selection goes at once.
    m_state->hasCounts = false;
    m_state->needsReload = true;
    m_state->selection.clear();
    followPress(nullptr);
    m_layout->invalidateLayout();
}

int CollectionView::numberOfSections()
{
    loadCountsIfNeeded();
    return int(m_state->counts.size());
}

int CollectionView::numberOfItemsInSection(int section)
{
    // Any section out of range has 0 items, which lets callers pass unchecked index paths.
    return section >= 0 && section < numberOfSections() ? m_state->counts[section] : 0;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells()
{
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (const IndexPath indexPath : indexPathsForVisibleItems())
        cells.push_back(shownCell(indexPath));
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems()
{
    finishReloading();
    std::vector<IndexPath> indexPaths;
    for (const auto& [key, element] : m_state->shown) {
        if (key.category == ElementCategory::Cell && element.view)
            indexPaths.push_back(key.indexPath);
    }
    return indexPaths;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell)
{
    finishReloading();
    for (const auto& [key, element] : m_state->shown) {
        // An element without a view holds a null pointer too, so a null cell would match it
        // without the first test.
        if (cell && element.view.get() == cell)
            return key.indexPath;
    }
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(const QPointF& point)
{
    // Asks the layout rather than the shown views, so items outside the bounds are found as well.
    // The search area is wider than the point, hence the exact test of each frame.
    for (const LayoutAttributes& attributes : attributesAround({point, QSizeF(1, 1)})) {
        if (attributes.category == ElementCategory::Cell && contains(attributes.frame, point))
            return attributes.indexPath;
    }
    return std::nullopt;
}

std::optional<LayoutAttributes> CollectionView::layoutAttributesForItemAtIndexPath(IndexPath indexPath)
{
    m_layout->prepareIfNeeded();
    return m_layout->layoutAttributesForItemAtIndexPath(indexPath);
}

std::optional<LayoutAttributes> CollectionView::layoutAttributesForSupplementaryElementOfKind(
    const QString& kind, IndexPath indexPath)
{
    m_layout->prepareIfNeeded();
    return m_layout->layoutAttributesForSupplementaryViewOfKind(kind, indexPath);
}

void CollectionView::scrollToItemAtIndexPath(IndexPath indexPath, ScrollPosition position, bool animated)
{
    // The content size must be up to date before the offset is clamped to it.
    prepareContent();
    const auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes)
        return;
    if (position == ScrollPosition::None)
        return scrollRectToVisible(attributes->frame, animated);
    // The inset is taken off first, so the item lines up with the part of the view that bars and
    // the like leave free.
    const QPointF shift = shiftThatAligns(inset(bounds(), contentInset()), attributes->frame, position);
    setContentOffset(clampedContentOffset(contentOffset() + shift), animated);
}

void CollectionView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    updateVisibleViews();
}

void CollectionView::boundsDidChange(const QRectF& oldBounds)
{
    // Scrolling changes just the origin of the bounds, and laying everything out anew for each
    // step would be wasted work.
    if (bounds().size() != oldBounds.size())
        m_layout->invalidateLayout();
    ScrollView::boundsDidChange(oldBounds);
}

QPointF CollectionView::targetContentOffset(QPointF proposed, QPointF velocity)
{
    m_layout->prepareIfNeeded();
    return m_layout->targetContentOffsetForProposedContentOffset(proposed, velocity);
}

void CollectionView::prepareContent()
{
    // Stores the present inset and compares the one from the last layout with it, so a change is
    // noticed here however it came about.
    if (std::exchange(m_state->laidOutInset, contentInset()) != contentInset())
        m_layout->invalidateLayout();
    m_layout->prepareIfNeeded();
    setContentSize(m_layout->collectionViewContentSize());
}

std::shared_ptr<CollectionViewCell> CollectionView::visibleCell(IndexPath indexPath)
{
    finishReloading();
    return shownCell(indexPath);
}

std::shared_ptr<CollectionViewCell> CollectionView::shownCell(IndexPath indexPath) const
{
    // The other fields of the key keep their defaults, which must stand for a cell: the cast
    // relies on it.
    const auto found = m_state->shown.find({.indexPath = indexPath});
    return found == m_state->shown.end() ? nullptr : std::static_pointer_cast<CollectionViewCell>(found->second.view);
}

bool CollectionView::exists(IndexPath indexPath)
{
    return indexPath.item >= 0 && indexPath.item < numberOfItemsInSection(indexPath.section);
}

void CollectionView::loadCountsIfNeeded()
{
    // The flag is set before the data source is asked. If the source asks this view for a count
    // meanwhile, it gets the old one instead of starting the loading again.
    if (std::exchange(m_state->hasCounts, true))
        return;
    std::vector<int> counts;
    if (const auto source = dataSource()) {
        counts.resize(std::max(source->numberOfSectionsInCollectionView(*this), 0));
        // Negative answers count as 0, here as for the sections above.
        for (int section = 0; section < std::ssize(counts); ++section)
            counts[section] = std::max(source->collectionViewNumberOfItemsInSection(*this, section), 0);
    }
    m_state->counts = std::move(counts);
}

void CollectionView::finishReloading()
{
    // Brings the shown elements in line with the new data before a query reads their index paths.
    // With nothing shown there is nothing stale to replace, and the work waits for the next pass.
    if (m_state->needsReload && !m_state->shown.empty())
        updateVisibleViews();
}

std::vector<LayoutAttributes> CollectionView::attributesAround(const QRectF& rect)
{
    m_layout->prepareIfNeeded();
    // Grows the area by half a view on each side: 400 by 800 at (0, 1000) becomes 800 by 1600 at
    // (-200, 600). Callers have to filter the answer by frame.
    return m_layout->layoutAttributesForElementsInRect(inset(rect, -bounds().width() / 2, -bounds().height() / 2));
}

void CollectionView::updateVisibleViews()
{
    State& state = *m_state;
    // During a batch the views are left alone. The flag turns away nested calls, which can come
    // about as the data source or delegate is called below, and it is untouched when a batch stops
    // the pass.
    if (state.batch || std::exchange(state.isUpdatingViews, true))
        return;
    // Code called on the way may drop the last other reference to this view, and the state is
    // still used at the end.
    const auto keepAlive = shared(this);
    prepareContent();
    if (std::exchange(state.needsReload, false)) {
        // The map is emptied before the first view is recycled, so a delegate that looks at the
        // visible cells meanwhile does not meet the old ones.
        for (const auto& [key, element] : std::exchange(state.shown, {}))
            recycle(element);
        // Has to follow the recycling, which is what records the focus of a view that leaves.
        findReloadedItems();
    }

    std::map<ElementKey, LayoutAttributes> wanted;
    for (const LayoutAttributes& attributes : attributesAround(bounds())) {
        // Empty bounds want nothing, so a view without a size does not fill itself with cells. If
        // two attributes share a key, the first is kept.
        if (!bounds().isEmpty() && liesIn(attributes.frame, bounds()))
            wanted.emplace(ElementKey::of(attributes), attributes);
    }

    // Views leave first, so that the arriving elements can reuse them.
    for (auto element = state.shown.begin(); element != state.shown.end();) {
        if (wanted.contains(element->first)) {
            ++element;
            continue;
        }
        // The iterator steps on before its element is taken out, which would invalidate it. The
        // element is out of the map before any outside code hears of it.
        const ShownElement gone = std::move(state.shown.extract(element++).mapped());
        if (state.transition)
            slideOut(gone);
        else
            recycle(gone);
    }
    for (const auto& [key, attributes] : wanted)
        showElement(attributes);
    // Once every view is in place: readers hear of the focus as it comes back, and would find the views that are still
    // to come gone, and so lose their place among them.
    returnFocus();
    keepPressedCell();
    state.isUpdatingViews = false;
}

void CollectionView::returnFocus()
{
    auto& holder = m_state->focusMark;
    // The focus returns once the remembered place is shown again with a view. Until then the mark
    // waits through any number of passes.
    const auto shown = holder ? m_state->shown.find(holder->key) : m_state->shown.end();
    if (shown == m_state->shown.end() || !shown->second.view)
        return;
    // A view that left during a batch kept its former place, which another item may hold now.
    if (!holder->identity.isEmpty() && holder->identity != shown->second.identity)
        return;
    performWithoutAnimation([&] {
        // The mark is dropped when the keyboard accepts it, and otherwise kept for a later pass.
        if (keyboard::returnFocus(*shown->second.view, holder->mark))
            holder.reset();
    });
}

/// Each time the list lays a cell out, as the items before it or their number may have changed.
void CollectionView::tellPlace(CollectionReusableView* view, const LayoutAttributes& attributes)
{
    // A missing view ends here too, as the cast of a null pointer gives null.
    if (auto* cell = attributes.category == ElementCategory::Cell ? dynamic_cast<CollectionViewCell*>(view) : nullptr)
        cell->setAccessibilityPlace(accessibilityPlaceOfItem(attributes.indexPath));
}

void CollectionView::showElement(const LayoutAttributes& attributes)
{
    const ElementKey key = ElementKey::of(attributes);
    if (const auto found = m_state->shown.find(key); found != m_state->shown.end()) {
        ShownElement& element = found->second;
        // Saves the new attributes in any case, but places the view again just when they differ,
        // which spares unmoved cells the work while scrolling.
        if (std::exchange(element.attributes, attributes) != attributes && element.view)
            place(*element.view, attributes);
        tellPlace(element.view.get(), attributes);
        return;
    }

    // A view that arrives during an animation must not fly in from wherever it was last used.
    const bool isAnimated = isInsideAnimation();
    std::shared_ptr<CollectionReusableView> view;
    performWithoutAnimation([&] {
        view = viewForElement(attributes);
        // Read now, while the index path still fits the data. By the time the view leaves, the
        // source may have changed and would name another item.
        const QString identity = view ? identifierOf(attributes) : QString();
        // Recorded even without a view, so the data source is not asked again on each pass while
        // the element stays in the bounds.
        m_state->shown[key] = {attributes, view, identity};
        if (!view)
            return;
        install(view, attributes);
        tellPlace(view.get(), attributes);
        // Lays out the contents while animations are off. Left until later, they would move from
        // their old places inside the running animation.
        if (isAnimated)
            view->layoutIfNeeded();
    });
    if (view && m_state->transition)
        slideIn({attributes, view});
}

std::shared_ptr<CollectionReusableView> CollectionView::viewForElement(const LayoutAttributes& attributes)
{
    const auto source = dataSource();
    // The layout may still name a section that the data no longer has.
    if (!source || attributes.indexPath.section >= numberOfSections())
        return nullptr;

    std::shared_ptr<CollectionReusableView> view;
    // Tells the dequeue call which place is being filled. It has to be reset after the switch, or
    // a later call from elsewhere would get this place.
    m_state->requested = attributes;
    switch (attributes.category) {
    case ElementCategory::Cell:
        if (exists(attributes.indexPath))
            view = source->collectionViewCellForItemAtIndexPath(*this, attributes.indexPath);
        break;
    case ElementCategory::SupplementaryView:
        view = source->collectionViewViewForSupplementaryElementOfKind(*this, attributes.kind, attributes.indexPath);
        break;
    case ElementCategory::DecorationView:
        // Decorations come from the layout, not the data source, and their kind doubles as the
        // identifier. Registering on each use picks up the factory of the present layout.
        registerFactory(attributes.kind, attributes.kind, m_layout->m_decorationFactories[attributes.kind]);
        view = dequeue(attributes.kind, attributes.kind, attributes.indexPath);
        break;
    }
    m_state->requested.reset();
    return view;
}

void CollectionView::install(const std::shared_ptr<CollectionReusableView>& view, const LayoutAttributes& attributes)
{
    m_state->pool.withdraw(*view);
    // A view that was dequeued for this place already has its frame; this is for one that the data
    // source got in another way.
    if (view->frame() != attributes.frame)
        place(*view, attributes);
    if (attributes.category != ElementCategory::Cell)
        return addSubview(view);

    // Cells lie below headers and whatever else has been added.
    if (view->superview() != this)
        insertSubview(view, 0);
    view->setHidden(false);
    // The selection is kept by index path, not in the cells, so a cell that scrolls back in has to
    // be marked again.
    if (m_state->selection.contains(attributes.indexPath))
        setItemSelected(attributes.indexPath, true);
}

QString CollectionView::identifierOf(const LayoutAttributes& attributes)
{
    const auto source = dataSource();
    if (!source)
        return {};
    switch (attributes.category) {
    case ElementCategory::Cell: return source->itemIdentifier(*this, attributes.indexPath);
    case ElementCategory::SupplementaryView: return identifierOfSection(attributes.indexPath.section);
    case ElementCategory::DecorationView: break;
    }
    return {};
}

// A section is known by its items: "a" and "b" give "a" and "b" joined by a line break. One item
// without an identity leaves the whole section without one, and so does an empty section. Adding,
// removing or reordering items changes the result, and every item is asked for it.
QString CollectionView::identifierOfSection(int section)
{
    const auto source = dataSource();
    const int count = source && section < numberOfSections() ? numberOfItemsInSection(section) : 0;
    QStringList identities;
    for (int item = 0; item < count; ++item) {
        QString identity = source->itemIdentifier(*this, {section, item});
        if (identity.isEmpty())
            return {};
        identities << std::move(identity);
    }
    return identities.join(u'\n');
}

std::optional<int> CollectionView::sectionForIdentifier(const QString& identity, int near)
{
    if (identity.isEmpty())
        return std::nullopt;
    std::optional<int> found;
    for (int section = 0; section < numberOfSections(); ++section) {
        // The nearest match wins, and the earlier one on a tie: near 2, section 1 is taken over 3.
        // The distance is tested first, as building an identity asks for all items of a section.
        if ((!found || std::abs(section - near) < std::abs(*found - near)) && identifierOfSection(section) == identity)
            found = section;
    }
    return found;
}

std::optional<IndexPath> CollectionView::indexPathForIdentifier(
    const QString& identity, IndexPath near, std::optional<int> onlySection)
{
    const auto source = dataSource();
    if (!source || identity.isEmpty())
        return std::nullopt;
    // The same item may stand in two places, as a story in two channels: the one nearest its old place is taken.
    std::optional<IndexPath> found;
    const auto distance = [&](IndexPath path) {
        // Pairs compare by section first. Near section 1, item 5, the place (1, 9) at distance (0,
        // 4) beats (2, 5) at (1, 0).
        return std::pair(std::abs(path.section - near.section), std::abs(path.item - near.item));
    };
    const int sections = numberOfSections();
    // Given a section, the loop runs for that one alone. If it does not exist it has 0 items, and
    // nothing is found.
    for (int section = onlySection.value_or(0); section < (onlySection ? *onlySection + 1 : sections); ++section) {
        for (int item = 0; item < numberOfItemsInSection(section); ++item) {
            const IndexPath path{section, item};
            if ((!found || distance(path) < distance(*found)) && source->itemIdentifier(*this, path) == identity)
                found = path;
        }
    }
    return found;
}

// Moves the remembered focus to where its item now stands. When the identity is empty or gone, or
// the focus was in a decoration, the mark is dropped rather than given to whatever took the old
// place.
void CollectionView::findReloadedItems()
{
    State& state = *m_state;
    if (state.pressIsSought)
        findPressedItem();
    auto& holder = state.focusMark;
    if (!holder)
        return;
    std::optional<IndexPath> found;
    if (holder->key.category == ElementCategory::Cell) {
        found = indexPathForIdentifier(holder->identity, holder->key.indexPath);
    } else if (holder->key.category == ElementCategory::SupplementaryView) {
        // A header or footer comes back with its section, wherever that went.
        if (const auto section = sectionForIdentifier(holder->identity, holder->key.indexPath.section))
            found = IndexPath{*section, holder->key.indexPath.item};
    }
    if (found)
        holder->key.indexPath = *found;
    else
        holder.reset();
}

void CollectionView::recycle(const ShownElement& element)
{
    recycle(element.attributes, element.view, element.identity);
}

void CollectionView::recycle(
    const LayoutAttributes& attributes, const std::shared_ptr<CollectionReusableView>& view, const QString& identity)
{
    if (!view)
        return;
    // The focus leaves with what the view showed, rather than stay with the view as it shows something else.
    if (auto mark = keyboard::takeFocusFrom(*view))
        m_state->focusMark = State::FocusHolder{ElementKey::of(attributes), identity, std::move(*mark)};
    // Pooled before the delegate hears of it, with the attributes the view was shown with. After a
    // reload the index path passed on therefore belongs to the former data.
    m_state->pool.put(view, attributes);
    if (const auto listener = delegate(); listener && attributes.category == ElementCategory::Cell)
        listener->collectionViewDidEndDisplayingCell(
            *this, static_cast<CollectionViewCell&>(*view), attributes.indexPath);
}

} // namespace vzt::ui
