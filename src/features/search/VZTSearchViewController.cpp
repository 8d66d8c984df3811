/*
 * Runs a search, lists its hits and opens the one that is tapped. The answer is parsed and goes to
 * showResults(), which swaps m_searchResultsArray and reloads the table; the table's callbacks
 * then read their rows straight from that array. An empty array still makes one row, so a callback
 * that turns a row into a hit has to deal with that case first. A tap fetches the full item by the
 * hit's guid, and openFetchedResult() hands it to the delegate or shows an alert.
 */
#include "features/search/VZTSearchViewController.h"

#include "content/access/VZTDataProvider.h"
#include "content/access/VZTNetworkingManager.h"
#include "content/model/VZTChannel.h"
#include "features/search/VZTSearchCell.h"
#include "features/search/VZTSearchResult.h"
#include "kit/theme/Colors.h"
#include "kit/widgets/KPAlertManager.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/core/Accessibility.h"
#include "services/analytics/VZTAnalyticsManager.h"

namespace vzt {
namespace {

const QString kCellIdentifier = QStringLiteral("searchTableViewCell");
constexpr qreal kSpinnerY = 60;

/// A gallery opens as its channel, and any other channel as its first item. Null when there is nothing to open.
std::shared_ptr<Object> openableContent(const std::shared_ptr<Object>& object)
{
    const auto channel = std::dynamic_pointer_cast<VZTChannel>(object);
    // A null object ends here too: both casts turn it into null, which the caller reports as
    // unavailable content.
    if (!channel)
        return std::dynamic_pointer_cast<VZTItemModel>(object);
    if (channel->items().empty())
        return nullptr;

    // The first item alone decides for the whole channel: a story followed by ten images opens as
    // that story. front() needs the check for an empty list above.
    const auto first = channel->items().front();
    const bool isGallery
        = first->contentType() == "imagemaster" || first->contentType() == VZTContentTypeImageIdentifier;
    return isGallery ? object : first;
}

} // namespace

VZTSearchViewController::VZTSearchViewController(std::weak_ptr<VZTSearchViewControllerDelegate> delegate)
    : m_delegate(std::move(delegate))
{
}

void VZTSearchViewController::viewDidLoad()
{
    VZTViewController::viewDidLoad();
    view()->setBackgroundColor(colors::DRKGrey());

    m_searchTableView = view()->add<ui::TableView>(view()->bounds());
    m_searchTableView->setAutoresizingMask(ui::FlexibleSize);
    m_searchTableView->setBackgroundColor(Qt::transparent);
    m_searchTableView->setSeparatorColor(Qt::black);
    m_searchTableView->setIndicatorStyle(ui::ScrollIndicatorStyle::White);
    m_searchTableView->registerClass<VZTSearchCell>(kCellIdentifier);
    m_searchTableView->setDataSource(shared(this));
    m_searchTableView->setDelegate(shared(this));
    m_searchTableView->setHidden(true);

    m_activityIndicator = view()->add<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::WhiteLarge);
    m_activityIndicator->setCenter({view()->bounds().center().x(), kSpinnerY});
    // Flexible margins on both sides keep the spinner centred when the width changes.
    m_activityIndicator->setAutoresizingMask(ui::FlexibleLeftMargin | ui::FlexibleRightMargin);

    // Leaves room below the rows as high as the keyboard, so that the last hits can be scrolled
    // clear of it. Hiding the keyboard resets all four insets.
    m_keyboardAppeared = notifications().observe(ui::kKeyboardDidShowNotification, [this](const Notification& shown) {
        m_searchTableView->setContentInset({0, 0, shown.userInfo[ui::kKeyboardFrameEndKey].toRectF().height(), 0});
    });
    m_keyboardDisappeared = notifications().observe(
        ui::kKeyboardDidHideNotification, [this](auto&) { m_searchTableView->setContentInset({}); });
}

void VZTSearchViewController::viewWillAppear(bool animated)
{
    VZTViewController::viewWillAppear(animated);
    // Keeps the row of a search that found nothing from greeting the reader on the next visit.
    // Earlier hits stay as they were.
    if (m_searchResultsArray.empty())
        m_searchTableView->setHidden(true);
}

