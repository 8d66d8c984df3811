/*
 * Builds a screen around a list and keeps it in step with the navigation bar. `loadView` makes the
 * views and passes the list through `setCollectionView`, which wires it to this controller;
 * `viewDidLoad` then sets the first top inset, and later changes of the bar's height adjust it.
 * Reloading and clearing the selection wait for `viewWillAppear`, steered by two flags. Subclasses
 * hook in through the virtual methods that configure the list, choose the ad's view and run the
 * refresh.
 */
#include "kit/screens/VZTCollectionViewController.h"

#include "kit/screens/navigation/VZTNavigationBar.h"
#include "kit/theme/Colors.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"

namespace vzt {

VZTCollectionViewController::VZTCollectionViewController(
    std::shared_ptr<ui::CollectionViewLayout> layout, bool hasTopBar)
    : m_layout(layout ? std::move(layout) : make<ui::CollectionViewFlowLayout>())
    , m_hasTopBar(hasTopBar)
{
}

void VZTCollectionViewController::loadView()
{
    const auto root = make<ui::View>(ui::inset(ui::screen::bounds(), {.top = ui::statusBar::frame().height()}));
    root->setAutoresizingMask(ui::FlexibleSize);
    setView(root);

    m_collectionHolder = root->add(root->bounds());
    m_collectionHolder->setAutoresizingMask(ui::FlexibleSize);
    m_collectionHolder->setClipsToBounds(true);

    // The list goes through the setter, not straight into the field, so that it has its delegate,
    // data source and registered classes before it joins the view tree.
    setCollectionView(make<ui::CollectionView>(m_collectionHolder->bounds(), m_layout));
    m_collectionView->setAutoresizingMask(ui::FlexibleSize);
    m_collectionHolder->addSubview(m_collectionView);

    if (m_hasTopBar) {
        m_topBarHolder = root->add(QRectF(0, 0, root->width(), kTopBarHeight));
        m_topBarHolder->setBackgroundColor(colors::grey());
        m_topBarHolder->setClipsToBounds(true);
    }
}

void VZTCollectionViewController::setCollectionView(std::shared_ptr<ui::CollectionView> list)
{
    // Without this check the same list would lose its delegate and data source below, only to be
    // configured a second time.
    if (list == m_collectionView)
        return;
    // Others may still hold the replaced list, so it must stop calling this controller.
    if (const auto former = std::exchange(m_collectionView, list)) {
        former->setDelegate({});
        former->setDataSource({});
    }
    if (!list)
        return;
    list->setAutoresizesSubviews(false);
    configureCollectionView(*list);
}

void VZTCollectionViewController::configureCollectionView(ui::CollectionView& list)
{
    list.setDelegate(weak(this));
    list.setDataSource(weak(this));
    // One control serves each list in turn, as `pullToRefreshControl` makes it just once.
    list.addSubview(pullToRefreshControl());
    registerClassesForCollectionView(list);
}

void VZTCollectionViewController::registerClassesForCollectionView(ui::CollectionView& list)
{
    list.registerSupplementaryClass<ui::CollectionReusableView>(
        ui::kElementKindSectionHeader, VZTCollectionViewControllerAdViewReuseIdentifier);
}

void VZTCollectionViewController::viewDidLoad()
{
    VZTViewController::viewDidLoad();
    // With a bar 64 high the list gets a top inset of 64 and an offset of -64, so its content
    // starts just below the bar.
    if (const auto bar = navigationBar())
        insetList({.top = bar->height()}, false);
}

void VZTCollectionViewController::viewWillAppear(bool animated)
{
    VZTViewController::viewWillAppear(animated);
    // The flag is exchanged only when there is a list. Without one it stays set, and the reload
    // waits for a later appearance.
    if (m_collectionView && std::exchange(m_reloadsOnAppearing, false))
        m_collectionView->reloadData();
    if (m_clearsSelection)
        clearCollectionViewSelection(animated);
}

void VZTCollectionViewController::navigationBarDidChangeHeight(VZTNavigationBar& bar)
{
    if (!m_collectionView)
        return;
    // Starting from the present insets keeps whatever a subclass has set at the sides and the
    // bottom.
    ui::EdgeInsets insets = m_collectionView->contentInset();
    insets.top = bar.height();
    insetList(insets, true);
}

void VZTCollectionViewController::insetList(const ui::EdgeInsets& insets, bool animated)
{
    m_collectionView->setContentInset(insets);
    m_collectionView->setContentOffset({0, -insets.top}, animated);
}

void VZTCollectionViewController::clearCollectionViewSelection(bool animated)
{
    if (!m_collectionView)
        return;
    for (const ui::IndexPath indexPath : m_collectionView->indexPathsForSelectedItems())
        m_collectionView->deselectItemAtIndexPath(indexPath, animated);
}

std::shared_ptr<ui::CollectionReusableView>
VZTCollectionViewController::dequeueReusableSupplementaryViewFromCollectionView(
    ui::CollectionView& list, const QString& kind, QString identifier, ui::IndexPath indexPath)
{
    // An ad's identifier replaces the caller's, even an empty one. A footer then overrides either,
    // but only past the empty check: a footer asked for with an empty identifier and no ad gives
    // null.
    if (shouldDequeueAdViewAtIndexPath(indexPath, kind))
        identifier = VZTCollectionViewControllerAdViewReuseIdentifier;
    if (identifier.isEmpty())
        return nullptr;
    if (kind == ui::kElementKindSectionFooter)
        identifier = kFooterReuseIdentifier;
    return list.dequeueReusableSupplementaryView(kind, identifier, indexPath);
}

const std::shared_ptr<VZTRefreshControl>& VZTCollectionViewController::pullToRefreshControl()
{
    if (!m_refreshControl) {
        m_refreshControl = make<VZTRefreshControl>();
        m_refreshControl->addAction(guarded(this, [this] { performRefreshFromControl(*m_refreshControl); }));
    }
    return m_refreshControl;
}

void VZTCollectionViewController::performRefreshFromControl(VZTRefreshControl& control)
{
    // An override that does not call this has to end the refresh itself, or the control goes on
    // refreshing.
    control.endRefreshing();
}

} // namespace vzt
