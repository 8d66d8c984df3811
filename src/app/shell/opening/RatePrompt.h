#pragma once

#include "platform/ui/dialogs/AlertView.h"

namespace vzt {

namespace ui {
class ViewController;
}

/// Asks for a rating at most twice: two days after the first launch at the earliest, and nine days after a dismissal.
/// A later reset date in the configuration starts the count again.
class RatePrompt : public Object, public ui::AlertViewDelegate {
public:
    /// `presenter` presents the feedback page.
    explicit RatePrompt(std::weak_ptr<ui::ViewController> presenter);

    /// Takes at most one step.
    void calculateAndShowRateAndReviewPopup();

    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override;

private:
    void show();

    std::weak_ptr<ui::ViewController> m_presenter;
};

} // namespace vzt
