/*
 * Keeps the tree of views and lays it out. A superview owns its subviews through shared pointers,
 * while the pointers back to superview and window are plain and must be cleared by hand. A move
 * runs in a fixed order: hooks that announce it, then the change of links and window pointers,
 * then hooks that report it, and since hooks may change the tree again, the steps recheck state
 * and walk copies of the lists. Layout requests travel up as flags to the window and schedule a
 * run, which then comes down only through flagged branches.
 */
#include "platform/foundation/Queue.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/ViewState.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/core/rendering/Compositor.h"
#include "platform/ui/gestures/GestureRecognizer.h"

#include <algorithm>

namespace vzt::ui {
namespace {

/// Views that keep invalidating each other go on in the main loop's next turn instead of hanging this one.
constexpr int kMaximumLayoutPasses = 8;

/// The place of `sibling` among the subviews other than `moving`; their number when it is not one of them.
std::size_t indexAmong(const ViewState& state, const View* sibling, const View* moving)
{
    std::size_t index = 0;
    for (const auto& subview : state.subviews) {
        if (subview.get() == sibling && sibling != moving)
            break;
        // The moving view is not counted because insert takes it out first. With A, B and C,
        // moving A above C counts only B, so C is at 1 and A goes to 2, giving B, C, A.
        index += subview.get() != moving;
    }
    return index;
}

} // namespace

View::~View()
{
    // Recognizers and subviews are shared and may outlive the view, so their plain pointers back
    // to it are cleared.
    for (const auto& recognizer : m_state->recognizers)
        recognizer->m_view = nullptr;
    for (const auto& subview : m_state->subviews) {
        subview->m_state->superview = nullptr;
        if (subview->m_state->window) {
            // The window pointers change through the whole branch before the first hook runs, as
            // enterWindow reports only a window that has been adopted.
            subview->m_state->adoptWindow(nullptr);
            subview->m_state->enterWindow(nullptr);
        }
    }
    // A worker's callback may have held the last reference.
    if (m_state->layer && !isMainThread())
        mainQueue().post([layer = std::move(m_state->layer)] {});
}

void ViewState::insert(const std::shared_ptr<View>& added, std::size_t index)
{
    const std::shared_ptr<View> subview = added; // The argument may be an element of a list that changes here.
    // A view counts as its own descendant, so this refuses both adding a view to itself and adding
    // one of its ancestors, either of which would close a loop.
    if (!subview || view.isDescendantOfView(subview.get()))
        return;

    ViewState& child = subview->state();
    // The index is cut to the list's length at the moment of insertion, since hooks may have
    // shortened the list by then; SIZE_MAX thus means the end.
    const auto place = [&] { subviews.insert(subviews.begin() + std::min(index, subviews.size()), subview); };
    // A view that is already here only changes its place in the order, with no hooks and no
    // layout.
    if (child.superview == &view) {
        std::erase(subviews, subview);
        place();
        requestFrame();
        return;
    }

    // Read before the move, because a view without a tint of its own may get another one from its
    // new superview.
    const QColor oldTint = subview->tintColor();
    subview->willMoveToSuperview(&view);
    if (child.window != window)
        child.announceWindow(window);
    child.unlink();
    place();
    child.superview = &view;
    // Comes before the request for layout, which is scheduled only for a view that has a window.
    child.adoptWindow(window);
    // Layout that the view came to need while detached flagged only its former ancestors, so the
    // new ones are told now.
    child.askAncestorsForLayout();
    view.setNeedsLayout();
    requestFrame();

    child.enterWindow(window);
    if (subview->tintColor() != oldTint)
        child.spreadTint();
    subview->didMoveToSuperview();
    view.didAddSubview(*subview);
}

void ViewState::unlink()
{
    if (superview)
        superview->willRemoveSubview(view);
    // The hook may have removed the view itself, so the superview is looked up again.
    if (!superview)
        return;
    View* former = std::exchange(superview, nullptr);
    // This may drop the list's last reference to the view; insert and removeFromSuperview hold one
    // of their own meanwhile.
    std::erase_if(former->state().subviews, [&](const auto& subview) { return subview.get() == &view; });
    former->setNeedsLayout();
    requestFrame();
    if (layer)
        detachLayer(*layer);
}

void ViewState::announceWindow(Window* target)
{
    // Focus is given up while the view is still in its window.
    if (!target && view.isFirstResponder())
        view.resignFirstResponder();
    if (const auto controller = owner.lock())
        controller->viewWillMoveToWindow(target);
    view.willMoveToWindow(target);
    for (const auto& subview : view.subviews())
        subview->state().announceWindow(target);
}

void ViewState::adoptWindow(Window* target)
{
    // A branch whose top already has this window is not walked again.
    if (std::exchange(window, target) == target)
        return;
    hasBeenInWindow = hasBeenInWindow || target;
    // Out of every window the view shows nothing, and a covered screen may wait there for a long time: its pictures
    // and their textures are painted again should it come back.
    if (!target)
        layer.reset();
    // Calls no hooks, so it walks the list itself rather than a copy.
    for (const auto& subview : subviews)
        subview->state().adoptWindow(target);
}

void ViewState::enterWindow(Window* target)
{
    // A hook may have moved the view on again, and that move has then been reported.
    if (window != target || std::exchange(reportedWindow, target) == target)
        return;
    // Subviews are told before their superview, the reverse of announceWindow.
    for (const auto& subview : view.subviews())
        subview->state().enterWindow(target);
    view.didMoveToWindow();
    if (const auto controller = owner.lock())
        controller->viewDidMoveToWindow();
}

void ViewState::spreadTint()
{
    view.tintColorDidChange();
    for (const auto& subview : view.subviews()) {
        // A subview with a tint of its own shields its whole branch from the change.
        if (!subview->state().tintColor.isValid())
            subview->state().spreadTint();
    }
}

void ViewState::askAncestorsForLayout()
{
    if (!needsLayout && !subviewNeedsLayout)
        return;
    // Climbs to the top even when no window is there, so that the flags already lead down to this
    // view once its branch is shown.
    for (View* above = superview; above; above = above->superview())
        above->state().subviewNeedsLayout = true;
    if (window)
        stage::scheduleLayout();
}

void ViewState::layOut()
{
    // A hook may remove the view and drop its last other reference while this is still running.
    const auto alive = shared(&view);
    for (int pass = 0; pass < kMaximumLayoutPasses; ++pass) {
        // A call from within the view's own layout does not enter it again, but still lays out
        // subviews that need it.
        const bool laysOutItself = needsLayout && !isLayingOut;
        if (!laysOutItself && !subviewNeedsLayout)
            return;
        if (laysOutItself) {
            isLayingOut = true;
            const auto controller = owner.lock();
            if (controller)
                controller->viewWillLayoutSubviews();
            // Cleared after the controller's first hook, whose changes this pass covers, and
            // before layoutSubviews, so that a request made from there on leads to another pass.
            needsLayout = false;
            view.layoutSubviews();
            if (controller)
                controller->viewDidLayoutSubviews();
            isLayingOut = false;
        }
        // Cleared before the walk, so a subview that asks again during it sets the flag anew.
        // After the last pass the flags stay set for the next scheduled run.
        if (std::exchange(subviewNeedsLayout, false)) {
            for (const auto& subview : view.subviews())
                subview->state().layOut();
        }
    }
}

View* View::superview() const
{
    return m_state->superview;
}

Window* View::window() const
{
    return m_state->window;
}

bool View::hasBeenInWindow() const
{
    // A window points to itself from its constructor without adopting, so the pointer is asked as
    // well as the flag.
    return m_state->hasBeenInWindow || m_state->window;
}

std::vector<std::shared_ptr<View>> View::subviews() const
{
    // Answers a copy, so callers can change the hierarchy while they walk it.
    return m_state->subviews;
}

void View::addSubview(const std::shared_ptr<View>& view)
{
    m_state->insert(view, SIZE_MAX);
}

void View::insertSubview(const std::shared_ptr<View>& view, int index)
{
    m_state->insert(view, std::max(0, index));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling)
{
    // A sibling that is not here gives the number of the others, and the extra one is cut off by
    // insert, so the view goes to the front.
    m_state->insert(view, indexAmong(*m_state, sibling, view.get()) + 1);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling)
{
    m_state->insert(view, indexAmong(*m_state, sibling, view.get()));
}

void View::bringSubviewToFront(const View* view)
{
    if (view && view->superview() == this)
        addSubview(shared(&view->state().view));
}

void View::sendSubviewToBack(const View* view)
{
    if (view && view->superview() == this)
        insertSubview(shared(&view->state().view), 0);
}

void View::removeFromSuperview()
{
    if (!superview())
        return;
    // The superview's list may hold the last reference.
    const auto alive = shared(this);
    willMoveToSuperview(nullptr);
    if (window())
        m_state->announceWindow(nullptr);
    // Unlinking comes first because it detaches the layer, which adoptWindow then lets go of.
    m_state->unlink();
    m_state->adoptWindow(nullptr);
    m_state->enterWindow(nullptr);
    didMoveToSuperview();
}

void View::removeAllSubviews()
{
    for (const auto& subview : subviews())
        subview->removeFromSuperview();
}

bool View::isDescendantOfView(const View* view) const
{
    for (const View* candidate = this; candidate; candidate = candidate->superview()) {
        if (candidate == view)
            return true;
    }
    return false;
}

qint64 View::tag() const
{
    return m_state->tag;
}

void View::setTag(qint64 tag)
{
    m_state->tag = tag;
}

std::shared_ptr<View> View::viewWithTag(qint64 tag)
{
    return findView([tag](View& view) { return view.tag() == tag; });
}

std::shared_ptr<View> View::findView(const std::function<bool(View&)>& matches)
{
    // Asks the view itself, then each branch in full before the next, so the first match from the
    // back wins.
    if (matches(*this))
        return shared(this);
    for (const auto& subview : subviews()) {
        if (auto found = subview->findView(matches))
            return found;
    }
    return nullptr;
}

ViewOwner* View::owner() const
{
    return m_state->owner.lock().get();
}

void View::setOwner(std::weak_ptr<ViewOwner> owner)
{
    m_state->owner = std::move(owner);
}

Responder* View::nextResponder() const
{
    // Events go from a view to its owner first, and to the superview only when there is none.
    if (ViewOwner* controller = owner())
        return controller;
    return superview();
}

void View::setNeedsLayout()
{
    // Set before the climb, which stops at once when nothing is flagged.
    m_state->needsLayout = true;
    m_state->askAncestorsForLayout();
}

bool View::needsLayout() const
{
    return m_state->needsLayout;
}

void View::layoutIfNeeded()
{
    // Lays out this view's branch right away and leaves its ancestors to the scheduled run.
    m_state->layOut();
}

void View::invalidateIntrinsicContentSize()
{
    // A superview that restyles this view in every layout would otherwise never finish.
    if (View* above = superview(); above && !above->state().isLayingOut)
        above->setNeedsLayout();
}

} // namespace vzt::ui
