#pragma once

#include "app/shell/opening/OpeningDelegates.h"
#include "kit/screens/VZTViewController.h"
#include "platform/foundation/Timer.h"

namespace vzt {

namespace media {
class Player;
}

/// The logo on white, then the intro movie. It dismisses itself when the movie ends, or cannot be played.
class VZTSplashViewController : public VZTViewController {
public:
    /// With the application's own movie.
    VZTSplashViewController();
    explicit VZTSplashViewController(QString moviePath);

    void setDelegate(std::weak_ptr<VZTSplashViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    /// Null until the view has loaded.
    const std::shared_ptr<media::Player>& player() const { return m_player; }

    /// The intro starts once, when this has been called and the view has loaded.
    void beginSplashAnimation();

    bool prefersStatusBarHidden() const override { return true; }

protected:
    void setUp() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

private:
    enum class Stage { Logo, Preparing, Playing, Finished };

    void safelyBeginSplashAnimationIfLoadedAndRequested();
    void letVideoLoadToStartAnimationSmoothly();
    void startAnimation();
    void finishIfUnplayable();
    void playbackFinished();
    void splashScreenDidEnterBackground();
    void splashScreenWillEnterForeground();

    QString m_moviePath;
    std::weak_ptr<VZTSplashViewControllerDelegate> m_delegate;
    std::shared_ptr<media::Player> m_player;
    std::shared_ptr<ui::View> m_playerView;
    std::shared_ptr<ui::View> m_logoView;
    std::vector<Subscription> m_subscriptions;
    Timer m_startTimer;
    Stage m_stage = Stage::Logo;
    bool m_hasSplashAnimationStartBeenRequested = false;
};

} // namespace vzt
