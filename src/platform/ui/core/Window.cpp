/*
 * Keeps the list of shown windows from back to front, and drives their layout and touches.
 * Requests for layout are gathered into one run on the main queue, which repeats after a pause
 * while a window still has work left. Showing, closing and other scene changes raise a counter
 * that can be compared later, and a touch is offered to the frontmost window first, after pending
 * layout is done.
 */
#include "platform/ui/core/Window.h"

#include "platform/foundation/Queue.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/Touch.h"
#include "platform/ui/core/ViewState.h"
#include "platform/ui/core/rendering/Compositor.h"

#include <algorithm>

namespace vzt::ui {
namespace {

constexpr Seconds kUnsettledLayoutPause = 16ms;

struct Windows {
    std::vector<std::shared_ptr<Window>> shown;
    std::weak_ptr<Window> key;
    // Stays true from the first request until a run leaves every window settled, so further
    // requests meanwhile post nothing.
    bool isLayoutScheduled = false;
    std::vector<std::function<void()>> afterLayout;
};

Windows& registry()
{
    // Never deleted, so it can still be used while other static objects are destroyed.
    static auto& windows = *new Windows;
    return windows;
}

void runScheduledLayout()
{
    stage::layOutWindows();
    stage::followSidewaysPicture();
    // Asking the windows is enough, because a request deep in the tree flags its ancestors up to
    // the top.
    const bool isUnsettled = std::ranges::any_of(registry().shown,
        [](const auto& window) { return window->needsLayout() || window->state().subviewNeedsLayout; });
    if (isUnsettled)
        after(kUnsettledLayoutPause, runScheduledLayout);
    else
        registry().isLayoutScheduled = false;
}

/// A view that an animation holds still leaves its touches to its superview, rather than to what lies behind it.
View* firstOutsideBlockingAnimations(View* hit)
{
    // Climbs past the first blocked view, so the outermost one decides: if both a button and its
    // panel are held, the panel's superview gets the touch. A blocked window leaves none.
    View* receiver = hit;
    for (View* view = hit; view; view = view->superview()) {
        if (view->state().tracks.blocksInteraction())
            receiver = view->superview();
    }
    return receiver;
}

} // namespace

std::vector<std::shared_ptr<Window>> stage::windows()
{
    return registry().shown;
}

namespace {
unsigned long long& sceneChanges()
{
    static unsigned long long changes = 0;
    return changes;
}
} // namespace

unsigned long long stage::sceneVersion()
{
    return sceneChanges();
}

void stage::sceneChanged()
{
    ++sceneChanges();
    // Readers hear of changes as the next frame shows them. A view that a worker lets go of last changes nothing shown.
    if (readersAreListening() && isMainThread())
        requestFrame();
}

void stage::scheduleLayout()
{
    if (!std::exchange(registry().isLayoutScheduled, true))
        mainQueue().post(runScheduledLayout);
}

void stage::layOutWindows()
{
    // Keeps the frames that layout sets from being animated, even when the call comes from within
    // an animation.
    performWithoutAnimation([] {
        for (const auto& window : windows())
            window->layoutIfNeeded();
    });
    // What a task asks for again waits for the next layout.
    for (const auto& task : std::exchange(registry().afterLayout, {}))
        task();
}

void stage::afterNextLayout(std::function<void()> task)
{
    registry().afterLayout.push_back(std::move(task));
}

Window::Window(Level level)
    : View(screen::bounds())
    , m_level(level)
{
    // A window is its own window from the start, and counts as reported, so no hook announces it.
    state().window = state().reportedWindow = this;
}

Window* Window::keyWindow()
{
    return registry().key.lock().get();
}

std::vector<std::shared_ptr<Window>> Window::all()
{
    auto windows = registry().shown;
    std::erase_if(windows, [](const auto& window) { return window->level() == Level::StatusBar; });
    return windows;
}

void Window::show()
{
    const auto self = shared(this);
    auto& shown = registry().shown;
    std::erase(shown, self);
    // Goes behind higher levels but in front of its equals, so showing a window again brings it
    // forward: among levels 0, 0 and 1, a window of level 0 lands at index 2.
    shown.insert(std::ranges::upper_bound(shown, m_level, {}, &Window::level), self);
    stage::sceneChanged();
    setHidden(false);
    desktop::window();
    if (m_level == Level::Normal)
        stage::showStatusBar();
    stage::scheduleLayout();
    stage::requestFrame();
}

void Window::makeKeyAndVisible()
{
    registry().key = weak(this);
    show();
}

void Window::close()
{
    // The list may hold the last reference, and the window is still used after leaving it.
    const auto self = shared(this);
    endEditing();
    std::erase(registry().shown, self);
    stage::sceneChanged();
    if (state().layer)
        detachLayer(*state().layer);
    if (keyWindow() == this) {
        // The key passes to the rearmost window left, status bars aside, or to none.
        const auto others = all();
        registry().key = others.empty() ? nullptr : others.front();
    }
}

View* viewTakingTouchAt(const QPointF& point)
{
    if (isIgnoringInteraction())
        return nullptr;
    // Hits are tested against current geometry, not the one before pending changes.
    stage::layOutWindows();
    const auto windows = stage::windows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        // The first window with a hit ends the search, even when a blocking animation leaves no
        // receiver.
        if (View* hit = (*window)->hitTest((*window)->convertPointFromView(point, nullptr)))
            return firstOutsideBlockingAnimations(hit);
    }
    return nullptr;
}

} // namespace vzt::ui
