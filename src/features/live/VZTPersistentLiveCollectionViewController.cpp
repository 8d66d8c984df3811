/*
 * Feeds the tray's sideways list with one cell per live stream and a last one for the radio, and
 * plays the entry that comes to rest. Swipes, a cell's own request and autoplay all lead to
 * resetActiveCellAndStartVideoWithIndex, which stops the old entry before starting the new one.
 * The active entry is held as a kind, an item and an index path; a new live list refreshes the
 * item and index when it still contains the entry. One player view moves between the cells, so
 * cell setup, reloads and full screen must agree on where it sits. setUp must run first, as it
 * creates the list view and the video controller.
 */
#include "features/live/VZTPersistentLiveCollectionViewController.h"

#include "content/model/VZTVideo.h"
#include "features/live/VZTPagedCollectionViewFlowLayout.h"
#include "features/live/VZTPersistentLiveRadioCell.h"
#include "features/live/VZTPersistentLiveVideoCell.h"
#include "features/live/VZTPersistentLiveVideoController.h"
#include "kit/screens/ListIdentity.h"
#include "kit/screens/RadioControl.h"
#include "kit/theme/Colors.h"
#include "kit/widgets/KPAlertManager.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/lists/CollectionView.h"
#include "services/alerts/VZTBreakingNewsAgent.h"
#include "services/analytics/VZTAnalyticsManager.h"

namespace vzt {

namespace {

const QString kVideoCellIdentifier = QStringLiteral("VZTPersistentLiveVideoCell");
const QString kRadioCellIdentifier = QStringLiteral("VZTPersistentLiveRadioCell");
const QString kCannotFullscreenTitle = QStringLiteral("Cannot Fullscreen Video");
const QString kCannotFullscreenMessage
    = QStringLiteral("Please make sure you are connected to the internet and try again");

} // namespace

VZTPersistentLiveCollectionViewController::~VZTPersistentLiveCollectionViewController() = default;

void VZTPersistentLiveCollectionViewController::setUp()
{
    Object::setUp();
    m_persistentLiveVideoCollectionView = make<ui::CollectionView>(QRectF(), make<VZTPagedCollectionViewFlowLayout>());
    auto& view = *m_persistentLiveVideoCollectionView;
    view.setScrollsToTop(false);
    view.setAutoresizesSubviews(true);
    view.setShowsHorizontalScrollIndicator(false);
    view.setDelegate(shared(this));
    view.setDataSource(shared(this));
    view.setBackgroundColor(colors::darkGrey());
    view.registerClass<VZTPersistentLiveVideoCell>(kVideoCellIdentifier);
    view.registerClass<VZTPersistentLiveRadioCell>(kRadioCellIdentifier);

    setupVideoController();

    // The subscriptions come last because their handlers use the list view and the video
    // controller without checking for null.
    m_breakingNews = notifications().observe(
        VZTDidReceiveAlertNotification, guarded(this, [this](const Notification&) { breakingNewsDidChange(); }));
    m_orientation = notifications().observe(ui::kDeviceOrientationDidChangeNotification,
        guarded(this, [this](const Notification&) { adjustViewsForOrientation(int(ui::screen::orientation())); }));
}

void VZTPersistentLiveCollectionViewController::setupVideoController()
{
    m_videoController = make<VZTPersistentLiveVideoController>();
    m_videoController->setupContentFrame(VZTPersistentLiveVideoCell::videoContainerFrame());
    m_videoController->setDelegate(shared(this));
}

// The entries

int VZTPersistentLiveCollectionViewController::collectionViewNumberOfItemsInSection(ui::CollectionView&, int)
{
    // Without streams the radio gets no entry either, so the list is empty rather than one item
    // long.
    if (m_currentLiveVideos.empty())
        return 0;
    // This runs whenever the view asks for the count, so the tray can be told more than once.
    if (const auto tray = delegate())
        tray->loadedLiveContent();
    // Three streams give four items: indexes 0 to 2 are streams and 3 is the radio.
    return int(m_currentLiveVideos.size()) + 1;
}

std::shared_ptr<ui::CollectionViewCell> VZTPersistentLiveCollectionViewController::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& view, ui::IndexPath indexPath)
{
    if (indexPath.item >= radioIndex()) {
        const auto cell = view.dequeueReusableCell<VZTPersistentLiveRadioCell>(kRadioCellIdentifier, indexPath);
        cell->configureRadioCell();
        cell->configureForChosen(m_activeEntry == Entry::Radio);
        cell->setCellDelegate(shared(this));
        return cell;
    }

    const auto& item = m_currentLiveVideos[indexPath.item];
    const auto cell = view.dequeueReusableCell<VZTPersistentLiveVideoCell>(kVideoCellIdentifier, indexPath);
    cell->setupWithItemModel(item);
    cell->setCellDelegate(shared(this));
    const auto player = m_videoController->playerView();
    // A stream still waiting for playback counts as playing, so its cell gets the picture at once.
    // In full screen the player stays where it is and the cell only changes its look.
    if (isActiveStream(item) && (m_videoController->awaitsPlayback() || m_videoController->isCurrentlyPlayingVideo())) {
        cell->configureForPlaying();
        if (!m_videoController->isFullScreen())
            ensureVideoIsInCell(*cell);
        return cell;
    }
    // A reused cell may still hold the picture of another entry.
    if (player->superview() == cell->videoContainer().get())
        player->removeFromSuperview();
    cell->configureForStopped();
    return cell;
}

