/*
 * Moves children in and out of a container and keeps their parent links, views and appearance
 * calls in step. A swap is bracketed by `beginSwap` and `endSwap`, usually with a transition
 * between them whose `finish` makes the closing calls. At most one `finish` is pending, in
 * `m_finish`; a serial number tells late callbacks that their transition has been replaced.
 */
#include "platform/ui/controllers/ContainerController.h"

#include "platform/foundation/Queue.h"
#include "platform/ui/controllers/DrawerController.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Screen.h"

namespace vzt::ui {
namespace {

// Passes layout on to the controller through a callback, and asks for a new layout whenever its
// window changes.
class ContainerView : public View {
public:
    explicit ContainerView(std::function<void()> layout)
        : View(screen::bounds())
        , m_layout(std::move(layout))
    {
    }

protected:
    void layoutSubviews() override { m_layout(); }
    void didMoveToWindow() override { setNeedsLayout(); }

private:
    std::function<void()> m_layout;
};

} // namespace

void ContainerController::loadView()
{
    // Guarded, as the view may outlive the controller.
    setView(make<ContainerView>(guarded(this, [this] { layoutChildren(); })));
    view()->setAutoresizingMask(FlexibleSize);
    view()->setClipsToBounds(true);
}

bool ContainerController::isParentOf(const std::shared_ptr<ViewController>& child) const
{
    // False for null, which lets the methods below take null children.
    return child && child->parentViewController().get() == this;
}

void ContainerController::adoptChild(const std::shared_ptr<ViewController>& child)
{
    if (!child || isParentOf(child))
        return;
    // A child taken from another parent first hears that it disappears there. That parent's later
    // `releaseChild` then does nothing, as `isParentOf` fails.
    if (child->parentViewController()) {
        child->beginAppearanceTransition(false, false);
        child->endAppearanceTransition();
        child->willMoveToParentViewController(nullptr);
    }
    addChildViewController(child);
    child->didMoveToParentViewController(this);
}

void ContainerController::releaseChild(const std::shared_ptr<ViewController>& child)
{
    if (!isParentOf(child))
        return;
    // The empty task is there for its capture: without that reference the child could be destroyed
    // while its own code is still on the stack.
    mainQueue().post([child] {});
    child->willMoveToParentViewController(nullptr);
    // Asking for the view unchecked could load it only to remove it.
    if (child->isViewLoaded())
        child->view()->removeFromSuperview();
    child->removeFromParentViewController();
}

void ContainerController::embed(ViewController& child, View& holder)
{
    // A caller's animation must not take in the placing of the view, and leftovers of its last
    // transition must not move it on.
    performWithoutAnimation([&] {
        const auto view = child.view();
        view->removeAllAnimations();
        view->setFrame(holder.bounds());
        view->setAutoresizingMask(FlexibleSize);
        holder.addSubview(view);
    });
}

void ContainerController::beginSwap(
    const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to, bool animated)
{
    if (isParentOf(from))
        from->beginAppearanceTransition(false, animated);
    // `from` is told in any case, but `to` appears only if the container itself is showing.
    if (isParentOf(to) && isShowing())
        to->beginAppearanceTransition(true, animated);
}

void ContainerController::endSwap(
    const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to)
{
    // A child that has been told to appear again since `beginSwap` is no longer leaving, so its
    // end is not announced here.
    if (isParentOf(from) && !from->isShowing())
        from->endAppearanceTransition();
    // While the container itself is still appearing, the end of that will reach the child.
    if (isParentOf(to) && to->isShowing() && m_appearance == Appearance::Appeared)
        to->endAppearanceTransition();
    // Readers start on what now shows: the screen pushed or uncovered, the menu opened or closed, the page turned to.
    if (from != to && isShowing())
        tellReadersOfSwap(from, to);
}

void ContainerController::tellReadersOfSwap(
    const std::shared_ptr<ViewController>&, const std::shared_ptr<ViewController>& to)
{
    // Beside a drawer's open menu a new screen is none for readers yet: the drawer tells of it as the menu closes.
    if (const auto drawer = ancestor<DrawerController>(); drawer && drawer->coversFromReaders(*this))
        return;
    // A child that leaves for none uncovers what this container shows now.
    postAccessibilityNotification(
        AccessibilityNotification::ScreenChanged, to ? to->accessibilityScreenStart() : accessibilityScreenStart());
}

std::shared_ptr<View> ContainerController::accessibilityScreenStart() const
{
    if (auto title = titleInBar())
        return title;
    const auto children = showingChildren();
    // Searched from the back, where the frontmost child stands, and past null entries: {centre,
    // null} gives the centre, {centre, menu} the menu.
    const auto front
        = std::ranges::find_if(children.rbegin(), children.rend(), [](const auto& child) { return bool(child); });
    return front == children.rend() ? ViewController::accessibilityScreenStart() : (*front)->accessibilityScreenStart();
}

void ContainerController::runTransition(
    const AnimationOptions& options, const std::function<void()>& changes, Completion finish)
{
    // Must come before the new `finish` is stored, which would otherwise overwrite the pending one
    // and leave its swap without an end.
    finishTransition();
    m_finish = std::move(finish);
    // If transition 2 starts while 1 is under way, the callback of 1 finds serial 2 and leaves the
    // new `finish` alone. An empty `m_finish` means finished early or abandoned.
    animate(options, changes, guarded(this, [this, serial = ++m_transitionSerial](bool) {
        if (serial == m_transitionSerial && m_finish)
            std::exchange(m_finish, nullptr)();
    }));
}

void ContainerController::runTransitionOncePicturesReturn(const View& coming, const AnimationOptions& options,
    std::function<void()> begin, std::function<void()> changes, Completion finish, ImageView::AwaitedPictures awaited)
{
    finishTransition();
    // Stored before the wait, so the transition counts as under way and `finishTransition` can end
    // it before it has moved.
    m_finish = std::move(finish);
    const auto start
        = [this, serial = ++m_transitionSerial, options, begin = std::move(begin), changes = std::move(changes)] {
              // Finished early, abandoned, or followed by another.
              if (serial != m_transitionSerial || !m_finish)
                  return;
              // Taken out first, because `runTransition` begins by finishing whatever is pending
              // and would call it before the animation.
              Completion finish = std::exchange(m_finish, nullptr);
              begin();
              runTransition(options, changes, std::move(finish));
          };
    ImageView::afterPicturesReturn(coming, kLongestPictureWait, guarded(this, start), awaited);
}

void ContainerController::finishTransition()
{
    // An appearance hook may start the next one.
    while (m_finish)
        std::exchange(m_finish, nullptr)();
}

} // namespace vzt::ui
