#pragma once

#include "features/video/VZTVideoController.h"

namespace vzt {

/// The player of a screen that lists the videos itself: it starts without a drawer, and tells its owner of every start.
class VZTVideoIndexVideoController : public VZTVideoController {
public:
    using VZTVideoController::VZTVideoController;

    void startPlayingVideoAtIndex(int index) override;
    /// Makes it the next to play, whether or not it was queued.
    void moveVideoToTop(const std::shared_ptr<VZTVideo>& video);

protected:
    void setUp() override;
    std::shared_ptr<VZTVideoView> makeVideoView() const override;
};

/// The same in the daily rewind's dark colours.
class VZTDailyRewindVideoController : public VZTVideoIndexVideoController {
public:
    using VZTVideoIndexVideoController::VZTVideoIndexVideoController;

protected:
    std::shared_ptr<VZTVideoView> makeVideoView() const override;
};

} // namespace vzt