QString VZTPersistentLiveCollectionViewController::itemIdentifier(ui::CollectionView&, ui::IndexPath indexPath)
{
    // The radio has a fixed name because its index moves with the number of streams. Testing it
    // first also keeps indexes past the end away from the list access below, and a negative index
    // yields an empty string.
    if (indexPath.item >= radioIndex())
        return listIdentity::ofPart("radio");
    return indexPath.item >= 0 ? listIdentity::ofItem(m_currentLiveVideos[indexPath.item].get()) : QString();
}

QSizeF VZTPersistentLiveCollectionViewController::collectionViewSizeForItemAtIndexPath(
    ui::CollectionView& view, ui::IndexPath indexPath)
{
    if (indexPath.item >= radioIndex())
        return {view.width(), kEntryHeight};
    // In a view 375 wide a stream is 335 wide, which leaves 40 for the gap of 10 and the edge of
    // the next entry.
    return {view.width() - 40, kEntryHeight};
}

qreal VZTPersistentLiveCollectionViewController::collectionViewMinimumLineSpacingForSectionAtIndex(
    ui::CollectionView&, int)
{
    return kEntrySpacing;
}

// Moves the shared player into the cell, or does nothing if it is already there. The origin is
// reset to zero and the size kept, because breakingNewsDidChange may have left the frame in the
// coordinates of the list's superview.
void VZTPersistentLiveCollectionViewController::ensureVideoIsInCell(VZTPersistentLiveVideoCell& cell)
{
    const auto player = m_videoController->playerView();
    if (player->superview() == cell.videoContainer().get())
        return;
    player->removeFromSuperview();
    player->setFrame(QRectF({}, player->bounds().size()));
    cell.videoContainer()->addSubview(player);
}

std::optional<qint64> VZTPersistentLiveCollectionViewController::activeStreamGuid() const
{
    // Empty for the radio, for no entry, and for a stream whose item has no guid.
    return m_activeEntry == Entry::Stream && m_activeItem ? m_activeItem->guid() : std::nullopt;
}

bool VZTPersistentLiveCollectionViewController::isActiveStream(const std::shared_ptr<VZTItemModel>& item) const
{
    if (m_activeEntry != Entry::Stream || !item)
        return false;
    // A new list may bring another object for the same stream, so equal guids also match. The guid
    // must exist first, since two missing guids would compare equal.
    return item == m_activeItem || (item->guid() && item->guid() == activeStreamGuid());
}

// The stored index can outlive the list it was made for, so it is checked against the list's size
// and then against the active item. With index 2 active and a new list of two streams, index 2 is
// the radio's, and the result is null.
std::shared_ptr<VZTPersistentLiveVideoCell> VZTPersistentLiveCollectionViewController::activeVideoCell() const
{
    if (m_activeEntry != Entry::Stream || !m_activeCellIndexPath || m_activeCellIndexPath->item >= radioIndex())
        return nullptr;
    if (!isActiveStream(m_currentLiveVideos[m_activeCellIndexPath->item]))
        return nullptr;
    return m_persistentLiveVideoCollectionView->cellForItemAtIndexPath<VZTPersistentLiveVideoCell>(
        *m_activeCellIndexPath);
}

