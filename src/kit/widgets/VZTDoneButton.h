#pragma once

#include "platform/ui/controls/Button.h"

namespace vzt {

/// The outlined "Done" that lies over full-screen photos.
class VZTDoneButton : public ui::Button {
public:
    /// The outline takes `visibleFrame`; the button grows around it until a finger can hit it.
    explicit VZTDoneButton(const QRectF& visibleFrame);

    const std::shared_ptr<ui::Label>& doneView() const { return m_doneView; }
    void setHighlighted(bool highlighted) override;
    QString accessibilityText() const override { return m_doneView->text(); }

protected:
    void setUp() override;

private:
    void setButtonCollorsForHighlightState(bool highlighted);

    std::shared_ptr<ui::Label> m_doneView;
};

} // namespace vzt