void VZTSearchViewController::performSearchWithQuery(const QString& query)
{
    // The table and the spinner are made in viewDidLoad(), so the view has to be loaded before
    // they are used.
    view();
    analyticsManager().trackSearch();
    m_searchTableView->setHidden(true);
    m_activityIndicator->startAnimating();

    // Each search takes the next number and its answer carries it. If search 2 starts while 1 is
    // under way, the answer to 1 finds m_searchNumber at 2 and is dropped, and the spinner runs on
    // for 2.
    VZTNetworkingManager::sharedInstance().fetchSearchResultsWithQuery(
        query, guarded(this, [this, number = ++m_searchNumber](const std::shared_ptr<KPNetworkResponse>& response) {
            if (number == m_searchNumber)
                showResults(VZTSearchResult::deserializeArrayFromJSONData(response ? response->body() : QByteArray()));
        }));
}

void VZTSearchViewController::clearSearchResults()
{
    view();
    // No request carries this new number, so an answer still on its way no longer matches.
    ++m_searchNumber;
    showResults({});
    // Has to follow showResults(), which makes the table visible even for an empty list.
    m_searchTableView->setHidden(true);
}

void VZTSearchViewController::showResults(Results results)
{
    m_searchResultsArray = std::move(results);
    m_activityIndicator->stopAnimating();
    m_searchTableView->reloadData();
    m_searchTableView->setContentOffset({});
    m_searchTableView->setHidden(false);
    // Readers go on to the first result, or hear that there is none.
    ui::postAccessibilityNotification(ui::AccessibilityNotification::LayoutChanged, m_searchTableView);
}

int VZTSearchViewController::tableViewNumberOfRowsInSection(ui::TableView&, int)
{
    // With 7 hits there are 7 rows, and with none there is 1, for the message.
    return std::max(int(m_searchResultsArray.size()), 1);
}

std::shared_ptr<ui::TableViewCell> VZTSearchViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, ui::IndexPath row)
{
    const auto cell = table.dequeueReusableCell<VZTSearchCell>(kCellIdentifier);
    if (m_searchResultsArray.empty())
        cell->configureCellForNoResults();
    else
        cell->configureCellWithSearchResult(*m_searchResultsArray.at(row.item));
    cell->setSelectionStyle(m_searchResultsArray.empty() ? ui::SelectionStyle::None : ui::SelectionStyle::Gray);
    cell->setBackgroundColor(colors::charcoal());
    return cell;
}

bool VZTSearchViewController::rowIsItem(ui::TableView&, ui::IndexPath)
{
    // The one row of a search that found nothing says so, and is no hit.
    return !m_searchResultsArray.empty();
}

QString VZTSearchViewController::itemIdentifier(ui::TableView&, ui::IndexPath row)
{
    // Also catches the message row: with no hits, row 0 is already out of range and gets a null
    // text.
    if (row.item < 0 || row.item >= int(m_searchResultsArray.size()))
        return {};
    const VZTSearchResult& result = *m_searchResultsArray[row.item];
    // The prefixes keep a guid and a link with the same text apart: guid "42" gives "item 42".
    if (!result.guid().isEmpty())
        return "item " + result.guid();
    return result.link().isEmpty() ? QString() : "link " + result.link();
}

qreal VZTSearchViewController::tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath row)
{
    if (m_searchResultsArray.empty())
        return 0;
    return VZTSearchCell::sizeForCellWithWidth(table.width(), *m_searchResultsArray.at(row.item)).height();
}

void VZTSearchViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath row)
{
    table.deselectRowAtIndexPath(row, true);
    // A tap on the message row ends here, since 0 >= 0, after its highlight has been cleared.
    if (row.item >= int(m_searchResultsArray.size()))
        return;

    // Stays up until openFetchedResult() takes it down.
    showProgressHUDWithMessage("Loading...");
    VZTDataProvider::defaultProvider().remoteItemWithID(m_searchResultsArray[row.item]->guid(),
        guarded(this, [this](const VZTDataProviderResponse& response) { openFetchedResult(response.dataObject); }));
}

void VZTSearchViewController::openFetchedResult(const std::shared_ptr<Object>& object)
{
    // Comes before the branches, so the progress display goes away whether the item opens, is
    // unavailable or has no delegate left to take it.
    hideProgressHUD(true);
    const auto content = openableContent(object);
    if (!content)
        KPAlertManager::showAlertViewWithTitle(
            "Content Unavailable", "The content you requested is currently unavailable.");
    else if (const auto delegate = m_delegate.lock())
        delegate->searchViewControllerSelectedResultItem(content);
}

} // namespace vzt