// Falls back to the cell at rest when nothing is active or the active entry has no cell at the
// moment.
std::shared_ptr<ui::CollectionViewCell> VZTPersistentLiveCollectionViewController::entryInFront() const
{
    if (m_activeEntry == Entry::Radio) {
        if (auto cell = radioCell())
            return cell;
    } else if (auto cell = activeVideoCell()) {
        return cell;
    }
    return restingCell();
}

std::shared_ptr<ui::CollectionViewCell> VZTPersistentLiveCollectionViewController::restingCell() const
{
    auto& view = *m_persistentLiveVideoCollectionView;
    const qreal left = view.contentOffset().x();
    std::shared_ptr<ui::CollectionViewCell> resting;
    for (const auto& cell : view.visibleCells()) {
        // A cell that begins left of the visible edge is partly swiped away and doesn't count.
        // With an offset of 345 and cells at 0, 345 and 690, the one at 345 wins. Cells the view
        // can't place at an index path are passed over.
        if (cell->x() >= left && (!resting || cell->x() < resting->x()) && view.indexPathForCell(cell.get()))
            resting = cell;
    }
    return resting;
}

// Choosing and playing

void VZTPersistentLiveCollectionViewController::resetDefaultVideoToGuid(std::optional<qint64> guid)
{
    // The time is renewed even if no guid results below; wasANextGuidSetWithinTheLast30Minutes
    // asks for both.
    m_timeOfSetGuidToPlayNext = clock::now();
    if (guid)
        m_guidToPlayNext = guid;
    else if (m_activeEntry == Entry::Radio)
        m_guidToPlayNext = kRadioGuid;
    else
        m_guidToPlayNext = activeStreamGuid();
}

void VZTPersistentLiveCollectionViewController::clearGuidToPlayNext()
{
    m_guidToPlayNext.reset();
    m_timeOfSetGuidToPlayNext.reset();
}

bool VZTPersistentLiveCollectionViewController::wasANextGuidSetWithinTheLast30Minutes() const
{
    // The limit itself is excluded: after 1799 seconds the choice still holds, after 1800 it has
    // lapsed.
    return m_guidToPlayNext && m_timeOfSetGuidToPlayNext && clock::since(*m_timeOfSetGuidToPlayNext) < kResumeSpan;
}

bool VZTPersistentLiveCollectionViewController::isNextGuidLive() const
{
    // The check for a remembered guid keeps an item without one from matching an empty choice.
    return m_guidToPlayNext
        && std::ranges::any_of(m_currentLiveVideos, [&](const auto& item) { return item->guid() == m_guidToPlayNext; });
}

void VZTPersistentLiveCollectionViewController::startPlayingDefaultVideo()
{
    // With no list yet, only the wish to play is noted, and breakingNewsDidChange calls back here.
    // The flag stays set until closeVideoOrAudioExperience clears it.
    if (m_currentLiveVideos.empty()) {
        m_shouldAutoplayWhenDataComesIn = true;
        return;
    }

    // The first stream is the default, and a lapsed choice or one no longer live is forgotten.
    // With streams 5, 7 and 9 and a recent choice of 7, the index becomes 1; for the radio it
    // would be 3.
    int index = 0;
    if (!wasANextGuidSetWithinTheLast30Minutes()) {
        clearGuidToPlayNext();
    } else if (m_guidToPlayNext == kRadioGuid) {
        index = radioIndex();
    } else if (const auto found = std::ranges::find_if(
                   m_currentLiveVideos, [&](const auto& item) { return item->guid() == m_guidToPlayNext; });
               found != m_currentLiveVideos.end()) {
        index = int(found - m_currentLiveVideos.begin());
    } else {
        clearGuidToPlayNext();
    }

    // Scrolling comes first so that the entry's cell is laid out when updateActiveCellToIndex
    // looks for it to place the picture.
    scrollToItem(index);
    m_isScrolling = false;
    resetActiveCellAndStartVideoWithIndex(index);
}

