/*
 * Plays one live video through a single movie player whose view moves between a tray container and
 * a full-screen host. After setContentVideo, startPlayingContent stops what runs and then starts
 * the video at once in audio mode, or first requests an ad whose callbacks lead on to startVideo.
 * Both playVideoAd and startVideo ask mayStart again, so an answer that comes after a stop has no
 * effect. Losing the foreground ends full screen and playback, and on return the delegate is asked
 * to resume if the tray was open.
 */
#include "features/live/VZTPersistentLiveVideoController.h"

#include "content/config/VZTAdConfig.h"
#include "content/config/VZTConfig.h"
#include "content/model/VZTVideo.h"
#include "features/live/VZTPersistentLiveFullScreenVideoControls.h"
#include "kit/screens/RadioControl.h"
#include "kit/screens/VZTFullscreenManager.h"
#include "kit/widgets/LiveTray.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/media/MoviePlayer.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/gestures/Gestures.h"
#include "services/analytics/VZTAkamaiAnalytics.h"
#include "services/analytics/VZTAnalyticsManager.h"
#include "services/analytics/VZTStreamingTagManager.h"
#include "services/tracking/VZTEventTrackingManager.h"

namespace vzt {

namespace {

constexpr Seconds kControlsFade = 300ms;

std::shared_ptr<VZTAdConfig> currentAdConfig()
{
    // Null when there is no current config, so callers that read from the result have to check it
    // first.
    const auto config = VZTConfig::current();
    return config ? config->ad() : nullptr;
}

} // namespace

VZTPersistentLiveVideoController::~VZTPersistentLiveVideoController()
{
    // The fullscreen manager is shared and outlives this object, so its flag must be taken back
    // here or it would stay set with no picture on the screen.
    if (m_fullScreenMode)
        VZTFullscreenManager::sharedManager().setInFullscreen(false);
}

void VZTPersistentLiveVideoController::setUp()
{
    Object::setUp();
    // Comes first because playerView(), used below, reads from the player that this creates.
    setupPlayerController();
    setupAdController();

    const auto view = playerView();
    m_tappableView = view->add();
    m_tappableView->setAutoresizingMask(ui::FlexibleSize);
    m_tapToShowControls
        = m_tappableView->addGesture<ui::TapGestureRecognizer>(guarded(this, [this] { tapToShowControlsOverlay(); }));
    m_fullscreenControlsView = make<VZTPersistentLiveFullScreenVideoControls>();
    m_fullscreenControlsView->setDelegate(shared(this));
    m_fullscreenControlsView->setAutoresizingMask(ui::FlexibleSize);
    m_fullscreenControlsView->setHidden(true);
    // The controls lie above the tappable view. While they show, a tap reaches them and can
    // dismiss them; while they are hidden, it reaches the view beneath and brings them up.
    view->insertSubviewAbove(m_fullscreenControlsView, m_tappableView.get());

    m_resigning = notifications().observe(kApplicationWillResignActiveNotification,
        guarded(this, [this](const Notification&) { appWillResignActive(); }));
    m_activation = notifications().observe(
        kApplicationDidBecomeActiveNotification, guarded(this, [this](const Notification&) { appDidBecomeActive(); }));
}

void VZTPersistentLiveVideoController::setupPlayerController()
{
    m_playerController = make<media::MoviePlayer>();
    m_playerController->setRepeatMode(media::MoviePlayer::RepeatMode::One);
    // Setting a URL must not start the stream, since an ad may have to come first; playback begins
    // with play() in startVideo.
    m_playerController->setShouldAutoplay(false);
    const auto view = m_playerController->view();
    view->setAutoresizingMask(ui::FlexibleSize);
    // Touches stay off while the picture sits in the tray; goToFullScreen turns them on and, on
    // the way back, off again.
    view->setUserInteractionEnabled(false);
    // Bound to this player, so the state changes of other players do not reach the tracking calls.
    m_playbackState = notifications().observe(media::kMoviePlayerPlaybackStateDidChangeNotification,
        m_playerController.get(), guarded(this, [this](const Notification&) { playbackStateChanged(); }));
    // The size of the stream can become known after full screen has begun, so the host is laid out
    // again then. Outside full screen the call does nothing.
    m_naturalSize = notifications().observe(media::kMovieNaturalSizeAvailableNotification, m_playerController.get(),
        guarded(this, [this](const Notification&) { layOutFullScreen(); }));
    // A portrait stream in full screen stands upright to the device as it turns.
    m_orientation = notifications().observe(ui::kDeviceOrientationDidChangeNotification,
        guarded(this, [this](const Notification&) { layOutFullScreen(); }));
}

void VZTPersistentLiveVideoController::setupAdController()
{
    m_adController = make<VZTAdController>(currentAdConfig());
    m_adController->setDelegate(shared(this));
}

std::shared_ptr<ui::View> VZTPersistentLiveVideoController::playerView() const
{
    return m_playerController->view();
}

void VZTPersistentLiveVideoController::setupContentFrame(const QRectF& frame)
{
    playerView()->setFrame(frame);
    // Both layers live inside the player's view, so they take only its size: a frame of 178 by 100
    // at (10, 20) gives them 178 by 100 at (0, 0).
    m_tappableView->setFrame(QRectF({}, frame.size()));
    m_fullscreenControlsView->setFrame(QRectF({}, frame.size()));
}

void VZTPersistentLiveVideoController::setContentVideo(const std::shared_ptr<VZTVideo>& video)
{
    m_video = video;
    // A null video clears the URL, and mayStart then refuses to start until another video is set.
    if (!video)
        return m_playerController->setContentURL({});
    video->setIsLiveVideo(true);
    m_playerController->setContentURL(Url(percentEscape(video->url())));
}

// Starting and stopping

bool VZTPersistentLiveVideoController::mayStart() const
{
    // Checked again at each step because an ad can answer late. A stop, a resigned app, a removed
    // video or a closed tray in the meantime each make this false.
    if (!m_awaitsPlayback || m_isAppResigned || !m_video || !liveTray().isTrayOpen())
        return false;
    const auto owner = delegate();
    // Without a delegate nothing can claim the radio is active, so the start is allowed.
    return !owner || !owner->isRadioTheActiveEntry();
}

void VZTPersistentLiveVideoController::startPlayingContent()
{
    radioControl().disableMixingBackgroundAudio();
    if (!liveTray().isTrayOpen() || !m_video)
        return;
    // A radio that plays from its own screen gives way, as it does to on-demand video.
    notifications().post(kAnotherStreamIsStartingNotification);

    if (liveTray().isInAudioMode()) {
        // Only the strip shows, so there is nothing to show an ad on.
        stopPlayingContent();
        // Must follow stopPlayingContent, which clears the flag; in the other order mayStart would
        // refuse the video.
        m_awaitsPlayback = true;
        return startVideo();
    }

    QVariantMap keyValues;
    if (!m_video->adKvShow().isEmpty())
        keyValues["show"] = m_video->adKvShow();
    const auto adConfig = currentAdConfig();
    // Without an ad config the request goes out with an empty section id instead of being skipped.
    auto request = VZTAdRequest::videoAdRequestForVideoWithSectionId(
        adConfig ? adConfig->liveVideoCSID() : QString(), m_video->url(), m_video->adAssetID(), keyValues);
    stopPlayingContent();
    // Set after the stop, which clears it, and before the load, so that an ad callback arriving
    // during the call already passes mayStart.
    m_awaitsPlayback = true;
    m_adController->loadAdWithAdRequest(std::move(request), playerView());
}

void VZTPersistentLiveVideoController::stopPlayingContent()
{
    // Cleared before the player and the ad are stopped, so a callback set off by stopping them
    // cannot start the video again.
    m_awaitsPlayback = false;
    m_playerController->stop();
    m_adController->stopVideoAd();
    VZTAkamaiAnalytics::playbackCompleted();
}

bool VZTPersistentLiveVideoController::isCurrentlyPlayingVideo() const
{
    // A running ad counts as playing too, although the movie player itself is not playing then.
    return m_playerController->playbackState() == media::MoviePlayer::PlaybackState::Playing
        || m_adController->videoAdStatus() == VZTAdController::VideoAdStatus::Playing;
}

void VZTPersistentLiveVideoController::adControllerWillLoadAd(VZTAdController&)
{
    VZTStreamingTagManager::trackPlayAdForCurrentVideo(m_video);
}

void VZTPersistentLiveVideoController::adControllerDidLoadAd(VZTAdController&)
{
    playVideoAd();
}

void VZTPersistentLiveVideoController::adControllerFailedToLoadAdWithError(
    VZTAdController&, const std::optional<Error>&)
{
    VZTStreamingTagManager::trackStopAd();
    // An ad that fails to load does not hold back the stream; the video starts as it does after a
    // finished ad.
    startVideo();
}

void VZTPersistentLiveVideoController::adControllerDidPlayVideoPreRollAds(VZTAdController&)
{
    VZTStreamingTagManager::trackStopAd();
    startVideo();
}

void VZTPersistentLiveVideoController::adControllerFailedToLoadVideoPreRollAdWithError(
    VZTAdController&, const std::optional<Error>&)
{
    startVideo();
}

void VZTPersistentLiveVideoController::playVideoAd()
{
    if (!mayStart())
        return;
    m_adController->setDelegate(shared(this));
    m_adController->playVideoAd();
    // The status is read after the call, so the ad start is reported only when the ad is really
    // playing.
    if (m_adController->videoAdStatus() == VZTAdController::VideoAdStatus::Playing)
        VZTAnalyticsManager::sharedManager().trackPreRollAdStartWithContext(*m_video);
}

void VZTPersistentLiveVideoController::startVideo()
{
    if (!mayStart())
        return;
    // From here on m_video is known to be non-null, since mayStart has checked it; the calls below
    // dereference it.
    m_adController->videoContentIsPlaying();
    m_playerController->play();
    VZTAnalyticsManager::sharedManager().trackVideoStartWithContext(*m_video, true, m_isFromHandoff);
    VZTEventTrackingManager::sharedManager().trackEventWithAnalytics(m_video->videoStartAnalytics());
    // The handoff mark counts for a single start: the next start of the same video is tracked with
    // false.
    m_isFromHandoff = false;
    VZTAkamaiAnalytics::setCustomDataFromVideo(*m_video, m_playerController);
}

void VZTPersistentLiveVideoController::playbackStateChanged()
{
    using State = media::MoviePlayer::PlaybackState;
    // Pausing, stopping and interruption all end the tracked content, so a pause followed by play
    // is reported as a stop and a new start. Seeking changes nothing.
    switch (m_playerController->playbackState()) {
    case State::Paused:
    case State::Stopped:
    case State::Interrupted:
        VZTStreamingTagManager::trackStopContent();
        VZTAkamaiAnalytics::playbackCompleted();
        break;
    case State::Playing:
        if (m_video)
            VZTStreamingTagManager::trackPlayContentWithContentAssetID(m_video->videoID(), m_video);
        break;
    case State::SeekingForward:
    case State::SeekingBackward: break;
    }
}

// Leaving the foreground

void VZTPersistentLiveVideoController::appWillResignActive()
{
    // Set before anything is stopped, so that an ad callback arriving from now on finds mayStart
    // false.
    m_isAppResigned = true;
    if (m_fullScreenMode)
        goToFullScreen(false);
    stopVideoForBackgrounding();
}

void VZTPersistentLiveVideoController::stopVideoForBackgrounding()
{
    // Only an open tray is marked for resuming; after a closed one, becoming active asks the
    // delegate for nothing.
    if (liveTray().isTrayOpen())
        m_stoppedByAppBackgrounding = true;
    stopPlayingContent();
}

void VZTPersistentLiveVideoController::appDidBecomeActive()
{
    // Cleared before the delegate is called, because mayStart would refuse a restart made from
    // within that call.
    m_isAppResigned = false;
    // Reading the mark also clears it, so one trip to the background leads to at most one request
    // to resume.
    if (!std::exchange(m_stoppedByAppBackgrounding, false))
        return;
    if (const auto owner = delegate())
        owner->videoWantsToResumeFromAppBackground();
}

// Full screen

void VZTPersistentLiveVideoController::goToFullScreen(bool fullScreen)
{
    // A repeated request ends here; otherwise a second entry would build another host and a second
    // exit would disturb the view in the tray.
    if (fullScreen == m_fullScreenMode)
        return;
    const auto view = playerView();

    if (!fullScreen) {
        // The focus has to be read while the host is still in place, since the test below asks
        // whether the focused view lies inside it.
        const auto keys = ui::keyboard::focusedView();
        const bool keysWereInFullScreen = keys && m_fullScreenHost && keys->isDescendantOfView(m_fullScreenHost.get());
        VZTFullscreenManager::sharedManager().setInFullscreen(false);
        const auto owner = delegate();
        const auto container = owner ? owner->currentVideoContainer() : nullptr;
        m_fullScreenMode = false;
        statusBarRequests::setStatusBarHiddenForFullscreen(false, ui::StatusBarAnimation::Fade);
        // Clearing the member together with the removal makes later size and orientation
        // notifications pass through layOutFullScreen without effect.
        if (const auto host = std::exchange(m_fullScreenHost, nullptr))
            host->removeFromSuperview();
        if (container) {
            view->setFrame(container->bounds());
            container->addSubview(view);
        } else {
            // With no container to return to, the player's view is taken out of the hierarchy
            // altogether.
            view->removeFromSuperview();
        }
        view->setUserInteractionEnabled(false);
        ui::keyboard::setRevealable(m_fullscreenControlsView, nullptr, nullptr);
        m_fullscreenControlsView->setHidden(true);
        // The window put the tray behind the screens while the picture covered them.
        liveTray().handleVZTViewControllerViewDidAppear();
        // A reader by keys goes back to the button that took the picture full screen.
        if (const auto before = std::exchange(m_keysBeforeFullScreen, {}).lock(); before && keysWereInFullScreen)
            ui::keyboard::focus(before);
        return;
    }

    ui::Window* window = ui::Window::keyWindow();
    // Leaves before any state is changed, so without a key window the picture stays where it was
    // and a later request can still succeed.
    if (!window)
        return;
    ui::crossDissolve(*window);
    VZTFullscreenManager::sharedManager().setInFullscreen(true);
    statusBarRequests::setStatusBarHiddenForFullscreen(true, ui::StatusBarAnimation::Fade);
    m_fullScreenMode = true;

    const auto host = make<VZTFullscreenHost>();
    // The host's own request to leave takes the same way out as the minimize button.
    host->leave = guarded(this, [this] { goToFullScreen(false); });
    m_fullScreenHost = host;
    m_fullScreenHost->setBackgroundColor(Qt::black);
    window->addSubview(m_fullScreenHost);
    m_fullScreenHost->addSubview(view);
    // Works only once the host is in the window, because layOutFullScreen measures against the
    // host's superview.
    layOutFullScreen();
    view->setUserInteractionEnabled(true);

    // The controls over the picture come for the keyboard as for a tap, and a reader by keys starts on the way out.
    ui::keyboard::setRevealable(m_fullscreenControlsView, m_fullScreenHost, guarded(this, [this](bool revealed) {
        // A dismissal by tap leaves the alpha at 0, so it is restored here; otherwise the controls
        // would be unhidden yet invisible.
        m_fullscreenControlsView->setAlpha(1);
        m_fullscreenControlsView->setHidden(!revealed);
    }));
    if (const auto keys = ui::keyboard::focusedView()) {
        // Held weakly, so remembering the view does not keep it alive during full screen. Without
        // a focused view the focus is neither stored nor moved.
        m_keysBeforeFullScreen = keys;
        ui::keyboard::focus(m_fullscreenControlsView->minimizeButton());
    }
}

void VZTPersistentLiveVideoController::layOutFullScreen()
{
    if (const auto window = m_fullScreenHost ? m_fullScreenHost->superview() : nullptr)
        layOutFullscreenHost(*m_fullScreenHost, *window, m_playerController->naturalSize());
}

void VZTPersistentLiveVideoController::tapToShowControlsOverlay()
{
    // Made clear before it is unhidden, so the fade starts from nothing and the controls do not
    // flash up.
    m_fullscreenControlsView->setAlpha(0);
    m_fullscreenControlsView->setHidden(false);
    ui::animate({.duration = kControlsFade}, [this] { m_fullscreenControlsView->setAlpha(1); });
}

void VZTPersistentLiveVideoController::userTappedToDismiss()
{
    // The view is hidden only when the fade ends, whatever the completion reports. Hiding matters
    // beyond the looks: it lets the next tap through to the tappable view, which shows the
    // controls again.
    ui::animate(
        {.duration = kControlsFade}, [this] { m_fullscreenControlsView->setAlpha(0); },
        guarded(this, [this](bool) { m_fullscreenControlsView->setHidden(true); }));
}

void VZTPersistentLiveVideoController::minimizeVideoSelected()
{
    goToFullScreen(false);
}

} // namespace vzt
