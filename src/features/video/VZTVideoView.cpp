// The header, its expansion and collapse, the gestures and full screen.

#include "features/video/VZTVideoView.h"

#include "clients/images/RemoteImage.h"
#include "content/model/VZTVideo.h"
#include "content/text/Strings.h"
#include "features/video/captions/VZTCaptionedMoviePlayer.h"
#include "kit/screens/ScreenInterfaces.h"
#include "kit/screens/VZTFullscreenManager.h"
#include "kit/theme/Artwork.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/LiveTray.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/gestures/Gestures.h"

#include <cmath>

namespace vzt {

namespace {

constexpr qreal kExpandedHeaderHeight = 44;
constexpr qreal kCloseButtonSide = 44;
constexpr qreal kTitleMargin = 10;
constexpr qreal kInlinedTopSpace = 10;
// Sixteen by nine: 60 × 16 / 9 is about 106.67.
constexpr QSizeF kThumbnailSize{106.66668, 60};
/// What the thumbnail and its margins take from the title.
constexpr qreal kThumbnailColumnWidth = 122;
constexpr QRectF kThumbnailPlayFrame{6, 38, 16, 16};
constexpr QRectF kUpNextFrame{12, 10, 52, 20};
constexpr int kCollapsedTitleLines = 4;
constexpr int kExpandedTitleLines = 2;
// Counted from the start of an expansion. Until it has passed, close does nothing.
constexpr Seconds kCloseGuardTime = 2s;
constexpr Seconds kOverlayFadeTime = 500ms;
/// In points a second.
constexpr qreal kSlowestSkipSwipe = 50;

// A null video gives an empty title, so the header can be filled from an empty queue.
QString titleOf(const std::shared_ptr<VZTVideo>& video)
{
    return cleanedText(video ? video->titleAttr() : QString());
}

} // namespace

VZTVideoView::VZTVideoView() = default;

VZTVideoView::~VZTVideoView()
{
    // Full screen reaches beyond this view: the host hangs in the window, and the full-screen
    // state and hidden status bar are shared. They would outlast the view if they were not undone
    // here.
    endPlayerPolling();
    if (m_fullScreenMode)
        leaveFullScreen();
}

void VZTVideoView::initialize()
{
    // The tappable view doubles as the mark that setup has run. It is made after the header and
    // the drawer, so layoutSubviews, which checks it too, does not touch parts that do not exist
    // yet.
    if (m_tappableView)
        return;
    setClipsToBounds(true);
    makeHeader();
    makeDrawer();
    makeMovieControls();
    observeOtherScreens();
    didInitialize();
}

void VZTVideoView::makeHeader()
{
    // Shared by the thumbnail, its play button and the title, so a tap on any of them expands the
    // player.
    const auto expandOnTap = guarded(this, [this] { tapToExpandVideo(); });

    m_headerBkgnd = add<ui::ImageView>(ui::Image::named("video_bar_tile_wshadow"));

    m_thumbnailImageView = add<ui::ImageView>(QRectF({}, kThumbnailSize));
    m_thumbnailImageView->setImage(ui::Image::named(kVZTDefaultImage));
    m_thumbnailImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    m_thumbnailImageView->setUserInteractionEnabled(true);
    m_thumbnailImageView->addGesture<ui::TapGestureRecognizer>(expandOnTap);
    applyRoundedCorners(*m_thumbnailImageView);

    m_thumbnailPlayButton = m_thumbnailImageView->add<ui::Button>(kThumbnailPlayFrame);
    m_thumbnailPlayButton->setBackgroundImage(ui::Image::named("ic_thumbPlay_video_cta"));
    m_thumbnailPlayButton->setAccessibilityLabel("Play video");
    m_thumbnailPlayButton->onTap(expandOnTap);

    m_upNextButton = add<ui::Button>(kUpNextFrame);
    m_upNextButton->setTitle("UP NEXT");
    m_upNextButton->setTitleColor(colors::upNext());
    m_upNextButton->titleLabel()->setFont(fonts::upNext());
    m_upNextButton->setBackgroundImage(ui::Image::named("btn_upNextBackground_videoplayer"));
    m_upNextButton->setAdjustsImageWhenHighlighted(false);
    m_upNextButton->setHidden(true);

    m_videoTitleLabel = add<ui::Label>(titleFrameMinimized());
    m_videoTitleLabel->setFont(fonts::videoCTATitle());
    m_videoTitleLabel->setTextColor(videoCTATitleColor());
    m_videoTitleLabel->setNumberOfLines(kCollapsedTitleLines);
    m_videoTitleLabel->setUserInteractionEnabled(true);
    m_videoTitleLabel->addGesture<ui::TapGestureRecognizer>(expandOnTap);

    m_closeButton = add<ui::Button>(QRectF(0, 0, kCloseButtonSide, kCloseButtonSide));
    m_closeButton->setImage(ui::Image::named("ic_close_videoplayer"));
    m_closeButton->setImage(ui::Image::named("ic_closeSelected"), ui::ControlState::Highlighted);
    m_closeButton->setAccessibilityLabel("Close video");
    m_closeButton->setHidden(true);
    m_closeButton->onTap(guarded(this, [this] { close(); }));
}

// The tappable view and the controls have no parent yet. placeTappableViewOverMovie puts them into
// the movie's container once the header has expanded.
void VZTVideoView::makeMovieControls()
{
    const auto toggleControls = guarded(this, [this](ui::TapGestureRecognizer& tap) { tapToShowControlsOverlay(tap); });

    m_tappableView = make<ui::View>();
    m_tappableView->setAutoresizingMask(ui::FlexibleSize);
    // Readers press the movie as a tap would, and the controls come or go.
    m_tappableView->setAccessibilityLabel("Video");
    m_tappableView->setAccessibilityRole(ui::AccessibilityRole::Button);
    m_tappableView->addGesture<ui::TapGestureRecognizer>(toggleControls);
    m_tappableView->addGesture<ui::PinchGestureRecognizer>(guarded(this, [this](ui::PinchGestureRecognizer& pinch) {
        // Decided once, as the pinch begins: a scale above 1 enters full screen, any other leaves
        // it. Later changes of the same pinch do nothing.
        if (pinch.state() == ui::GestureState::Began)
            goToFullScreen(pinch.scale() > 1);
    }));
    m_skipGesture
        = m_tappableView->addGesture<ui::PanGestureRecognizer>(guarded(this, [this](ui::PanGestureRecognizer& pan) {
              // A finished swipe is reported as the end of the video, so the listener goes on to
              // the next or closes after the last. A cancelled one does nothing.
              // gestureRecognizerShouldBegin decides which drags count.
              if (const auto listener = delegate(); listener && pan.state() == ui::GestureState::Ended)
                  listener->videoFinishedPlaying();
          }));
    m_skipGesture->setDelegate(shared(this));

    m_loadingVideoIndicator
        = m_tappableView->add<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::WhiteLarge);
    m_loadingVideoIndicator->setAutoresizingMask(ui::FlexibleMargins);

