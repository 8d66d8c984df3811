/*
 * Keeps the list of videos still to play and turns its entries into table rows. Reads and removals
 * by index go through videoAtIndex, which answers null outside the list, and nulls are kept out on
 * every way in, so a null result means that there is no such video. Taps on the rows come back
 * here and are passed on to the controller's own delegate.
 */
#include "features/video/queue/VZTVideoQueueController.h"

#include "content/model/VZTVideo.h"
#include "content/text/Strings.h"
#include "kit/screens/ListIdentity.h"
#include "platform/ui/lists/TableView.h"

#include <algorithm>

namespace vzt {

void VZTVideoQueueController::setQueueVideos(const VZTVideoList& videos)
{
    m_originalVideos = videos;
    // Dropping nulls here keeps them out of m_videos too, which is copied from this list.
    std::erase(m_originalVideos, nullptr);
    resetVideosToOriginal();
}

std::shared_ptr<VZTVideo> VZTVideoQueueController::videoAtIndex(int index) const
{
    return index >= 0 && index < numberOfVideosInQueue() ? m_videos[index] : nullptr;
}

QString VZTVideoQueueController::identifierForVideoInQueueAtIndex(int index) const
{
    return listIdentity::ofVideo(videoAtIndex(index).get());
}

int VZTVideoQueueController::indexForVideo(const std::shared_ptr<VZTVideo>& video) const
{
    // Compares pointers, not contents: an equal video in another object is not found, and of
    // duplicates the first wins.
    const auto found = std::ranges::find(m_videos, video);
    return found == m_videos.end() ? -1 : int(found - m_videos.begin());
}

std::shared_ptr<VZTVideo> VZTVideoQueueController::dequeuVideoAtIndex(int index)
{
    // The pointer is taken before the erase, so the video outlives its place in the list. With
    // three videos, index 1 returns the second and leaves two; index 3 returns null and changes
    // nothing.
    auto video = videoAtIndex(index);
    if (video)
        m_videos.erase(m_videos.begin() + index);
    return video;
}

void VZTVideoQueueController::addInFrontOfQueueVideo(std::shared_ptr<VZTVideo> video)
{
    if (video)
        m_videos.insert(m_videos.begin(), std::move(video));
}

void VZTVideoQueueController::addAtEndOfQueueVideo(std::shared_ptr<VZTVideo> video)
{
    if (video)
        m_videos.push_back(std::move(video));
}

std::shared_ptr<ui::TableViewCell> VZTVideoQueueController::cellForVideoInQueueAtIndex(
    int index, ui::TableView& tableView)
{
    static const QString identifier = "WatchNext";

    // The table follows the queue with a delay, and may ask for a row that is gone.
    const auto video = videoAtIndex(index);
    if (!video)
        return nullptr;

    auto cell = tableView.dequeueReusableCell<VZTWatchNextCell>(identifier);
    // Only a new cell needs the delegate, since reuse does not clear it.
    if (!cell) {
        cell = make<VZTWatchNextCell>(identifier);
        cell->setDelegate(shared(this));
    }
    cell->setIndex(index);
    cell->setVideoTitle(cleanedText(video->titleAttr()));
    cell->setVideoThumbnailURL(cleanedText(video->thumbnail()));
    if (const auto delegate = m_delegate.lock())
        cell->setReorderingEnabled(delegate->canReorderVideoAtIndex(index));
    return cell;
}

void VZTVideoQueueController::didTapOnCell(VZTWatchNextCell& cell)
{
    if (const auto delegate = m_delegate.lock())
        delegate->selectCell(cell);
}

void VZTVideoQueueController::didTapOnMoveUpCell(VZTWatchNextCell& cell)
{
    if (const auto delegate = m_delegate.lock())
        delegate->didTapOnMoveUpCell(cell);
}

} // namespace vzt
