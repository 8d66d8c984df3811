#pragma once

#include "features/video/VZTVideoController.h"

namespace vzt {

class VZTVideoStoryVideoView;

/// The player of a story whose content is a video. The first video of its list is the story's own and stays out of
/// the queue. Its view is hidden until `openDrawer`, and shows a cover whenever nothing plays.
class VZTVideoStoryVideoController : public VZTVideoController {
public:
    /// Stands for the main video in `startPlayingVideoAtIndex`.
    static constexpr int kMainVideoIndex = -1;

    using VZTVideoController::VZTVideoController;

    const std::shared_ptr<VZTVideo>& mainVideo() const { return m_mainVideo; }
    VZTVideoStoryVideoView& storyView() const;

    void setVideos(const VZTVideoList& videos) override;
    void startPlayingVideoAtIndex(int index) override;
    void restartPlayingCurrentVideo();
    void closeVideo() override;
    /// Asks the owner again for what stands under the main video.
    void resetAnnotationView();

    std::optional<qreal> heightForTopSpaceAboveVideo() override;
    void videoDidExpand() override;
    void videoThumbnailTapped() override;

protected:
    std::shared_ptr<VZTVideoView> makeVideoView() const override;
    void selectVideoForPlayingForVideoAtIndex(int index) override;

private:
    std::shared_ptr<VZTVideo> m_mainVideo;
};

} // namespace vzt