void VZTPersistentLiveCollectionViewController::scrollToItem(int index)
{
    auto& view = *m_persistentLiveVideoCollectionView;
    // The first layout applies pending changes such as a reload before the jump; the second one
    // lays out the cells at the new offset, which callers look up right afterwards.
    view.layoutIfNeeded();
    view.scrollToItemAtIndexPath(ui::IndexPath::forItem(index), ui::ScrollPosition::Left, false);
    view.layoutIfNeeded();
}

void VZTPersistentLiveCollectionViewController::resetActiveCellAndStartVideo()
{
    const auto cell = restingCell();
    if (const auto resting = cell ? m_persistentLiveVideoCollectionView->indexPathForCell(cell.get()) : std::nullopt)
        resetActiveCellAndStartVideoWithIndex(resting->item);
}

// The index must not be negative. A radio that is active but paused returns false, so choosing it
// again starts it.
bool VZTPersistentLiveCollectionViewController::entryPlays(int index) const
{
    if (index >= radioIndex())
        return m_activeEntry == Entry::Radio && radioControl().isPlaying();
    return isActiveStream(m_currentLiveVideos[index])
        && (m_videoController->awaitsPlayback() || m_videoController->isCurrentlyPlayingVideo());
}

void VZTPersistentLiveCollectionViewController::resetActiveCellAndStartVideoWithIndex(int index)
{
    // A swipe that comes back to the playing entry must not interrupt it.
    if (entryPlays(index))
        return;
    // Stopping relies on the fields of the old entry, so it has to come before they are
    // overwritten.
    stopPlayingVideoForActiveCell();
    updateActiveCellToIndex(index);
}

std::shared_ptr<VZTPersistentLiveRadioCell> VZTPersistentLiveCollectionViewController::radioCell() const
{
    // With an empty list radioIndex() is 0, but no item exists there.
    if (m_currentLiveVideos.empty())
        return nullptr;
    return m_persistentLiveVideoCollectionView->cellForItemAtIndexPath<VZTPersistentLiveRadioCell>(
        ui::IndexPath::forItem(radioIndex()));
}

// Stops playback but leaves the active fields alone, so the entry can still be remembered or found
// again in a new list.
void VZTPersistentLiveCollectionViewController::stopPlayingVideoForActiveCell()
{
    if (m_activeEntry == Entry::Radio) {
        if (const auto cell = radioCell())
            cell->configureForChosen(false);
        return radioControl().ensurePaused();
    }
    if (const auto cell = activeVideoCell()) {
        cell->controlsOverlayView()->setHidden(true);
        cell->configureForStopped();
    }
    // Also when a poll has dropped the stream, which then has no cell.
    m_videoController->stopPlayingContent();
}

// Expects the previous entry to be stopped already. The index must lie between 0 and radioIndex().
void VZTPersistentLiveCollectionViewController::updateActiveCellToIndex(int index)
{
    const auto tray = delegate();
    m_activeCellIndexPath = ui::IndexPath::forItem(index);
    if (index >= radioIndex()) {
        m_activeEntry = Entry::Radio;
        m_activeItem = nullptr;
        auto& radio = radioControl();
        radio.setItHasLaunchedRadioOnce(true);
        // The radio becomes the active entry in any case, but it is started here only while the
        // tray is open.
        if (tray && tray->isTrayOpen())
            radio.ensurePlaying();
        if (const auto cell = radioCell())
            cell->configureForChosen(true);
        if (tray)
            tray->setupAudioModeForRadio();
        return;
    }

    const auto& item = m_currentLiveVideos[index];
    m_activeEntry = Entry::Stream;
    m_activeItem = item;
    // Renews the half hour for this stream. The active fields are set before it because a missing
    // guid makes it fall back to them.
    resetDefaultVideoToGuid(item->guid());
    const auto& videos = item->videos();
    m_videoController->setContentVideo(videos.empty() ? nullptr : videos.front());
    const auto cell = m_persistentLiveVideoCollectionView->cellForItemAtIndexPath<VZTPersistentLiveVideoCell>(
        *m_activeCellIndexPath);
    if (cell && !m_videoController->isFullScreen())
        ensureVideoIsInCell(*cell);
    // The handoff mark is used up by this one start, so later streams don't inherit it.
    m_videoController->setIsFromHandoff(std::exchange(m_isFromHandoff, false));
    m_videoController->startPlayingContent();
    // If the cell isn't laid out yet, collectionViewCellForItemAtIndexPath gives it the playing
    // look and the picture when it is made.
    if (cell)
        cell->configureForPlaying();
    if (tray)
        tray->setupAudioModeForCurrentVideo(item);
}

