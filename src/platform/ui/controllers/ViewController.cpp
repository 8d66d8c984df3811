/*
 * Runs the life of a screen's controller: it loads the view on demand, keeps the links between
 * parents and children, and announces when the view comes and goes. Presenting and dismissing work
 * on the top of a controller tree, found through `host` and `treeTop`, and are handed on to
 * `Presentation`. Appearance moves through four states in pairs of begin and end, and a plain move
 * of the view between windows can start a pair too. A serial number, raised by both halves of a
 * pair, shows a late or interrupted step that it is out of date.
 */
#include "platform/ui/controllers/ViewController.h"

#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"
#include "platform/ui/controllers/DrawerController.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/Presentation.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Window.h"

namespace vzt::ui {

ViewController::ViewController()
    : m_memoryWarning(notifications().observe(kApplicationDidReceiveMemoryWarningNotification, [this](const auto&) {
        // The strong reference lasts through the call, so the controller outlives a handler that
        // drops its last other owner.
        if (const auto alive = shared(this))
            didReceiveMemoryWarning();
    }))
{
}

ViewController::~ViewController() = default;

const std::shared_ptr<View>& ViewController::view()
{
    if (m_view)
        return m_view;

    // The first use may happen to be inside an animation, which must not move a screen that is being built.
    performWithoutAnimation([&] {
        loadView();
        // An override of `loadView` may set no view. The plain one then steps in, so that
        // `viewDidLoad` has a view to work on.
        if (!m_view)
            ViewController::loadView();
        viewDidLoad();
        didFinishLoading();
    });
    return m_view;
}

void ViewController::loadView()
{
    setView(make<View>(screen::bounds()));
    m_view->setAutoresizingMask(FlexibleSize);
}

void ViewController::setView(std::shared_ptr<View> view)
{
    if (m_view)
        m_view->setOwner({});
    m_view = std::move(view);
    if (m_view)
        m_view->setOwner(weak(this));
}

void ViewController::setTitle(const QString& title)
{
    m_title = title;
    navigationItem()->setTitle(title);
}

const std::shared_ptr<NavigationItem>& ViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = make<NavigationItem>();
    return m_navigationItem;
}

Responder* ViewController::nextResponder() const
{
    // The controller stands between its view and that view's superview; the chain ends here while
    // no view is loaded.
    return m_view ? m_view->superview() : nullptr;
}

bool ViewController::accessibilityPerformEscape()
{
    if (parentViewController() || !presentingViewController() || isBeingDismissed())
        return false;
    dismissViewController(true);
    return true;
}

// Containment

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child)
{
    if (!child || child->parentViewController().get() == this)
        return;
    // Leaving a former parent comes first, so the child hears that it has no parent before it
    // hears of the new one, and does not stand in two lists at once.
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->m_parent = weak(this);
    m_children.push_back(child);
}

