/*
 * Runs a video player between a view that shows the movie, a queue of coming videos and an ad
 * controller. Choosing a video by index takes it from the queue, stops what played before and asks
 * for a pre-roll; the ad's end or failure then starts the content. m_awaitsPlayback goes up on
 * that choice and down in stopVideoAd, so late answers from the ad side start nothing. The view
 * reports expansion, progress, the end and closing, and the owner hears through a weak delegate.
 * setUp has to run first, because the other methods use the view, queue and ad controller
 * unchecked.
 */
#include "features/video/VZTVideoController.h"

#include "content/config/VZTAdConfig.h"
#include "content/config/VZTConfig.h"
#include "content/model/VZTVideo.h"
#include "content/text/Strings.h"
#include "features/video/VZTVideoView.h"
#include "kit/screens/RadioControl.h"
#include "kit/widgets/KPAlertManager.h"
#include "kit/widgets/LiveTray.h"
#include "networking/reachability/KPANReachability.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "services/analytics/VZTAnalyticsManager.h"
#include "services/analytics/VZTStreamingTagManager.h"
#include "services/tracking/VZTEventTrackingManager.h"

namespace vzt {

namespace {

/// The share of a video after which the next is announced. In single precision it lies just above 85 %.
constexpr double kUpNextThreshold = 0.85f;
constexpr Seconds kConfirmationTime = 1s;

// Null while there is no configuration, which preRollRequestFor checks before it reads a section
// from it.
std::shared_ptr<VZTAdConfig> currentAdConfig()
{
    const auto config = VZTConfig::current();
    return config ? config->ad() : nullptr;
}

} // namespace

// Nothing is built here. The videos and the frame wait in members until setUp makes the view and
// the queue that take them.
VZTVideoController::VZTVideoController(const VZTVideoList& videos, QString sectionId, std::optional<QRectF> videoFrame)
    : m_initialVideos(videos)
    , m_initialFrame(videoFrame.value_or(QRectF(0, 0, ui::screen::width(), VZTVideoView::kCollapsedHeight)))
    , m_sectionId(std::move(sectionId))
{
    // The address is judged after cleaning, so one that cleans to nothing counts as missing. Null
    // entries are tested first, since url() is read through the pointer.
    std::erase_if(m_initialVideos, [](const auto& video) { return !video || cleanedText(video->url()).isEmpty(); });
}

void VZTVideoController::setUp()
{
    m_queue = make<VZTVideoQueueController>();
    m_queue->setDelegate(shared(this));

    m_view = makeVideoView();
    m_view->setDelegate(shared(this));
    m_view->setQueueDelegate(m_queue);
    // Makes the title, thumbnail and buttons that showInfoForVideoAtIndex writes to below, so it
    // has to come before that call.
    m_view->initialize();
    m_view->setFrame(m_initialFrame);
    setVideos(std::exchange(m_initialVideos, {}));
    showInfoForVideoAtIndex(0);

    m_adController = make<VZTAdController>(currentAdConfig());
    m_adController->setDelegate(shared(this));

    m_resigning = notifications().observe(kApplicationWillResignActiveNotification,
        guarded(this, [this](const Notification&) { appWillResignActive(); }));
    m_activation = notifications().observe(
        kApplicationDidBecomeActiveNotification, guarded(this, [this](const Notification&) { appDidBecomeActive(); }));
}

// Called from setUp and not from the constructor, where an override in a derived class would not
// yet be reached.
std::shared_ptr<VZTVideoView> VZTVideoController::makeVideoView() const
{
    return make<VZTVideoView>();
}

void VZTVideoController::setVideos(const VZTVideoList& videos)
{
    m_queue->setQueueVideos(videos);
    // One video hides the drawer, two show it.
    setHidesMoreDrawer(videos.size() < 2);
}

void VZTVideoController::setHidesMoreDrawer(bool hides)
{
    m_hidesMoreDrawer = hides;
    m_view->setHidesMoreDrawer(hides);
}

// Live content shows the drawer even for a single video. Call this after setVideos, which would
// hide it again. Turning live off leaves the drawer as it is.
void VZTVideoController::setCurrentlyUsedForLiveContent(bool isLive)
{
    m_isLive = isLive;
    if (isLive)
        setHidesMoreDrawer(false);
    m_view->setCurrentlyUsedForLiveContent(isLive);
}

// The view

std::shared_ptr<ui::View> VZTVideoController::playerView()
{
    return m_view;
}

QSizeF VZTVideoController::intrinsicSize()
{
    return m_view->intrinsicSize();
}

QSizeF VZTVideoController::playingSize()
{
    return m_view->playingSize();
}

QSizeF VZTVideoController::drawerHeaderSize()
{
    return m_view->drawerHeaderSize();
}

bool VZTVideoController::isInlinedVideo()
{
    return m_view->isInlinedVideo();
}

void VZTVideoController::expand(bool inlined)
{
    m_view->setIsInlinedVideo(inlined);
    m_view->expand();
}

void VZTVideoController::openDrawer()
{
    m_view->expandDrawer();
}

bool VZTVideoController::isCurrentlyFullScreen()
{
    return m_view->isFullScreen();
}

void VZTVideoController::goFullScreenVideo(bool fullScreen)
{
    m_view->goToFullScreen(fullScreen);
}

void VZTVideoController::showInfoForVideoAtIndex(int index)
{
    m_view->showInfoForVideo(m_queue->videoAtIndex(index));
}

// The view asks this before it animates. After videoDidExpand the answer is no until
// videoDidClose, so the owner is not told of an expansion that will not happen.
bool VZTVideoController::shouldVideoExpand()
{
    if (!m_headerIsMinimized)
        return false;
    if (const auto owner = delegate())
        owner->videoHeaderWillExpand(*this);
    return true;
}

void VZTVideoController::videoDidExpand()
{
    if (m_autoPlay)
        startPlayingVideoAtIndex(0);
    m_headerIsMinimized = false;
    if (const auto owner = delegate())
        owner->videoHeaderDidExpand(*this);
}

void VZTVideoController::videoWillClose()
{
    // Lowers m_awaitsPlayback too, so a pre-roll that arrives during the collapse cannot start in
    // a closing player.
    stopVideoAd();
    if (const auto owner = delegate())
        owner->videoHeaderWillCollapse(*this);
}

void VZTVideoController::videoDidClose()
{
    stopVideoAd();
    // Before the header is filled below, which reads the head of the queue. With A, B and C set
    // and A played, the queue starts at B; after the reset the header shows A again.
    m_queue->resetVideosToOriginal();
    m_headerIsMinimized = true;
    showInfoForVideoAtIndex(0);
    if (const auto owner = delegate())
        owner->videoHeaderDidCollapse(*this);
}

// From selecting a video to its content

bool VZTVideoController::isOffline()
{
    return KPANReachability::sharedInstance().currentStatus() == KPANReachability::Status::NotReachable;
}

// True means that the alert has been shown and closing asked for, so the caller has to return
// without starting anything.
bool VZTVideoController::refusesToStartOffline()
{
    if (!isOffline())
        return false;
    KPAlertManager::showAlertViewWithTitle(
        "Error Playing Video", "You are currently offline. Please try again when you are online.");
    closeVideo();
    return true;
}

// The index counts in the queue as it stands, not in the list first set. Once A of A, B, C has
// been taken, index 0 means B.
void VZTVideoController::startPlayingVideoAtIndex(int index)
{
    radioControl().disableMixingBackgroundAudio();
    if (refusesToStartOffline())
        return;

    notifications().post(kAnotherStreamIsStartingNotification);
    // Has to precede the dequeue, after which the same index would name the following video.
    showInfoForVideoAtIndex(index);
    selectVideoForPlayingForVideoAtIndex(index);
    m_view->videoControlsView()->setVideoPlaying(true);
}

void VZTVideoController::reportStartedPlayingVideo()
{
    if (const auto owner = delegate())
        owner->startedPlayingVideo(currentVideo());
}

void VZTVideoController::selectVideoForPlayingForVideoAtIndex(int index)
{
    // Without a video at that index, the current one and its index stay as they were.
    if (const auto video = m_queue->dequeuVideoAtIndex(index)) {
        m_currentVideoIndex = index;
        selectVideoForPlaying(video);
    }
}

void VZTVideoController::selectVideoForPlaying(const std::shared_ptr<VZTVideo>& video)
{
    if (!video)
        return;
    m_currentVideo = video;
    // The old position would otherwise count against the new video if a row is moved up before the
    // first progress report.
    m_lastRecordedPlaybackTime = {};
    m_view->refreshWatchList();
    stopPlaying();

    // Raised after stopPlaying, which lowers it. In the other order no answer from the ad
    // controller could start this video.
    m_awaitsPlayback = true;
    m_adController->loadAdWithAdRequest(preRollRequestFor(*m_currentVideo), m_view->videoContainerView());
    m_view->showUpNextInfoForVideo(m_currentVideo);
}

VZTAdRequest VZTVideoController::preRollRequestFor(const VZTVideo& video) const
{
    QVariantMap keyValues;
    if (!video.adKvShow().isEmpty())
        keyValues["show"] = video.adKvShow();

    // Live content takes its section from the ad configuration, or an empty one without a
    // configuration; m_sectionId then plays no part.
    QString section = m_sectionId;
    if (m_isLive) {
        const auto adConfig = currentAdConfig();
        section = adConfig ? adConfig->liveVideoCSID() : QString();
    }
    return VZTAdRequest::videoAdRequestForVideoWithSectionId(section, video.url(), video.adAssetID(), keyValues);
}

void VZTVideoController::adControllerWillLoadAd(VZTAdController&)
{
    VZTStreamingTagManager::trackPlayAdForCurrentVideo(m_currentVideo);
}

void VZTVideoController::adControllerDidLoadAd(VZTAdController&)
{
    playVideoAd();
}

// A missing ad does not hold the video back. The ad tracking begun in adControllerWillLoadAd is
// ended before the content starts.
void VZTVideoController::adControllerFailedToLoadAdWithError(VZTAdController&, const std::optional<Error>&)
{
    VZTStreamingTagManager::trackStopAd();
    playCurrentVideo();
}

void VZTVideoController::adControllerDidPlayVideoPreRollAds(VZTAdController&)
{
    VZTStreamingTagManager::trackStopAd();
    playCurrentVideo();
}

void VZTVideoController::adControllerFailedToLoadVideoPreRollAdWithError(VZTAdController&, const std::optional<Error>&)
{
    playCurrentVideo();
}

void VZTVideoController::playVideoAd()
{
    if (!mayStartPlayback())
        return;
    liveTray().closeTray(false);
    m_adController->playVideoAd();
    // Asking for the ad does not prove that it runs, so its start is counted only when the status
    // says Playing.
    if (m_currentVideo && m_adController->videoAdStatus() == VZTAdController::VideoAdStatus::Playing)
        VZTAnalyticsManager::sharedManager().trackPreRollAdStartWithContext(*m_currentVideo);
}

// m_awaitsPlayback stays up after the start, which lets appDidBecomeActive start the same video
// again.
void VZTVideoController::playCurrentVideo()
{
    if (!mayStartPlayback())
        return;
    liveTray().closeTray(false);
    m_adController->videoContentIsPlaying();
    m_view->startPlayingVideo(m_currentVideo);
    m_view->videoControlsView()->setVideoPlaying(true);
    if (m_currentVideo)
        reportVideoStart(*m_currentVideo);
}

void VZTVideoController::reportVideoStart(const VZTVideo& video)
{
    auto& analytics = VZTAnalyticsManager::sharedManager();
    if (video.isLocalVideo())
        return analytics.trackLocalVideo();
    // The exchange uses up the handoff mark, so the next start is reported without it. A local
    // video returns earlier and leaves the mark in place.
    analytics.trackVideoStartWithContext(video, m_isLive, std::exchange(m_isFromHandoff, false));
    VZTEventTrackingManager::sharedManager().trackEventWithAnalytics(video.videoStartAnalytics());
}

// While it plays

bool VZTVideoController::isCurrentlyPlayingVideo()
{
    return m_view->isCurrentlyPlayingVideo()
        || m_adController->videoAdStatus() == VZTAdController::VideoAdStatus::Playing;
}

void VZTVideoController::videoIsCurrentlyPlayingAtPlaybackTime(Seconds time)
{
    m_lastRecordedPlaybackTime = time;
    applyBusinessRuleForPlayTime();
}

// Runs on each progress report, and again when a row moves up so that the new head is announced.
// In a 200 second video, 171 seconds give 0.855 and pass the threshold; 169 give 0.845 and do not.
void VZTVideoController::applyBusinessRuleForPlayTime()
{
    const double fraction = m_lastRecordedPlaybackTime / m_view->duration();
    if (fraction >= kUpNextThreshold && !m_isLive && !m_queue->queueIsEmpty())
        m_view->showUpNextInfoForVideo(m_queue->videoAtIndex(0));
}

void VZTVideoController::videoFinishedPlaying()
{
    if (m_queue->queueIsEmpty())
        return closeVideoIfLastOrOnly();
    // The owner hears first, while index 0 still names the coming video; starting it takes it out
    // of the queue.
    if (const auto owner = delegate())
        owner->willStartPlayingVideo(m_queue->videoAtIndex(0));
    startPlayingVideoAtIndex(0);
}

void VZTVideoController::videoPlaybackFailedWithError(const std::optional<Error>& error)
{
    if (m_currentVideo)
        VZTAnalyticsManager::sharedManager().trackVideoFailedWithContext(*m_currentVideo, error);
}

void VZTVideoController::stopPlaying()
{
    m_view->stopPlaying();
    stopVideoAd();
}

void VZTVideoController::stopVideoAd()
{
    // Lowered before the ad controller is told, so any callback that stopping brings about finds
    // it down and starts no content.
    m_awaitsPlayback = false;
    m_adController->stopVideoAd();
}

void VZTVideoController::pausePlaying()
{
    // As the reader's own pause, since the view takes any other for the end of the video.
    m_view->pauseVideo();
    m_adController->pauseVideoAd();
    m_view->videoControlsView()->setVideoPlaying(false);
}

void VZTVideoController::closeVideo()
{
    // The owner may let go of a player that closes.
    const auto self = shared(this);
    stopPlaying();
    goFullScreenVideo(false);
    // The view ignores this when it is inlined or has only just expanded, so stopping and leaving
    // full screen are done above and not left to it.
    m_view->close();
}

void VZTVideoController::closeVideoIfLastOrOnly()
{
    goFullScreenVideo(false);
    closeVideo();
}

void VZTVideoController::appWillResignActive()
{
    using Status = VZTAdController::VideoAdStatus;

    // Holds back ads and content whose callbacks arrive while the application is inactive, through
    // mayStartPlayback.
    m_isAppResigned = true;
    const bool hasStartedContent = !m_headerIsMinimized && m_view->isPolling();
    const Status adStatus = m_adController->videoAdStatus();
    if (hasStartedContent || adStatus == Status::Playing || adStatus == Status::None)
        m_view->pauseVideoForBackgrounding();
    // Goes straight to the ad controller, since this class's own stopVideoAd would lower
    // m_awaitsPlayback and appDidBecomeActive could not start the content.
    m_adController->stopVideoAd();
}

void VZTVideoController::appDidBecomeActive()
{
    m_isAppResigned = false;
    // The view is asked first, whatever the flag says, so it gets to undo its own pause. The
    // content then starts without a new pre-roll.
    if (m_view->returnFromBackgrounding() && m_awaitsPlayback) {
        m_view->startPlayingVideo(m_currentVideo);
        m_view->videoControlsView()->setVideoPlaying(true);
    }
}

// The drawer

void VZTVideoController::putCurrentVideoAtEndOfQueue()
{
    if (!m_currentVideo)
        return;
    m_queue->addAtEndOfQueueVideo(m_currentVideo);
    m_view->insertVideoAtBottomOfWatchNext();
}

void VZTVideoController::videoInQueueIsSelectedAtIndex(int index)
{
    // Appending leaves the tapped index valid. With A playing, B and C queued and index 1 tapped,
    // the queue becomes B, C, A and index 1 is still C.
    putCurrentVideoAtEndOfQueue();
    startPlayingVideoAtIndex(index);
}

void VZTVideoController::selectCell(VZTWatchNextCell& cell)
{
    m_view->selectCell(cell);
}

void VZTVideoController::didTapOnMoveUpCell(VZTWatchNextCell& cell)
{
    const auto index = m_view->indexForCell(cell);
    if (!index)
        return;
    // Queue and table make the same move with the same index, which keeps rows and videos in step.
    // Index 2 of B, C, D gives D, B, C in both.
    m_queue->addInFrontOfQueueVideo(m_queue->dequeuVideoAtIndex(*index));
    m_view->moveRowToTopAtIndex(*index);
    applyBusinessRuleForPlayTime();

    const auto confirmation = ui::ProgressOverlay::showAddedTo(*m_view, true, "Added next in your playlist");
    confirmation->setMode(ui::ProgressOverlay::Mode::Text);
    confirmation->hideAfterDelay(true, kConfirmationTime);
}

// What only the owner knows

void VZTVideoController::shareVideo(const std::shared_ptr<VZTVideo>& video)
{
    if (const auto owner = delegate())
        owner->shareVideo(video);
}

void VZTVideoController::followVideo(const std::shared_ptr<VZTVideo>& video)
{
    if (const auto owner = delegate())
        owner->followVideo(video);
}

bool VZTVideoController::videoIsFollowed(const std::shared_ptr<VZTVideo>& video)
{
    const auto owner = delegate();
    return owner && owner->videoIsFollowed(video);
}

// Without an owner there is no annotation: the height is 0 and the view below is null.
qreal VZTVideoController::heightForAnnotationOfVideo(const std::shared_ptr<VZTVideo>& video)
{
    const auto owner = delegate();
    return owner ? owner->heightForAnnotationOfVideo(video) : 0;
}

std::shared_ptr<ui::View> VZTVideoController::viewForAnnotationOfVideo(const std::shared_ptr<VZTVideo>& video)
{
    const auto owner = delegate();
    return owner ? owner->viewForAnnotationOfVideo(video) : nullptr;
}

} // namespace vzt
