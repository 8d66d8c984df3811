/*
 * Adds two things to a stack of screens: the ticker in its bar and the floating button that opens
 * the primary navigation. The ticker's visibility is worked out afresh when the view loads, when
 * the live tray changes height and, while there is a parent, when alerts arrive. The button is
 * made once, with the view or on first demand, and two timers play its animation. The frames are
 * loaded on a worker queue and handed over on the main queue.
 */
#include "kit/screens/navigation/VZTNavigationController.h"

#include "kit/screens/VZTViewController.h"
#include "kit/screens/navigation/VZTNavigationBar.h"
#include "kit/widgets/LiveTray.h"
#include "kit/widgets/StatusBarRequests.h"
#include "platform/foundation/Queue.h"
#include "platform/ui/controllers/PageViewController.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/gestures/Gestures.h"
#include "services/alerts/VZTBreakingNewsAgent.h"

namespace vzt {
namespace {

constexpr qreal kButtonSide = 50;
constexpr qreal kButtonBottomMargin = 20;
/// The last frame is also the still image.
constexpr int kLastButtonFrame = 60;
// The 61 frames, 0 to 60, share these two seconds, which is about 33 ms each.
constexpr Seconds kButtonAnimationDuration = 2s;
constexpr Seconds kFirstButtonAnimationDelay = 10s;
constexpr Seconds kButtonAnimationInterval = 40s;

ui::Image buttonFrame(int index)
{
    return ui::Image::named(QString::asprintf("btmnav_%05d", index));
}

std::vector<ui::Image> primaryNavigationButtonAnimationImages()
{
    std::vector<ui::Image> frames;
    for (int index = 0; index <= kLastButtonFrame; ++index)
        frames.push_back(buttonFrame(index));
    return frames;
}

// Answers None for null and for a screen of another type, since the cast gives null in both cases.
PrimaryNavSection sectionOf(const std::shared_ptr<ui::ViewController>& controller)
{
    const auto screen = std::dynamic_pointer_cast<VZTViewController>(controller);
    return screen ? screen->primaryNavSection() : PrimaryNavSection::None;
}

} // namespace

VZTNavigationController::VZTNavigationController()
    : NavigationController(make<VZTNavigationBar>())
{
}

void VZTNavigationController::setUp()
{
    NavigationController::setUp();
    navigationBar()->setTranslucent(true);
    navigationBar()->setNavigationController(weak(this));
    m_trayChanged = notifications().observe(kPersistentLiveVideoHeightChangedNotification,
        guarded(this, [this](const Notification&) { setTickerVisibleBasedOnBreakingNewsAgent(); }));
}

std::shared_ptr<VZTNavigationBar> VZTNavigationController::navigationBar() const
{
    // The cast needs no check, because the constructor hands the base class a VZTNavigationBar.
    return std::static_pointer_cast<VZTNavigationBar>(NavigationController::navigationBar());
}

void VZTNavigationController::viewDidLoad()
{
    NavigationController::viewDidLoad();
    setNeedsStatusBarAppearanceUpdate();
    setTickerVisibleBasedOnBreakingNewsAgent();
    if (!m_hidesPrimaryNavButton)
        view()->addSubview(primaryNavigationButton());
}

void VZTNavigationController::willMoveToParentViewController(ui::ViewController* parent)
{
    NavigationController::willMoveToParentViewController(parent);
    // Both end first on every move, so going from one parent straight to another does not keep the
    // old subscription, and losing the parent stops them for good or until the next one.
    m_primaryNavAnimationTimer.stop();
    m_alertReceived.cancel();
    if (!parent)
        return;

    m_primaryNavAnimationTimer.startRepeating(kButtonAnimationInterval, [this] { animatePrimaryNavigationButton(); });
    m_alertReceived
        = notifications().observe(VZTDidReceiveAlertNotification, guarded(this, [this](const Notification& alert) {
              setTickerVisibleForVideos(alert.userInfo.value(kBreakingNonLinearLiveKey).value<VZTItemList>(),
                  alert.userInfo.value(kBreakingAlertsKey).value<VZTItemList>());
          }));
}

void VZTNavigationController::setTickerVisibleForVideos(const Items& videos, const Items& alerts)
{
    // The lists only decide whether the ticker shows; its contents the bar gathers from the news
    // agent itself. One alert without any video is enough, unless the ticker is always hidden or
    // the tray is open.
    const bool hasNews = !videos.empty() || !alerts.empty();
    navigationBar()->setVisible(hasNews && !m_alwaysHidesTicker && !liveTray().isTrayOpen());
}

void VZTNavigationController::setTickerVisibleBasedOnBreakingNewsAgent()
{
    setTickerVisibleForVideos(VZTBreakingNewsAgent::nonLinearLiveVideo(), VZTBreakingNewsAgent::alerts());
}

const std::shared_ptr<ui::ImageView>& VZTNavigationController::primaryNavigationButton()
{
    // Loading the view makes the button too.
    const QSizeF room = view()->size();
    // This test has to follow the call to view(). When that call loads the view, viewDidLoad
    // enters this method again and makes the button, and a test made earlier would lead to a
    // second one. A stack that hides its button still gets one here, but it is not added to the
    // view.
    if (m_primaryNavigationButton)
        return m_primaryNavigationButton;

    // In a view of 400 by 800 the button lies at x 350 and y 730, against the right edge and 20
    // above the bottom. The flexible margins keep it in that corner when the view is resized.
    const auto button = m_primaryNavigationButton = make<ui::ImageView>(QRectF(
        room.width() - kButtonSide, room.height() - kButtonSide - kButtonBottomMargin, kButtonSide, kButtonSide));
    button->setAutoresizingMask(ui::FlexibleLeftMargin | ui::FlexibleTopMargin);
    button->setImage(buttonFrame(kLastButtonFrame));
    button->setAnimationDuration(kButtonAnimationDuration);
    button->setAnimationRepeatCount(1);
    button->setTag(kPrimaryNavButtonTag);
    button->setAccessibilityLabel("Primary navigation");
    button->setAccessibilityOutlastsScreens(true);
    button->setAccessibilityRole(ui::AccessibilityRole::Button);
    button->setUserInteractionEnabled(true);
    button->addGesture<ui::TapGestureRecognizer>(guarded(this, [this] { presentPrimaryNavigationAnimated(true); }));
    // This single early run is separate from the 40 second timer, which starts only once there is
    // a parent.
    m_firstAnimationTimer.start(kFirstButtonAnimationDelay, [this] { animatePrimaryNavigationButton(); });
    return m_primaryNavigationButton;
}

void VZTNavigationController::setPrimaryNavButtonHidden(const ui::ViewController& screen, bool hidden)
{
    // Uses the member and not primaryNavigationButton(), so hiding does not make a button that was
    // never there.
    const auto navigation = screen.ancestor<VZTNavigationController>();
    if (navigation && navigation->m_primaryNavigationButton)
        navigation->m_primaryNavigationButton->setHidden(hidden);
}

void VZTNavigationController::didReceiveMemoryWarning()
{
    NavigationController::didReceiveMemoryWarning();
    // Between animations the button shows its still image alone; the frames are drawn again before the next one.
    if (m_primaryNavigationButton && !m_primaryNavigationButton->isAnimatingImages())
        m_primaryNavigationButton->setAnimationImages({});
}

void VZTNavigationController::animatePrimaryNavigationButton()
{
    if (!m_primaryNavigationButton)
        return;
    if (!m_primaryNavigationButton->animationImages().empty())
        return m_primaryNavigationButton->startAnimating();
    // Drawing the frames waits until now, to keep it out of the launch, and happens on a worker: blurring them all
    // would hold up the screen for several frames.
    globalQueue().post([self = weak(this)] {
        // The worker touches only images. The controller is held weakly and locked on the main
        // queue, so a stack that has gone in the meantime is left alone.
        auto frames = primaryNavigationButtonAnimationImages();
        mainQueue().post([self, frames = std::move(frames)] {
            const auto navigation = self.lock();
            if (!navigation || !navigation->m_primaryNavigationButton)
                return;
            navigation->m_primaryNavigationButton->setAnimationImages(frames);
            navigation->m_primaryNavigationButton->startAnimating();
        });
    });
}

std::shared_ptr<ui::ViewController> VZTNavigationController::presentPrimaryNavigationAnimated(bool animated)
{
    // The section on show is passed only for an animated opening. The animation is left to the
    // menu, as the presenting below is always without one.
    const auto menu = router().makePrimaryNavigation(animated, animated ? shownSection() : PrimaryNavSection::None);
    if (!menu)
        return nullptr;
    statusBarRequests::setStatusBarHidden(true);
    presentViewController(menu, false);
    return menu;
}

PrimaryNavSection VZTNavigationController::shownSection() const
{
    // The top stories are only ever a page among the sections, and the other home screens only ever stand alone.
    const auto top = topViewController();
    const auto pager = std::dynamic_pointer_cast<ui::PageViewController>(top);
    const PrimaryNavSection section = sectionOf(pager ? pager->currentViewController() : top);
    // Top stories in a pager compare true with true and are kept, and another section standing
    // alone compares false with false and is kept too. Top stories alone, or another section in a
    // pager, compare unequal and become None.
    return (section == PrimaryNavSection::TopStories) == bool(pager) ? section : PrimaryNavSection::None;
}

ui::Image VZTNavigationController::renderScreenshot()
{
    ui::Window* window = ui::Window::keyWindow();
    if (!window)
        return {};
    const auto button = primaryNavigationButton();
    const bool wasHidden = button->isHidden();
    // The button is hidden just for the snapshot and then gets its earlier state back, since a
    // screen may already have hidden it.
    button->setHidden(true);
    const ui::Image picture = window->snapshot().convertToFormat(QImage::Format_RGB32);
    button->setHidden(wasHidden);
    return picture.cropped(ui::inset(window->bounds(), {.top = ui::kStatusBarHeight}));
}

} // namespace vzt