    m_videoControlsView = make<VZTVideoControlsOverlayView>();
    m_videoControlsView->setDelegate(shared(this));
    m_videoControlsView->setAlpha(0);
    m_videoControlsView->setHidden(true);
    // The controls cover the tappable view when shown, so they need a tap recognizer of their own
    // to be sent away again.
    m_videoControlsView->addGesture<ui::TapGestureRecognizer>(toggleControls);
}

void VZTVideoView::observeOtherScreens()
{
    const auto observe = [this](const QString& name, std::function<void()> handler) {
        // The inner lambda copies the handler, because it is called long after this method has
        // returned. The subscriptions are kept in m_screenEvents.
        m_screenEvents.push_back(
            notifications().observe(name, guarded(this, [handler](const Notification&) { handler(); })));
    };
    observe(kPersistentLiveVideoHeightChangedNotification, [this] { persistentLiveVideoHeightDidChange(); });
    observe(kPersistentLiveVideoTrayDidOpen, [this] { close(); });
    // A portrait movie in full screen stands upright to the device as it turns.
    observe(ui::kDeviceOrientationDidChangeNotification, [this] { layOutFullScreen(); });
    for (const QString& name : {kVZTDidSelectSectionNotification, kVZTDidSelectShowNotification}) {
        // Choosing a section or a show stops the movie but leaves the player expanded, unlike the
        // live tray, which closes it.
        observe(name, [this] {
            if (isCurrentlyPlayingVideo())
                stopPlaying();
        });
    }
}

