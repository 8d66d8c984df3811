#include "platform/ui/dialogs/Dialog.h"

#include "platform/foundation/Timer.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/gestures/Gestures.h"

#include <deque>
#include <functional>

namespace vzt::ui {
namespace {

constexpr AnimationOptions kEntering{.duration = 250ms, .curve = Curve::EaseOut};
constexpr AnimationOptions kLeaving{.duration = 200ms, .beginFromCurrentState = true};
constexpr Seconds kWindowPollInterval = 500ms;
const QColor kBackdropColor(0, 0, 0, 102);

struct DialogQueue {
    /// The first is on the screen, or will be next.
    std::deque<std::shared_ptr<Dialog>> dialogs;
    Timer retry;
};

DialogQueue& queue()
{
    static auto* const instance = new DialogQueue;
    return *instance;
}

bool isQueued(const Dialog* dialog)
{
    return std::ranges::any_of(queue().dialogs, [&](const auto& queued) { return queued.get() == dialog; });
}

/// Where Escape answers as the cancel button would.
class DialogWindow : public Window {
public:
    explicit DialogWindow(std::function<bool()> cancel)
        : Window(Level::Alert)
        , m_cancel(std::move(cancel))
    {
    }

    bool accessibilityPerformEscape() override { return m_cancel(); }

private:
    std::function<bool()> m_cancel;
};

/// The panel's buttons as they show, top to bottom, then across: the order in which readers and Tab find them.
std::vector<std::shared_ptr<View>> buttonsIn(const View& panel)
{
    std::vector<std::pair<QRectF, std::shared_ptr<View>>> buttons;
    const std::function<void(const View&)> collect = [&](const View& view) {
        for (const auto& subview : view.subviews()) {
            if (subview->accessibilityRole() == AccessibilityRole::Button && !subview->accessibilityLabel().isEmpty())
                buttons.emplace_back(subview->convertRectToView(subview->bounds(), &panel), subview);
            else
                collect(*subview);
        }
    };
    collect(panel);
    std::ranges::stable_sort(
        buttons, {}, [](const auto& button) { return std::pair(button.first.top(), button.first.left()); });
    std::vector<std::shared_ptr<View>> views;
    for (auto& [rect, button] : buttons)
        views.push_back(std::move(button));
    return views;
}

} // namespace

Dialog::Dialog(const QString& title)
    : m_title(title)
{
}

int Dialog::addButtonWithTitle(const QString& title)
{
    m_buttons << title;
    return numberOfButtons() - 1;
}

std::shared_ptr<Dialog> Dialog::current()
{
    const auto& dialogs = queue().dialogs;
    return !dialogs.empty() && dialogs.front()->isVisible() ? dialogs.front() : nullptr;
}

void Dialog::show()
{
    if (std::ranges::count(queue().dialogs, shared(this)) > (m_isLeaving ? 1 : 0))
        return;
    queue().dialogs.push_back(shared(this));
    showNext();
}

void Dialog::showNext()
{
    if (queue().dialogs.empty() || current())
        return;
    if (Window::keyWindow())
        queue().dialogs.front()->appear();
    else
        queue().retry.start(kWindowPollInterval, showNext);
}

void Dialog::appear()
{
    cancelAllTouches();
    m_focusBeneath = keyboard::focusedView();
    performWithoutAnimation([&] {
        m_window = make<DialogWindow>([dialog = weak(this)] {
            const auto alive = dialog.lock();
            const int index = alive ? alive->escapeButtonIndex() : -1;
            if (index < 0 || index >= alive->numberOfButtons())
                return false;
            alive->click(index);
            return true;
        });
        m_backdrop = m_window->add(m_window->bounds());
        m_backdrop->setBackgroundColor(kBackdropColor);
        m_backdrop->setAccessibilityViewIsModal(true);
        m_backdrop->addGesture<TapGestureRecognizer>(guarded(this, [this] { tappedOutside(); }));
        m_panel = makePanel();
        // A reader at the keys has them on a button as it comes, as on a desktop dialog, so that Return answers at
        // once. A finger that opened it leaves no ring.
        const auto keys = keyboard::isInUse() ? buttonForKeys() : nullptr;
        describeToReaders(*m_panel, keys.get());
        m_window->addSubview(m_panel);
        m_window->layoutIfNeeded();
        m_window->show();
        m_backdrop->setAlpha(0);
        setPanelAway(*m_panel, true);
        if (keys)
            keyboard::returnTo(keys);
    });
    animate(kEntering, [&] {
        m_backdrop->setAlpha(1);
        m_panel->setAlpha(1);
        m_panel->setTransform({});
    });
    // Readers find the alert, and nothing beneath it, from the frame that first draws it, while it still fades in: the
    // same frame takes them to it as a new screen, as a desktop dialog has the focus as it is mapped.
    postAccessibilityNotification(AccessibilityNotification::ScreenChanged, m_panel);
}

std::shared_ptr<View> Dialog::buttonForKeys() const
{
    const int dismissing = escapeButtonIndex();
    if (dismissing >= 0 && dismissing < int(m_buttonViews.size())) {
        if (auto button = m_buttonViews[dismissing].lock())
            return button;
    }
    const auto buttons = m_panel ? buttonsIn(*m_panel) : std::vector<std::shared_ptr<View>>();
    return buttons.empty() ? nullptr : buttons.front();
}

void Dialog::describeToReaders(View& panel, const View* keys) const
{
    // Readers hear the whole alert first: its title and message, then whether it asks them to choose, and then where
    // the keys are. A report of the button as the keys' place of its own, as it comes, would cut the alert short.
    const QString message = spokenMessage();
    QStringList more;
    if (!m_title.isEmpty() && !message.isEmpty())
        more << message.simplified();
    QStringList choices;
    for (const auto& button : buttonsIn(panel))
        choices << button->accessibilityLabel().simplified();
    if (choices.size() > 1)
        more << QString("%1 choices: %2.").arg(choices.size()).arg(choices.join(". "));
    if (keys && choices.size() > 1)
        more << QString("The keys are on %1.").arg(keys->accessibilityLabel().simplified());
    panel.setAccessibilityRole(AccessibilityRole::Alert);
    panel.setAccessibilityLabel(m_title.isEmpty() ? message : m_title);
    panel.setAccessibilityHint(more.join(' '));
    panel.setIsAccessibilityElement(true);
}

void Dialog::bindButton(Button& button, int index)
{
    if (index >= int(m_buttonViews.size()))
        m_buttonViews.resize(index + 1);
    m_buttonViews[index] = weak(&button);
    button.onTap(guarded(this, [this, index] { click(index); }));
}

void Dialog::click(int index)
{
    if (!isVisible() || m_isLeaving)
        return;
    const auto self = shared(this);
    dismissWithClickedButtonIndex(index, true);
    reportClick(index);
    if (const auto handler = m_handler)
        handler(index);
}

void Dialog::dismissWithClickedButtonIndex(int index, bool animated)
{
    if (!isQueued(this) || m_isLeaving)
        return;
    if (!isVisible() || !animated)
        return close(index);

    m_isLeaving = true;
    const auto leave = [&] {
        m_backdrop->setAlpha(0);
        setPanelAway(*m_panel, false);
    };
    animate(kLeaving, leave, guarded(this, [this, index](bool) { close(index); }));
}

void Dialog::close(int index)
{
    const auto self = shared(this);
    auto& dialogs = queue().dialogs;
    dialogs.erase(std::ranges::find(dialogs, self));
    m_isLeaving = false;
    if (m_window) {
        m_panel->endEditing();
        std::exchange(m_window, nullptr)->close();
    }
    m_panel = m_backdrop = nullptr;
    m_buttonViews.clear();
    // Back to the screen beneath, where the keyboard was; the keyboard goes back there too, though it went among the
    // buttons, so that Tab goes on from where readers are.
    postAccessibilityNotification(
        AccessibilityNotification::ScreenChanged, keyboard::returnFromAbove(std::exchange(m_focusBeneath, {})));
    reportDismissal(index);
    showNext();
}

} // namespace vzt::ui
