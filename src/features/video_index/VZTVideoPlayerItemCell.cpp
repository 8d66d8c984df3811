/*
 * Plays an item's videos in one row, with a player on top and a queue of rows below. Each
 * configureWithItem call builds a new player and a new queue list; after that, m_queuedVideos is
 * the record of what comes next, and the list reads its rows from it. A tap, the move-up button
 * and the player's own advance each change that vector first and then bring the list into line.
 * Sharing and following are passed on to the cell's delegate.
 */
#include "features/video_index/VZTVideoPlayerItemCell.h"

#include "content/model/VZTItemModel.h"
#include "features/video/VZTVideoController.h"
#include "features/video/VZTVideoView.h"
#include "kit/screens/ListIdentity.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/dialogs/ProgressOverlay.h"

namespace vzt {
namespace {

using Cell = VZTVideoPlayerItemCell;

constexpr qreal kSideMargins = 40;
constexpr double kMovieAspectRatio = 1.778;
constexpr Seconds kConfirmationDuration = 1s;

} // namespace

Cell::VZTVideoPlayerItemCell()
    : VZTBasicChannelItemCell(WithoutSubviews())
{
}

qreal Cell::itemWidth()
{
    return ui::screen::width() - kSideMargins;
}

// The quotient is narrowed to float, and the frame, the list's top and the row height all use this
// one result. A screen 400 points wide gives 360 / 1.778, about 202.5.
qreal Cell::playerHeight()
{
    return float(double(itemWidth()) / kMovieAspectRatio);
}

qreal Cell::itemHeightForModelItem(const VZTItemModel& item)
{
    // The first video needs no queue row, so four videos add three rows, or 120 points. The size
    // becomes an int before the subtraction because an unsigned 0 - 1 would wrap.
    const int queued = std::max(int(item.videos().size()) - 1, 0);
    return playerHeight() + kQueueRowHeight * queued;
}

void Cell::configureWithItem(const std::shared_ptr<VZTItemModel>& item)
{
    if (const auto previous = std::exchange(m_videoController, nullptr)) {
        if (previous->isCurrentlyPlayingVideo()) {
            previous->stopPlaying();
            previous->closeVideo();
        }
        // The new controller brings a view of its own, so the old one has to leave the row or both
        // would stay in it.
        previous->playerView()->removeFromSuperview();
    }
    const VZTVideoList videos = item ? item->videos() : VZTVideoList{};
    m_videoController = make<VZTVideoController>(videos, QString(), QRectF(0, 0, itemWidth(), playerHeight()));
    m_videoController->setDelegate(weak(this));
    m_videoController->setAutoPlay(true);
    m_videoController->expand(true);

    // The empty case is split off because begin() + 1 would step past the end of an empty vector.
    m_queuedVideos = videos.empty() ? VZTVideoList{} : VZTVideoList(videos.begin() + 1, videos.end());
    makeQueueList();
    contentView()->addSubview(m_videoController->playerView());
    contentView()->addSubview(m_queuedVideosList);
    setNeedsLayout();
}

void Cell::makeQueueList()
{
    // A row that is configured again already has a list, which must go before the new one is
    // added. Scrolling is off because layoutSubviews sizes the list by the length of the queue.
    if (m_queuedVideosList)
        m_queuedVideosList->removeFromSuperview();
    const auto layout = make<ui::CollectionViewFlowLayout>();
    layout->setMinimumLineSpacing(1);
    m_queuedVideosList = make<ui::CollectionView>(QRectF(), layout);
    m_queuedVideosList->setBackgroundColor(Qt::transparent);
    m_queuedVideosList->setScrollEnabled(false);
    m_queuedVideosList->setDataSource(weak(this));
    m_queuedVideosList->setDelegate(weak(this));
    m_queuedVideosList->registerClass<VZTQueuedVideoCell>(kQueuedCellIdentifier);
}

void Cell::layoutSubviews()
{
    VZTBasicChannelItemCell::layoutSubviews();
    if (m_queuedVideosList) {
        m_queuedVideosList->setFrame(
            {0, playerHeight() + kQueueTop, itemWidth(), kQueueRowHeight * qreal(m_queuedVideos.size())});
    }
}

bool Cell::isInlineAndPlaying() const
{
    return m_videoController && m_videoController->view()->isInlinedVideo()
        && m_videoController->view()->isCurrentlyPlayingVideo();
}

void Cell::pauseVideoInBackground()
{
    if (m_videoController)
        m_videoController->view()->pauseVideoForBackgrounding();
}

// The queue's list

std::shared_ptr<ui::CollectionViewCell> Cell::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& list, ui::IndexPath indexPath)
{
    const auto cell = list.dequeueReusableCell<VZTQueuedVideoCell>(kQueuedCellIdentifier, indexPath);
    if (!cell)
        return nullptr;
    const bool exists = indexPath.item >= 0 && indexPath.item < int(m_queuedVideos.size());
    cell->configureWithVideo(exists ? m_queuedVideos[indexPath.item] : nullptr, weak(this));
    cell->setNeedsLayout();
    return cell;
}