// Geometry

qreal VZTVideoView::headerViewHeightWhenExpanded() const
{
    return m_isInlinedVideo ? 0 : kExpandedHeaderHeight;
}

qreal VZTVideoView::videoPlayerHeight() const
{
    return float(ownWidth() / kAspectRatio);
}

QSizeF VZTVideoView::intrinsicSize() const
{
    return {ui::screen::width(), kCollapsedHeight};
}

QSizeF VZTVideoView::playingSize() const
{
    // The bottom of the movie includes the header row: 44 points plus the movie's height, or the
    // movie's height alone when inlined.
    return {ui::screen::width(), movieFrame().bottom()};
}

QRectF VZTVideoView::movieFrame() const
{
    return {0, headerViewHeightWhenExpanded(), ownWidth(), videoPlayerHeight()};
}

QRectF VZTVideoView::titleFrameMinimized() const
{
    // Leaves the right side to the thumbnail. On a screen 375 points wide the title gets 375 - 122
    // - 10 = 243.
    return {kTitleMargin, 0, ui::screen::width() - kThumbnailColumnWidth - kTitleMargin, kCollapsedHeight};
}

void VZTVideoView::placeTitleForPlaying()
{
    m_videoTitleLabel->setFrame({kTitleMargin, 0, ownWidth() - kCloseButtonSide, headerViewHeightWhenExpanded()});
}

void VZTVideoView::placeTitleBesideUpNext()
{
    // QRectF::right is x plus width, here 12 + 52 = 64, so the title starts at 74.
    m_videoTitleLabel->setFrame({kUpNextFrame.right() + kTitleMargin, 0,
        ownWidth() - kUpNextFrame.right() - kCloseButtonSide, headerViewHeightWhenExpanded()});
}

void VZTVideoView::layoutSubviews()
{
    if (!m_tappableView)
        return;
    const qreal width = ownWidth();
    m_headerBkgnd->setFrame({0, 0, width, kCollapsedHeight});
    m_thumbnailImageView->setOrigin({width - kThumbnailSize.width() - 8, 10});
    m_closeButton->setX(width - kCloseButtonSide);
    layOutDrawerHeader();
    // In full screen the movie belongs to the host, which sizes it; the inline frame would shrink
    // it there.
    if (m_player && !m_fullScreenMode)
        m_player->view()->setFrame(movieFrame());
}

// The header's text

QString VZTVideoView::videoCTACaption() const
{
    // The line break at the end puts the title on a line of its own beneath the caption.
    return m_isLive ? "LIVE VIDEO\n" : "WATCH & READ\n";
}

QColor VZTVideoView::videoCTATitleColor() const
{
    return colors::videoCTATitle();
}

// Accepts a null video, which leaves the placeholder picture and the caption without a title.
void VZTVideoView::showInfoForVideo(const std::shared_ptr<VZTVideo>& video)
{
    m_upNextButton->setHidden(true);
    remote_image::load(*m_thumbnailImageView, video ? video->thumbnail() : QString(),
        {.placeholder = ui::Image::named(kVZTDefaultImage), .coverSize = kThumbnailSize});

    ui::AttributedString text(
        videoCTACaption(), {.font = fonts::videoCTAWatchAndRead(), .color = colors::videoCTAWatchAndRead()});
    text.append(titleOf(video), {.font = fonts::videoCTATitle(), .color = videoCTATitleColor()});
    m_videoTitleLabel->setAttributedText(text);
    offerDrawerIfWorthIt();
}

void VZTVideoView::showUpNextInfoForVideo(const std::shared_ptr<VZTVideo>& video)
{
    m_videoTitleLabel->setText(titleOf(video));
    m_upNextButton->setHidden(false);
    // The button appears at the left edge where the title may stand, so the title has to move
    // aside in the same step.
    placeTitleBesideUpNext();
}

// Expanding and collapsing

void VZTVideoView::tapToExpandVideo()
{
    liveTray().closeTray(false);
    animateExpansionOfVideo();
}

