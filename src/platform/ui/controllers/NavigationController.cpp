/*
 * Keeps a stack of screens, shows the top one under a shared bar and slides between the old top
 * and the new. Push, pop and pop to root work out a new stack and hand it to setViewControllers(),
 * which changes m_stack at once, begins the swap and ends it after the slide, or immediately
 * without one. Controllers that left the stack are released only at that end. Loading a screen or
 * telling it that it appears may change the stack in mid-call, so the top is read again after such
 * steps.
 */
#include "platform/ui/controllers/NavigationController.h"

#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/ShapeViews.h"
#include "platform/ui/core/Touch.h"
#include "platform/ui/core/Window.h"

#include <algorithm>

namespace vzt::ui {
namespace {

constexpr AnimationOptions kSlide{.duration = 320ms, .curve = Curve::EaseOut};
/// The share of the width by which the lower screen gives way.
constexpr qreal kParallax = 0.3;
constexpr qreal kEdgeShadowWidth = 12;
const QColor kShade(0, 0, 0, 28);

bool holds(const std::vector<std::shared_ptr<ViewController>>& stack, const std::shared_ptr<ViewController>& controller)
{
    return std::ranges::find(stack, controller) != stack.end();
}

} // namespace

NavigationController::NavigationController(std::shared_ptr<NavigationBar> bar)
    : m_bar(bar ? std::move(bar) : make<NavigationBar>())
{
}

void NavigationController::setUp()
{
    ContainerController::setUp();
    m_bar->setBackAction(guarded(this, [this] { popViewController(true); }));
}

void NavigationController::loadView()
{
    ContainerController::loadView();
    m_content = view()->add(view()->bounds());
    view()->addSubview(m_bar);
    m_bar->setHidden(m_isBarHidden);
    keyboard::setRevealable(m_bar, view(), guarded(this, [this](bool revealed) { revealBar(revealed); }));
}

void NavigationController::didFinishLoading()
{
    // A stack set before the view was loaded has been neither shown nor given to the bar.
    showTop();
    updateBar(false);
}

void NavigationController::layoutChildren()
{
    const QRectF bounds = view()->bounds();
    // Only a view that reaches the top leaves room for the status bar. With a status bar of 20 and
    // a bar of 44, the bar lies at 20 and content that keeps clear of it begins at 64.
    const bool isAtScreenTop = isInWindow() && view()->convertPointToView({0, 0}, nullptr).y() <= 0;
    const qreal top = isAtScreenTop ? statusBar::frame().height() : 0;
    const qreal barHeight = m_bar->sizeThatFits(bounds.size()).height();
    m_bar->setFrame({0, isBarAway() ? -barHeight : top, bounds.width(), barHeight});

    const auto screen = topViewController();
    const bool underBar
        = m_isBarHidden || m_bar->isTranslucent() || (screen && screen->extendedLayoutIncludesOpaqueBars());
    m_content->setFrame(bounds.adjusted(0, underBar ? 0 : m_bar->maxY(), 0, 0));
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    const bool wasRevealed = std::exchange(m_isBarRevealed, false);
    if (hidden == m_isBarHidden && !wasRevealed)
        return;
    // Laid out once more under the old flag, so that the animation starts from frames that fit the
    // present bounds.
    if (isViewLoaded())
        layoutChildren();
    m_isBarHidden = hidden;
    if (!animated || !isInWindow()) {
        m_bar->removeAllAnimations();
        m_bar->setHidden(hidden);
        if (isViewLoaded())
            layoutChildren();
        return;
    }

    m_bar->setHidden(false);
    // The end reads the state as it then is, not the one asked for here: a later call may have
    // brought the bar back, and while that call's animation runs, its own end decides.
    animate(
        {.duration = kNavigationBarHideShowDuration, .beginFromCurrentState = true}, [&] { layoutChildren(); },
        guarded(this, [this](bool) { m_bar->setHidden(isBarAway() && !m_bar->isAnimating()); }));
}

void NavigationController::revealBar(bool revealed)
{
    // Over the content, which stays where the hidden bar left it.
    if (!m_isBarHidden || std::exchange(m_isBarRevealed, revealed) == revealed || !isViewLoaded())
        return;
    m_bar->setHidden(false);
    animate(
        {.duration = kNavigationBarHideShowDuration, .beginFromCurrentState = true}, [&] { layoutChildren(); },
        guarded(this, [this](bool) { m_bar->setHidden(isBarAway() && !m_bar->isAnimating()); }));
}

std::shared_ptr<ViewController> NavigationController::topViewController() const
{
    return m_stack.empty() ? nullptr : m_stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const
{
    const auto presented = presentedViewController();
    return presented ? presented : topViewController();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::showingChildren() const
{
    return {topViewController()};
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    // Settled before the check, because the end of a transition can run hooks that change the
    // stack.
    finishTransition();
    if (!controller || holds(m_stack, controller))
        return;
    auto stack = m_stack;
    stack.push_back(std::move(controller));
    setViewControllers(std::move(stack), animated);
}

bool NavigationController::accessibilityPerformEscape()
{
    if (m_stack.size() < 2)
        return ViewController::accessibilityPerformEscape();
    popViewController(true);
    return true;
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    finishTransition();
    if (m_stack.size() < 2)
        return nullptr;
    const auto popped = m_stack.back();
    setViewControllers({m_stack.begin(), m_stack.end() - 1}, animated);
    return popped;
}

void NavigationController::popToRootViewController(bool animated)
{
    if (!m_stack.empty())
        setViewControllers({m_stack.front()}, animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated)
{
    finishTransition();
    std::erase(controllers, nullptr);
    const auto from = topViewController();
    const auto former = std::exchange(m_stack, controllers);
    const auto to = topViewController();
    for (const auto& controller : controllers)
        adoptChild(controller);

    // Compares with the stack as it is when the picture has settled, so a controller put back
    // meanwhile is not released. `former` keeps those that left alive until then.
    const Completion finish = [this, from, to, former] {
        if (isParentOf(from) && from != topViewController() && from->isViewLoaded())
            from->view()->removeFromSuperview();
        if (from != to)
            endSwap(from, to);
        for (const auto& controller : former) {
            if (!holds(m_stack, controller))
                releaseChild(controller);
        }
    };

    animated = animated && from != to && isParentOf(from) && to && isInWindow();
    if (isViewLoaded() && from != to)
        showTop();
    // The new view is in place and laid out before the swap begins. If loading it changed the top,
    // this swap is not begun.
    if (from != to && to == topViewController())
        beginSwap(from, to, animated);

    // The new screen's hooks may have changed the stack again.
    if (!animated || to != topViewController()) {
        if (isViewLoaded())
            updateBar(animated);
        return finish();
    }
    // A top that was on the former stack counts as going back: from A, B, C to A, the screen C
    // slides off and A comes from beneath. A new one slides in over the old top, even if the stack
    // got shorter.
    const bool pushing = !holds(former, to);
    slide((pushing ? from : to)->view(), (pushing ? to : from)->view(), pushing, finish);
}

void NavigationController::showTop()
{
    const auto top = topViewController();
    if (!top)
        return;
    // Loaded before the layout, which asks the screen whether it extends under an opaque bar.
    // Loading may also replace the top, so the screen is embedded only if it is still there.
    top->view();
    performWithoutAnimation([&] { layoutChildren(); });
    if (top == topViewController())
        embed(*top, *m_content);
}

void NavigationController::updateBar(bool animated)
{
    // Depth counts down from the top: in a stack of three, 0 is index 2 and 1 is index 1. Past the
    // bottom the item is null.
    const auto itemAt = [&](size_t depth) {
        return depth < m_stack.size() ? m_stack[m_stack.size() - 1 - depth]->navigationItem() : nullptr;
    };
    m_bar->setItems(itemAt(0), itemAt(1), animated);
}

void NavigationController::slide(
    const std::shared_ptr<View>& lower, const std::shared_ptr<View>& upper, bool pushing, Completion finish)
{
    const QRectF bounds = m_content->bounds();
    const auto shade = m_content->add(bounds);
    shade->setBackgroundColor(kShade);
    const auto edge = m_content->add<GradientView>(QRectF(0, 0, kEdgeShadowWidth, bounds.height()));
    edge->setColors({QColor(0, 0, 0, 0), kShade});
    edge->setStartPoint({0, 0.5});
    edge->setEndPoint({1, 0.5});
    // From back to front the order becomes lower, shade, edge, upper, so the shade dims the lower
    // screen alone.
    m_content->sendSubviewToBack(lower);
    m_content->bringSubviewToFront(upper);

    // `covered` is the end of a push and the start of a pop. At a width of 400 it puts the lower
    // screen at -120 and the upper at 0; otherwise they are at 0 and 400, with the edge at 388 and
    // the shade clear.
    const auto arrange = [=](bool covered) {
        lower->setX(covered ? -kParallax * bounds.width() : 0);
        upper->setX(covered ? 0 : bounds.width());
        edge->setX(upper->x() - kEdgeShadowWidth);
        shade->setAlpha(covered);
    };
    performWithoutAnimation([&] {
        arrange(!pushing);
        m_content->layoutIfNeeded();
    });

    // The bar moves with the screens, which may wait a moment for the coming one's pictures. A screen that comes back
    // also waits for those that its layout has just begun to load again, from the disk as a rule; a new one's come
    // when they come.
    const auto ignoring = std::make_shared<Subscription>(ignoreInteraction());
    // If the transition ends before `begin` has run, the bar still has the old items, and the end
    // must update it without animation.
    const auto hasBegun = std::make_shared<bool>(false);
    const auto begin = [this, hasBegun] {
        *hasBegun = true;
        updateBar(true);
    };
    runTransitionOncePicturesReturn(
        *(pushing ? upper : lower), kSlide, begin, [=] { arrange(pushing); },
        [=, this] {
            ignoring->cancel();
            shade->removeFromSuperview();
            edge->removeFromSuperview();
            for (const auto& screen : {lower, upper}) {
                screen->removeAllAnimations();
                // A push leaves the lower screen at -120 in a width of 400, and a pop leaves the
                // upper one at 400. Both go back to 0, so neither keeps an offset from the slide.
                performWithoutAnimation([&] { screen->setX(0); });
            }
            if (!*hasBegun)
                updateBar(false);
            finish();
        },
        pushing ? ImageView::AwaitedPictures::Returning : ImageView::AwaitedPictures::ReturningOrLoading);
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const
{
    return m_stack.empty() ? statusBar::style() : m_stack.back()->preferredStatusBarStyle();
}

bool NavigationController::prefersStatusBarHidden() const
{
    return m_stack.empty() ? statusBar::isHidden() : m_stack.back()->prefersStatusBarHidden();
}

bool NavigationController::shouldAutorotate() const
{
    return !m_stack.empty() && m_stack.back()->shouldAutorotate();
}

InterfaceOrientationMask NavigationController::supportedInterfaceOrientations() const
{
    return m_stack.empty() ? InterfaceOrientationMask::Portrait : m_stack.back()->supportedInterfaceOrientations();
}

} // namespace vzt::ui