void ViewController::removeFromParentViewController()
{
    const auto parent = std::exchange(m_parent, {}).lock();
    if (!parent)
        return;
    // The parent's list may hold the last owner, so this reference keeps the controller alive for
    // the hook after the erasure.
    const auto self = shared(this);
    std::erase(parent->m_children, self);
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const
{
    return ancestor<NavigationController>();
}

std::shared_ptr<View> ViewController::accessibilityScreenStart() const
{
    const auto title = titleInBar();
    return title ? title : m_view;
}

std::shared_ptr<View> ViewController::titleInBar() const
{
    const auto stack = navigationController();
    if (!stack || stack->isNavigationBarHidden() || stack->topViewController().get() != this)
        return nullptr;
    const auto& title = stack->navigationBar()->titleView();
    return title && !ownName(*title).isEmpty() ? title : nullptr;
}

std::shared_ptr<DrawerController> ViewController::drawerController() const
{
    for (auto above = host(); above; above = above->host()) {
        if (auto drawer = std::dynamic_pointer_cast<DrawerController>(above))
            return drawer;
    }

    // The presenting tree is known by its top, so its drawer lies further down.
    std::vector<std::shared_ptr<ViewController>> candidates;
    for (auto presenter = presentingViewController(); presenter; presenter = presenter->presentingViewController())
        candidates.push_back(presenter);
    // Searches breadth first while the list grows, by index because an insertion may move the
    // elements. With presenters A and B, and A having children c and d, the order is A, B, c, d.
    for (size_t index = 0; index < candidates.size(); ++index) {
        if (auto drawer = std::dynamic_pointer_cast<DrawerController>(candidates[index]))
            return drawer;
        const auto children = candidates[index]->m_children;
        candidates.insert(candidates.end(), children.begin(), children.end());
    }
    return nullptr;
}

/// The parent or, for a controller whose view was merely added somewhere, the controller that it was added to.
std::shared_ptr<ViewController> ViewController::host() const
{
    if (auto parent = parentViewController())
        return parent;
    // A presented controller is the top of its own tree, whatever its view lies in. Without this
    // check the walk up the superviews could join it to the tree beneath.
    if (!m_view || !m_shownBy.expired())
        return nullptr;
    for (View* view = m_view->superview(); view; view = view->superview()) {
        if (auto* owner = dynamic_cast<ViewController*>(view->owner()))
            return shared(owner);
    }
    const auto root = m_view->window() ? m_view->window()->rootViewController() : nullptr;
    return root.get() == this ? nullptr : root;
}

std::shared_ptr<ViewController> ViewController::treeTop() const
{
    const auto above = host();
    return above ? above->treeTop() : shared(const_cast<ViewController*>(this));
}

// Presentation

void ViewController::presentViewController(
    std::shared_ptr<ViewController> controller, bool animated, Completion completion)
{
    // Taken first: the transition under way may be the dismissal of this very controller.
    const auto fallback = presentingViewController();
    const bool isLeaving = isBeingDismissed();
    Presentation::finishTransition();

    // A controller that was being dismissed is gone by now, so its presenter takes over. From
    // there the new link goes on the end of the chain: if A already presents B, a call on A makes
    // B's tree present.
    const auto presenter = (isLeaving && fallback ? fallback : shared(this))->topmostViewController()->treeTop();
    // A controller can be shown in one place at a time, and one that presents something itself is
    // refused too. The completion of a refused call is still posted.
    const bool isFree = controller && controller != presenter && !controller->parentViewController()
        && controller->m_shownBy.expired() && !controller->m_presentation;
    if (isFree)
        make<Presentation>(presenter, std::move(controller))->present(animated, std::move(completion));
    else if (completion)
        mainQueue().post(std::move(completion));
}

void ViewController::dismissViewController(bool animated, Completion completion)
{
    const auto top = treeTop();
    // What the tree presents comes before the tree itself. In a chain A, B, C, a call on A ends
    // the link to B, a call on B ends the link to C, and so does a call on C, which presents
    // nothing.
    const auto presentation = !top ? nullptr : top->m_presentation ? top->m_presentation : top->m_shownBy.lock();
    if (presentation)
        presentation->dismiss(animated, std::move(completion));
    else if (completion)
        mainQueue().post(std::move(completion));
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const
{
    const auto top = treeTop();
    return top && top->m_presentation ? top->m_presentation->presented() : nullptr;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const
{
    const auto top = treeTop();
    const auto presentation = top ? top->m_shownBy.lock() : nullptr;
    return presentation ? presentation->presenter() : nullptr;
}

std::shared_ptr<ViewController> ViewController::topmostViewController()
{
    const auto presented = presentedViewController();
    return presented ? presented->topmostViewController() : shared(this);
}

bool ViewController::isBeingPresented() const
{
    const auto top = treeTop();
    const auto presentation = top ? top->m_shownBy.lock() : nullptr;
    return presentation && presentation->isPresenting();
}

bool ViewController::isBeingDismissed() const
{
    const auto top = treeTop();
    const auto presentation = top ? top->m_shownBy.lock() : nullptr;
    return presentation && presentation->isDismissing();
}

void ViewController::setNeedsStatusBarAppearanceUpdate()
{
    Presentation::updateStatusBar();
}

// Appearance

std::vector<std::shared_ptr<ViewController>> ViewController::showingChildren() const
{
    // Works on a copy, so hooks may change the children while a caller loops over the result.
    // Children without a loaded view are dropped rather than made to load one.
    auto showing = m_children;
    std::erase_if(showing, [&](const auto& child) {
        return !m_view || !child->m_view || !child->m_view->isDescendantOfView(m_view.get());
    });
    return showing;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // Appearing counts as showing, so a repeated begin does nothing, while the opposite one passes
    // even before the end. An appearance called off thus gives `viewWillAppear`,
    // `viewWillDisappear` and `viewDidDisappear`, without `viewDidAppear`.
    if (isShowing() == appearing)
        return;
    const auto self = shared(this);
    // Loading a container's view installs its children, which must not hear of this before it does.
    view();
    // Asked again because loading runs hooks, which may have made this change already.
    if (isShowing() == appearing)
        return;

    // State and serial change before the hook runs, so that a transition started inside the hook
    // builds on the new state.
    m_appearance = appearing ? Appearance::Appearing : Appearance::Disappearing;
    m_appearsAnimated = animated;
    const int serial = ++m_appearanceSerial;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);

    // If the hook turned the transition round, say from serial 5 to 6, the children have had the
    // later news and must not get this older one. A child that the hook removed is passed over as
    // well.
    for (const auto& child : showingChildren()) {
        if (serial == m_appearanceSerial && child && child->parentViewController() == self)
            child->beginAppearanceTransition(appearing, animated);
    }
}

void ViewController::endAppearanceTransition()
{
    if (m_appearance != Appearance::Appearing && m_appearance != Appearance::Disappearing)
        return;
    const auto self = shared(this);
    const bool appearing = isShowing();
    m_appearance = appearing ? Appearance::Appeared : Appearance::Disappeared;
    // Makes an end still waiting in the queue out of date.
    ++m_appearanceSerial;
    if (appearing) {
        // Layout is brought up to date first, so `viewDidAppear` can rely on the frames.
        m_view->layoutIfNeeded();
        viewDidAppear(m_appearsAnimated);
    } else {
        viewDidDisappear(m_appearsAnimated);
    }

    // A child that has meanwhile turned the other way is left to end its own transition.
    for (const auto& child : showingChildren()) {
        if (child && child->parentViewController() == self && child->isShowing() == appearing)
            child->endAppearanceTransition();
    }
}

/// Whether nobody else announces that the view comes and goes.
bool ViewController::followsWindow() const
{
    // A child of an announcing container, or a top controller that presents or is presented, gets
    // its news from there. Following the window as well would announce the change twice.
    const auto parent = parentViewController();
    return parent ? !parent->announcesChildren() : m_shownBy.expired() && !m_presentation;
}

void ViewController::viewWillMoveToWindow(Window* window)
{
    if (!followsWindow() || isShowing() == bool(window))
        return;
    // A child whose parent is not showing yet keeps quiet, as the parent's own begin will reach
    // it. If the parent was told first, the child already counts as showing and the check above
    // stops it.
    const auto parent = parentViewController();
    if (window && parent && !parent->isShowing())
        return;

    // The "will" hook runs before the move. The end of a disappearance follows in
    // `viewDidMoveToWindow`, and that of an appearance from the main queue.
    beginAppearanceTransition(bool(window), false);
    m_isLeavingWindow = !window;
    if (window)
        endAppearanceSoon();
}

void ViewController::viewDidMoveToWindow()
{
    if (std::exchange(m_isLeavingWindow, false) && !isShowing())
        endAppearanceTransition();
}

void ViewController::endAppearanceSoon()
{
    // A view added to a window at serial 1 and removed before the queue runs is at 3 by then, so
    // this end does nothing. While the parent is still appearing, the parent's end tells the
    // child.
    mainQueue().post(guarded(this, [this, serial = m_appearanceSerial] {
        const auto parent = parentViewController();
        const bool parentWillTell = parent && parent->m_appearance == Appearance::Appearing;
        if (serial == m_appearanceSerial && !parentWillTell)
            endAppearanceTransition();
    }));
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    if (controller == m_rootViewController)
        return;
    if (const auto former = m_rootViewController) {
        former->dismissViewController(false);
        former->view()->removeFromSuperview();
    }

    // Set before the view goes in, so that code run by the insertion finds the new root in the
    // window.
    m_rootViewController = controller;
    if (!controller)
        return;
    controller->view()->setFrame(bounds());
    // Index 0 puts the screen beneath whatever else the window holds.
    insertSubview(controller->view(), 0);
    controller->setNeedsStatusBarAppearanceUpdate();
    postAccessibilityNotification(AccessibilityNotification::ScreenChanged, controller->accessibilityScreenStart());
}

} // namespace vzt::ui
