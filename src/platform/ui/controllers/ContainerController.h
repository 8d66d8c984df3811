#pragma once

#include "platform/ui/animation/Animation.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/ImageView.h"

namespace vzt::ui {

/// How long a transition waits at most for the pictures of the screen that comes back.
inline constexpr Seconds kLongestPictureWait = 250ms;

/// What the navigation controller, the pager and the drawer share: they swap children, one transition at a time.
class ContainerController : public ViewController {
public:
    /// The title that the bar shows for it, else that of the frontmost child that shows.
    std::shared_ptr<View> accessibilityScreenStart() const override;

protected:
    void loadView() override;
    /// Runs when the container's view is laid out.
    virtual void layoutChildren() { }

    void adoptChild(const std::shared_ptr<ViewController>& child);
    /// Lets go of a child and its view, unless another parent has taken it. It lives to the end of this turn.
    void releaseChild(const std::shared_ptr<ViewController>& child);
    bool isParentOf(const std::shared_ptr<ViewController>& child) const;
    /// Fills `holder` with the child's view.
    static void embed(ViewController& child, View& holder);

    /// Announce that one child takes the place of another, if the container is showing. Either may be null.
    void beginSwap(
        const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to, bool animated);
    void endSwap(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to);
    /// What readers hear when one child has taken another's place: by default, that a new screen has come.
    virtual void tellReadersOfSwap(
        const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to);

    bool isInWindow() const { return isViewLoaded() && viewIfLoaded()->window(); }
    bool isAppearingOrAppeared() const { return isShowing(); }
    /// Animates `changes`, then calls `finish`. Call `finishTransition` before setting the next one up.
    void runTransition(const AnimationOptions& options, const std::function<void()>& changes, Completion finish);
    /// As `runTransition`, once the pictures that views within `coming` wait to get back are there, so that a screen
    /// that comes back shows no stand-ins as it moves. Not for longer than `kLongestPictureWait`, as the reader waits
    /// too. `begin` runs just before the animation; finishing before then skips both.
    void runTransitionOncePicturesReturn(const View& coming, const AnimationOptions& options,
        std::function<void()> begin, std::function<void()> changes, Completion finish,
        ImageView::AwaitedPictures awaited = ImageView::AwaitedPictures::Returning);
    /// Calls the `finish` of the transition under way now.
    void finishTransition();
    /// Forgets it instead.
    void abandonTransition() { m_finish = nullptr; }
    bool isTransitioning() const { return bool(m_finish); }

private:
    bool announcesChildren() const final { return true; }

    Completion m_finish;
    int m_transitionSerial = 0;
};

} // namespace vzt::ui