void VZTPersistentLiveCollectionViewController::closeVideoOrAudioExperience()
{
    // Without this, a live list arriving after the close could start playback.
    m_shouldAutoplayWhenDataComesIn = false;
    resetDefaultVideoToGuid(std::nullopt);
    stopPlayingVideoForActiveCell();
}

// New live lists

void VZTPersistentLiveCollectionViewController::breakingNewsDidChange()
{
    VZTItemList fresh = VZTBreakingNewsAgent::liveVideo();
    std::optional<int> landing;
    if (m_activeEntry == Entry::Radio) {
        // The radio's place follows from the new count: when three streams become five, it moves
        // from index 3 to 5.
        landing = int(fresh.size());
    } else if (const auto guid = activeStreamGuid()) {
        for (int index = 0; index < int(fresh.size()); ++index) {
            if (fresh[index]->guid() == guid)
                landing = index;
        }
    }

    auto& view = *m_persistentLiveVideoCollectionView;
    // The new list brings the entry that plays back to the front. A reader by keys on another entry, which then no
    // longer shows, goes with it rather than losing the keyboard.
    const auto focused = ui::keyboard::focusedView();
    const auto keepKeys = [this, inTray = focused && focused->isDescendantOfView(&view)] {
        if (const auto cell = inTray && !ui::keyboard::focusedView() ? entryInFront() : nullptr)
            ui::keyboard::focus(cell);
    };
    // An earlier list counts even when it was empty: the radio or a stream may have played on through it.
    const bool hadList = std::exchange(m_hasReceivedLiveList, true);
    // On the first list, or when the active entry is not in the new one, there is no position to
    // keep. A dropped stream stays in m_activeItem and is not stopped here, unless autoplay picks
    // another entry.
    if (!landing || !hadList) {
        m_currentLiveVideos = std::move(fresh);
        view.reloadData();
        if (m_shouldAutoplayWhenDataComesIn)
            startPlayingDefaultVideo();
        return keepKeys();
    }

    const auto player = m_videoController->playerView();
    ui::View* stage = view.superview();
    const bool holdsPicture = m_activeEntry == Entry::Stream && stage && player->superview();
    // The picture's place is measured in the superview's coordinates before the reload, while its
    // cell still holds it.
    const QRectF frame = holdsPicture ? player->superview()->convertRectToView(player->frame(), stage) : QRectF();
    m_currentLiveVideos = std::move(fresh);
    // Takes the new list's object for the same stream. With 7 playing in 5, 7, 9 and a new list of
    // 3, 5, 7, the landing index is 2.
    if (m_activeEntry == Entry::Stream)
        m_activeItem = m_currentLiveVideos[*landing];
    m_activeCellIndexPath = ui::IndexPath::forItem(*landing);
    view.reloadData();
    // With no streams left the radio has no entry either, and plays on unseen.
    if (!m_currentLiveVideos.empty())
        scrollToItem(*landing);
    m_isScrolling = false;
    if (holdsPicture && !m_videoController->isFullScreen()) {
        // The picture waits outside the cells while they reload, so that it does not jump.
        player->removeFromSuperview();
        player->setFrame(frame);
        stage->addSubview(player);
    }
    view.layoutIfNeeded();
    // Cells that were laid out before the picture stepped aside give it back here.
    if (const auto cell = activeVideoCell(); cell && holdsPicture && !m_videoController->isFullScreen())
        ensureVideoIsInCell(*cell);
    keepKeys();
}

// Touches, swipes and turns