bool VZTVideoView::holdsKeyboard() const
{
    const auto focused = ui::keyboard::focusedView();
    return focused && focused->isDescendantOfView(this);
}

// Asked separately from holdsKeyboard because in full screen the controls hang in the host,
// outside this view.
bool VZTVideoView::controlsHoldKeyboard() const
{
    const auto focused = ui::keyboard::focusedView();
    return focused && focused->isDescendantOfView(m_videoControlsView.get());
}

void VZTVideoView::animateExpansionOfVideo()
{
    // Keeps the view alive through the calls to the listener, which might let go of it.
    const auto self = shared(this);
    const auto listener = delegate();
    // Without a listener the header stays collapsed, since nobody could supply a video to play.
    if (!listener || !listener->shouldVideoExpand())
        return;

    // A reader who chose the video by keys goes on in the player; an inlined one plays where it stands.
    if (const auto focused = ui::keyboard::focusedView(); focused && !m_isInlinedVideo) {
        // Remembered until finishExpansion moves the keyboard to the close button. The view
        // focused now is kept for finishCollapse, which may have to go back to it.
        m_keysFollowShape = true;
        m_keysBeforeExpanding = focused;
    }
    m_closeButtonTimeThreshold = clock::uptime() + kCloseGuardTime;
    m_closeButton->setHidden(false);
    m_thumbnailImageView->setHidden(true);
    revealMovie();

    // The listener's own top space wins. Without one, an inlined player leaves 10 points and any
    // other starts at the top.
    const qreal top = listener->heightForTopSpaceAboveVideo().value_or(m_isInlinedVideo ? kInlinedTopSpace : 0);
    ui::animate(
        {.duration = 200ms},
        [&] {
            setFrame({0, top, ownWidth(), movieFrame().bottom() + drawerHeaderSize().height()});
            placeTitleBesideUpNext();
            m_videoTitleLabel->setNumberOfLines(kExpandedTitleLines);
            layOutDrawerHeader();
            videoContainerView()->setFrame(movieFrame());
        },
        guarded(this, [this](bool) { finishExpansion(); }));
}

void VZTVideoView::revealMovie()
{
    videoContainerView()->setHidden(false);
    m_videoControlsView->resetControls();
    hideControlsOverlay(true, true);
}

void VZTVideoView::finishExpansion()
{
    // Raised before the listener is told, because close, goToFullScreen and taps on the movie do
    // nothing until it is set.
    m_videoViewExpanded = true;
    showDrawerAs(false);
    placeTappableViewOverMovie();
    m_videoControlsView->setVideoPlaying(true);
    if (const auto listener = delegate())
        listener->videoDidExpand();
    // Follows the listener, which may already have started a video. If one is playing, no
    // indicator appears.
    showLoadingVideoIndicator();

    if (m_isInlinedVideo)
        m_drawerHeaderView->removeFromSuperview();
    else
        m_drawerHeaderView->setHidden(m_hidesMoreDrawer || liveTray().isTrayOpen());
    // The thumbnail's button that the keyboard pressed has gone; closing is what the header offers now.
    if (std::exchange(m_keysFollowShape, false))
        ui::keyboard::focus(m_closeButton);
}

void VZTVideoView::placeTappableViewOverMovie()
{
    // Beneath an ad that has already begun.
    const auto movie = videoContainerView();
    m_tappableView->setFrame(movie->bounds());
    movie->insertSubview(m_tappableView, 0);
    // The controls lie over the movie, away until a tap brings them, or the keyboard reaches them.
    m_videoControlsView->setFrame(movie->bounds());
    m_videoControlsView->setAutoresizingMask(ui::FlexibleSize);
    movie->insertSubview(m_videoControlsView, 1);
    ui::keyboard::setRevealable(m_videoControlsView, movie, guarded(this, [this](bool revealed) {
        // The keyboard leaves them as this is asked, and they go.
        const bool letGo = std::exchange(m_keysLetControlsGo, !revealed);
        hideControlsOverlay(!revealed, false);
        // The former value is put back instead of false, so a call nested in another leaves the
        // outer one's permission intact. While it is up, hideControlsOverlay hides the controls
        // even though the keyboard is still on them.
        m_keysLetControlsGo = letGo;
    }));
}

