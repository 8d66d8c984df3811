#pragma once

#include "platform/ui/core/Touch.h"
#include "platform/ui/core/View.h"

namespace vzt::ui {

/// Joined with `|`.
enum class ControlState : unsigned { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

/// Joined with `|`.
enum class ControlEvent : unsigned {
    TouchDown = 1 << 0,
    TouchDragInside = 1 << 2,
    TouchDragOutside = 1 << 3,
    TouchDragEnter = 1 << 4,
    TouchDragExit = 1 << 5,
    TouchUpInside = 1 << 6,
    TouchUpOutside = 1 << 7,
    TouchCancel = 1 << 8,
    ValueChanged = 1 << 12,
    EditingDidBegin = 1 << 16,
    EditingChanged = 1 << 17,
    EditingDidEnd = 1 << 18,
    All = ~0u,
};

constexpr ControlState operator|(ControlState a, ControlState b)
{
    return ControlState(unsigned(a) | unsigned(b));
}

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b)
{
    return ControlEvent(unsigned(a) | unsigned(b));
}

/// A view that follows a finger and reports what it does. It is highlighted while the finger is on or near it.
class Control : public View {
public:
    using View::View;

    /// Wrap actions in `guarded`. They run in the order of adding.
    void addAction(ControlEvent events, std::function<void()> action);
    /// The same for `TouchUpInside`.
    void onTap(std::function<void()> action) { addAction(ControlEvent::TouchUpInside, std::move(action)); }
    void removeActions(ControlEvent events = ControlEvent::All);
    void sendActions(ControlEvent events);
    /// Whether any action is sent for one of `events`.
    bool hasActions(ControlEvent events) const;

    ControlState controlState() const;
    /// A disabled control swallows its touches.
    bool isEnabled() const { return m_isEnabled; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return m_isSelected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_isHighlighted; }
    virtual void setHighlighted(bool highlighted);
    bool isTracking() const { return m_isTracking; }

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    bool claimsTaps() const override { return true; }
    /// Buttons, links and choices send their tap's actions. Controls that follow the finger, such as a slider, leave
    /// it to a tap.
    bool accessibilityActivate() override;
    bool accessibilityEnabled() const override { return m_isEnabled; }

protected:
    /// The first two answer whether to go on following the finger.
    virtual bool beginTracking(const Touch& touch) { return true; }
    virtual bool continueTracking(const Touch& touch) { return true; }
    virtual void endTracking(const Touch& touch) { }
    virtual void cancelTracking() { }
    virtual void controlStateDidChange() { }

private:
    struct Action {
        unsigned events;
        std::shared_ptr<std::function<void()>> call;
    };

    void setFlag(bool& flag, bool value);
    bool isNear(const Touch& touch) const;
    void abandonTouch();

    std::vector<Action> m_actions;
    bool m_isEnabled = true;
    bool m_isSelected = false;
    bool m_isHighlighted = false;
    bool m_isTracking = false;
    bool m_isTouchInside = false;
};

} // namespace vzt::ui
