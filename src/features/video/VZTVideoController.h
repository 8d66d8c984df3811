#pragma once

#include "features/video/VZTVideoViewDelegate.h"
#include "features/video/queue/VZTVideoQueueController.h"
#include "kit/screens/InlinePlayer.h"
#include "services/ads/VZTAdController.h"

#include <QRectF>

namespace vzt {

class VZTVideoView;

/// An on-demand player. It starts as a collapsed header that shows its first video. Once expanded it plays its queue,
/// each video after a pre-roll, and closes after the last.
class VZTVideoController : public Object,
                           public InlinePlayer,
                           public VZTVideoViewDelegate,
                           public VZTVideoQueueControllerDelegate,
                           public VZTAdControllerDelegate {
public:
    /// Videos without an address are left out. The view starts as a header across the screen unless given a frame.
    VZTVideoController(const VZTVideoList& videos, QString sectionId, std::optional<QRectF> videoFrame = std::nullopt);

    std::shared_ptr<VZTVideoControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<VZTVideoControllerDelegate> delegate) override { m_delegate = std::move(delegate); }
    const std::shared_ptr<VZTVideoView>& view() const { return m_view; }
    const std::shared_ptr<VZTVideoQueueController>& videoQueueController() const { return m_queue; }
    const std::shared_ptr<VZTAdController>& adController() const { return m_adController; }

    /// Also the list that closing goes back to. Fewer than two videos hide the drawer.
    void setVideos(const VZTVideoList& videos) override;
    /// The one whose pre-roll or content is under way. It is not in the queue.
    std::shared_ptr<VZTVideo> currentVideo() const override { return m_currentVideo; }
    void setCurrentVideo(std::shared_ptr<VZTVideo> video) { m_currentVideo = std::move(video); }
    int currentVideoIndex() const { return m_currentVideoIndex; }
    const QString& sectionId() const { return m_sectionId; }
    void setSectionId(QString sectionId) { m_sectionId = std::move(sectionId); }

    bool hidesMoreDrawer() const override { return m_hidesMoreDrawer; }
    void setHidesMoreDrawer(bool hides);
    bool headerIsMinimized() const { return m_headerIsMinimized; }
    bool currentlyUsedForLiveContent() const { return m_isLive; }
    void setCurrentlyUsedForLiveContent(bool isLive) override;
    /// Whether the first video starts when the header has expanded.
    void setAutoPlay(bool autoPlay) override { m_autoPlay = autoPlay; }
    /// Reported with the next start only.
    void setIsFromHandoff(bool isFromHandoff) { m_isFromHandoff = isFromHandoff; }

    std::shared_ptr<ui::View> playerView() override;
    QSizeF intrinsicSize();
    QSizeF playingSize() override;
    QSizeF drawerHeaderSize() override;
    bool isInlinedVideo() override;
    /// An inlined player has neither a header row nor a drawer, and never collapses.
    void expand(bool inlined) override;
    void openDrawer();

    /// Takes that video out of the queue and plays it. Offline, it shows an alert and closes.
    void startPlayingVideoAtIndex(int index) override;
    /// Plays a video whatever the queue holds, beginning with its pre-roll.
    void selectVideoForPlaying(const std::shared_ptr<VZTVideo>& video);
    void showInfoForVideoAtIndex(int index);
    void putCurrentVideoAtEndOfQueue();
    /// Announces the next video when the current one is near its end.
    void applyBusinessRuleForPlayTime();
    bool isCurrentlyPlayingVideo() override;
    void stopPlaying() override;
    void pausePlaying();
    void closeVideo() override;
    void closeVideoIfLastOrOnly();

    bool isCurrentlyFullScreen() override;
    void goFullScreenVideo(bool fullScreen) override;
    bool isAdBrowserOpen() const override { return m_adController->adBrowserOpen(); }

    // VZTVideoViewDelegate
    void videoInQueueIsSelectedAtIndex(int index) override;
    bool shouldVideoExpand() override;
    void videoDidExpand() override;
    void videoWillClose() override;
    void videoDidClose() override;
    void videoFinishedPlaying() override;
    void videoPlaybackFailedWithError(const std::optional<Error>& error) override;
    void videoIsCurrentlyPlayingAtPlaybackTime(Seconds time) override;
    void shareVideo(const std::shared_ptr<VZTVideo>& video) override;
    void followVideo(const std::shared_ptr<VZTVideo>& video) override;
    bool videoIsFollowed(const std::shared_ptr<VZTVideo>& video) override;
    /// Also gives up an ad that has been asked for.
    void stopVideoAd() override;
    qreal heightForAnnotationOfVideo(const std::shared_ptr<VZTVideo>& video) override;
    std::shared_ptr<ui::View> viewForAnnotationOfVideo(const std::shared_ptr<VZTVideo>& video) override;

    // VZTVideoQueueControllerDelegate
    void selectCell(VZTWatchNextCell& cell) override;
    void didTapOnMoveUpCell(VZTWatchNextCell& cell) override;
    bool canReorderVideoAtIndex(int index) override { return !m_isLive; }

    // VZTAdControllerDelegate
    void adControllerWillLoadAd(VZTAdController& controller) override;
    void adControllerDidLoadAd(VZTAdController& controller) override;
    void adControllerFailedToLoadAdWithError(VZTAdController& controller, const std::optional<Error>& error) override;
    void adControllerDidPlayVideoPreRollAds(VZTAdController& controller) override;
    void adControllerFailedToLoadVideoPreRollAdWithError(
        VZTAdController& controller, const std::optional<Error>& error) override;

protected:
    void setUp() override;
    virtual std::shared_ptr<VZTVideoView> makeVideoView() const;
    virtual void selectVideoForPlayingForVideoAtIndex(int index);

    static bool isOffline();
    /// Tells the reader and closes when there is no network.
    bool refusesToStartOffline();
    void reportStartedPlayingVideo();

    int m_currentVideoIndex = 0;
    bool m_headerIsMinimized = true;

private:
    bool mayStartPlayback() const { return m_awaitsPlayback && !m_isAppResigned; }
    VZTAdRequest preRollRequestFor(const VZTVideo& video) const;
    void playVideoAd();
    void playCurrentVideo();
    void reportVideoStart(const VZTVideo& video);
    void appWillResignActive();
    void appDidBecomeActive();

    VZTVideoList m_initialVideos;
    QRectF m_initialFrame;
    QString m_sectionId;
    std::weak_ptr<VZTVideoControllerDelegate> m_delegate;
    std::shared_ptr<VZTVideoQueueController> m_queue;
    std::shared_ptr<VZTVideoView> m_view;
    std::shared_ptr<VZTAdController> m_adController;
    std::shared_ptr<VZTVideo> m_currentVideo;
    Seconds m_lastRecordedPlaybackTime{};
    bool m_hidesMoreDrawer = false;
    bool m_isLive = false;
    bool m_autoPlay = false;
    bool m_isFromHandoff = false;
    bool m_isAppResigned = false;
    /// From selecting a video until closing. An ad server's answer outside that span starts nothing.
    bool m_awaitsPlayback = false;
    Subscription m_resigning;
    Subscription m_activation;
};

} // namespace vzt