void VZTVideoView::showLoadingVideoIndicator()
{
    if (isCurrentlyPlayingVideo())
        return;
    m_loadingVideoIndicator->setCenter(m_tappableView->bounds().center());
    m_loadingVideoIndicator->startAnimating();
}

void VZTVideoView::close()
{
    // An expansion that begins at an uptime of 100 seconds cannot be closed up to and including
    // 102. The collapsing check stops a second call from the listener or a notification while the
    // first is still animating.
    if (!m_videoViewExpanded || m_isCollapsing || m_isInlinedVideo || clock::uptime() <= m_closeButtonTimeThreshold)
        return;

    const auto self = shared(this);
    // Set before full screen is left, since hideControlsOverlay then lets the controls go even
    // with the keyboard on them.
    m_isCollapsing = true;
    // Read before anything moves or hides, as the focus may change with the steps below.
    m_keysFollowShape = holdsKeyboard() || controlsHoldKeyboard();
    // Brings the movie back into this view first, so that it fades and shrinks with the header.
    goToFullScreen(false);
    endPlayerPolling();
    stopPlaying();
    if (const auto listener = delegate())
        listener->videoWillClose();
    m_closeButton->setHidden(true);
    hideControlsOverlay(true, true);

    ui::animate(
        {.duration = 300ms},
        [&] {
            setFrame({0, 0, ownWidth(), kCollapsedHeight});
            m_videoTitleLabel->setFrame(titleFrameMinimized());
            m_videoTitleLabel->setNumberOfLines(kCollapsedTitleLines);
            m_upNextButton->setHidden(true);
            m_thumbnailImageView->setHidden(false);
            videoContainerView()->setAlpha(0);
        },
        guarded(this, [this](bool) { finishCollapse(); }));
}

void VZTVideoView::finishCollapse()
{
    // Both flags fall before the listener hears, so it finds a collapsed view that can expand
    // again.
    m_videoViewExpanded = m_isCollapsing = false;
    showDrawerAs(false);
    dropPlayer();
    if (const auto listener = delegate())
        listener->videoDidClose();
    // After videoDidClose, in which the controller puts the queue back to its original list.
    // Earlier, the table would show the old rows.
    m_moreVideosTableView->reloadData();
    // The keyboard goes back to the header's button that plays again, or where the reader chose the video when the
    // header goes too.
    if (!std::exchange(m_keysFollowShape, false))
        return;
    // An empty rectangle means that the play button cannot be seen, so focusing it would leave the
    // reader nowhere. The view that had the keyboard before expansion is tried instead.
    if (!ui::visibleRect(*m_thumbnailPlayButton).isEmpty())
        ui::keyboard::focus(m_thumbnailPlayButton);
    else if (const auto before = ui::keyboard::returnFromAbove(m_keysBeforeExpanding))
        ui::keyboard::focus(before);
}

// Touches on the movie

void VZTVideoView::hideControlsOverlay(bool hide, bool animated)
{
    // The controls stay while the keyboard is on them, as long as the player does.
    if (hide && controlsHoldKeyboard() && !m_isCollapsing && !m_keysLetControlsGo)
        return;
    // Holds the latest wish. The end of a fade reads this and not its own argument, so a fade-out
    // overtaken by a new showing does not hide the controls after all.
    m_controlsShown = !hide;
    if (!hide) {
        const auto movie = videoContainerView();
        m_videoControlsView->setFrame(movie->bounds());
        // Starts from transparent so that the fade below has something to do.
        m_videoControlsView->setAlpha(0);
        m_videoControlsView->setHidden(false);
        m_videoControlsView->setNeedsLayout();
        movie->addSubview(m_videoControlsView);
    }

    const auto fade = [&] { m_videoControlsView->setAlpha(hide ? 0 : 1); };
    // Once faded, they are away, where the keyboard can still reach them.
    if (hide && !animated) {
        // A fade still under way would go on changing the opacity that is set at once here.
        m_videoControlsView->removeAllAnimations();
        fade();
        m_videoControlsView->setHidden(true);
    } else {
        ui::animate({.duration = kOverlayFadeTime, .allowUserInteraction = true}, fade,
            guarded(this, [this](bool) { m_videoControlsView->setHidden(!m_controlsShown); }));
    }
}

