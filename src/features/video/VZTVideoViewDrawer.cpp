// The video view's watch-next drawer.

#include "features/video/VZTVideoView.h"

#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/LiveTray.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt {

namespace {

constexpr qreal kMargin = 14;
constexpr qreal kInfoHeight = 28;
constexpr qreal kFooterHeight = 80;
/// The table reaches this far under the header's edge.
constexpr qreal kTableOverlap = 2;
// Rows changed by moveRowToTopAtIndex or removeVideoFromWatchNextAtIndex get this long before the
// full reload that follows them.
constexpr Seconds kReloadDelay = 100ms;

} // namespace

// The table joins the view at once, but hidden. The header is only created here and has no parent
// until offerDrawerIfWorthIt adds it. A tap on the header and a tap on its button run the same
// toggle.
void VZTVideoView::makeDrawer()
{
    const auto toggleDrawer = guarded(this, [this] { expandDrawer(); });

    m_moreVideosTableView = add<ui::TableView>();
    m_moreVideosTableView->setScrollsToTop(false);
    m_moreVideosTableView->setSeparatorStyle(ui::SeparatorStyle::None);
    m_moreVideosTableView->setDataSource(shared(this));
    m_moreVideosTableView->setDelegate(shared(this));
    setDrawerFooterHeight(kFooterHeight);

    m_drawerHeaderView = make<ui::ImageView>(ui::Image::named("watchmoreBackground"));
    m_drawerHeaderView->setBackgroundColor(Qt::white);
    m_drawerHeaderView->setUserInteractionEnabled(true);
    m_drawerHeaderView->addGesture<ui::TapGestureRecognizer>(toggleDrawer);

    m_expandButton = m_drawerHeaderView->add<ui::Button>();
    m_expandButton->onTap(toggleDrawer);

    m_drawerHeaderInfoLabel = m_drawerHeaderView->add<ui::Label>();
    m_drawerHeaderInfoLabel->setFont(fonts::watchMoreVideo());
    m_drawerHeaderInfoLabel->setTextColor(colors::watchMorevideo());
    // This has to come last, because it writes to the table, the button and the label made above.
    showDrawerAs(false);
}

// Puts an empty view of the given height below the last row, replacing the footer set before.
void VZTVideoView::setDrawerFooterHeight(qreal height)
{
    m_moreVideosTableView->setTableFooterView(make<ui::View>(QRectF(0, 0, ui::screen::width(), height)));
}

QSizeF VZTVideoView::drawerHeaderSize() const
{
    return m_hidesMoreDrawer ? QSizeF(0, 0) : QSizeF(ownWidth(), kDrawerHeaderHeight);
}

// The header hangs from the movie's lower edge. While the drawer is hidden its height is 0,
// whereas moreTableViewTop still counts the full 32 points.
QRectF VZTVideoView::drawerHeaderFrame()
{
    return {0, movieFrame().bottom(), ownWidth(), drawerHeaderSize().height()};
}

qreal VZTVideoView::moreTableViewTop() const
{
    return movieFrame().bottom() + kDrawerHeaderHeight;
}

void VZTVideoView::layOutDrawerHeader()
{
    const qreal width = ownWidth();
    m_drawerHeaderView->setFrame(drawerHeaderFrame());
    m_drawerHeaderInfoLabel->setFrame({kMargin, 0, width - kMargin - 20, kInfoHeight});
    // The button starts 42 points from the right edge and is 32 wide, which leaves 10 points
    // beside it.
    m_expandButton->setFrame({width - 3 * kMargin, 0, kDrawerHeaderHeight, kDrawerHeaderHeight});
}

void VZTVideoView::offerDrawerIfWorthIt()
{
    if (m_isInlinedVideo)
        return;
    // A queue of one video has nothing further to offer, so the header appears from two videos on.
    if (numberOfQueuedVideos() > 1)
        addSubview(m_drawerHeaderView);
    else if (!m_isDrawerOpen) // An open drawer needs its header to be closed again.
        m_drawerHeaderView->removeFromSuperview();
}

// The new layout matters as well as the hidden flag, since drawerHeaderSize, and with it the
// header's frame, depends on this setting.
void VZTVideoView::setHidesMoreDrawer(bool hides)
{
    m_hidesMoreDrawer = hides;
    m_drawerHeaderView->setHidden(hides);
    setNeedsLayout();
}

void VZTVideoView::setCurrentlyUsedForLiveContent(bool isLive)
{
    m_isLive = isLive;
    updateDrawerHeader();
}

void VZTVideoView::updateDrawerHeader()
{
    const char* invitation = m_isLive ? "Watch other live video streams" : "Watch more video";
    m_drawerHeaderInfoLabel->setText(m_isDrawerOpen ? "Watch next" : invitation);
}

