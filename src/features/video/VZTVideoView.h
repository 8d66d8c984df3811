#pragma once

#include "features/video/VZTVideoViewDelegate.h"
#include "features/video/controls/VZTVideoControlsOverlayView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/ui/lists/TableView.h"

namespace vzt {

namespace ui {
class ActivityIndicatorView;
class AlertView;
class Button;
class ImageView;
class Label;
class PanGestureRecognizer;
} // namespace ui

class VZTCaptionedMoviePlayer;

/// The view of a `VZTVideoController`: a header that expands into a movie with controls, above a drawer of the queued
/// videos. It sets its own frame as it expands and collapses.
class VZTVideoView : public ui::View,
                     public ui::TableViewDataSource,
                     public ui::TableViewDelegate,
                     public ui::GestureRecognizerDelegate,
                     public VZTVideoControlsOverlayViewDelegate {
public:
    static constexpr qreal kCollapsedHeight = 84;
    static constexpr qreal kDrawerHeaderHeight = 32;
    static constexpr double kAspectRatio = 1.778;

    VZTVideoView();
    ~VZTVideoView() override;

    std::shared_ptr<VZTVideoViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<VZTVideoViewDelegate> delegate) { m_delegate = std::move(delegate); }
    void setQueueDelegate(std::weak_ptr<VZTVideoViewQueueDelegate> queue) { m_queueDelegate = std::move(queue); }
    /// Builds the subviews, once the delegates are set. A second call does nothing.
    void initialize();

    // Shape

    virtual qreal headerViewHeightWhenExpanded() const;
    virtual qreal videoPlayerHeight() const;
    QSizeF intrinsicSize() const;
    QSizeF playingSize() const;
    QSizeF drawerHeaderSize() const;
    bool isInlinedVideo() const { return m_isInlinedVideo; }
    void setIsInlinedVideo(bool isInlined) { m_isInlinedVideo = isInlined; }
    bool videoViewExpanded() const { return m_videoViewExpanded; }
    void setCurrentlyUsedForLiveContent(bool isLive);
    void showInfoForVideo(const std::shared_ptr<VZTVideo>& video);
    void showUpNextInfoForVideo(const std::shared_ptr<VZTVideo>& video);
    void expand() { animateExpansionOfVideo(); }
    /// Collapses to the header. Ignored by an inlined player, and within two seconds of expanding.
    virtual void close();
    bool isFullScreen() const { return m_fullScreenMode; }
    void goToFullScreen(bool fullScreen);
    void hideControlsOverlay(bool hide, bool animated);

    // The drawer. The queue changes first, and its rows follow.

    bool hidesMoreDrawer() const { return m_hidesMoreDrawer; }
    virtual void setHidesMoreDrawer(bool hides);
    /// Opens the drawer, or closes an open one.
    virtual void expandDrawer();
    void selectCell(const ui::TableViewCell& cell);
    std::optional<int> indexForCell(const ui::TableViewCell& cell) const;
    void moveRowToTopAtIndex(int index);
    void removeVideoFromWatchNextAtIndex(int index);
    void insertVideoAtBottomOfWatchNext() { refreshWatchList(); }
    void refreshWatchList();

    // Playback

    /// Made on first use, and dropped by a collapse.
    const std::shared_ptr<VZTCaptionedMoviePlayer>& player();
    /// The movie's view, over which ads play.
    std::shared_ptr<ui::View> videoContainerView();
    /// The one whose content is loaded.
    const std::shared_ptr<VZTVideo>& currentVideo() const { return m_currentVideo; }
    void setCurrentVideo(std::shared_ptr<VZTVideo> video) { m_currentVideo = std::move(video); }
    void startPlayingVideo(std::shared_ptr<VZTVideo> video);
    void stopPlaying();
    void pausePlaying();
    void resumePlaying();
    /// Goes to that whole second once the movie can play through.
    void resumePlayingAtTime(Seconds time);
    bool isCurrentlyPlayingVideo() const;
    Seconds duration() const;
    /// From the first content after an expansion until the collapse.
    bool isPolling() const { return m_pollPlayerTimer.isActive(); }
    void pauseVideoForBackgrounding();
    /// Answers whether backgrounding kept the content from loading, so that it has to be started again.
    bool returnFromBackgrounding();

    const std::shared_ptr<VZTVideoControlsOverlayView>& videoControlsView() const { return m_videoControlsView; }
    const std::shared_ptr<ui::TableView>& moreVideosTableView() const { return m_moreVideosTableView; }
    const std::shared_ptr<ui::ImageView>& thumbnailImageView() const { return m_thumbnailImageView; }
    const std::shared_ptr<ui::ImageView>& drawerHeaderView() const { return m_drawerHeaderView; }
    const std::shared_ptr<ui::Label>& videoTitleLabel() const { return m_videoTitleLabel; }
    const std::shared_ptr<ui::Button>& closeButton() const { return m_closeButton; }

    // VZTVideoControlsOverlayViewDelegate
    void toggleCaption() override;
    void pauseVideo() override;
    void playVideo() override;
    void minimizeVideo() override { goToFullScreen(false); }
    void maximizeVideo() override { goToFullScreen(true); }
    void changePlaybackTimeTo(Seconds time) override;
    void startSeekingVideo() override;
    void endSeekingVideo() override;
    void shareVideo() override;
    void followVideo() override;
    bool isFollowingVideo() override;
    void rewindThirtySecondsOfVideo() override;
    void closeVideo() override;

