#include "features/live/VZTPersistentLiveViewController.h"

#include "features/live/VZTPersistentLiveAudioView.h"
#include "features/live/VZTPersistentLiveCollectionViewController.h"
#include "features/live/VZTPersistentLiveVideoCell.h"
#include "features/live/VZTPersistentLiveVideoController.h"
#include "kit/screens/RadioControl.h"
#include "kit/screens/VZTFullscreenManager.h"
#include "kit/screens/VZTViewRespectingPersistentLiveTrayPresence.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/lists/CollectionView.h"
#include "services/analytics/VZTAnalyticsManager.h"

namespace vzt {

namespace {

/// Escape closes the tray, as a drag up would.
class TrayContainer : public ui::View {
public:
    std::function<void()> close;

    bool accessibilityPerformEscape() override
    {
        if (!close || isHidden() || frame().bottom() <= 0)
            return false;
        close();
        return true;
    }
};

constexpr QSizeF kGripperSize{30, 2};
constexpr qreal kIndicatorSide = 30;
constexpr qreal kIndicatorTop = 45;
constexpr QSizeF kLoadingLabelSize{125, 20};
const QString kLoadingText = QStringLiteral("Loading Live Content ...");

qreal alphaOfStrip(LiveTray::State state)
{
    return state == LiveTray::State::Closed ? 0 : 1;
}

} // namespace

const std::shared_ptr<VZTPersistentLiveViewController>& VZTPersistentLiveViewController::sharedInstance()
{
    static const auto tray = make<VZTPersistentLiveViewController>();
    return tray;
}

qreal VZTPersistentLiveViewController::containerYForState(State state)
{
    const qreal full = heightForState(State::Video);
    return heightForState(state) - full;
}

// Setting up

void VZTPersistentLiveViewController::setupFramesAndRecognizersForPersistentVideoExperience()
{
    if (hasAlreadySetupFrames())
        return;
    ui::Window* window = ui::Window::keyWindow();
    if (!window)
        return;
    createContainers();
    m_windowPan = std::make_shared<ui::PanGestureRecognizer>();
    m_windowPan->addAction(
        guarded(this, [this](ui::PanGestureRecognizer& pan) { windowPanGestureRecognizerPanned(pan); }));
    m_windowPan->setDelegate(shared(this));
    m_windowPan->setCancelsTouchesInView(false);
    window->addGestureRecognizer(m_windowPan);
}

void VZTPersistentLiveViewController::createContainers()
{
    ui::Window* window = ui::Window::keyWindow();
    m_currentStatusBarHeight = ui::kStatusBarHeight;
    m_keyWindow = shared(static_cast<ui::View*>(window));

    const auto container = make<TrayContainer>();
    container->close = guarded(this, [this] { closeTray(true); });
    m_container = container;
    m_container->setHidden(true);
    m_container->setAutoresizingMask(ui::FlexibleHeight);
    m_container->setBackgroundColor(Qt::black);
    m_container->setClipsToBounds(true);
    // The tray stays over every screen: a new one is never read from it.
    m_container->setAccessibilityOutlastsScreens(true);
    window->addSubview(m_container);
    changePersistentVideoToFinalState(m_persistentVideoState, false);

    m_persistentLiveCollectionViewController = make<VZTPersistentLiveCollectionViewController>();
    m_persistentLiveCollectionViewController->setDelegate(shared(this));
    m_container->addSubview(m_persistentLiveCollectionViewController->persistentLiveVideoCollectionView());

    m_audioContainer = m_container->add<VZTPersistentLiveAudioView>();
    m_gripperView = make<ui::View>();
    m_gripperView->setBackgroundColor(colors::withWhite(0.7, 0.5));
    m_container->insertSubviewAbove(m_gripperView, m_audioContainer.get());

    const qreal width = m_container->width();
    const qreal height = m_container->height();
    m_redLine = m_container->add(QRectF(0, height - 1, width, 1));
    m_redLine->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
    m_redLine->setBackgroundColor(colors::liveLabel());

    m_audioContainer->addGesture<ui::TapGestureRecognizer>(guarded(this, [this] { tapGestureRecognized(); }));

    m_videoActivityIndicator = m_container->add<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::White);
    m_videoActivityIndicator->setFrame({width / 2 - 15, kIndicatorTop, kIndicatorSide, kIndicatorSide});
    m_videoLoadingLabel = m_container->add<ui::Label>(QRectF(
        width / 2 - 63, m_videoActivityIndicator->maxY(), kLoadingLabelSize.width(), kLoadingLabelSize.height()));
    m_videoLoadingLabel->setText(kLoadingText);
    m_videoLoadingLabel->setFont(fonts::persistentLiveVideoDescriptionFont());
    m_videoLoadingLabel->setTextColor(colors::withWhite(0.7, 0.5));
    m_videoLoadingLabel->setTextAlignment(ui::TextAlignment::Center);
    m_videoActivityIndicator->startAnimating();

