/*
 * Plays a story's own video apart from the queue of those that follow it. setVideos splits the
 * list; the main video is then started through an index of its own, while other indexes take the
 * base class's path. A tap on the cover replays the current video or, if there is none, starts the
 * main one. Closing refills the queue.
 */
#include "features/video/variants/VZTVideoStoryVideoController.h"

#include "content/model/VZTVideo.h"
#include "features/video/variants/VZTVideoStoryVideoView.h"
#include "kit/screens/RadioControl.h"

namespace vzt {

std::shared_ptr<VZTVideoView> VZTVideoStoryVideoController::makeVideoView() const
{
    return make<VZTVideoStoryVideoView>();
}

VZTVideoStoryVideoView& VZTVideoStoryVideoController::storyView() const
{
    // The cast is unchecked and holds because makeVideoView builds this type; a subclass that
    // overrides it must keep to that type.
    return static_cast<VZTVideoStoryVideoView&>(*view());
}

void VZTVideoStoryVideoController::setVideos(const VZTVideoList& videos)
{
    // An empty list has no first video to skip, and begin() + 1 would be undefined there. A, B, C
    // make A the main video and queue B and C; a lone A leaves the queue empty and hides the
    // drawer.
    const VZTVideoList others(videos.begin() + (videos.empty() ? 0 : 1), videos.end());
    m_mainVideo = videos.empty() ? nullptr : videos.front();
    videoQueueController()->setQueueVideos(others);
    setHidesMoreDrawer(others.empty());
}

std::optional<qreal> VZTVideoStoryVideoController::heightForTopSpaceAboveVideo()
{
    const auto owner = delegate();
    return owner ? owner->heightForTopSpaceAboveVideo() : 0;
}

void VZTVideoStoryVideoController::videoDidExpand()
{
    storyView().setVideoThumbnailUrl(m_mainVideo ? m_mainVideo->thumbnail() : QString());
    m_headerIsMinimized = false;
}

void VZTVideoStoryVideoController::videoThumbnailTapped()
{
    if (currentVideo())
        restartPlayingCurrentVideo();
    else if (m_mainVideo)
        startPlayingVideoAtIndex(kMainVideoIndex);
}

void VZTVideoStoryVideoController::startPlayingVideoAtIndex(int index)
{
    storyView().removeThumbnail();
    VZTVideoController::startPlayingVideoAtIndex(index);
    if (!isOffline())
        reportStartedPlayingVideo();
}

void VZTVideoStoryVideoController::selectVideoForPlayingForVideoAtIndex(int index)
{
    if (index != kMainVideoIndex)
        return VZTVideoController::selectVideoForPlayingForVideoAtIndex(index);
    // Set here because the main video bypasses the base class's selection.
    m_currentVideoIndex = index;
    selectVideoForPlaying(m_mainVideo);
}

void VZTVideoStoryVideoController::restartPlayingCurrentVideo()
{
    storyView().removeThumbnail();
    if (refusesToStartOffline())
        return;
    // Posted before the video is selected, so listeners hear of the new stream before it starts.
    notifications().post(kAnotherStreamIsStartingNotification);
    selectVideoForPlaying(currentVideo());
    reportStartedPlayingVideo();
}

void VZTVideoStoryVideoController::closeVideo()
{
    // Refilled first, so that the view's refresh finds the full list.
    videoQueueController()->resetVideosToOriginal();
    view()->refreshWatchList();
    VZTVideoController::closeVideo();
}

void VZTVideoStoryVideoController::resetAnnotationView()
{
    // The view asks for the annotation of its current video, so the main video has to be set
    // first.
    view()->setCurrentVideo(m_mainVideo);
    storyView().resetAnnotationView();
}

} // namespace vzt
