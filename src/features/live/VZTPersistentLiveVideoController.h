#pragma once

#include "features/live/LiveDelegates.h"
#include "platform/foundation/NotificationCenter.h"
#include "services/ads/VZTAdController.h"

#include <QRectF>

namespace vzt {

namespace media {
class MoviePlayer;
}
namespace ui {
class TapGestureRecognizer;
}
class VZTPersistentLiveFullScreenVideoControls;
class VZTVideo;

/// Plays the tray's live stream: after a pre-roll while the tray shows video, at once while it shows only the audio
/// strip. It stops when the application leaves the foreground, and can take the picture over the whole window.
class VZTPersistentLiveVideoController : public Object,
                                         public VZTAdControllerDelegate,
                                         public VZTPersistentLiveFullScreenVideoControlsProtocol {
public:
    ~VZTPersistentLiveVideoController() override;

    std::shared_ptr<VZTPersistentLiveVideoControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<VZTPersistentLiveVideoControllerDelegate> delegate)
    {
        m_delegate = std::move(delegate);
    }

    /// The frame of the picture, its tappable cover and the full-screen controls.
    void setupContentFrame(const QRectF& frame);
    void setContentVideo(const std::shared_ptr<VZTVideo>& video);
    const std::shared_ptr<VZTVideo>& video() const { return m_video; }
    void startPlayingContent();
    void stopPlayingContent();
    /// The stream or its pre-roll plays.
    bool isCurrentlyPlayingVideo() const;
    /// From a start, through its pre-roll and loading, until the next stop.
    bool awaitsPlayback() const { return m_awaitsPlayback; }
    bool isFullScreen() const { return m_fullScreenMode; }
    void goToFullScreen(bool fullScreen);
    std::shared_ptr<ui::View> playerView() const;
    void setIsFromHandoff(bool isFromHandoff) { m_isFromHandoff = isFromHandoff; }

    const std::shared_ptr<media::MoviePlayer>& playerController() const { return m_playerController; }
    const std::shared_ptr<VZTAdController>& adController() const { return m_adController; }
    const std::shared_ptr<VZTPersistentLiveFullScreenVideoControls>& fullscreenControlsView() const
    {
        return m_fullscreenControlsView;
    }

    // VZTAdControllerDelegate
    void adControllerWillLoadAd(VZTAdController& controller) override;
    void adControllerDidLoadAd(VZTAdController& controller) override;
    void adControllerFailedToLoadAdWithError(VZTAdController& controller, const std::optional<Error>& error) override;
    void adControllerDidPlayVideoPreRollAds(VZTAdController& controller) override;
    void adControllerFailedToLoadVideoPreRollAdWithError(
        VZTAdController& controller, const std::optional<Error>& error) override;

    // VZTPersistentLiveFullScreenVideoControlsProtocol
    void userTappedToDismiss() override;
    void minimizeVideoSelected() override;
    void tapToShowControlsOverlay();

protected:
    void setUp() override;

private:
    void setupPlayerController();
    void setupAdController();
    /// Late answers of the ad server, or of a stream, start nothing unless this holds.
    bool mayStart() const;
    void playVideoAd();
    void startVideo();
    void playbackStateChanged();
    void appWillResignActive();
    void appDidBecomeActive();
    void stopVideoForBackgrounding();
    /// Its shape follows the stream's, which may become known after it has gone full screen.
    void layOutFullScreen();

    std::weak_ptr<VZTPersistentLiveVideoControllerDelegate> m_delegate;
    std::shared_ptr<media::MoviePlayer> m_playerController;
    std::shared_ptr<VZTAdController> m_adController;
    std::shared_ptr<VZTVideo> m_video;
    std::shared_ptr<ui::View> m_tappableView;
    std::shared_ptr<ui::TapGestureRecognizer> m_tapToShowControls;
    std::shared_ptr<VZTPersistentLiveFullScreenVideoControls> m_fullscreenControlsView;
    std::shared_ptr<ui::View> m_fullScreenHost;
    /// Where the keyboard was as the picture went full screen.
    std::weak_ptr<ui::View> m_keysBeforeFullScreen;
    bool m_fullScreenMode = false;
    bool m_isAppResigned = false;
    bool m_stoppedByAppBackgrounding = false;
    bool m_isFromHandoff = false;
    /// From a start until the next stop.
    bool m_awaitsPlayback = false;
    Subscription m_playbackState;
    Subscription m_naturalSize;
    Subscription m_orientation;
    Subscription m_resigning;
    Subscription m_activation;
};

} // namespace vzt