    applyLayoutForState(m_persistentVideoState);
}

// Moving between states

void VZTPersistentLiveViewController::changePersistentVideoToFinalState(State state, bool animated)
{
    if (!m_container)
        return;
    if (m_persistentLiveCollectionViewController)
        m_persistentLiveCollectionViewController->persistentLiveVideoCollectionView()->setScrollEnabled(true);

    const bool changes = state != m_persistentVideoState;
    if (changes && m_persistentVideoState == State::Closed)
        m_keysBeforeOpening = keysOutsideTray();
    if (changes) {
        m_persistentVideoState = state;
        notifications().post(kPersistentLiveVideoHeightChangedNotification);
    }
    const qreal strip = alphaOfStrip(state);
    if (m_gripperView) {
        m_gripperView->setAlpha(strip);
        m_redLine->setAlpha(strip);
    }

    ui::animate(
        {.duration = animated ? kMoveDuration : 0s}, [this, state] { applyLayoutForState(state); },
        guarded(this, [this, changes](bool) {
            if (!changes)
                return;
            if (isTrayOpen())
                notifications().post(kPersistentLiveVideoTrayDidOpen);
            handlePlayerForCurrentState();
            takeKeysAlong();
        }));
}

std::shared_ptr<ui::View> VZTPersistentLiveViewController::keysOutsideTray() const
{
    const auto focused = ui::keyboard::focusedView();
    return focused && !focused->isDescendantOfView(m_container.get()) ? focused : nullptr;
}

void VZTPersistentLiveViewController::takeKeysAlong()
{
    // Only for a reader who works by keys, and is on the tray or on what opened it.
    const auto focused = ui::keyboard::focusedView();
    const auto before = m_keysBeforeOpening.lock();
    if (!focused || !(focused->isDescendantOfView(m_container.get()) || focused == before))
        return;
    std::shared_ptr<ui::View> target;
    if (m_persistentVideoState == State::Closed)
        target = ui::keyboard::returnFromAbove(m_keysBeforeOpening);
    else if (m_persistentVideoState == State::Audio)
        target = m_audioContainer;
    else
        target = m_persistentLiveCollectionViewController->entryInFront();
    if (target && target != focused)
        ui::keyboard::focus(target);
}

void VZTPersistentLiveViewController::applyLayoutForState(State state)
{
    const qreal s = m_currentStatusBarHeight;
    const qreal width = ui::screen::width();
    const qreal height = containerHeight();
    m_container->setFrame({0, containerYForState(state), width, height});
    if (!m_persistentLiveCollectionViewController)
        return;

    const auto& collection = m_persistentLiveCollectionViewController->persistentLiveVideoCollectionView();
    collection->setFrame({0, s, m_container->width(), height - s});
    m_audioContainer->setFrame({0, s + heightForState(State::Video) - heightForState(State::Audio), width,
        VZTPersistentLiveAudioView::kHeight});
    m_gripperView->setFrame(
        {m_container->width() / 2 - kGripperSize.width() / 2, height - 6, kGripperSize.width(), kGripperSize.height()});
    m_gripperView->setCornerRadius(kGripperSize.height() / 2);

    m_audioContainer->setAlpha(state == State::Audio ? 1 : 0);
    const qreal videoAlpha = state == State::Video ? 1 : 0;
    collection->setAlpha(videoAlpha);
    m_videoActivityIndicator->setAlpha(videoAlpha);
    m_videoLoadingLabel->setAlpha(videoAlpha);
}

void VZTPersistentLiveViewController::handlePlayerForCurrentState()
{
    const auto& collection = m_persistentLiveCollectionViewController;
    if (!collection)
        return;
    if (!isTrayOpen())
        return collection->closeVideoOrAudioExperience();
    if (collection->videoController()->isCurrentlyPlayingVideo() || radioControl().isPlaying())
        return;
    collection->startPlayingDefaultVideo();
}

