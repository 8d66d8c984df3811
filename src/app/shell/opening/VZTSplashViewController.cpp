/*
 * Shows a logo over a waiting movie, plays the movie and then takes itself off the screen. The
 * stage normally runs from Logo through Preparing and Playing to Finished. Loading the view and
 * requesting the animation may come in either order, and whichever is second starts the
 * preparation. The end of the movie, a failed item and a memory warning all lead to
 * playbackFinished(), which tells the delegate before and after the dismissal.
 */
#include "app/shell/opening/VZTSplashViewController.h"

#include "kit/theme/Colors.h"
#include "kit/widgets/StatusBarRequests.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/media/Player.h"
#include "platform/ui/controls/ImageView.h"

#include <cmath>

namespace vzt {
namespace {

constexpr QSizeF kMovieSize{320, 349};
/// Lets the first frame be decoded behind the logo.
constexpr Seconds kPreparationTime = 750ms;

} // namespace

VZTSplashViewController::VZTSplashViewController()
    : VZTSplashViewController(files::resourcePath("splash.m4v"))
{
}

VZTSplashViewController::VZTSplashViewController(QString moviePath)
    : m_moviePath(std::move(moviePath))
{
}

void VZTSplashViewController::setUp()
{
    VZTViewController::setUp();
    setModalTransitionStyle(ui::ModalTransitionStyle::CrossDissolve);
}

void VZTSplashViewController::viewDidLoad()
{
    VZTViewController::viewDidLoad();
    view()->setBackgroundColor(colors::white());
    m_subscriptions.push_back(notifications().observe(
        kApplicationDidEnterBackgroundNotification, [this](const auto&) { splashScreenDidEnterBackground(); }));
    m_subscriptions.push_back(notifications().observe(
        kApplicationWillEnterForegroundNotification, [this](const auto&) { splashScreenWillEnterForeground(); }));

    // Rounded down to whole coordinates: in a view 375 wide, (375 - 320) / 2 = 27.5 becomes 27.
    // The movie and the logo share this frame.
    const QPointF origin = ui::centered(kMovieSize, view()->bounds()).topLeft();
    const QRectF frame({std::floor(origin.x()), std::floor(origin.y())}, kMovieSize);
    m_player = make<media::Player>(make<media::PlayerItem>(Url::fromLocalFile(m_moviePath)));
    m_playerView = m_player->view();
    m_playerView->setFrame(frame);
    m_playerView->setBackgroundColor(colors::white());
    view()->addSubview(m_playerView);

    // Added after the player's view, so it covers the movie until startAnimation() removes it.
    const auto logo = view()->add<ui::ImageView>(frame);
    logo->setImage(ui::Image::named("splash_vztnewslogo"));
    logo->setAccessibilityLabel("VZT News logo");
    m_logoView = logo;

    safelyBeginSplashAnimationIfLoadedAndRequested();
}

void VZTSplashViewController::viewWillAppear(bool animated)
{
    VZTViewController::viewWillAppear(animated);
    statusBarRequests::setStatusBarHidden(true);
}

// Ends the splash whatever its stage. The player's view is tested because it does not exist before
// the view has loaded.
void VZTSplashViewController::didReceiveMemoryWarning()
{
    VZTViewController::didReceiveMemoryWarning();
    playbackFinished();
    if (m_playerView)
        m_playerView->removeFromSuperview();
}

void VZTSplashViewController::beginSplashAnimation()
{
    m_hasSplashAnimationStartBeenRequested = true;
    safelyBeginSplashAnimationIfLoadedAndRequested();
}

// A player exists only once the view has loaded, so it stands for that condition. The stage test
// keeps a repeated request from starting the preparation again.
void VZTSplashViewController::safelyBeginSplashAnimationIfLoadedAndRequested()
{
    if (m_player && m_hasSplashAnimationStartBeenRequested && m_stage == Stage::Logo)
        letVideoLoadToStartAnimationSmoothly();
}

void VZTSplashViewController::letVideoLoadToStartAnimationSmoothly()
{
    m_stage = Stage::Preparing;
    m_player->prerollAtRate(1);
    m_startTimer.start(kPreparationTime, guarded(this, [this] { startAnimation(); }));
}

void VZTSplashViewController::startAnimation()
{
    m_stage = Stage::Playing;
    const auto& item = m_player->currentItem();
    // Both observers are in place before play(), so an end or a failure that follows it is not
    // missed.
    m_subscriptions.push_back(notifications().observe(media::kPlayerItemDidPlayToEndTimeNotification, item.get(),
        guarded(this, [this](const Notification&) { playbackFinished(); })));
    m_subscriptions.push_back(item->observe(guarded(this, [this](media::PlayerItem::Key) { finishIfUnplayable(); })));
    m_logoView->removeFromSuperview();
    m_player->play();
    // The item may have failed during the preparation, before the observer was there to hear of
    // it. Without this check the splash could wait for an end that does not come.
    finishIfUnplayable();
}

void VZTSplashViewController::finishIfUnplayable()
{
    if (m_player->status() == media::PlayerItem::Status::Failed)
        playbackFinished();
}

void VZTSplashViewController::playbackFinished()
{
    // Several events can end the splash; only the first gets past this line, so the delegate hears
    // of it once.
    if (std::exchange(m_stage, Stage::Finished) == Stage::Finished)
        return;
    // The timer is still pending if a memory warning arrives during the preparation. Left running,
    // it would put the stage back to Playing.
    m_startTimer.stop();
    // Keeps the splash alive through the delegate calls and the dismissal, which may drop the last
    // other reference to it.
    const auto self = shared(this);
    if (const auto delegate = m_delegate.lock())
        delegate->splashViewControlerWillDismiss(*this);

    const auto didDismiss = [self] {
        if (const auto delegate = self->m_delegate.lock())
            delegate->splashViewControlerDidDismiss(*self);
    };
    // A request for a section may have taken the splash off the screen already.
    if (const auto presenter = presentingViewController())
        presenter->dismissViewController(false, didDismiss);
    else
        didDismiss();
}

// During the preparation there is no playback to pause, and a finished movie must not start again
// on return, so both handlers act in the Playing stage alone.
void VZTSplashViewController::splashScreenDidEnterBackground()
{
    if (m_stage == Stage::Playing)
        m_player->pause();
}

void VZTSplashViewController::splashScreenWillEnterForeground()
{
    if (m_stage == Stage::Playing)
        m_player->play();
}

} // namespace vzt
