/*
 * Runs the full-screen menu whose disc grows out of the bottom-right corner and shrinks back into
 * it on closing. viewDidLoad builds all the pieces, but only the two backdrops enter the view tree
 * there; the opening steps add the rest when their turn comes. A bare image, m_fakeCircleView,
 * does the moving, while the real disc, m_circleView, keeps its final frame and is swapped in or
 * out at full size. The close button, a section, Escape and the end of the splash sequence all
 * close through dismissWithCompletion, which turns input off, shrinks the disc and then has the
 * presenter dismiss the screen.
 */
#include "app/shell/primary_nav/VZTPrimaryNavViewController.h"

#include "app/shell/VZTViewDeckController.h"
#include "app/shell/opening/VZTSplashViewController.h"
#include "app/shell/primary_nav/PrimaryNavDisc.h"
#include "content/model/VZTChannel.h"
#include "content/settings/VZTAppSettings.h"
#include "kit/screens/VZTViewRespectingPersistentLiveTrayPresence.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/LiveTray.h"
#include "kit/widgets/StatusBarRequests.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/gestures/Gestures.h"
#include "services/alerts/VZTAlertCenterDataManager.h"

namespace vzt {
namespace {

constexpr qreal kCornerButtonSize = 50;
constexpr qreal kCornerDiscInset = 5;
constexpr qreal kCornerDiscAlpha = 0.9;
constexpr qreal kLabelPadding = 4;
constexpr qreal kLabelGap = 30;

// Opening chains 400 ms of growth, 300 ms of reveal and 300 ms for the close button, one second in
// all. Closing takes 100 ms and then 400 ms before the cross-dissolve begins.
constexpr ui::AnimationOptions kTravel{.duration = 400ms};
constexpr ui::AnimationOptions kReveal{.duration = 300ms};
constexpr ui::AnimationOptions kConceal{.duration = 100ms};
constexpr ui::AnimationOptions kWhiteoutFade{.duration = 600ms};
constexpr Seconds kPauseBeforeClosing = 200ms;

struct HomeScreen {
    QLatin1String title;
    const char* closeImage;
    const char* backgroundImage;
};

// Nothing comes back for `None` or a section without a home screen, so a caller has to check
// unless it knows the section has a case here.
std::optional<HomeScreen> homeScreen(PrimaryNavSection section)
{
    switch (section) {
    case PrimaryNavSection::TopStories:
        return HomeScreen{VZTSectionTitleTopStories, "btn_close_nav", "blur_topstories"};
    case PrimaryNavSection::BestReads: return HomeScreen{VZTSectionTitleBestReads, "btn_close_nav", "blur_bestreads"};
    case PrimaryNavSection::DailyRewind:
        return HomeScreen{VZTSectionTitleDailyRewind, "btn_closedr_nav", "blur_dailyrewind"};
    default: return std::nullopt;
    }
}

bool isEvening()
{
    return VZTAppSettings::currentDayPartAdjustedForSettingsPreferences() == VZTDaypartType::DailyRewind;
}

} // namespace

void VZTPrimaryNavViewController::setUp()
{
    VZTViewController::setUp();
    // This also loads the view, so the disc exists before the observer below can be called.
    setSelectedSection(PrimaryNavSection::None);
    // The observer captures a bare `this`, so the subscription must not outlive the controller;
    // being a member, it cannot.
    m_unreadCountChanged
        = notifications().observe(kVZTAlertCenterUnreadCountChangedNotification, [this](const Notification& change) {
              m_circleView->updateUnreadCount(change.userInfo.value("unreadCount").toInt(), true);
          });
}

void VZTPrimaryNavViewController::loadView()
{
    setView(make<VZTViewRespectingPersistentLiveTrayPresence>(ui::screen::bounds()));
}

void VZTPrimaryNavViewController::viewDidLoad()
{
    VZTViewController::viewDidLoad();
    // Order decides what covers what: the white view lies over the picture, and the disc, label
    // and close button are added later, above both.
    m_backgroundView = view()->add<ui::ImageView>(view()->bounds());
    m_whiteoutView = view()->add(view()->bounds());
    m_whiteoutView->setAlpha(0);
    // A tap beside the disc closes the menu. Both backdrops need the gesture, because the white
    // one covers the other while it is opaque.
    for (ui::View* backdrop : {static_cast<ui::View*>(m_backgroundView.get()), m_whiteoutView.get()}) {
        backdrop->setBackgroundColor(colors::white());
        backdrop->setUserInteractionEnabled(true);
        backdrop->addGesture<ui::TapGestureRecognizer>(guarded(this, [this] { doneButtonTapped(); }));
    }
    buildDisc();
    buildCorner();
}

void VZTPrimaryNavViewController::buildDisc()
{
    // The unread count is read once here; later changes arrive through the notification observed
    // in setUp.
    m_circleView = make<PrimaryNavDisc>(VZTAlertCenterDataManager::sharedManager().unreadCount(),
        PrimaryNavDisc::Actions{
            .sectionTapped = guarded(this, [this](PrimaryNavSection section) { sectionButtonTapped(section); }),
            .inboxTapped = postAlertCenterNeedsPresentingNotification});
    m_circleView->setCenter(view()->bounds().center());

    m_eveningEditionLabel = make<ui::Label>();
    ui::Label& label = *m_eveningEditionLabel;
    label.setFont(fonts::eveningEdition());
    label.setTextColor(colors::eveningEdition());
    label.setTextAlignment(ui::TextAlignment::Center);
    label.setText("Evening Edition");
    label.sizeToFit();
    // The height is padded after sizeToFit, which sets it from the text: a text 20 high gives a
    // label 28 high.
    label.setHeight(label.height() + 2 * kLabelPadding);
    // Needs the disc's final position, so the disc is centred first. With the disc's top at 200
    // and a label 28 high, the centre lands at 200 - 30 - 14 = 156, which leaves a gap of 30
    // between the two.
    label.setCenter({m_circleView->center().x(), m_circleView->y() - kLabelGap - label.height() / 2});
}

void VZTPrimaryNavViewController::buildCorner()
{
    m_fakeCircleView = make<ui::ImageView>(cornerDiscFrame());
    m_fakeCircleView->setImage(ui::Image::named("circle_bckgrnd"));
    m_fakeCircleView->setAlpha(kCornerDiscAlpha);

    m_doneButton = make<ui::Button>(cornerButtonFrame());
    m_doneButton->setAccessibilityLabel("Close");
    // Starts shrunk to nothing; revealDisc scales it up as the last step of opening.
    m_doneButton->setScale(0);
    m_doneButton->onTap(guarded(this, [this] { doneButtonTapped(); }));
}

QRectF VZTPrimaryNavViewController::cornerButtonFrame()
{
    // In a view of 400 by 800 the button spans (350, 750) to (400, 800), and the disc image, inset
    // by 5, spans (355, 755) to (395, 795).
    const QPointF corner = view()->bounds().bottomRight();
    return {corner - QPointF(kCornerButtonSize, kCornerButtonSize), corner};
}

QRectF VZTPrimaryNavViewController::cornerDiscFrame()
{
    return ui::inset(cornerButtonFrame(), kCornerDiscInset, kCornerDiscInset);
}

void VZTPrimaryNavViewController::viewWillAppear(bool animated)
{
    VZTViewController::viewWillAppear(animated);
    liveTray().hidePersistentVideoWhenShowingPrimaryNav();
}

void VZTPrimaryNavViewController::viewDidAppear(bool animated)
{
    VZTViewController::viewDidAppear(animated);
    // The flag is read only now, so setAnimateOpenState has to be called before the screen has
    // appeared.
    presentOpenStateAnimated(m_animateOpenState);
}

void VZTPrimaryNavViewController::viewWillDisappear(bool animated)
{
    VZTViewController::viewWillDisappear(animated);
    if (VZTViewDeckController::hasSplashEverBeenDismissed())
        statusBarRequests::setStatusBarHidden(false);
    // A splash presented over this screen makes it disappear too, but the menu is still open
    // beneath, so the tray's video stays hidden.
    if (!std::dynamic_pointer_cast<VZTSplashViewController>(presentedViewController()))
        liveTray().restorePersistentVideoWhenDismissingPrimaryNav();
}

PrimaryNavSection VZTPrimaryNavViewController::currentSectionAccordingToDaypartSettings()
{
    return isEvening() ? PrimaryNavSection::DailyRewind : PrimaryNavSection::TopStories;
}

void VZTPrimaryNavViewController::setSelectedSection(PrimaryNavSection section)
{
    // Called for its effect: loading the view creates the disc, the button and the background used
    // below. Without it, the call from setUp would reach null pointers.
    view();
    m_selectedSection = section;
    m_circleView->setSelectedSection(section);
    // With `None` only the look is borrowed: in the evening the pictures are those of Daily
    // Rewind, while m_selectedSection stays `None`. A section without a home screen leaves both
    // pictures as they were.
    if (const auto look
        = homeScreen(section == PrimaryNavSection::None ? currentSectionAccordingToDaypartSettings() : section)) {
        m_doneButton->setImage(ui::Image::named(look->closeImage));
        m_backgroundView->setImage(ui::Image::named(look->backgroundImage));
    }
}

void VZTPrimaryNavViewController::presentOpenStateAnimated(bool animated)
{
    if (animated)
        growOutOfCorner();
    else
        openStill();
}

// Puts everything in place at once, without the moving image. The inbox stays invisible until
// animatePostOpenState reveals it.
void VZTPrimaryNavViewController::openStill()
{
    view()->addSubview(m_circleView);
    view()->addSubview(m_doneButton);
    view()->addSubview(m_eveningEditionLabel);
    m_eveningEditionLabel->setAlpha(isEvening() ? 1 : 0);
}

void VZTPrimaryNavViewController::growOutOfCorner()
{
    view()->addSubview(m_doneButton);
    view()->addSubview(m_fakeCircleView);
    m_eveningEditionLabel->setAlpha(0);
    const auto grow = [&] {
        m_fakeCircleView->setFrame(m_circleView->frame());
        m_fakeCircleView->setAlpha(1);
    };
    // An early close removes this animation. The disc must not be revealed then, or it would turn
    // up in a menu that is already shrinking away.
    ui::animate(kTravel, grow, guarded(this, [this](bool finished) {
        if (finished)
            revealDisc();
    }));
}

void VZTPrimaryNavViewController::revealDisc()
{
    // The real disc goes in exactly where the image has stopped growing, so the image can fade out
    // beneath it without a visible jump.
    view()->addSubview(m_circleView);
    view()->addSubview(m_eveningEditionLabel);
    // The disc opened by the reader takes readers and the keyboard to its home screen, as a popup menu opens on its
    // item; until it has grown there is nothing on it to go to.
    ui::postAccessibilityNotification(
        ui::AccessibilityNotification::ScreenChanged, m_circleView->sectionButton(m_selectedSection));
    const auto reveal = [&] {
        m_eveningEditionLabel->setAlpha(isEvening() ? 1 : 0);
        m_fakeCircleView->setAlpha(0);
        m_circleView->revealInbox();
    };
    ui::animate(kReveal, reveal, guarded(this, [this](bool finished) {
        if (finished)
            ui::animate(kReveal, [&] { m_doneButton->setScale(1); });
    }));
}

// Sets its values without animation and can be repeated. animatePostOpenState calls it again, so
// the sequence starts from white whether or not the caller has prepared it.
void VZTPrimaryNavViewController::prepareForAnimatePostOpenState()
{
    m_doneButton->setAlpha(0);
    m_whiteoutView->setAlpha(1);
}

void VZTPrimaryNavViewController::animatePostOpenState()
{
    prepareForAnimatePostOpenState();
    ui::animate(kReveal, [&] { m_circleView->revealInbox(); });
    // Held strongly: the sequence has to end even when something else has dismissed this screen.
    const auto close = [self = shared(this)] { self->dismissWithCompletion([self] { self->didCloseAfterSplash(); }); };
    // The sequence goes on even if the fade was cut short. Normally closing starts 600 + 200 = 800
    // ms after the call.
    ui::animate(
        kWhiteoutFade, [&] { m_whiteoutView->setAlpha(0); }, [close](bool) { after(kPauseBeforeClosing, close); });
}

void VZTPrimaryNavViewController::didCloseAfterSplash()
{
    statusBarRequests::setStatusBarHidden(false);
    postTutorialNeedPresentingNotificationIfNecessary();
    if (const auto delegate = m_delegate.lock())
        delegate->primaryNavDidDismissAfterSplashAnimation();
}

void VZTPrimaryNavViewController::animateOutWithCompletion(ui::Completion completion)
{
    constexpr qreal kShadowReach = 2;
    // A close may come while the disc is still growing. That growth has to stop before the image
    // is set to the disc's full frame, from where the shrinking starts.
    m_fakeCircleView->removeAllAnimations();
    m_fakeCircleView->setAlpha(0);
    // Negative insets widen the frame: for a disc 300 wide the image is 304 wide, with 2 to spare
    // on each side.
    m_fakeCircleView->setFrame(ui::inset(m_circleView->frame(), -kShadowReach, -kShadowReach));
    // The still opening never added the image, so it is added here, and it fades in above the
    // disc.
    view()->addSubview(m_fakeCircleView);

    const auto conceal = [&] {
        m_eveningEditionLabel->setAlpha(0);
        m_fakeCircleView->setAlpha(1);
        m_doneButton->setScale(0);
    };
    ui::animate(kConceal, conceal, [this, self = shared(this), completion = std::move(completion)](bool) {
        // By now the image covers the disc. Left in place, the disc would stay at full size while
        // the image shrinks.
        m_circleView->removeFromSuperview();
        const auto shrink = [&] {
            m_fakeCircleView->setFrame(cornerDiscFrame());
            m_fakeCircleView->setAlpha(kCornerDiscAlpha);
        };
        // The completion is called unchecked, so it must not be empty; dismissWithCompletion
        // passes a lambda of its own, even when its caller gave none.
        ui::animate(kTravel, shrink, [completion](bool) { completion(); });
    });
}

void VZTPrimaryNavViewController::dismissWithCompletion(ui::Completion completion)
{
    // A second tap would bring the shrinking disc back at full size.
    setInteractive(false);
    animateOutWithCompletion([self = shared(this), completion = std::move(completion)] {
        self->dismissWithoutCircleAnimationWithCompletion(completion);
    });
}

void VZTPrimaryNavViewController::dismissWithoutCircleAnimationWithCompletion(ui::Completion completion)
{
    setModalTransitionStyle(ui::ModalTransitionStyle::CrossDissolve);
    // Without a presenter the screen has already gone. The completion still runs, so the steps
    // after the splash are not lost.
    if (const auto presenter = presentingViewController())
        presenter->dismissViewController(true, std::move(completion));
    else if (completion)
        completion();
}

void VZTPrimaryNavViewController::dismissModalWithCompletion(std::function<void()> completion)
{
    dismissWithoutCircleAnimationWithCompletion(std::move(completion));
}

bool VZTPrimaryNavViewController::accessibilityPerformEscape()
{
    if (!presentingViewController())
        return false;
    // Once closing, a second Escape is the same request, not one for the screen beneath.
    if (view()->isUserInteractionEnabled())
        dismissWithCompletion();
    return true;
}

void VZTPrimaryNavViewController::sectionButtonTapped(PrimaryNavSection section)
{
    // The choice is marked first and the section is presented while the menu still covers it; the
    // menu closes last.
    setSelectedSection(section);
    VZTViewDeckController::presentSectionWithTitle(homeScreen(section)->title);
    dismissWithCompletion();
}

void VZTPrimaryNavViewController::postAlertCenterNeedsPresentingNotification()
{
    statusBarRequests::setStatusBarHidden(false);
    notifications().post(kVZTAlertCenterNeedsPresentingNotification);
}

void VZTPrimaryNavViewController::postTutorialNeedPresentingNotificationIfNecessary()
{
    if (!VZTAppSettings::shouldPresentTutorial())
        return;
    notifications().post(kVZTTutorialNeedsPresentingNotification);
    // Cleared right after the request, so later calls return early.
    VZTAppSettings::setShouldPresentTutorial(false);
}

} // namespace vzt
