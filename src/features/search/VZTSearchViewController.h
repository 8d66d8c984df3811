/*
 * Declares the search screen, which serves as data source and delegate of its own table. Callers
 * start or clear a search, and the chosen content goes out through the delegate.
 */
#pragma once

#include "features/search/VZTSearchViewControllerDelegate.h"
#include "kit/screens/VZTViewController.h"
#include "platform/ui/lists/TableView.h"

namespace vzt {

namespace ui {
class ActivityIndicatorView;
}
class VZTSearchResult;

/// The hits of a search, which the menu lays over itself.
class VZTSearchViewController : public VZTViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // The delegate is held weakly: once it is gone, a fetched result is dropped silently.
    explicit VZTSearchViewController(std::weak_ptr<VZTSearchViewControllerDelegate> delegate);

    /// Both drop the answer of any earlier search that is still under way.
    void performSearchWithQuery(const QString& query);
    void clearSearchResults();

    // At least 1, even without hits.
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath row) override;
    /// The result's guid, else its link.
    QString itemIdentifier(ui::TableView&, ui::IndexPath row) override;
    bool rowIsItem(ui::TableView&, ui::IndexPath row) override;
    qreal tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath row) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath row) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    using Results = std::vector<std::shared_ptr<VZTSearchResult>>;

    // Replaces the whole list, stops the spinner and reveals the table.
    void showResults(Results results);
    // Null leads to an alert.
    void openFetchedResult(const std::shared_ptr<Object>& object);

    std::weak_ptr<VZTSearchViewControllerDelegate> m_delegate;
    // Null until viewDidLoad(), like the spinner.
    std::shared_ptr<ui::TableView> m_searchTableView;
    std::shared_ptr<ui::ActivityIndicatorView> m_activityIndicator;
    // Empty before the first search as well as after one without hits.
    Results m_searchResultsArray;
    // Goes up with each search and each clearing; only an answer with the current number is shown.
    int m_searchNumber = 0;
    Subscription m_keyboardAppeared;
    Subscription m_keyboardDisappeared;
};

} // namespace vzt
