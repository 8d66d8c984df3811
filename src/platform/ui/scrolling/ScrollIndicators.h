#pragma once

#include "platform/foundation/Timer.h"

#include <QRectF>

namespace vzt::ui {

class ScrollView;
class View;

/// The thin bars along a scroll view's edges, which show while it moves. They are made when first needed.
class ScrollIndicators {
public:
    explicit ScrollIndicators(ScrollView& view);

    /// Places the bars for the present offset, and fades them once that stops changing.
    void flash();
    void hide();

private:
    void show(std::shared_ptr<View>& bar, const QRectF& frame);
    void fade();

    ScrollView& m_view;
    std::shared_ptr<View> m_vertical;
    std::shared_ptr<View> m_horizontal;
    Timer m_fadeTimer;
};

} // namespace vzt::ui