QString Cell::itemIdentifier(ui::CollectionView&, ui::IndexPath indexPath)
{
    const bool exists = indexPath.item >= 0 && indexPath.item < int(m_queuedVideos.size());
    return exists ? listIdentity::ofVideo(m_queuedVideos[indexPath.item].get()) : QString();
}

QSizeF Cell::collectionViewSizeForItemAtIndexPath(ui::CollectionView& list, ui::IndexPath)
{
    return {list.bounds().width(), kQueueRowHeight};
}

void Cell::collectionViewDidSelectItemAtIndexPath(ui::CollectionView& list, ui::IndexPath indexPath)
{
    const int tapped = indexPath.item;
    const int count = int(m_queuedVideos.size());
    if (tapped < 0 || tapped >= count || !m_videoController)
        return;
    const auto video = m_queuedVideos[tapped];
    // With P playing and A, B, C, D queued, a tap on B leaves A, C, D, P. The vector changes
    // before the batch because the list reads its rows from it.
    m_queuedVideos.erase(m_queuedVideos.begin() + tapped);
    if (const auto current = m_videoController->currentVideo())
        m_queuedVideos.push_back(current);

    // The rows after the tapped one move up, and the tapped row takes the last place.
    list.performBatchUpdates(
        [&] {
            for (int row = tapped + 1; row < count; ++row)
                list.moveItemAtIndexPath({0, row}, {0, row - 1});
            list.moveItemAtIndexPath({0, tapped}, {0, count - 1});
        },
        guarded(this, [this, video](bool) { playTappedVideo(video); }));
}

void Cell::playTappedVideo(const std::shared_ptr<VZTVideo>& video)
{
    m_queuedVideosList->reloadData();
    setNeedsLayout();
    if (m_videoController->isCurrentlyPlayingVideo())
        m_videoController->stopPlaying();
    // The tapped video has already left the queue, so willStartPlayingVideo does not find it and
    // keeps the order. The player gets it at index 0, with the queue behind it.
    VZTVideoList videos{video};
    videos.insert(videos.end(), m_queuedVideos.begin(), m_queuedVideos.end());
    m_videoController->setVideos(videos);
    m_videoController->startPlayingVideoAtIndex(0);
}

void Cell::didTapOnMoveUpButton(const std::shared_ptr<VZTVideo>& video)
{
    const auto found = std::ranges::find(m_queuedVideos, video);
    if (found == m_queuedVideos.end() || !m_videoController)
        return;
    // The index is taken before erase makes the iterator invalid. For C in A, B, C it is 2: rows 0
    // and 1 move down, row 2 goes to 0, and the queue reads C, A, B.
    const int moved = int(found - m_queuedVideos.begin());
    m_queuedVideos.erase(found);
    m_queuedVideos.insert(m_queuedVideos.begin(), video);

    ui::CollectionView& list = *m_queuedVideosList;
    list.performBatchUpdates(
        [&] {
            for (int row = 0; row < moved; ++row)
                list.moveItemAtIndexPath({0, row}, {0, row + 1});
            list.moveItemAtIndexPath({0, moved}, {0, 0});
            m_videoController->videoQueueController()->setQueueVideos(m_queuedVideos);
        },
        guarded(this, [this](bool) { m_queuedVideosList->reloadData(); }));

    const auto notice = ui::ProgressOverlay::showAddedTo(list, true, "Added next in your playlist");
    notice->setMode(ui::ProgressOverlay::Mode::Text);
    // The callback holds the notice and not the cell, so the notice is hidden even if the row is
    // gone by then.
    after(kConfirmationDuration, [notice] { notice->hide(true); });
}

bool Cell::isFirstVideo(const std::shared_ptr<VZTVideo>& video)
{
    return !m_queuedVideos.empty() && m_queuedVideos.front() == video;
}

// The player

void Cell::willStartPlayingVideo(const std::shared_ptr<VZTVideo>& video)
{
    // When the player goes from A to B with B, C queued, the queue becomes C, A. A video that is
    // not queued changes nothing, as after a tap.
    const auto found = std::ranges::find(m_queuedVideos, video);
    if (found == m_queuedVideos.end())
        return;
    m_queuedVideos.erase(found);
    // The player still names the video that has just ended.
    if (const auto ended = m_videoController->currentVideo())
        m_queuedVideos.push_back(ended);
    m_queuedVideosList->reloadData();
}

void Cell::shareVideo(const std::shared_ptr<VZTVideo>& video)
{
    if (const auto host = cellDelegate())
        host->shareVideo(video);
}

void Cell::followVideo(const std::shared_ptr<VZTVideo>& video)
{
    if (const auto host = cellDelegate())
        host->followVideo(video);
}

bool Cell::videoIsFollowed(const std::shared_ptr<VZTVideo>& video)
{
    // The delegate is held weakly; once it is gone the answer is false, as for a null video.
    const auto host = cellDelegate();
    return video && host && host->videoIsFollowed(video);
}

} // namespace vzt
