/*
 * Adapts the common video player for screens that list the videos themselves, with a second
 * variant in other colours. Each controller chooses its look by building its own view type in
 * makeVideoView. Starts are reported after the base class has handled them, and moveVideoToTop
 * changes the queue before the view's rows.
 */
#include "features/video/variants/VZTVideoIndexVideoController.h"

#include "features/video/VZTVideoView.h"
#include "kit/theme/Colors.h"
#include "platform/ui/controls/Button.h"

namespace vzt {

namespace {

class VZTVideoIndexVideoView : public VZTVideoView {
protected:
    QString videoCTACaption() const override { return {}; }
};

class VZTDailyRwwindVideoView : public VZTVideoIndexVideoView {
protected:
    QColor videoCTATitleColor() const override { return Qt::white; }

    void didInitialize() override
    {
        setBackgroundColor(colors::dailyRewindBackgroundColor());
        m_headerBkgnd->setImage(ui::Image::named("dr_videoButtonBackground"));
        m_headerBkgnd->setContentMode(ui::ContentMode::TopLeft);
        m_upNextButton->setBackgroundImage(ui::Image::named("btn_upNextBackground"));
        // The button is switched off below, and this keeps its picture from being dimmed for that.
        m_upNextButton->setAdjustsImageWhenDisabled(false);
        m_upNextButton->setEnabled(false);
        closeButton()->setImage(ui::Image::named("ic_close"));
    }
};

} // namespace

void VZTVideoIndexVideoController::setUp()
{
    VZTVideoController::setUp();
    setHidesMoreDrawer(true);
}

std::shared_ptr<VZTVideoView> VZTVideoIndexVideoController::makeVideoView() const
{
    return make<VZTVideoIndexVideoView>();
}

void VZTVideoIndexVideoController::startPlayingVideoAtIndex(int index)
{
    // Keeps the controller alive until the report below, in case starting the video makes its
    // owner let go of it.
    const auto self = shared(this);
    VZTVideoController::startPlayingVideoAtIndex(index);
    reportStartedPlayingVideo();
}

void VZTVideoIndexVideoController::moveVideoToTop(const std::shared_ptr<VZTVideo>& video)
{
    VZTVideoQueueController& queue = *videoQueueController();
    const int index = queue.indexForVideo(video);
    // A queued video is taken out before it is put in front, so it does not appear twice: with A,
    // B, C, moving C finds index 2 and leaves C, A, B. A video that is not queued goes in as it
    // is.
    queue.addInFrontOfQueueVideo(index < 0 ? video : queue.dequeuVideoAtIndex(index));
    view()->moveRowToTopAtIndex(std::max(index, 0));
    applyBusinessRuleForPlayTime();
}

std::shared_ptr<VZTVideoView> VZTDailyRewindVideoController::makeVideoView() const
{
    return make<VZTDailyRwwindVideoView>();
}

} // namespace vzt
