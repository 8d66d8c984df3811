#pragma once

#include "app/shell/menu/VZTMainMenuViewDelegate.h"
#include "content/config/VZTConfig.h"
#include "kit/widgets/KPSectionView.h"
#include "platform/ui/lists/TableView.h"

namespace vzt {

namespace ui {
class ViewController;
}

class MenuSearchBar;

/// The side menu: a search field above three tabs for the sections, the shows and the radio. It only reports choices.
class VZTMainMenuView : public ui::View,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public KPSectionViewDelegate {
public:
    using View::View;

    void setDelegate(const std::weak_ptr<VZTMainMenuViewDelegate>& delegate);
    /// The parent of the radio tab's controller.
    void setViewController(std::weak_ptr<ui::ViewController> controller) { m_viewController = std::move(controller); }
    /// Both tables are empty without one.
    void setConfig(std::shared_ptr<VZTConfig> config);
    void reloadData();

    const std::shared_ptr<MenuSearchBar>& searchContainerView() const { return m_searchContainerView; }
    void viewWillDisappear();

    int tableViewNumberOfRowsInSection(ui::TableView& table, int) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath row) override;
    /// The page that the row opens, by its ref, id or feed.
    QString itemIdentifier(ui::TableView& table, ui::IndexPath row) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath row) override;
    bool tableViewCanMoveRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return true; }
    void tableViewMoveRowAtIndexPath(ui::TableView&, ui::IndexPath from, ui::IndexPath to) override;
    void sectionViewDidChangeToSection(KPSectionView&, int index) override;

protected:
    void setUp() override;

private:
    enum class Tab { Sections = 0, Shows = 1, Radio = 2 };

    void configureTabs();
    std::shared_ptr<ui::TableView> addTable(qreal rowHeight);
    void configureSectionsTableView();
    void configureShowsTableView();
    /// Does nothing while there is no radio, and once the tab has been filled.
    void configureRadioView();
    std::shared_ptr<ui::View> tableHeaderView();
    void topStoriesButtonTapped();
    QRectF panelFrame() const;
    VZTPageList pagesOf(const ui::TableView& table) const;

    std::weak_ptr<VZTMainMenuViewDelegate> m_delegate;
    std::weak_ptr<ui::ViewController> m_viewController;
    std::shared_ptr<VZTConfig> m_config;
    std::shared_ptr<MenuSearchBar> m_searchContainerView;
    std::shared_ptr<ui::TableView> m_sectionsTablesView;
    std::shared_ptr<ui::TableView> m_showsTablesView;
    std::shared_ptr<ui::View> m_radioView;
};

} // namespace vzt
