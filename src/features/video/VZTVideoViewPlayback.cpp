// The video view's movie player, and what the controls ask of it.

#include "features/video/VZTVideoView.h"

#include "content/model/VZTVideo.h"
#include "features/video/captions/VZTCaptionedMoviePlayer.h"
#include "kit/widgets/KPAlertManager.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/dialogs/AlertView.h"
#include "services/analytics/VZTAkamaiAnalytics.h"
#include "services/analytics/VZTAnalyticsManager.h"
#include "services/analytics/VZTStreamingTagManager.h"

namespace vzt {

namespace {

using State = media::MoviePlayer::PlaybackState;

// Sets how often the delegate and the controls learn the position of a playing movie.
constexpr Seconds kPollInterval = 1s;
/// A movie that pauses by itself has ended, unless it began to play less than this long ago.
constexpr Seconds kShortestRun = 1s;
// For this long after a scrub, a pause of the movie still counts as the user's and isn't taken for
// its end.
constexpr Seconds kScrubSettlingTime = 1s;
constexpr Seconds kRewindStep = 30s;

} // namespace

// The new movie view stays hidden, and nothing plays until play is called. The subscriptions are
// collected in m_playerEvents so that dropPlayer can end them together.
const std::shared_ptr<VZTCaptionedMoviePlayer>& VZTVideoView::player()
{
    if (m_player)
        return m_player;

    m_player = make<VZTCaptionedMoviePlayer>();
    m_player->setShouldAutoplay(false);
    m_player->view()->setFrame(movieFrame());
    m_player->view()->setHidden(true);
    addSubview(m_player->view());

    const auto observe = [this](const QString& name, NotificationCenter::Handler handler) {
        // Naming the player as sender keeps out the notifications of other players.
        m_playerEvents.push_back(notifications().observe(name, m_player.get(), guarded(this, std::move(handler))));
    };
    observe(media::kMoviePlayerPlaybackStateDidChangeNotification, [this](auto&) { playbackStateChanged(); });
    observe(media::kMoviePlayerLoadStateDidChangeNotification, [this](auto&) { playerLoadStateDidChange(); });
    observe(media::kMovieDurationAvailableNotification,
        [this](auto&) { m_videoControlsView->setTotalVideoTime(duration()); });
    observe(media::kMoviePlayerPlaybackDidFinishNotification, [this](auto& note) { playerFinishedPlaying(note); });
    observe(media::kMovieNaturalSizeAvailableNotification, [this](auto&) { layOutFullScreen(); });
    return m_player;
}

std::shared_ptr<ui::View> VZTVideoView::videoContainerView()
{
    return player()->view();
}

void VZTVideoView::dropPlayer()
{
    // The subscriptions go first, since several handlers use m_player without checking it and must
    // not run once it is null.
    m_playerEvents.clear();
    m_loadingVideoIndicator->stopAnimating();
    if (const auto player = std::exchange(m_player, nullptr))
        player->view()->removeFromSuperview();
    // The next player starts with its captions off.
    m_videoControlsView->videoControlsBar()->setIsCaptionEnabled(false);
}

bool VZTVideoView::isCurrentlyPlayingVideo() const
{
    return m_player && m_player->playbackState() == State::Playing;
}

Seconds VZTVideoView::duration() const
{
    return m_player ? m_player->duration() : 0s;
}

// Starting and stopping

void VZTVideoView::startPlayingVideo(std::shared_ptr<VZTVideo> video)
{
    // This also makes the player if there is none, which is why the code below can use m_player
    // unchecked. A null video passes an empty address, then stops playback and leaves no current
    // video.
    loadCaptions(video ? video->captionUrl() : QString());
    stopPlaying();
    m_currentVideo = nullptr;
    if (!video)
        return;

    // With as many failures as videos left, the rest is unlikely to do better.
    if (const int queued = numberOfQueuedVideos();
        queued > 0 && m_totalNumberOfVideosAttemptedToPlayInError >= queued) {
        // With three videos queued, three counted failures make the next start show only the
        // video's information, with nothing loaded and no current video. Clearing the count lets a
        // later start try again.
        m_totalNumberOfVideosAttemptedToPlayInError = 0;
        m_loadingVideoIndicator->stopAnimating();
        placeTitleForPlaying();
        return showInfoForVideo(video);
    }

    m_upNextButton->setHidden(true);
    placeTitleForPlaying();
    m_videoControlsView->setNeedsLayout();
    // Set before play, because reportPlaybackState names the current video when the movie starts.
    m_currentVideo = video;
    m_pausedByUser = false;

    m_player->setContentURL(Url(percentEscape(video->url())));
    m_player->prepareToPlay();
    // Polling starts before play because playerFinishedPlaying neither counts nor shows a failure
    // while the timer is idle.
    beginPlayerPolling();
    m_player->play();
    // The length may not be known yet. The duration notification observed in player() sets it
    // again once it is.
    m_videoControlsView->setTotalVideoTime(duration());

    VZTAnalyticsManager::sharedManager().trackNeilsenVideoPlayed(*video);
    VZTAkamaiAnalytics::setCustomDataFromVideo(*video, m_player);
}

void VZTVideoView::loadCaptions(const QString& address)
{
    // The caption control stays disabled until the file is reported as found, so it doesn't offer
    // the previous video's captions.
    m_videoControlsView->enableClosedCaption(false);
    player()->openTTMLCaptionFileAtURL(
        address, guarded(this, [this](bool found) { m_videoControlsView->enableClosedCaption(found); }));
}

void VZTVideoView::stopPlaying()
{
    VZTAkamaiAnalytics::playbackCompleted();
    if (m_player)
        m_player->stop();
}

void VZTVideoView::pausePlaying()
{
    if (m_player)
        m_player->pause();
}

void VZTVideoView::resumePlaying()
{
    player()->play();
}

void VZTVideoView::resumePlayingAtTime(Seconds time)
{
    // Fractions are dropped: 83.7 seconds becomes 83, and anything under one second becomes 0,
    // which means no jump.
    m_playbackTimeOnResume = std::chrono::floor<std::chrono::seconds>(time);
    resumePlaying();
    // A movie that has already loaded enough may send no further load notification, so the check
    // is also made here.
    playerLoadStateDidChange();
}

void VZTVideoView::playerLoadStateDidChange()
{
    // Taking the time out as it is used makes the jump happen once. Otherwise each later change of
    // load state would throw the movie back to it.
    if (m_playbackTimeOnResume > 0s && (m_player->loadState() & media::MoviePlayer::PlaythroughOK))
        m_player->setCurrentPlaybackTime(std::exchange(m_playbackTimeOnResume, 0s));
}

void VZTVideoView::pauseVideoForBackgrounding()
{
    const State state = m_player ? m_player->playbackState() : State::Stopped;
    // The flag has to be set before the pause below, so that playbackStateChanged doesn't take
    // that pause for the movie's end. A loaded movie that was already paused sets neither flag.
    if (state == State::Playing || state == State::Interrupted)
        m_pausedByAppBackgrounding = true;
    else if (!m_player || m_player->loadState() == media::MoviePlayer::LoadStateUnknown)
        m_loadPreventedByAppBackgrounding = true;
    pausePlaying();
    m_videoControlsView->setVideoPlaying(false);
}

bool VZTVideoView::returnFromBackgrounding()
{
    // A movie paused while playing answers false, as its content is there to resume. One that
    // never loaded answers true once, and then false, because reading the flag clears it.
    return !std::exchange(m_pausedByAppBackgrounding, false) && std::exchange(m_loadPreventedByAppBackgrounding, false);
}

// Following the movie

void VZTVideoView::endPlayerPolling()
{
    // The timer stops before the alert is dismissed. If the dismissal runs the alert's button
    // handler, that handler finds polling over and doesn't finish the video.
    m_pollPlayerTimer.stop();
    if (const auto alert = m_errorAlert.lock())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
}

void VZTVideoView::beginPlayerPolling()
{
    m_pollPlayerTimer.startRepeating(kPollInterval, guarded(this, [this] { pollTimerTick(); }));
    // The first tick comes at once instead of after a full interval. It does nothing if the movie
    // isn't playing yet.
    pollTimerTick();
}

void VZTVideoView::pollTimerTick()
{
    if (!isCurrentlyPlayingVideo())
        return;
    const Seconds position = m_player->currentPlaybackTime();
    if (const auto listener = delegate())
        listener->videoIsCurrentlyPlayingAtPlaybackTime(position);
    m_videoControlsView->setPlaybackCurrentTime(position);
}

void VZTVideoView::playbackStateChanged()
{
    reportPlaybackState();

    const State state = m_player->playbackState();
    const Seconds now = clock::uptime();
    if (state == State::Playing) {
        m_lastPlayNotificationTime = now;
        m_loadingVideoIndicator->stopAnimating();
    } else if (state == State::Paused && !m_pausedByUser && !m_pausedByAppBackgrounding) {
        // A movie that began at uptime 100 and pauses by itself at 100.4 is left alone, while a
        // pause at 130 ends it. If no start was recorded, the difference is 0 and the pause is
        // ignored.
        if (now - m_lastPlayNotificationTime.value_or(now) >= kShortestRun)
            finishVideo();
    }
}

// Seeking reports nothing, so it doesn't break up the tracked run. Any other state apart from
// playing counts as a stop.
void VZTVideoView::reportPlaybackState()
{
    const State state = m_player->playbackState();
    if (state == State::Playing) {
        VZTStreamingTagManager::trackPlayContentWithContentAssetID(
            m_currentVideo ? m_currentVideo->videoID() : std::nullopt, m_currentVideo);
    } else if (state != State::SeekingForward && state != State::SeekingBackward) {
        VZTStreamingTagManager::trackStopContent();
        VZTAkamaiAnalytics::playbackCompleted();
    }
}

// Ends a video that ran out or failed. It starts no other video itself, but tells the delegate and
// then hides and resets the controls.
void VZTVideoView::finishVideo()
{
    if (const auto listener = delegate())
        listener->videoFinishedPlaying();
    hideControlsOverlay(true, true);
    m_videoControlsView->resetControls();
}

void VZTVideoView::playerFinishedPlaying(const Notification& notification)
{
    const int reason = notification.userInfo[media::kMoviePlayerPlaybackDidFinishReasonUserInfoKey].toInt();
    // Only errors are handled here. A normal end is recognised in playbackStateChanged, by the
    // movie pausing on its own.
    if (reason != int(media::MoviePlayer::FinishReason::PlaybackError))
        return;

    const auto error = notification.userInfo[media::kMoviePlayerErrorUserInfoKey].value<Error>();
    VZTAkamaiAnalytics::playbackFailed(error.localizedDescription);
    if (const auto listener = delegate())
        listener->videoPlaybackFailedWithError(error);
    // A closed player has no video to count, to skip or to tell the reader about.
    if (!isPolling())
        return;
    // startPlayingVideo compares this count with the length of the queue to decide when to give
    // up.
    ++m_totalNumberOfVideosAttemptedToPlayInError;

    // One alert stands for a whole run of failures.
    if (std::exchange(m_displayingVideoPlayingError, true))
        return finishVideo();
    // The player may have been closed while the alert was up, and then OK must not finish
    // anything.
    const auto skipUnlessClosed = guarded(this, [this] {
        if (isPolling())
            finishVideo();
    });
    const auto alert = KPAlertManager::alertViewWithTitle(
        "Error Playing Video", "This video is not currently available.", KPAlertButtonItem{"OK", skipUnlessClosed});
    m_errorAlert = alert;
    alert->show();
}

// The controls

void VZTVideoView::playVideo()
{
    // Clearing both flags lets a pause by the movie count as its end again, and lets a new failure
    // show an alert.
    m_pausedByUser = false;
    m_displayingVideoPlayingError = false;
    resumePlaying();
    if (m_currentVideo)
        VZTAnalyticsManager::sharedManager().trackNeilsenVideoPlayed(*m_currentVideo);
}

void VZTVideoView::pauseVideo()
{
    // Set before pausing, so that the state change it causes isn't mistaken for the end of the
    // movie.
    m_pausedByUser = true;
    pausePlaying();
}

void VZTVideoView::startSeekingVideo()
{
    // Has to be read before pauseVideo, after which the earlier state can no longer be told.
    m_playerIsPausedBeforeSeeking = player()->playbackState() == State::Paused;
    pauseVideo();
}

void VZTVideoView::changePlaybackTimeTo(Seconds time)
{
    player()->setCurrentPlaybackTime(time);
    m_videoControlsView->videoControlsBar()->showElapsedTime(time);
}

void VZTVideoView::endSeekingVideo()
{
    // The flag outlasts the scrub a little, so a pause reported while the movie settles doesn't
    // finish the video.
    m_pausedByUserReset.start(kScrubSettlingTime, [this] { m_pausedByUser = false; });
    // Playback resumes only if the movie wasn't paused when the scrub began.
    if (!std::exchange(m_playerIsPausedBeforeSeeking, false))
        resumePlaying();
}

void VZTVideoView::rewindThirtySecondsOfVideo()
{
    // The rewind stops at the beginning: from 95 seconds it goes to 65, from 12 to 0.
    const Seconds time = std::max(player()->currentPlaybackTime() - kRewindStep, Seconds());
    m_player->setCurrentPlaybackTime(time);
    // The controls are updated directly because the poll skips a movie that isn't playing.
    m_videoControlsView->setPlaybackCurrentTime(time);
}

void VZTVideoView::toggleCaption()
{
    player()->toggleCaptions();
}

void VZTVideoView::closeVideo()
{
    // Full screen is left first, so that close starts from the ordinary layout. An inlined player
    // ignores close and is only minimized.
    minimizeVideo();
    close();
}

void VZTVideoView::shareVideo()
{
    // Without a current video, as after starting a null one, there is nothing to share and the
    // delegate isn't called.
    if (const auto listener = delegate(); listener && m_currentVideo)
        listener->shareVideo(m_currentVideo);
}

void VZTVideoView::followVideo()
{
    if (const auto listener = delegate(); listener && m_currentVideo)
        listener->followVideo(m_currentVideo);
}

bool VZTVideoView::isFollowingVideo()
{
    const auto listener = delegate();
    return listener && m_currentVideo && listener->videoIsFollowed(m_currentVideo);
}

} // namespace vzt
