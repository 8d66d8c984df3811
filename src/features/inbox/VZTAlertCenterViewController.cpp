/*
 * Runs the inbox screen around its list: title, filter bar, edit mode with its bottom bar, empty
 * message and busy overlay. Taps on the bars go to the data source, which changes the entries and
 * reports back through the delegate calls; datasourceDidChangeItemSelection then refreshes the
 * buttons, the title and the empty message. The style chosen at construction decides the data
 * source, the default filter, the title and whether there is a close button or a way back. setUp
 * has to come before viewDidLoad, which builds the bars and attaches the data source last. Edit
 * mode is entered and left through editButtonTapped, which keeps the screen, the data source, the
 * bottom bar and the list's insets in step.
 */
#include "features/inbox/VZTAlertCenterViewController.h"

#include "content/config/VZTConfig.h"
#include "content/model/VZTAnalyticsContext.h"
#include "features/inbox/data/VZTAlertCenterCollectionViewDataSource.h"
#include "kit/screens/navigation/VZTNavbarTitleView.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/KPAlertManager.h"
#include "kit/widgets/LiveTray.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Device.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/bars/BarButtonItem.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/lists/CollectionView.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/analytics/VZTAnalyticsManager.h"

namespace vzt {
namespace {

using Screen = VZTAlertCenterViewController;

constexpr qreal kNavigationBarHeight = 44;
// The list is inset by this much and starts at minus this offset. snapTopBar adds it back, so a
// list resting at its top counts as scrolled by 0.
constexpr qreal kTopInset = 88;
/// Raised this far, the filter bar lies behind the navigation bar.
constexpr qreal kFilterBarMinimumY = -46;
constexpr Seconds kSlideDuration = 300ms;

// Looks up the config each time it is asked, so it reports what is current then, and reports
// nothing when there is no config.
class VZTAlertCenterAnalyticsContext : public VZTGeneralAnalyticsContext {
public:
    std::optional<QVariantMap> analytics() const override
    {
        const auto config = VZTConfig::current();
        return config ? config->inboxAnalytics() : std::nullopt;
    }
};

ui::AttributedString titleText(const QString& text)
{
    return ui::AttributedString(text, {.font = fonts::featureTitle(), .color = colors::charcoal()});
}

// Saved and All share the last text.
QString emptyTextFor(InboxFilterType type)
{
    switch (type) {
    case InboxFilterType::Alerts: return "No alert items in your inbox";
    case InboxFilterType::Unread: return "No unread items in your inbox";
    default: return "No stories have been saved to your inbox";
    }
}

// Only All depends on the style: the inbox gets the recent filter and a group's screen the plain
// one. The other types leave the switch with their own filter whatever the style.
std::shared_ptr<VZTItemFilter> makeFilter(InboxFilterType type, Screen::Style style)
{
    switch (type) {
    case InboxFilterType::Saved: return std::make_shared<VZTAlertCenterSavedItemFilter>();
    case InboxFilterType::Alerts: return std::make_shared<VZTAlertCenterAlertsItemFilter>();
    case InboxFilterType::Unread: return std::make_shared<VZTAlertCenterUnreadItemFilter>();
    case InboxFilterType::All: break;
    }
    return style == Screen::Style::Inbox ? std::make_shared<VZTAlertCenterRecentItemFilter>()
                                         : std::make_shared<VZTAlertCenterItemFilter>();
}

} // namespace

Screen::VZTAlertCenterViewController(Style style)
    : VZTCollectionViewController(nullptr, true)
    , m_style(style)
{
}

// Creates what must exist before the view does: presentDetailViewForGroup fills the data source of
// a new screen before pushing it, and the observer writes to the title view, so that is made
// before observing begins.
void Screen::setUp()
{
    VZTCollectionViewController::setUp();
    setProhibitsShowingAlertCenter(true);
    m_titleView = VZTNavbarTitleView::navbarTitleView();
    m_datasource = m_style == Style::Inbox ? make<VZTAlertCenterCollectionViewDataSource>()
                                           : make<VZTAlertCenterGroupDetailCollectionViewDataSource>();
    m_unreadCountChanged = notifications().observe(kVZTAlertCenterUnreadCountChangedNotification,
        &VZTAlertCenterDataManager::sharedManager(),
        [this](const Notification& change) { showUnreadCount(change.userInfo["unreadCount"].toInt()); });
}

// The order matters. The navigation item and the bars are built first because updateToolbarButtons
// uses them without null checks, and because a selection change reported by the data source
// reaches toggleEmptyScreen, which needs the filter bar and the empty view.
void Screen::viewDidLoad()
{
    VZTCollectionViewController::viewDidLoad();
    setUpNavigationItem();
    setUpList();
    addBars();

    m_datasource->setFilter(makeFilter(InboxFilterType::All, m_style));
    m_datasource->setDelegate(shared(this));
    m_datasource->setCollectionView(collectionView());
    updateToolbarButtons();
    analyticsManager().trackPageViewWithContext(VZTAlertCenterAnalyticsContext());
    adjustInsetForTray();
}

void Screen::setUpNavigationItem()
{
    setTitle("Inbox");
    navigationItem()->setBackBarButtonItem(make<ui::BarButtonItem>(QStringLiteral("")));
    navigationItem()->setTitleView(m_titleView);

    const ui::Font font = fonts::proximaNovaLightFontOfSize(16);
    m_editBarButtonItem
        = make<ui::BarButtonItem>(QStringLiteral("Edit"), guarded(this, [this] { editButtonTapped(); }));
    m_editBarButtonItem->setTitleTextAttributes(
        {.font = font, .color = colors::mainDarkBlue()}, {.font = font, .color = colors::navLightGrey()});
    m_editBarButtonItem->setWidth(63);

    // A group's screen is left by swiping or by the back button, so it returns before the close
    // button is made. m_previousBarButtonItem then stays null, and updateToolbarButtons sets no
    // left button.
    if (m_style == Style::GroupDetail) {
        view()->addGesture<ui::SwipeGestureRecognizer>(guarded(this, [this] { goBack(); }));
        return;
    }
    const auto closeButton = make<ui::Button>(QRectF(0, 0, 48, 48));
    closeButton->setImage(ui::Image::named("btn_closeGreyNew"));
    closeButton->setImage(ui::Image::named("btn_closeGrey"), ui::ControlState::Highlighted);
    // Equal and opposite insets move the image 20 to the left without resizing it, and the button
    // keeps its 48 by 48 frame.
    closeButton->setImageEdgeInsets({0, -20, 0, 20});
    closeButton->setAccessibilityLabel("Close");
    closeButton->onTap(guarded(this, [this] { close(); }));
    m_previousBarButtonItem = make<ui::BarButtonItem>(closeButton);
}

void Screen::setUpList()
{
    ui::CollectionView& list = *collectionView();
    list.setAlwaysBounceVertical(true);
    list.setAlwaysBounceHorizontal(false);
    list.setBackgroundColor(Qt::white);
    pullToRefreshControl()->removeFromSuperview();
    list.setContentInset({kTopInset, 0, 0, 0});
    // The offset has to match the inset, or the first rows would start out behind the bars.
    list.setContentOffset({0, -kTopInset});
}

void Screen::addBars()
{
    const QSizeF size = view()->bounds().size();
    // The filter bar sits inside the holder view, so scrolling moves the holder and the bar goes
    // along with it.
    m_filterBarView = topBarViewHolderView()->add<VZTAlertCenterFilterBar>(
        QRectF(0, kNavigationBarHeight, size.width(), VZTAlertCenterFilterBar::kHeight), shared(this));

    // Placed with its top edge on the view's bottom edge, so it starts out of sight.
    // editButtonTapped slides it up by its own height, and the flexible top margin keeps it at the
    // bottom when the view is resized.
    m_editBottomBar = view()->add<VZTAlertCenterBottomBar>(
        QRectF(0, size.height(), size.width(), VZTAlertCenterBottomBar::kHeight), shared(this));
    m_editBottomBar->setAutoresizingMask(ui::FlexibleTopMargin);

    constexpr qreal kEmptyHeight = VZTAlertCenterEmptyScreenView::kHeight;
    m_emptyTrayImageView = view()->add<VZTAlertCenterEmptyScreenView>(
        QRectF(0, (size.height() - kEmptyHeight) / 2, size.width(), kEmptyHeight));
    m_emptyTrayImageView->setHidden(true);
}

void Screen::viewWillAppear(bool animated)
{
    VZTCollectionViewController::viewWillAppear(animated);
    if (const auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
    // Reloading on each appearance lets the rows show what changed while another screen was on
    // top, such as entries that were read or deleted there.
    m_datasource->reloadData();
}

void Screen::viewDidAppear(bool animated)
{
    VZTCollectionViewController::viewDidAppear(animated);
    shareDeepLinkObject();
}

// Later systems shrink the whole screen for the tray.
void Screen::adjustInsetForTray()
{
    // The tray's height can change before the view is loaded, when there is no list to adjust yet;
    // viewDidLoad calls this again once there is.
    if (!isViewLoaded() || device::systemVersionIsAtLeast(8.0))
        return;
    // Audio mode is tested first, so it wins over an open tray. With a height of 120.6 and an open
    // tray outside audio mode, the bottom inset becomes 120 - 44 = 76. The other three insets are
    // kept.
    const qreal allowance = liveTray().isInAudioMode() ? 33 : liveTray().isTrayOpen() ? 44 : 0;
    ui::EdgeInsets insets = collectionView()->contentInset();
    insets.bottom = std::trunc(liveTray().visibleHeightOfPersistentLiveVideo()) - allowance;
    collectionView()->setContentInset(insets);
}

void Screen::handleCollectionViewDidScrollView(ScrollDirection direction, qreal scrollAmount)
{
    // While the list is coasting the bar holds still; handleCollectionViewDidEndDecelerating
    // settles it afterwards.
    if (m_willEndDecelerating)
        return;
    ui::View& bar = *topBarViewHolderView();
    // The bar follows the finger by the distance scrolled and is held between -46 and 0: at -40,
    // scrolling up by 10 asks for -50 and gets -46. A scroll with no direction puts the bar back
    // at 0.
    const qreal y = direction == ScrollDirection::Up ? bar.y() - scrollAmount
        : direction == ScrollDirection::Down         ? bar.y() + scrollAmount
                                                     : 0;
    bar.setY(std::clamp<qreal>(y, kFilterBarMinimumY, 0));
}

void Screen::handleCollectionViewDidEndDecelerating()
{
    // The flag is cleared here and also when a new drag begins, so a drag that interrupts the
    // coasting moves the bar again.
    m_willEndDecelerating = false;
    snapTopBar();
}

// Leaves the bar either fully shown or fully raised, never in between. It is called when a drag
// ends and again when the coasting ends, since the list may have reached an end by then.
void Screen::snapTopBar()
{
    constexpr qreal kNearAnEnd = 44;
    const ui::CollectionView& list = *collectionView();
    ui::View& bar = *topBarViewHolderView();
    const qreal scrolled = list.contentOffset().y() + kTopInset;
    // The farthest the list can scroll, counted from its top like scrolled. Content of 1000 in a
    // list 600 high gives 1000 + 88 - 600 = 488, so the bar shows from 444 on. Content shorter
    // than the list makes this small or negative, and then the bar shows.
    const qreal range = list.contentSize().height() + kTopInset - list.height();
    // The middle test compares how far the bar is raised: at -20 the ratio is about 0.43 and it
    // comes back, at -30 it is about 0.65 and it goes up unless the list is near an end.
    const bool shows = scrolled <= kNearAnEnd || bar.y() / kFilterBarMinimumY <= 0.5 || scrolled >= range - kNearAnEnd;
    ui::animate({.duration = kSlideDuration}, [&] { bar.setY(shows ? 0 : kFilterBarMinimumY); });
}

void Screen::showUnreadCount(int count)
{
    // A group's title carries no count, so the number is ignored here even though the notification
    // reaches both styles.
    if (m_style == Style::GroupDetail)
        return m_titleView->setTitle("Inbox");

    ui::AttributedString title = titleText("VZT News Inbox");
    // Three unread entries add " (3)" in the counter's own font and colour; at zero the title
    // stands alone.
    if (count != 0)
        title.append(ui::AttributedString(
            QString(" (%1)").arg(count), {.font = fonts::alertCenterCounter(), .color = colors::unreadBlue()}));
    showTitle(title);
}

void Screen::showTitle(const ui::AttributedString& title)
{
    m_titleView->setAttributedText(title);
    m_titleView->enableCenteredTitleLayout();
}

// Brings the navigation item, the title and the bottom bar in line with the edit state and the
// selection. Call it after either has changed, with the data source already updated, because the
// counts are read from there.
void Screen::updateToolbarButtons()
{
    ui::NavigationItem& item = *navigationItem();
    m_editBarButtonItem->setTitle(isEditing() ? "Cancel" : "Edit");
    item.setLeftBarButtonItem(isEditing() ? nullptr : m_previousBarButtonItem);
    item.setHidesBackButton(isEditing());
    // While editing the button stays even if the list is empty, since it is the Cancel that leads
    // out. Otherwise an empty list has nothing to edit and the button goes.
    item.setRightBarButtonItem(isEditing() || !m_datasource->filteredItems().empty() ? m_editBarButtonItem : nullptr);

    if (const int selected = m_datasource->numberOfSelectedItems(); isEditing())
        showTitle(titleText(selected > 0 ? QString("%1 Selected").arg(selected) : QString()));
    else
        showUnreadCount(m_datasource->numberOfUnreadItems());

    // The bottom bar is updated even while it is out of sight, so it is right at the moment it
    // slides in.
    m_editBottomBar->updateSelectButtonTitle(m_datasource->isAllSelected());
    m_editBottomBar->updateDeleteButtonState(m_datasource->isAnyItemSelected());
    m_editBottomBar->updateMarkReadButtonState(m_datasource->isAnyItemSelected());
}

void Screen::datasourceDidChangeItemSelection()
{
    updateToolbarButtons();
    toggleEmptyScreen(m_datasource->filteredItems().empty());
}

void Screen::toggleEmptyScreen(bool isEmpty)
{
    // The text is set whether or not the view is shown. keysBackToRows reads the same label aloud
    // when the last row has gone.
    m_emptyTrayImageView->emptyScreenLabel().setText(emptyTextFor(m_filterBarView->filterType()));
    m_emptyTrayImageView->setHidden(!isEmpty);
    collectionView()->setScrollEnabled(!isEmpty);
    // A list that cannot scroll could never bring a raised filter bar back.
    if (isEmpty)
        topBarViewHolderView()->setY(0);
}

void Screen::editButtonTapped()
{
    // Everything below asks isEditing for the new state, so the switch has to come first.
    setEditing(!isEditing());
    const qreal barHeight = isEditing() ? VZTAlertCenterBottomBar::kHeight : 0;
    ui::animate({.duration = kSlideDuration}, [&] { m_editBottomBar->setY(view()->bounds().height() - barHeight); });
    // Leaving edit mode makes the data source drop its selection. That has to happen before
    // updateToolbarButtons, which counts the selected rows.
    m_datasource->setEditing(isEditing());
    updateToolbarButtons();

    // The insets are saved on the way in and put back on the way out. Meanwhile the bottom inset
    // is the bar's height, so the last row can be scrolled clear of it.
    if (isEditing())
        m_previousCollectionViewEdgeInsets = collectionView()->contentInset();
    collectionView()->setContentInset(isEditing()
            ? ui::EdgeInsets{m_previousCollectionViewEdgeInsets.top, 0, barHeight, 0}
            : m_previousCollectionViewEdgeInsets);
}

// Ends edit mode after a batch action. The check matters for Mark Read, whose completion comes
// later: if Cancel was tapped in the meantime, an unchecked toggle would start editing again.
void Screen::finishEditing()
{
    if (isEditing())
        editButtonTapped();
    if (m_style == Style::GroupDetail && m_datasource->filteredItems().empty())
        goBack();
}

/// For Delete and Mark Read, which end editing and take their bar away: a keyboard that was on them goes on from the
/// first row that was chosen, or the one now in its place, where what they did shows; with no rows left, from the
/// filter, the first control above the empty list. What they did is told there, as "2 deleted", since the rows it took
/// or the state it changed are not heard by themselves, or on the inbox when a thread's screen goes with its last rows.
std::function<void()> Screen::keysBackToRows(const QString& done)
{
    // Focus, selection and count are all read now, before the action. Afterwards the bar is
    // leaving and the rows are no longer selected, so this must be called first and the returned
    // function last.
    const auto keys = ui::keyboard::focusedView();
    if (!keys || !keys->isDescendantOfView(m_editBottomBar.get()))
        return [] {};
    const auto chosen = collectionView()->indexPathsForSelectedItems();
    // The lowest path is taken, whatever order the rows were chosen in.
    const ui::IndexPath first = chosen.empty() ? ui::IndexPath{} : std::ranges::min(chosen);
    const QString told = QString("%1 %2").arg(chosen.size()).arg(done);
    return guarded(this, [this, first, told] {
        // A thread whose last rows went has gone back to the inbox, where readers are taken and hear what went.
        if (const auto navigation = navigationController();
            navigation && navigation->topViewController().get() != this) {
            ui::tellOnNextScreen(told);
            return;
        }
        const auto list = collectionView();
        const int rows = list->numberOfItemsInSection(first.section);
        // Lays out the changed list first, so that cells for the rows now in place can be found.
        list->layoutIfNeeded();
        // Held to the last row that is left: if row 4 was the first chosen and 3 rows remain, row
        // 2 gets the focus. A section without rows gives null, and the first visible cell is tried
        // next.
        std::shared_ptr<ui::View> landing
            = rows > 0 ? list->cellForItemAtIndexPath({first.section, std::min(first.item, rows - 1)}) : nullptr;
        if (const auto shown = list->visibleCells(); !landing && !shown.empty())
            landing = shown.front();
        QString words = told;
        if (!landing && m_filterBarView) {
            landing = m_filterBarView->filterButton();
            // Adds the empty list's message, giving for example "2 deleted. No unread items in
            // your inbox".
            words += ". " + m_emptyTrayImageView->emptyScreenLabel().text();
        }
        if (!landing)
            return;
        ui::keyboard::focus(landing);
        ui::tellWhatHappened(*landing, words);
    });
}

void Screen::selectAllPressed()
{
    // The data source answers with datasourceDidChangeItemSelection, which updates the button
    // title and the selected count.
    m_datasource->toggleSelectAllItems();
}

void Screen::deletePressed()
{
    // Taken before the deletion, while the chosen rows can still be read from the list, and run
    // once finishEditing has either closed edit mode or gone back.
    const auto keysBack = keysBackToRows("deleted");
    m_datasource->deleteSelectedItems();
    finishEditing();
    keysBack();
    analyticsManager().trackBatchDelete();
}

void Screen::markReadPressed()
{
    setBusy(true);
    // keysBackToRows runs here, as the callback is built, so it sees the selection at the moment
    // of the press. Edit mode, and the selection with it, lasts until the data source reports that
    // it is done.
    m_datasource->markReadSelectedItemsWithCompletion(guarded(this, [this, keysBack = keysBackToRows("marked read")] {
        finishEditing();
        setBusy(false);
        keysBack();
    }));
    analyticsManager().trackBatchMarkRead();
}

// All and Unread show the same number, the unread recent entries. The titles must stay in the
// order of the InboxFilterType values, because the tapped index is cast straight to the type.
void Screen::filterButtonPressed()
{
    using enum InboxFilterType;
    const auto choice
        = [](InboxFilterType type, int count) { return QString("%1 (%2)").arg(titleOf(type)).arg(count); };
    const int unread = m_datasource->numberOfUnreadRecentItems();
    const auto sheet = make<ui::ActionSheet>(QString(), "Cancel",
        QStringList{choice(All, unread), choice(Saved, m_datasource->numberOfUnreadSavedItems()),
            choice(Alerts, m_datasource->numberOfUnreadAlertItems()), choice(Unread, unread)});
    sheet->setDelegate(shared(this));
    sheet->show();
}

void Screen::actionSheetClickedButtonAtIndex(ui::ActionSheet&, int index)
{
    // An index outside the four types leaves the filter as it is. The reload and the button update
    // below run either way.
    if (index >= 0 && index <= int(InboxFilterType::Unread))
        applyFilter(InboxFilterType(index));
    m_datasource->reloadData();
    updateToolbarButtons();
}

void Screen::applyFilter(InboxFilterType type)
{
    m_datasource->setFilter(makeFilter(type, m_style));
    // The filter bar has to be told as well, because toggleEmptyScreen picks its text from the
    // bar's type and not from the data source's filter.
    m_filterBarView->setFilterType(type);
    analyticsManager().trackApplyFilter();
}

void Screen::markAllReadButtonPressed()
{
    // Runs only on Yes, so a question answered with No marks nothing and is not tracked.
    const auto markAll = guarded(this, [this] {
        analyticsManager().trackMarkAllRead();
        setBusy(true);
        m_datasource->markAllReadWithCompletion(guarded(this, [this] { setBusy(false); }));
        // Readers hear what was done where the question's going takes them back, on the button that asked it.
        ui::tellOnNextScreen("All marked read");
    });
    KPAlertManager::showAlertViewWithTitle({}, bundle::localizedString("Are you sure you want to mark all as read?"),
        KPAlertButtonItem{bundle::localizedString("Yes"), markAll}, {{bundle::localizedString("No")}});
}

// The overlay is made on first use and then kept, so one view serves all waits. It needs the
// screen's view to be added to.
std::shared_ptr<ui::ProgressOverlay> Screen::progressHUD()
{
    if (!m_progressHUD) {
        m_progressHUD = view()->add<ui::ProgressOverlay>();
        m_progressHUD->setGraceTime(250ms);
        m_progressHUD->setMinSize({120, 120});
        m_progressHUD->setLabelText(VZTProgressHUDLoadingText);
    }
    return m_progressHUD;
}

// Calls are not counted: one false hides the overlay however many times true was set before. The
// task state is updated before show or hide is called.
void Screen::setBusy(bool isBusy)
{
    progressHUD()->setTaskInProgress(isBusy);
    isBusy ? progressHUD()->show(true) : progressHUD()->hide(true);
}

} // namespace vzt