void VZTPersistentLiveViewController::closeTray(bool animated)
{
    if (isTrayOpen())
        changePersistentVideoToFinalState(State::Closed, animated);
}

void VZTPersistentLiveViewController::switchToAudioMode()
{
    changePersistentVideoToFinalState(State::Audio, true);
}

void VZTPersistentLiveViewController::tapGestureRecognized()
{
    changePersistentVideoToFinalState(State::Video, true);
}

// Entry points

void VZTPersistentLiveViewController::playVideoWithGuid(std::optional<qint64> guid)
{
    const auto& collection = m_persistentLiveCollectionViewController;
    if (!collection)
        return;
    collection->setIsFromHandoff(std::exchange(m_isFromHandoff, false));
    collection->resetDefaultVideoToGuid(guid);
    if (isTrayOpen())
        collection->startPlayingDefaultVideo();
    else
        changePersistentVideoToFinalState(State::Video, true);
}

void VZTPersistentLiveViewController::openRadioInAudioMode()
{
    const auto& collection = m_persistentLiveCollectionViewController;
    if (!collection)
        return;
    collection->resetDefaultVideoToGuid(VZTPersistentLiveCollectionViewController::kRadioGuid);
    m_audioContainer->configureForRadio();
    changePersistentVideoToFinalState(State::Audio, true);
    if (!radioControl().isPlaying())
        collection->startPlayingDefaultVideo();
}

void VZTPersistentLiveViewController::openPlayingRadioInExpandedVideoMode()
{
    const auto& collection = m_persistentLiveCollectionViewController;
    if (!collection)
        return;
    collection->resetDefaultVideoToGuid(VZTPersistentLiveCollectionViewController::kRadioGuid);
    m_audioContainer->configureForRadio();
    changePersistentVideoToFinalState(State::Video, true);
    collection->startPlayingDefaultVideo();
}

// The collection's requests

void VZTPersistentLiveViewController::setupAudioModeForRadio()
{
    m_audioContainer->configureForRadio();
}

void VZTPersistentLiveViewController::setupAudioModeForCurrentVideo(const std::shared_ptr<VZTItemModel>& item)
{
    m_audioContainer->configureForVideo(item);
}

void VZTPersistentLiveViewController::loadedLiveContent()
{
    m_videoActivityIndicator->stopAnimating();
    m_videoActivityIndicator->setHidden(true);
    m_videoLoadingLabel->setHidden(true);
}

// Keeping its place in the window

void VZTPersistentLiveViewController::handleVZTViewControllerViewDidAppear()
{
    if (!m_container)
        return;
    if (ui::View* parent = m_container->superview())
        parent->bringSubviewToFront(m_container);
    if (VZTFullscreenManager::sharedManager().inFullscreen())
        handleVZTViewControllerViewDidAppearForFullscreenViews();
}

void VZTPersistentLiveViewController::handleVZTViewControllerViewDidAppearForFullscreenViews()
{
    const auto window = m_keyWindow.lock();
    if (!window)
        return;
    for (const auto& subview : window->subviews()) {
        if (subview->tag() == kFullscreenHostViewTag)
            return window->bringSubviewToFront(subview);
    }
}

void VZTPersistentLiveViewController::handleWindowRearrangement()
{
    const auto window = m_keyWindow.lock();
    if (!window || !m_container)
        return;
    const auto subviews = window->subviews();
    if (subviews.size() < 2)
        return;
    int lastRespecting = -1;
    int containerIndex = -1;
    for (int index = 0; index < int(subviews.size()); ++index) {
        if (respectsCustomTopConstraint(*subviews[index]))
            lastRespecting = index;
        if (subviews[index] == m_container)
            containerIndex = index;
    }
    const int target = lastRespecting + 1;
    if (containerIndex == target)
        return;
    // The index counts the container where it stood.
    m_container->removeFromSuperview();
    window->insertSubview(m_container, target);
}

