#pragma once

#include "platform/ui/animation/Animation.h"
#include "platform/ui/controllers/ViewController.h"

namespace vzt::ui {

/// One controller shown over another: a link of the modal chain. The presenter owns it. For the toolkit only.
class Presentation : public Object {
public:
    Presentation(const std::shared_ptr<ViewController>& presenter, std::shared_ptr<ViewController> presented);

    /// Brings the presentation or dismissal that is under way, if any, to its end.
    static void finishTransition();
    /// Makes the status bar follow the frontmost full-screen controller.
    static void updateStatusBar();

    void present(bool animated, Completion completion);
    void dismiss(bool animated, Completion completion);

    std::shared_ptr<ViewController> presenter() const { return m_presenter.lock(); }
    const std::shared_ptr<ViewController>& presented() const { return m_presented; }
    bool isPresenting() const { return m_phase == Phase::Presenting; }
    bool isDismissing() const { return m_phase == Phase::Dismissing; }

private:
    enum class Phase { Presenting, Shown, Dismissing, Over };
    using Controllers = std::vector<std::shared_ptr<ViewController>>;

    static bool isSheet(const ViewController& controller);
    /// `controller` and what shows behind it, front to back.
    static Controllers showingFrom(std::shared_ptr<ViewController> controller);
    /// This link and those above it, bottom to top.
    std::vector<std::shared_ptr<Presentation>> chain();

    void presentAgain(bool animated);
    void enter(Window& window, bool animated);
    void uncover(Window& window, bool animated);
    void leave();
    void setAway(bool away);
    void didPresent();
    void didDismiss();
    void takeReadersBeneath();
    void finish();
    void finishAfter(const AnimationOptions& options, const std::function<void()>& changes);

    std::weak_ptr<ViewController> m_presenter;
    std::shared_ptr<ViewController> m_presented;
    std::weak_ptr<Window> m_window;
    std::shared_ptr<View> m_backdrop;
    /// For a sheet, what the keyboard worked on beneath it, where readers go back to.
    std::weak_ptr<View> m_focusBeneath;
    /// What the transition under way hides or brings back.
    Controllers m_behind;
    std::vector<Completion> m_completions;
    Subscription m_ignoredInteraction;
    Phase m_phase = Phase::Presenting;
    /// Whether readers have been taken to where the transition under way leads: the presented screen as it comes into
    /// the window, or the one beneath as it is uncovered.
    bool m_isToldToReaders = false;
};

} // namespace vzt::ui