// Changes the flag, the table, the button and the label together so that they can't disagree. A
// caller that wants the view to grow or shrink sets the frames afterwards, as expandDrawer does.
void VZTVideoView::showDrawerAs(bool open)
{
    m_isDrawerOpen = open;
    m_moreVideosTableView->setHidden(!open);
    m_expandButton->setImage(ui::Image::named(open ? "ic_upArrow" : "ic_downArrow"));
    m_expandButton->setImage(
        ui::Image::named(open ? "ic_upArrowSelected" : "ic_downArrowSelected"), ui::ControlState::Highlighted);
    m_expandButton->setAccessibilityLabel(open ? "Hide playlist" : "Show playlist");
    updateDrawerHeader();
}

void VZTVideoView::expandDrawer()
{
    // The state flips first, because the height chosen below depends on the new one.
    showDrawerAs(!m_isDrawerOpen);
    const qreal top = moreTableViewTop();
    // The view's own frame goes before the table's, which reads the new bounds. With the movie
    // ending at 180 and a screen 568 high, top is 212: open, the view is 568 high and the table
    // starts at 210 with a height of 356; closed, the view is 212 high and the table has no
    // height.
    setFrame({0, 0, ownWidth(), m_isDrawerOpen ? ui::screen::height() : top});
    m_moreVideosTableView->setFrame({0, top - kTableOverlap, ownWidth(), bounds().height() - top});
}

void VZTVideoView::persistentLiveVideoHeightDidChange()
{
    // An open live tray takes the header's place only while the video is expanded. When the tray
    // closes, the header returns unless the drawer is set to be hidden, but a drawer closed here
    // stays closed.
    const bool givesWay = liveTray().isTrayOpen() && m_videoViewExpanded;
    m_drawerHeaderView->setHidden(givesWay || m_hidesMoreDrawer);
    if (givesWay && m_isDrawerOpen && !m_isCollapsing)
        expandDrawer();
}

// Rows

int VZTVideoView::numberOfQueuedVideos() const
{
    // Without a queue delegate the table has no rows, and the other row methods fall back to empty
    // answers in the same way.
    const auto queue = m_queueDelegate.lock();
    return queue ? queue->numberOfVideosInQueue() : 0;
}

std::shared_ptr<ui::TableViewCell> VZTVideoView::tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath row)
{
    const auto queue = m_queueDelegate.lock();
    return queue ? queue->cellForVideoInQueueAtIndex(row.item, table) : nullptr;
}

QString VZTVideoView::itemIdentifier(ui::TableView&, ui::IndexPath row)
{
    const auto queue = m_queueDelegate.lock();
    return queue ? queue->identifierForVideoInQueueAtIndex(row.item) : QString();
}

qreal VZTVideoView::tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath row)
{
    const auto queue = m_queueDelegate.lock();
    return queue ? queue->heightForVideoAtIndex(row.item) : 0;
}

void VZTVideoView::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath row)
{
    // The reader has chosen anew, so a failure of this video gets an alert of its own instead of
    // being skipped silently.
    m_displayingVideoPlayingError = false;
    if (const auto listener = delegate())
        listener->videoInQueueIsSelectedAtIndex(row.item);
}

std::optional<int> VZTVideoView::indexForCell(const ui::TableViewCell& cell) const
{
    const auto row = m_moreVideosTableView->indexPathForCell(&cell);
    return row ? std::optional(row->item) : std::nullopt;
}

// Takes the same path as a tap on the row. A cell that the table can't place is ignored.
void VZTVideoView::selectCell(const ui::TableViewCell& cell)
{
    if (const auto index = indexForCell(cell))
        tableViewDidSelectRowAtIndexPath(*m_moreVideosTableView, {0, *index});
}

void VZTVideoView::moveRowToTopAtIndex(int index)
{
    ui::TableView& table = *m_moreVideosTableView;
    // The animation runs only if the table already has as many rows as the queue, which a move
    // leaves unchanged. Otherwise the reload alone brings the rows into line.
    if (!table.isHidden() && table.numberOfRowsInSection(0) == numberOfQueuedVideos()) {
        // One insertion and one deletion in a single batch keep the row count steady. With index
        // 2, the rows A B C D become C A B D.
        table.performBatchUpdates([&] {
            table.insertRowsAtIndexPaths({ui::IndexPath{0, 0}});
            table.deleteRowsAtIndexPaths({ui::IndexPath{0, index}});
        });
    }
    refreshWatchList();
}

void VZTVideoView::removeVideoFromWatchNextAtIndex(int index)
{
    // A hidden table skips the row animation and relies on the reload.
    if (!m_moreVideosTableView->isHidden())
        m_moreVideosTableView->deleteRowsAtIndexPaths({ui::IndexPath{0, index}});
    refreshWatchList();
}

void VZTVideoView::refreshWatchList()
{
    m_watchListReload.start(kReloadDelay, [this] { m_moreVideosTableView->reloadData(); });
}

} // namespace vzt