    // The drawer's table
    int tableViewNumberOfRowsInSection(ui::TableView&, int section) override { return numberOfQueuedVideos(); }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView&, ui::IndexPath row) override;
    QString itemIdentifier(ui::TableView&, ui::IndexPath row) override;
    qreal tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath row) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath row) override;

    bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;

protected:
    void layoutSubviews() override;

    /// The subviews exist and can be restyled.
    virtual void didInitialize() { }
    /// The line above the title of the collapsed header.
    virtual QString videoCTACaption() const;
    virtual QColor videoCTATitleColor() const;
    virtual QRectF drawerHeaderFrame();
    virtual void animateExpansionOfVideo();
    virtual void beginPlayerPolling();
    virtual void showLoadingVideoIndicator();
    virtual void persistentLiveVideoHeightDidChange();

    /// Ends the run of playback that the timer follows, and takes back its error alert.
    void endPlayerPolling();
    QRectF movieFrame() const;
    void revealMovie();
    void placeTappableViewOverMovie();
    void setDrawerFooterHeight(qreal height);

    std::shared_ptr<ui::ImageView> m_headerBkgnd;
    std::shared_ptr<ui::Button> m_upNextButton;
    std::shared_ptr<ui::Button> m_expandButton;
    std::shared_ptr<ui::Label> m_drawerHeaderInfoLabel;
    bool m_hidesMoreDrawer = false;
    bool m_videoViewExpanded = false;

private:
    void makeHeader();
    void makeDrawer();
    void makeMovieControls();
    void observeOtherScreens();
    qreal ownWidth() const { return bounds().width(); }
    QRectF titleFrameMinimized() const;
    void placeTitleForPlaying();
    void placeTitleBesideUpNext();
    void tapToExpandVideo();
    void finishExpansion();
    void finishCollapse();
    void tapToShowControlsOverlay(const ui::GestureRecognizer& tap);
    /// Whether the keyboard is on one of this player's controls, or on the player's other elements.
    bool controlsHoldKeyboard() const;
    bool holdsKeyboard() const;
    void enterFullScreen(ui::View& window);
    /// Its shape follows the movie's, which may become known after it has gone full screen.
    void layOutFullScreen();
    void leaveFullScreen();

    int numberOfQueuedVideos() const;
    qreal moreTableViewTop() const;
    void offerDrawerIfWorthIt();
    void layOutDrawerHeader();
    /// Leaves the frames alone.
    void showDrawerAs(bool open);
    void updateDrawerHeader();

    void dropPlayer();
    void loadCaptions(const QString& address);
    void pollTimerTick();
    void playbackStateChanged();
    void reportPlaybackState();
    void playerFinishedPlaying(const Notification& notification);
    void playerLoadStateDidChange();
    void finishVideo();

    std::weak_ptr<VZTVideoViewDelegate> m_delegate;
    std::weak_ptr<VZTVideoViewQueueDelegate> m_queueDelegate;
    std::vector<Subscription> m_screenEvents;

    std::shared_ptr<ui::ImageView> m_thumbnailImageView;
    std::shared_ptr<ui::Button> m_thumbnailPlayButton;
    std::shared_ptr<ui::Label> m_videoTitleLabel;
    std::shared_ptr<ui::Button> m_closeButton;
    std::shared_ptr<ui::ImageView> m_drawerHeaderView;
    std::shared_ptr<ui::TableView> m_moreVideosTableView;
    std::shared_ptr<ui::View> m_tappableView;
    std::shared_ptr<ui::PanGestureRecognizer> m_skipGesture;
    std::shared_ptr<ui::ActivityIndicatorView> m_loadingVideoIndicator;
    std::shared_ptr<VZTVideoControlsOverlayView> m_videoControlsView;
    std::shared_ptr<ui::View> m_fullScreenHost;
    Timer m_watchListReload;
    /// In uptime.
    Seconds m_closeButtonTimeThreshold{};
    bool m_isInlinedVideo = false;
    bool m_isLive = false;
    bool m_isDrawerOpen = false;
    bool m_isCollapsing = false;
    /// The keyboard was on the player as it began to expand or collapse, and goes on to what replaces it.
    bool m_keysFollowShape = false;
    std::weak_ptr<ui::View> m_keysBeforeExpanding;
    bool m_controlsShown = false;
    bool m_keysLetControlsGo = false;
    bool m_fullScreenMode = false;

    std::shared_ptr<VZTCaptionedMoviePlayer> m_player;
    std::vector<Subscription> m_playerEvents;
    std::shared_ptr<VZTVideo> m_currentVideo;
    Timer m_pollPlayerTimer;
    Timer m_pausedByUserReset;
    std::optional<Seconds> m_lastPlayNotificationTime;
    Seconds m_playbackTimeOnResume{};
    int m_totalNumberOfVideosAttemptedToPlayInError = 0;
    bool m_displayingVideoPlayingError = false;
    /// Shown or waiting for its turn; it goes with the run of playback that failed.
    std::weak_ptr<ui::AlertView> m_errorAlert;
    bool m_pausedByUser = false;
    bool m_playerIsPausedBeforeSeeking = false;
    bool m_pausedByAppBackgrounding = false;
    bool m_loadPreventedByAppBackgrounding = false;
};

} // namespace vzt
