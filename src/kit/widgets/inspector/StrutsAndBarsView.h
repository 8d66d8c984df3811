#pragma once

#include "platform/ui/core/View.h"

namespace vzt {

/// A diagram of an autoresizing mask, 40 points square: fixed margins and flexible sizes are bright.
class StrutsAndBarsView : public ui::View {
public:
    using View::View;

    void showMask(ui::AutoresizingMask mask);

private:
    void draw(QPainter& painter) override;

    ui::AutoresizingMask m_mask = ui::FlexibleNone;
};

} // namespace vzt
