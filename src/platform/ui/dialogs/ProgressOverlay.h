#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/core/View.h"

namespace vzt::ui {

class ActivityIndicatorView;
class Label;

/// A dark plate with a spinner and a line of text. It fills its superview and takes its touches while shown.
/// Keep one with `view->add<ui::ProgressOverlay>()`, which starts hidden, or use the two static functions.
class ProgressOverlay : public View {
public:
    enum class Mode { Indeterminate, Text };

    /// Adds one that is shown at once, and that removes itself when hidden.
    static std::shared_ptr<ProgressOverlay> showAddedTo(View& view, bool animated, const QString& text = {});
    /// Hides the topmost one that is shown directly in `view`. False when there is none.
    static bool hideForView(View& view, bool animated);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString labelText() const;
    void setLabelText(const QString& text);
    /// Of the plate.
    void setMinSize(const QSizeF& size);
    /// Once visible, it stays at least this long.
    void setMinShowTime(Seconds time) { m_minShowTime = time; }
    /// With a grace time it becomes visible that much later, and only if a task is then in progress.
    void setGraceTime(Seconds time) { m_graceTime = time; }
    bool taskInProgress() const { return m_taskInProgress; }
    void setTaskInProgress(bool inProgress) { m_taskInProgress = inProgress; }

    /// Brings it to the front of its superview.
    void show(bool animated);
    void hide(bool animated);
    void hideAfterDelay(bool animated, Seconds delay);
    /// From `show` until `hide`, whatever the picture does.
    bool isShown() const { return m_isShown; }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void fadeIn(bool animated);
    void fadeOut(bool animated);
    void updateSpinner();

    std::shared_ptr<View> m_plate;
    std::shared_ptr<ActivityIndicatorView> m_spinner;
    std::shared_ptr<Label> m_label;
    Timer m_timer;
    QSizeF m_minSize{0, 0};
    Seconds m_minShowTime{};
    Seconds m_graceTime{};
    Seconds m_visibleSince{};
    Mode m_mode = Mode::Indeterminate;
    bool m_taskInProgress = false;
    bool m_isShown = false;
    bool m_removesWhenHidden = false;
};

} // namespace vzt::ui
