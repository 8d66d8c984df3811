#include "platform/ui/controllers/Presentation.h"

#include "platform/foundation/Queue.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Touch.h"
#include "platform/ui/core/Window.h"

#include <utility>

namespace vzt::ui {
namespace {

constexpr AnimationOptions kEntering{.duration = 350ms, .curve = Curve::EaseOut};
constexpr AnimationOptions kLeaving{.duration = 300ms};
const QColor kBackdropColor(0, 0, 0, 102);

std::weak_ptr<Presentation> s_transitioning;

/// Whether readers stand in a window above the view's, as on an alert that came over it: a screen that comes or goes
/// beneath leaves them there, and they find it as the alert goes.
bool isReadersAbove(const View& view)
{
    const auto reading = readersPosition();
    const Window* above = reading ? reading->window() : nullptr;
    const Window* own = view.window();
    return above && own && above->level() > own->level();
}

} // namespace

Presentation::Presentation(const std::shared_ptr<ViewController>& presenter, std::shared_ptr<ViewController> presented)
    : m_presenter(presenter)
    , m_presented(std::move(presented))
{
}

void Presentation::finishTransition()
{
    // An appearance hook may start the next one.
    while (const auto presentation = s_transitioning.lock())
        presentation->finish();
}

void Presentation::updateStatusBar()
{
    auto front = Window::keyWindow() ? Window::keyWindow()->rootViewController() : nullptr;
    if (!front)
        return;
    for (auto link = front->m_presentation; link && !link->isDismissing(); link = link->m_presented->m_presentation) {
        if (!isSheet(*link->m_presented))
            front = link->m_presented;
    }
    statusBar::setStyle(front->preferredStatusBarStyle());
    if (const bool hidden = front->prefersStatusBarHidden(); hidden != statusBar::isHidden())
        statusBar::setHidden(hidden, StatusBarAnimation::Fade);
}

bool Presentation::isSheet(const ViewController& controller)
{
    return controller.modalPresentationStyle() == ModalPresentationStyle::Sheet;
}

Presentation::Controllers Presentation::showingFrom(std::shared_ptr<ViewController> controller)
{
    Controllers showing;
    while (controller) {
        showing.push_back(controller);
        controller = isSheet(*controller) ? controller->presentingViewController() : nullptr;
    }
    return showing;
}

std::vector<std::shared_ptr<Presentation>> Presentation::chain()
{
    std::vector<std::shared_ptr<Presentation>> links;
    for (auto link = shared(this); link; link = link->m_presented->m_presentation)
        links.push_back(link);
    return links;
}

void Presentation::present(bool animated, Completion completion)
{
    const auto self = shared(this);
    const auto presenting = presenter();
    presenting->m_presentation = self;
    m_presented->m_shownBy = self;
    m_completions.push_back(std::move(completion));

    const auto view = m_presented->view();
    const auto window = shared(presenting->isViewLoaded() ? presenting->view()->window() : nullptr);
    m_window = window;
    if (window && m_phase == Phase::Presenting)
        enter(*window, animated);
    // The presented controller's hooks may have dismissed it already, or have presented another.
    if (m_phase != Phase::Presenting)
        return;
    if (const auto next = m_presented->m_presentation) {
        finish();
        if (window && next->m_window.expired())
            next->presentAgain(animated);
        return;
    }

    s_transitioning = self;
    if (!window || !animated)
        return mainQueue().post(guarded(this, [this] {
            if (isPresenting())
                finish();
        }));
    performWithoutAnimation([&] { setAway(true); });
    finishAfter(kEntering, [&] { setAway(false); });
}

/// For one that was asked for before its presenter had a window.
void Presentation::presentAgain(bool animated)
{
    finishTransition();
    if (m_phase != Phase::Shown)
        return;
    m_phase = Phase::Presenting;
    present(animated, {});
}

void Presentation::enter(Window& window, bool animated)
{
    if (!isSheet(*m_presented))
        m_behind = showingFrom(presenter());
    for (const auto& covered : Controllers(m_behind)) {
        covered->endAppearanceTransition();
        covered->beginAppearanceTransition(false, animated);
    }

    performWithoutAnimation([&] {
        const auto view = m_presented->view();
        view->setFrame(window.bounds());
        if (isSheet(*m_presented)) {
            m_backdrop = window.add(window.bounds());
            m_backdrop->setBackgroundColor(kBackdropColor);
            // The screen shows through, dimmed, but readers and the keyboard keep to the sheet.
            view->setAccessibilityViewIsModal(true);
        }
        m_focusBeneath = keyboard::focusedView();
        window.addSubview(view);
        m_presented->beginAppearanceTransition(true, animated);
        updateStatusBar();
        view->layoutIfNeeded();
    });
    // Readers find the new screen, and nothing that it covers, from the frame that first draws it, while it still
    // comes in: the same frame takes them to it, as a desktop window has the focus as it is mapped.
    if (!isReadersAbove(*m_presented->view()))
        postAccessibilityNotification(
            AccessibilityNotification::ScreenChanged, m_presented->accessibilityScreenStart());
    m_isToldToReaders = true;
}

void Presentation::dismiss(bool animated, Completion completion)
{
    const auto self = shared(this);
    if (!isDismissing())
        finishTransition();
    if (isPresenting())
        finish();
    if (m_phase == Phase::Over)
        return completion ? mainQueue().post(std::move(completion)) : void();
    m_completions.push_back(std::move(completion));
    if (isDismissing())
        return animated ? void() : finish();

    m_phase = Phase::Dismissing;
    m_isToldToReaders = false;
    s_transitioning = self;
    const auto window = m_window.lock();
    if (window)
        uncover(*window, animated);
    if (!isDismissing())
        return;
    if (!window || !animated)
        return finish();
    finishAfter(kLeaving, [&] {
        for (const auto& link : chain())
            link->setAway(true);
    });
    // As on the way in, readers are taken back in the frame that begins to uncover the screen.
    takeReadersBeneath();
}

void Presentation::uncover(Window& window, bool animated)
{
    for (const auto& link : chain())
        link->m_presented->beginAppearanceTransition(false, animated);

    m_behind = showingFrom(presenter());
    performWithoutAnimation([&] {
        for (const auto& controller : Controllers(m_behind)) {
            if (!isDismissing() || controller->view()->superview())
                continue;
            window.insertSubview(controller->view(), 0);
            if (const auto link = controller->m_shownBy.lock())
                window.insertSubview(link->m_backdrop, 0);
            controller->beginAppearanceTransition(true, animated);
            controller->view()->layoutIfNeeded();
        }
    });
    updateStatusBar();
}

void Presentation::setAway(bool away)
{
    View& view = *m_presented->view();
    if (m_presented->modalTransitionStyle() == ModalTransitionStyle::CrossDissolve)
        view.setAlpha(away ? 0 : 1);
    else
        view.setY(away ? view.height() : 0);
    if (m_backdrop)
        m_backdrop->setAlpha(away ? 0 : 1);
}

void Presentation::finishAfter(const AnimationOptions& options, const std::function<void()>& changes)
{
    m_ignoredInteraction = ignoreInteraction();
    animate(options, changes, guarded(this, [this, phase = m_phase](bool) {
        if (m_phase == phase)
            finish();
    }));
}

void Presentation::finish()
{
    const auto self = shared(this);
    if (s_transitioning.lock() == self)
        s_transitioning.reset();
    m_ignoredInteraction.cancel();
    auto completions = std::exchange(m_completions, {});
    const auto links = chain();

    if (isPresenting())
        didPresent();
    else if (isDismissing())
        didDismiss();

    // Holding the chain lets a controller that dismissed itself outlive the call in which it did so.
    mainQueue().post([links, completions = std::move(completions)] {
        for (const auto& completion : completions) {
            if (completion)
                completion();
        }
    });
}

void Presentation::didPresent()
{
    m_phase = Phase::Shown;
    if (m_presented->isViewLoaded())
        m_presented->view()->removeAllAnimations();
    const auto behind = std::exchange(m_behind, {});
    for (const auto& covered : behind) {
        covered->view()->removeFromSuperview();
        if (const auto link = covered->m_shownBy.lock(); link && link->m_backdrop)
            link->m_backdrop->removeFromSuperview();
    }
    for (const auto& covered : behind)
        covered->endAppearanceTransition();
    if (m_presented->isShowing())
        m_presented->endAppearanceTransition();
    // One presented before its presenter had a window is told now, and so is one that showed readers nothing as it
    // came, such as one that fades in once a picture has flown to its place. Readers whom an alert took above it while
    // it came stay there: it was told as it came, and they come back to it as the alert goes.
    const auto reading = readersPosition();
    const bool isReadersOnIt = reading && reading->isDescendantOfView(m_presented->view().get());
    if (!std::exchange(m_isToldToReaders, true) || !(isReadersOnIt || isReadersAbove(*m_presented->view())))
        postAccessibilityNotification(
            AccessibilityNotification::ScreenChanged, m_presented->accessibilityScreenStart());
}

void Presentation::didDismiss()
{
    const auto links = chain();
    for (const auto& link : links)
        link->leave();
    for (const auto& link : links)
        link->m_presented->endAppearanceTransition();
    for (const auto& uncovered : std::exchange(m_behind, {})) {
        if (uncovered->isShowing())
            uncovered->endAppearanceTransition();
    }
    if (!m_isToldToReaders)
        takeReadersBeneath();
}

void Presentation::takeReadersBeneath()
{
    m_isToldToReaders = true;
    // Readers go back to the screen uncovered, and the keyboard with them to where it was on it, as from an alert: to
    // what opened the screen, such as a button, that shows again.
    const auto presenter = this->presenter();
    if (presenter && isReadersAbove(*presenter->view()))
        return;
    auto start = keyboard::returnFromAbove(std::exchange(m_focusBeneath, {}));
    if (!start && presenter)
        start = presenter->accessibilityScreenStart();
    postAccessibilityNotification(AccessibilityNotification::ScreenChanged, start);
}

void Presentation::leave()
{
    m_phase = Phase::Over;
    if (m_backdrop)
        m_backdrop->removeFromSuperview();
    m_presented->view()->removeAllAnimations();
    m_presented->view()->removeFromSuperview();
    performWithoutAnimation([&] { setAway(false); });
    m_presented->m_shownBy.reset();
    if (const auto presenting = presenter())
        presenting->m_presentation.reset();
}

} // namespace vzt::ui
