/*
 * Declares the inbox screen, which stands between the list's data source and the bars and answers
 * both through delegate interfaces. The scroll callbacks move the filter bar, the data source's
 * callbacks refresh titles and buttons, and the bar callbacks start filtering, selecting, deleting
 * and marking as read. Views are held by shared pointer and filled in by setUp, by viewDidLoad or
 * on first use, so which of them can be used depends on how far the screen has come.
 */
#pragma once

#include "features/inbox/data/VZTAlertCenterDataSource.h"
#include "features/inbox/views/InboxBars.h"
#include "kit/screens/VZTCollectionViewController.h"
#include "platform/ui/dialogs/ActionSheet.h"

#include <QVariant>

namespace vzt {

namespace ui {
class AttributedString;
class BarButtonItem;
} // namespace ui
class VZTAlertCenterCollectionViewDataSource;
class VZTNavbarTitleView;

/// The inbox, or the entries of one of its groups. The list is its data source's; this screen owns the bars around it
/// and decides what an entry opens.
class VZTAlertCenterViewController : public VZTCollectionViewController,
                                     public VZTAlertCenterActionDelegate,
                                     public VZTAlertCenterFilterBarDelegate,
                                     public VZTAlertCenterBottomBarDelegate,
                                     public ui::ActionSheetDelegate {
public:
    // Inbox lists the groups and has a close button; GroupDetail lists one group's entries, is
    // pushed on top of the inbox and is left by going back.
    enum class Style { Inbox = 0, GroupDetail = 1 };

    explicit VZTAlertCenterViewController(Style style = Style::Inbox);

    /// Shared once, as soon as the screen has appeared: a message, a map with a title and a link, or a live video's
    /// item as a `modelValue`.
    void setDeepLinkShareObject(QVariant object) { m_deepLinkShareObject = std::move(object); }

    std::shared_ptr<ui::ProgressOverlay> progressHUD() override;
    bool shouldAutorotate() const override { return false; }

    void presentDetailViewForItem(const std::shared_ptr<VZTAlertCenterItem>& item) override;
    void presentDetailViewForGroup(const VZTAlertCenterGroup& group) override;
    void presentShareActivityForItem(const std::shared_ptr<VZTAlertCenterItem>& item) override;

    // Touching the list again ends the coasting state, so the filter bar follows the finger at
    // once.
    void handleScrollViewWillBeginDragging() override { m_willEndDecelerating = false; }
    void handleCollectionViewDidScrollView(ScrollDirection direction, qreal scrollAmount) override;
    // Settles the bar when the finger lifts; if the list then coasts, it is settled again at the
    // end.
    void handleScrollViewDidEndDragging() override { snapTopBar(); }
    void handleCollectionViewWillBeginDecelerating() override { m_willEndDecelerating = true; }
    void handleCollectionViewDidEndDecelerating() override;

    void datasourceDidChangeUnreadCount(int count) override { showUnreadCount(count); }
    void datasourceDidChangeItemSelection() override;
    void datasourceDidSwipeLeft() override { goBack(); }
    // Only a group's screen has the inbox to go back to.
    bool datasourceCanSwipeLeft() override { return m_style == Style::GroupDetail; }

    void filterButtonPressed() override;
    void markAllReadButtonPressed() override;
    void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int index) override;
    void selectAllPressed() override;
    void deletePressed() override;
    void markReadPressed() override;

protected:
    void setUp() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // Left empty so that a change of the bar's height has no effect here; the list's top inset is
    // a constant.
    void navigationBarDidChangeHeight(VZTNavigationBar&) override { }
    void persistentLiveVideoHeightDidChange() override { adjustInsetForTray(); }

private:
    void setUpList();
    void setUpNavigationItem();
    void addBars();
    void adjustInsetForTray();
    void snapTopBar();

    void showUnreadCount(int count);
    void showTitle(const ui::AttributedString& title);
    void updateToolbarButtons();
    void toggleEmptyScreen(bool isEmpty);
    void editButtonTapped();
    // Does nothing to edit mode if it has already ended, so it may be called late.
    void finishEditing();
    // Call it before the action changes the rows, and run the function it returns after
    // finishEditing.
    std::function<void()> keysBackToRows(const QString& done);
    void setBusy(bool isBusy);
    void applyFilter(InboxFilterType type);

    // Opening.cpp
    void fetchAndPresent(const QString& itemID, const std::shared_ptr<VZTItemModel>& fallback);
    void presentDetailForItemModel(const std::shared_ptr<Object>& object);
    void push(const std::shared_ptr<ui::ViewController>& screen);
    void shareDeepLinkObject();
    void goBack();
    void close();

    // Fixed for the screen's life, since setUp picks the data source by it and other methods rely
    // on the same answer later.
    const Style m_style;
    // Created in setUp, before the view, so a group's entries can be set on a screen that has not
    // been shown.
    std::shared_ptr<VZTAlertCenterCollectionViewDataSource> m_datasource;
    // Emptied when it is shared, so coming back to the screen does not share it again.
    QVariant m_deepLinkShareObject;
    Subscription m_unreadCountChanged;

    std::shared_ptr<VZTNavbarTitleView> m_titleView;
    std::shared_ptr<ui::BarButtonItem> m_editBarButtonItem;
    // Holds the close button, and stays null for GroupDetail.
    std::shared_ptr<ui::BarButtonItem> m_previousBarButtonItem;
    std::shared_ptr<VZTAlertCenterFilterBar> m_filterBarView;
    std::shared_ptr<VZTAlertCenterBottomBar> m_editBottomBar;
    std::shared_ptr<VZTAlertCenterEmptyScreenView> m_emptyTrayImageView;
    // Null until progressHUD is first called; use that method rather than this field.
    std::shared_ptr<ui::ProgressOverlay> m_progressHUD;

    // The insets from before editing, meaningful only while edit mode is on.
    ui::EdgeInsets m_previousCollectionViewEdgeInsets;
    // Set by close and not reset, so a fetch still under way presents nothing.
    bool m_closedPressed = false;
    // True while the list coasts after a drag. Scroll callbacks leave the filter bar alone during
    // that time.
    bool m_willEndDecelerating = false;
};

} // namespace vzt
