#include "platform/ui/controllers/DrawerController.h"

#include "platform/foundation/Queue.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/ShapeViews.h"
#include "platform/ui/gestures/Gestures.h"

#include <algorithm>
#include <cmath>

namespace vzt::ui {
namespace {

constexpr Seconds kSlideDuration = 280ms;
constexpr Seconds kOutwardSwingDuration = 120ms;
/// In points a second. A faster release decides the outcome, however far the centre has come.
constexpr qreal kFlingSpeed = 400;
/// How much of a drag beyond the ledge the centre follows.
constexpr qreal kResistance = 0.5;
constexpr qreal kShadowWidth = 10;
const QColor kShadowColor(0, 0, 0, 70);

void postCompletion(const Completion& completion)
{
    if (completion)
        mainQueue().post(completion);
}

} // namespace

class DrawerController::DragPolicy : public GestureRecognizerDelegate {
public:
    explicit DragPolicy(const DrawerController& drawer)
        : m_drawer(drawer)
    {
    }

    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override
    {
        return m_drawer.allowsDrag(static_cast<PanGestureRecognizer&>(recognizer));
    }

private:
    const DrawerController& m_drawer;
};

DrawerController::DrawerController(std::shared_ptr<ViewController> center, std::shared_ptr<ViewController> left)
    : m_center(std::move(center))
    , m_left(std::move(left))
    , m_dragPolicy(std::make_shared<DragPolicy>(*this))
{
}

void DrawerController::setUp()
{
    ContainerController::setUp();
    adoptChild(m_left);
    adoptChild(m_center);
}

void DrawerController::loadView()
{
    ContainerController::loadView();
    const QRectF bounds = view()->bounds();
    m_menuHolder = view()->add(bounds);
    m_menuHolder->setAutoresizingMask(FlexibleSize);
    m_menuHolder->setHidden(true);
    m_slider = view()->add(bounds);

    const auto shadow = m_slider->add<GradientView>(QRectF(-kShadowWidth, 0, kShadowWidth, bounds.height()));
    shadow->setAutoresizingMask(FlexibleHeight);
    shadow->setColors({QColor(0, 0, 0, 0), kShadowColor});
    shadow->setStartPoint({0, 0.5});
    shadow->setEndPoint({1, 0.5});
    m_centerHolder = m_slider->add(bounds);
    m_centerHolder->setClipsToBounds(true);

    m_shield = m_slider->add(bounds);
    m_shield->setAutoresizingMask(FlexibleSize);
    m_shield->setAccessibilityLabel("Close menu");
    m_shield->setAccessibilityRole(AccessibilityRole::Button);
    m_shield->addGesture<TapGestureRecognizer>(guarded(this, [this] {
        if (m_interactivity == CenterHiddenInteractivity::TapToClose)
            closeLeftView();
    }));
    updateShield();

    const auto pan
        = view()->addGesture<PanGestureRecognizer>([drawer = weak(this)](const PanGestureRecognizer& recognizer) {
              if (const auto alive = drawer.lock())
                  alive->drag(recognizer);
          });
    pan->setAxis(PanGestureRecognizer::Axis::Horizontal);
    pan->setMaximumNumberOfTouches(1);
    pan->setDelegate(m_dragPolicy);
}

void DrawerController::didFinishLoading()
{
    if (m_left)
        embed(*m_left, *m_menuHolder);
    if (m_center)
        embed(*m_center, *m_centerHolder);
}

QRectF DrawerController::centerViewBounds() const
{
    return m_slider ? m_slider->bounds() : QRectF();
}

QPainterPath DrawerController::generateCenterViewCornerRadiusPath() const
{
    QPainterPath path;
    path.addRect(centerViewBounds());
    return path;
}

void DrawerController::layoutChildren()
{
    const bool isAtRest = !m_dragStart && !isTransitioning();
    const qreal restingX = m_isOpen ? openOffset() : 0;
    m_slider->setFrame({{isAtRest ? restingX : m_slider->x(), 0}, view()->bounds().size()});
    m_centerHolder->setFrame(generateCenterViewCornerRadiusPath().boundingRect() & centerViewBounds());
}

std::vector<std::shared_ptr<ViewController>> DrawerController::showingChildren() const
{
    return {m_center, m_isMenuShowing ? m_left : nullptr};
}

void DrawerController::setCenterController(std::shared_ptr<ViewController> center)
{
    if (center == m_center)
        return;
    const auto former = std::exchange(m_center, center);
    beginSwap(former, nullptr, false);
    endSwap(former, nullptr);
    releaseChild(former);

    adoptChild(center);
    if (center && isViewLoaded())
        embed(*center, *m_centerHolder);
    beginSwap(nullptr, center, false);
    endSwap(nullptr, center);
}

void DrawerController::tellReadersOfSwap(
    const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to)
{
    // A centre that changes beside the open menu, as a section chosen there does, is no screen for readers yet: the
    // menu holds them, and the centre's start is heard as the menu closes and uncovers it. Taken there now, they would
    // find little of it or nothing, and be sent to the menu's first element instead.
    if (m_isOpen && from != m_left && to != m_left)
        return;
    // A menu that had come already, as one whose ledge changes, is the screen where readers are: they stay there.
    if (!from && to == m_left && m_hasMenuCome)
        return;
    // A menu that closes over the screen that it opened from, as by Escape or its close button, gives readers and the
    // keyboard back to where the keyboard was, such as the button that opened it, as a desktop's popup does. A screen
    // chosen in the menu has taken that place away, and readers hear the new one from its start.
    if (from == m_left && !to) {
        if (const auto before = keyboard::returnFromAbove(std::exchange(m_focusBeneath, {})))
            return postAccessibilityNotification(AccessibilityNotification::ScreenChanged, before);
    }
    ContainerController::tellReadersOfSwap(from, to);
}

bool DrawerController::coversFromReaders(const ViewController& within) const
{
    if (!m_isOpen || !m_center)
        return false;
    std::shared_ptr<ViewController> above;
    for (const ViewController* controller = &within; controller; controller = above.get()) {
        if (controller == m_center.get())
            return true;
        above = controller->parentViewController();
    }
    return false;
}

qreal DrawerController::openOffset() const
{
    return std::max<qreal>(0, viewIfLoaded()->bounds().width() - m_ledge);
}

void DrawerController::openLeftView(bool animated, Completion completion)
{
    slide(bool(m_left), animated ? kSlideDuration : 0s, Curve::EaseInOut, std::move(completion));
}

void DrawerController::closeLeftView(bool animated, Completion completion)
{
    slide(false, animated ? kSlideDuration : 0s, Curve::EaseInOut, std::move(completion));
}

void DrawerController::toggleLeftView(bool animated)
{
    if (m_isOpen)
        closeLeftView(animated);
    else
        openLeftView(animated);
}

void DrawerController::closeLeftViewBouncing(Completion completion)
{
    if (!m_isOpen || !isInWindow())
        return closeLeftView(isTransitioning(), std::move(completion));

    abandonTransition();
    m_isOpen = false;
    m_dragStart.reset();
    m_completions.push_back(std::move(completion));
    const Seconds outward = kOutwardSwingDuration * m_bounceFactor * m_outwardFactor;
    runTransition(
        {.duration = outward, .curve = Curve::EaseOut, .beginFromCurrentState = true},
        [&] { m_slider->setX(view()->bounds().width()); },
        [this] { slide(false, kSlideDuration * m_bounceFactor, Curve::EaseInOut, {}); });
}

void DrawerController::setLeftSize(qreal ledge, Completion completion)
{
    m_ledge = std::max<qreal>(0, ledge);
    if (m_isOpen)
        openLeftView(true, std::move(completion));
    else
        postCompletion(completion);
}

void DrawerController::setCenterHiddenInteractivity(CenterHiddenInteractivity interactivity)
{
    m_interactivity = interactivity;
    updateShield();
}

bool DrawerController::accessibilityPerformEscape()
{
    if (!m_isOpen)
        return ContainerController::accessibilityPerformEscape();
    closeLeftView();
    return true;
}

void DrawerController::updateShield()
{
    if (m_shield)
        m_shield->setHidden(!m_isOpen || m_interactivity == CenterHiddenInteractivity::Interactive);
    // Readers take the open menu as they would a presented screen, leaving out what lies behind the shield.
    if (m_shield)
        m_shield->setAccessibilityViewIsModal(m_isOpen);
}

void DrawerController::uncoverMenu(bool animated)
{
    if (!m_isMenuShowing)
        m_focusBeneath = keyboard::focusedView();
    m_menuHolder->setHidden(false);
    m_isMenuShowing = true;
    beginSwap(nullptr, m_left, animated);
}

/// A slide that replaces another takes its completions over.
void DrawerController::slide(bool open, Seconds duration, Curve curve, Completion completion)
{
    view();
    abandonTransition();
    m_completions.push_back(std::move(completion));
    m_isOpen = open;
    m_dragStart.reset();
    updateShield();

    const qreal target = open ? openOffset() : 0;
    const bool animated = duration > 0s && isInWindow() && m_slider->presentationFrame().x() != target;
    if (open) {
        uncoverMenu(animated);
    } else if (std::exchange(m_isMenuShowing, false)) {
        m_hasMenuCome = false;
        beginSwap(m_left, nullptr, animated);
    }

    // The menu's hooks may have changed the ledge, or have sent the centre the other way.
    const auto move = [&] { m_slider->setX(m_isOpen ? openOffset() : 0); };
    abandonTransition();
    if (animated)
        return runTransition(
            {.duration = duration, .curve = curve, .beginFromCurrentState = true}, move, [this] { cameToRest(); });
    m_slider->removeAllAnimations();
    performWithoutAnimation(move);
    cameToRest();
}

void DrawerController::cameToRest()
{
    for (const auto& completion : std::exchange(m_completions, {}))
        postCompletion(completion);
    m_menuHolder->setHidden(!m_isOpen);
    if (m_isOpen) {
        endSwap(nullptr, m_left);
        m_hasMenuCome = true;
    } else {
        endSwap(m_left, nullptr);
    }
}

bool DrawerController::allowsDrag(const PanGestureRecognizer& pan) const
{
    if (!m_left || m_panningMode == PanningMode::None || isTransitioning())
        return false;
    const auto touched = pan.touchedView();
    if (m_panningMode == PanningMode::CenterView && !(touched && touched->isDescendantOfView(m_slider.get())))
        return false;
    // Without a ledge the menu has taken the screen over, and gives it back itself.
    return m_isOpen ? m_ledge > 0 : pan.translationInView(viewIfLoaded().get()).x() > 0;
}

void DrawerController::drag(const PanGestureRecognizer& pan)
{
    if (pan.state() == GestureState::Began) {
        m_dragStart = m_slider->x();
        uncoverMenu(true);
    }
    if (!m_dragStart)
        return;

    if (pan.isActive()) {
        const qreal wanted = std::max<qreal>(0, *m_dragStart + pan.translationInView(view().get()).x());
        const qreal excess = std::max<qreal>(0, wanted - openOffset());
        return m_slider->setX(wanted - excess * (m_isElastic ? 1 - kResistance : 1));
    }

    const qreal velocity = pan.velocityInView(view().get()).x();
    const bool wantsOpen = std::abs(velocity) > kFlingSpeed ? velocity > 0 : m_slider->x() > openOffset() / 2;
    slide(pan.state() == GestureState::Ended ? wantsOpen : m_isOpen, kSlideDuration, Curve::EaseOut, {});
}

bool DrawerController::shouldAutorotate() const
{
    return m_center && m_center->shouldAutorotate();
}

InterfaceOrientationMask DrawerController::supportedInterfaceOrientations() const
{
    return m_center ? m_center->supportedInterfaceOrientations() : InterfaceOrientationMask::Portrait;
}

} // namespace vzt::ui
