/*
 * Lays out the menu as a search bar, a band of tabs and, below them, panels that share one frame
 * and are switched by their alpha alone. One object is data source and delegate of both tables and
 * tells them apart by address; their rows are read from the shared configuration at each call.
 * Choices go to a weakly held delegate, which the search bar also reports to directly. A reorder
 * is the one change made here to the configuration, and it happens before the delegate hears of
 * it.
 */
#include "app/shell/menu/VZTMainMenuView.h"

#include "app/shell/menu/MenuCells.h"
#include "app/shell/menu/MenuSearchBar.h"
#include "kit/screens/RadioControl.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controllers/ViewController.h"

namespace vzt {
namespace {

constexpr qreal kSearchHeight = 44;
constexpr qreal kTabsHeight = 44;
constexpr ui::EdgeInsets kTabsMargins{.top = 6, .left = 5, .bottom = 6, .right = 5};
constexpr qreal kSectionRowHeight = 44;
constexpr qreal kShowRowHeight = 72;

const QString kSectionCell = "SectionCell";
const QString kShowCell = "ShowCell";

std::shared_ptr<ui::View> addLine(ui::View& view, qreal y, qreal thickness, const QColor& color)
{
    auto line = view.add(QRectF(0, y, view.width(), thickness));
    line->setAutoresizingMask(ui::FlexibleWidth);
    line->setBackgroundColor(color);
    return line;
}

} // namespace

void VZTMainMenuView::setUp()
{
    View::setUp();
    const auto backdrop = add(panelFrame());
    backdrop->setAutoresizingMask(ui::FlexibleSize);
    backdrop->setBackgroundColor(colors::darkGrey());
    // Later views lie above earlier ones: the tables go over the backdrop, and the tabs and the
    // search bar follow.
    configureSectionsTableView();
    configureShowsTableView();
    configureTabs();
    m_searchContainerView = add<MenuSearchBar>(QRectF(0, 0, width(), kSearchHeight));
    m_searchContainerView->setAutoresizingMask(ui::FlexibleWidth);
}

// Leaves out the top 44 + 44 = 88, so bounds of 320 by 568 give a panel 480 high at y 88. Panels
// take this frame once, when they are made, and then follow the view through their autoresizing
// masks.
QRectF VZTMainMenuView::panelFrame() const
{
    return ui::inset(bounds(), {.top = kSearchHeight + kTabsHeight});
}

void VZTMainMenuView::configureTabs()
{
    const auto container = addLine(*this, kSearchHeight, kTabsHeight, colors::navLightGrey());
    addLine(*container, 0, 0.5, colors::grey());

    const auto tabs = container->add<KPSectionView>(ui::inset(container->bounds(), kTabsMargins));
    tabs->setAutoresizingMask(ui::FlexibleSize);
    // The order of these calls has to match the values of Tab, because
    // sectionViewDidChangeToSection casts the index straight to it.
    tabs->addSectionWithTitle("Sections");
    tabs->addSectionWithTitle("Shows");
    tabs->addSectionWithTitle("Radio", ui::Image::named("ic_radio"), ui::Image::named("ic_radio_selected"));
    tabs->setDelegate(weak(this));
    // Agrees with the panels as built: the sections table keeps its alpha, while the shows table
    // starts at 0.
    tabs->setSection(int(Tab::Sections), false);
}

std::shared_ptr<ui::TableView> VZTMainMenuView::addTable(qreal rowHeight)
{
    auto table = add<ui::TableView>(panelFrame());
    table->setAutoresizingMask(ui::FlexibleSize);
    table->setRowHeight(rowHeight);
    table->setSeparatorStyle(ui::SeparatorStyle::None);
    table->setScrollsToTop(false);
    table->setIndicatorStyle(ui::ScrollIndicatorStyle::White);
    table->setDataSource(weak(this));
    table->setDelegate(weak(this));
    return table;
}

// The clear background lets the backdrop through. Since the table never leaves editing, selection
// has to be allowed during editing for its rows to open anything.
void VZTMainMenuView::configureSectionsTableView()
{
    m_sectionsTablesView = addTable(kSectionRowHeight);
    m_sectionsTablesView->registerClass<VZTMenuTableViewCell>(kSectionCell);
    m_sectionsTablesView->setBackgroundColor(colors::clear());
    m_sectionsTablesView->setTableHeaderView(tableHeaderView());
    // Always editing, so that the handles always show.
    m_sectionsTablesView->setAllowsSelectionDuringEditing(true);
    m_sectionsTablesView->setEditing(true);
}

void VZTMainMenuView::configureShowsTableView()
{
    m_showsTablesView = addTable(kShowRowHeight);
    m_showsTablesView->registerClass<VZTShowCell>(kShowCell);
    m_showsTablesView->setBackgroundColor(colors::darkGrey());
    m_showsTablesView->setAlpha(0);
}

// Needs the parent controller, so setViewController must come before the radio tab is first
// chosen. When no controller can be made, m_radioView stays null and the next choice of the tab
// tries again.
void VZTMainMenuView::configureRadioView()
{
    const auto parent = m_viewController.lock();
    const auto radio = parent && !m_radioView ? radioControl().makeNowPlayingController() : nullptr;
    if (!radio)
        return;
    // The usual order for a child controller: it is added to the parent, then its view to the
    // hierarchy, and last it is told that the move is done.
    parent->addChildViewController(radio);
    m_radioView = radio->view();
    m_radioView->setFrame(panelFrame());
    m_radioView->setAutoresizingMask(ui::FlexibleSize);
    // The caller's animation then fades it in from 0.
    m_radioView->setAlpha(0);
    addSubview(m_radioView);
    radio->didMoveToParentViewController(parent.get());
}

/// Its background marks it as the row that was chosen last.
std::shared_ptr<ui::View> VZTMainMenuView::tableHeaderView()
{
    auto button = make<ui::Button>(QRectF(0, 0, width(), kSectionRowHeight));
    button->setBackgroundColor(colors::charcoal());
    button->setImage(ui::Image::named("ic_vzt"));
    button->setAdjustsImageWhenHighlighted(false);
    button->setTitle("Top Stories");
    button->setTitleColor(colors::navLightGrey());
    button->titleLabel()->setFont(fonts::proximaNovaFontOfSize(18));
    button->setContentHorizontalAlignment(ui::HorizontalAlignment::Left);
    button->setContentEdgeInsets({.top = 8, .left = 14});
    button->setImageEdgeInsets({.left = 4});
    button->setTitleEdgeInsets({.left = 24});
    button->onTap(guarded(this, [this] { topStoriesButtonTapped(); }));
    // At y 43 of 44, like the rows' own lines. It has the colour of the marked background, so it
    // stands out only once a chosen row has cleared that.
    addLine(*button, kSectionRowHeight - 1, 1, colors::charcoal());
    return button;
}

// Hands the delegate on to the search bar, so setUp must have built the bar by now.
void VZTMainMenuView::setDelegate(const std::weak_ptr<VZTMainMenuViewDelegate>& delegate)
{
    m_delegate = delegate;
    m_searchContainerView->setDelegate(delegate);
}

void VZTMainMenuView::setConfig(std::shared_ptr<VZTConfig> config)
{
    m_config = std::move(config);
    reloadData();
}

void VZTMainMenuView::reloadData()
{
    m_sectionsTablesView->reloadData();
    m_showsTablesView->reloadData();
}

void VZTMainMenuView::viewWillDisappear()
{
    m_searchContainerView->finishEditing();
}

// Whatever is not the sections table counts as the shows table, so a third table would need a case
// of its own here.
VZTPageList VZTMainMenuView::pagesOf(const ui::TableView& table) const
{
    if (!m_config)
        return {};
    return &table == m_sectionsTablesView.get() ? m_config->orderedSections() : m_config->shows();
}

int VZTMainMenuView::tableViewNumberOfRowsInSection(ui::TableView& table, int)
{
    return int(pagesOf(table).size());
}

std::shared_ptr<ui::TableViewCell> VZTMainMenuView::tableViewCellForRowAtIndexPath(
    ui::TableView& table, ui::IndexPath row)
{
    const VZTPageList pages = pagesOf(table);
    // The cast turns a negative item into a huge number, so this one comparison rejects both ends:
    // -1 fails as surely as an item equal to the size. A null page in the list gives no cell
    // either.
    const auto page = size_t(row.item) < pages.size() ? pages[row.item] : nullptr;
    if (!page)
        return nullptr;
    if (&table == m_sectionsTablesView.get()) {
        const auto cell = table.dequeueReusableCell<VZTMenuTableViewCell>(kSectionCell);
        cell->configureWithSection(*page);
        return cell;
    }
    const auto cell = table.dequeueReusableCell<VZTShowCell>(kShowCell);
    cell->setShow(*page);
    return cell;
}

// Takes the first name that is not empty, in this order: with an empty ref and the section id
// "news" the result is "page news". As it comes from the page and not from the row number, it
// stays the same when the page is moved.
QString VZTMainMenuView::itemIdentifier(ui::TableView& table, ui::IndexPath row)
{
    const VZTPageList pages = pagesOf(table);
    const auto page = size_t(row.item) < pages.size() ? pages[row.item] : nullptr;
    if (!page)
        return {};
    for (const QString& name : {page->ref(), page->sectionId(), page->nakedUrl()}) {
        if (!name.isEmpty())
            return "page " + name;
    }
    return {};
}

// The header is no row of the table, so the table cannot keep the two marks apart. This method
// marks the header and deselects the row; tableViewDidSelectRowAtIndexPath clears the header in
// turn.
void VZTMainMenuView::topStoriesButtonTapped()
{
    m_sectionsTablesView->tableHeaderView()->setBackgroundColor(colors::charcoal());
    if (const auto row = m_sectionsTablesView->indexPathForSelectedRow())
        m_sectionsTablesView->deselectRowAtIndexPath(*row, true);
    if (const auto delegate = m_delegate.lock())
        delegate->didSelectSectionAtIndex(kTopStoriesRow);
}

void VZTMainMenuView::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath row)
{
    const auto delegate = m_delegate.lock();
    if (!delegate)
        return;
    // Shows have no header to unmark, so their choice is only reported.
    if (&table == m_showsTablesView.get())
        return delegate->didSelectShowAtIndex(row.item);
    table.tableHeaderView()->setBackgroundColor(colors::clear());
    delegate->didSelectSectionAtIndex(row.item);
}

// Only the sections table is put into editing, so the indices refer to the ordered sections. The
// configuration changes first because the delegate is promised the new order.
void VZTMainMenuView::tableViewMoveRowAtIndexPath(ui::TableView&, ui::IndexPath from, ui::IndexPath to)
{
    if (m_config)
        m_config->moveSectionItemAtIndex(from.item, to.item);
    if (const auto delegate = m_delegate.lock())
        delegate->didFinishReorderingOfItems();
}

void VZTMainMenuView::sectionViewDidChangeToSection(KPSectionView&, int index)
{
    const Tab tab = Tab(index);
    // Made this late to keep it out of the launch.
    if (tab == Tab::Radio)
        configureRadioView();
    // Every panel gets its alpha each time, whichever tab was left. Without a radio view both
    // tables still fade out, and the backdrop remains.
    ui::animate({.duration = 200ms}, [&] {
        m_sectionsTablesView->setAlpha(tab == Tab::Sections ? 1 : 0);
        m_showsTablesView->setAlpha(tab == Tab::Shows ? 1 : 0);
        if (m_radioView)
            m_radioView->setAlpha(tab == Tab::Radio ? 1 : 0);
    });
}

} // namespace vzt