void VZTPersistentLiveViewController::handleWindowSubviewRemoval(const ui::View* leaving)
{
    // Whatever was added above the screens put the tray behind them, and a sheet or a picture that goes away leaves
    // no screen to appear and bring it forward again. Once only the screens are left, the tray takes its place in
    // front of them, with a full-screen picture still above it. A view that merely moved within the window, as the
    // container itself does when the window is rearranged, changes nothing.
    const auto window = m_keyWindow.lock();
    if (!window || !m_container || m_container->superview() != window.get())
        return;
    if (leaving && leaving->superview() == window.get())
        return;
    const auto root = m_container->window() ? m_container->window()->rootViewController() : nullptr;
    const ui::View* screens = root ? root->viewIfLoaded().get() : nullptr;
    const bool inFullscreen = VZTFullscreenManager::sharedManager().inFullscreen();
    for (const auto& subview : window->subviews()) {
        const bool belongs = subview == m_container || subview.get() == screens
            || (inFullscreen && subview->tag() == kFullscreenHostViewTag);
        if (!belongs)
            return;
    }
    handleVZTViewControllerViewDidAppear();
}

void VZTPersistentLiveViewController::statusBarHeightDidChange(qreal height)
{
    m_currentStatusBarHeight = height;
    if (isTrayOpen())
        notifications().post(kPersistentLiveVideoPositionShouldChangeSinceStatusBarChanged);
    changePersistentVideoToFinalState(m_persistentVideoState, false);
}

void VZTPersistentLiveViewController::hidePersistentVideoWhenShowingPrimaryNav()
{
    if (m_container)
        m_container->setHidden(true);
}

void VZTPersistentLiveViewController::restorePersistentVideoWhenDismissingPrimaryNav()
{
    if (m_container)
        m_container->setHidden(false);
}

// The drag

bool VZTPersistentLiveViewController::gestureRecognizerShouldReceiveTouch(
    ui::GestureRecognizer&, const ui::Touch& touch)
{
    // A hidden tray cannot be grasped.
    if (!m_container || m_container->isHidden())
        return false;
    const QPointF edge = m_container->convertPointToView({0, m_container->height()}, nullptr);
    const qreal distance = touch.location.y() - edge.y();
    return distance >= -kTouchBandAbove && distance <= kTouchBandBelow;
}

LiveTray::State VZTPersistentLiveViewController::finalStateForRelease(
    qreal lowerEdge, QPointF velocity, qreal statusBarHeight)
{
    const qint64 vx = qint64(velocity.x());
    const qint64 vy = qint64(velocity.y());
    if (std::abs(vy) > kFlickSpeed && std::abs(vx) < std::abs(vy))
        return velocity.y() >= 0 ? State::Video : State::Closed;

    const auto distanceTo
        = [&](State state) { return std::abs(qint64(lowerEdge - (statusBarHeight + heightForState(state)))); };
    const qint64 closed = distanceTo(State::Closed);
    const qint64 audio = distanceTo(State::Audio);
    const qint64 video = distanceTo(State::Video);
    if (video < audio && video < closed)
        return State::Video;
    if (audio < closed)
        return State::Audio;
    return State::Closed;
}

void VZTPersistentLiveViewController::windowPanGestureRecognizerPanned(ui::PanGestureRecognizer& pan)
{
    if (VZTFullscreenManager::sharedManager().isCurrentlyFullscreen() || !m_container)
        return;
    const auto& collection = m_persistentLiveCollectionViewController->persistentLiveVideoCollectionView();
    collection->setScrollEnabled(false);

    const qreal half = containerHeight() / 2;
    const QPointF velocity = pan.velocityInView(nullptr);
    const QPointF translation = pan.translationInView(nullptr);
    const qreal centre = m_container->center().y();
    const qreal proposed = std::min(centre + translation.y(), half);
    const qreal lowerEdge = proposed + half;

    const qreal stripAlpha = lowerEdge > 0 ? std::min<qreal>(lowerEdge / 100, 1) : 0;
    m_gripperView->setAlpha(stripAlpha);
    m_redLine->setAlpha(stripAlpha);
    if (!isInAudioMode())
        collection->setAlpha(stripAlpha);

    const auto state = pan.state();
    if (state == ui::GestureState::Ended || state == ui::GestureState::Cancelled || state == ui::GestureState::Failed) {
        const State final = finalStateForRelease(lowerEdge, velocity, m_currentStatusBarHeight);
        auto& analytics = VZTAnalyticsManager::sharedManager();
        if (final == State::Video)
            analytics.trackPersistentTraySwipeOpen();
        else if (final == State::Audio)
            analytics.trackPersistentTrayMinimize();
        return changePersistentVideoToFinalState(final, true);
    }

    if (proposed != centre && proposed <= half && lowerEdge >= m_currentStatusBarHeight) {
        m_container->setCenter({m_container->center().x(), proposed});
        pan.setTranslation({}, nullptr);
    }
}

} // namespace vzt