void VZTVideoView::tapToShowControlsOverlay(const ui::GestureRecognizer& tap)
{
    const qreal barTop = m_tappableView->bounds().height() - VZTVideoControlsBar::kHeight;
    // Taps within the height of the bar at the bottom are left to its buttons. Elsewhere any
    // opacity above 0 counts as shown, so a tap during a fade-out asks for hiding again. Before a
    // video is chosen, taps do nothing.
    if (tap.locationInView(m_tappableView.get()).y() < barTop && m_currentVideo && m_videoViewExpanded)
        hideControlsOverlay(m_videoControlsView->alpha() != 0, true);
}

bool VZTVideoView::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer)
{
    if (&recognizer != m_skipGesture.get())
        return true;
    const QPointF velocity = m_skipGesture->velocityInView(m_tappableView.get());
    // Only a leftward drag, faster than 50 points a second and more sideways than upright, skips.
    // A velocity of (-120, 40) begins, (-40, 0) is too slow and (-120, 200) is too steep.
    return velocity.x() < -kSlowestSkipSwipe && std::abs(velocity.x()) > std::abs(velocity.y());
}

// Full screen

void VZTVideoView::goToFullScreen(bool fullScreen)
{
    // Asking for the present state does nothing, so the several closing paths may each leave full
    // screen without harm.
    if (!m_videoViewExpanded || fullScreen == m_fullScreenMode)
        return;

    if (!fullScreen) {
        leaveFullScreen();
        // The host has just been removed, so the container gets its inline frame and returns to
        // this view, where layoutSubviews looks after it again.
        videoContainerView()->setFrame(movieFrame());
        addSubview(videoContainerView());
    } else if (ui::View* host = window() ? window() : ui::Window::keyWindow(); host && !m_isCollapsing) {
        enterFullScreen(*host);
    }
    // Passes the state reached and not the one asked for, since entering does not happen without a
    // window or during a collapse.
    m_videoControlsView->setVideoMaximized(m_fullScreenMode);
    hideControlsOverlay(true, false);
}

void VZTVideoView::enterFullScreen(ui::View& window)
{
    ui::crossDissolve(window);
    // Set before the container moves, so a layout pass on the way does not give the movie its
    // inline frame again.
    m_fullScreenMode = true;
    VZTFullscreenManager::sharedManager().setInFullscreen(true);
    statusBarRequests::setStatusBarHiddenForFullscreen(true, ui::StatusBarAnimation::Fade);

    // The screens stay upright, so the movie is turned instead, unless it is a portrait one.
    const auto host = make<VZTFullscreenHost>();
    host->leave = guarded(this, [this] {
        const auto focused = ui::keyboard::focusedView();
        // Worked out before leaving, which clears m_fullScreenHost. No focus at all also counts as
        // keys.
        const bool byKeys = !focused || focused->isDescendantOfView(m_fullScreenHost.get());
        goToFullScreen(false);
        // Back where the reader took the movie full screen.
        if (byKeys)
            ui::keyboard::focus(m_videoControlsView->videoControlsBar()->fullScreenButton());
    });
    m_fullScreenHost = host;
    m_fullScreenHost->addSubview(videoContainerView());
    window.addSubview(m_fullScreenHost);
    // Needs the host to be in the window already, because the window is found as the host's
    // superview.
    layOutFullScreen();
    endAllEditing(*this);
}

void VZTVideoView::layOutFullScreen()
{
    // Also runs when the device turns without a movie in full screen; there is no host then, and
    // nothing happens.
    if (const auto window = m_fullScreenHost ? m_fullScreenHost->superview() : nullptr)
        layOutFullscreenHost(*m_fullScreenHost, *window, player()->naturalSize());
}

void VZTVideoView::leaveFullScreen()
{
    m_fullScreenMode = false;
    VZTFullscreenManager::sharedManager().setInFullscreen(false);
    statusBarRequests::setStatusBarHiddenForFullscreen(false, ui::StatusBarAnimation::Fade);
    // The member is cleared before the host goes, so a call to layOutFullScreen during removal
    // finds none. The container is put back by goToFullScreen, not here.
    std::exchange(m_fullScreenHost, nullptr)->removeFromSuperview();
}

} // namespace vzt