void VZTPersistentLiveCollectionViewController::collectionViewDidSelectItemAtIndexPath(
    ui::CollectionView& view, ui::IndexPath indexPath)
{
    // A tap toggles the controls of the active stream only; on other entries it does nothing here.
    if (m_activeEntry != Entry::Stream || m_activeCellIndexPath != indexPath)
        return;
    if (const auto cell = activeVideoCell()) {
        const auto& overlay = cell->controlsOverlayView();
        overlay->setHidden(!overlay->isHidden());
    }
}

void VZTPersistentLiveCollectionViewController::scrollViewDidScroll(ui::ScrollView& view)
{
    // Jumps made by scrollToItem are not swipes and must not block full screen.
    if (view.isDragging() || view.isDecelerating())
        m_isScrolling = true;
}

void VZTPersistentLiveCollectionViewController::scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate)
{
    // If the list still glides, scrollViewDidEndDecelerating reports the rest instead, so a swipe
    // is handled once.
    if (!willDecelerate)
        swipeDidComeToRest();
}

void VZTPersistentLiveCollectionViewController::scrollViewDidEndDecelerating(ui::ScrollView&)
{
    swipeDidComeToRest();
}

void VZTPersistentLiveCollectionViewController::swipeDidComeToRest()
{
    m_isScrolling = false;
    // Scrolling during full screen must not switch the entry under the picture.
    if (!m_videoController->isFullScreen())
        resetActiveCellAndStartVideo();
}

bool VZTPersistentLiveCollectionViewController::shouldGoToFullScreen() const
{
    const auto tray = delegate();
    return m_videoController->isCurrentlyPlayingVideo() && tray && tray->isPersistentLiveVideoInVideoState()
        && !m_isScrolling;
}

// Portrait always leaves full screen, while landscape enters it only if shouldGoToFullScreen
// agrees. An orientation that is neither changes nothing.
void VZTPersistentLiveCollectionViewController::adjustViewsForOrientation(int orientation)
{
    const auto turned = ui::DeviceOrientation(orientation);
    if (ui::isPortrait(turned))
        m_videoController->goToFullScreen(false);
    else if (ui::isLandscape(turned) && shouldGoToFullScreen())
        m_videoController->goToFullScreen(true);
}

void VZTPersistentLiveCollectionViewController::handleAudioButtonTap()
{
    VZTAnalyticsManager::sharedManager().trackPersistentTrayMinimize();
    if (const auto tray = delegate())
        tray->switchToAudioMode();
}

void VZTPersistentLiveCollectionViewController::handleFullscreenMode()
{
    // Leaving full screen has no conditions. Entering does, and a refusal for whichever reason
    // ends in the alert.
    if (m_videoController->isFullScreen())
        return m_videoController->goToFullScreen(false);
    if (shouldGoToFullScreen())
        return m_videoController->goToFullScreen(true);
    KPAlertManager::showAlertViewWithTitle(kCannotFullscreenTitle, kCannotFullscreenMessage);
}

// Returns true only if it started the entry. It refuses when the cell has no index path, in full
// screen, and when the entry already plays.
bool VZTPersistentLiveCollectionViewController::chooseEntryOfCell(const ui::CollectionViewCell& cell)
{
    auto& view = *m_persistentLiveVideoCollectionView;
    const auto indexPath = view.indexPathForCell(&cell);
    if (!indexPath || m_videoController->isFullScreen() || entryPlays(indexPath->item))
        return false;
    scrollToItem(indexPath->item);
    m_isScrolling = false;
    resetActiveCellAndStartVideoWithIndex(indexPath->item);
    return true;
}

// The live player's questions

std::shared_ptr<ui::View> VZTPersistentLiveCollectionViewController::currentVideoContainer()
{
    const auto cell = activeVideoCell();
    return cell ? cell->videoContainer() : nullptr;
}

void VZTPersistentLiveCollectionViewController::videoWantsToResumeFromAppBackground()
{
    if (m_activeEntry == Entry::Radio)
        return;
    // Both checks are needed, as startPlayingDefaultVideo would otherwise fall back to the first
    // stream. If the remembered stream has lapsed or ended, the tray closes instead; an active
    // radio is left as it is.
    if (wasANextGuidSetWithinTheLast30Minutes() && isNextGuidLive())
        return startPlayingDefaultVideo();
    if (const auto tray = delegate())
        tray->closeTray(false);
}

} // namespace vzt
