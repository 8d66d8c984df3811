#pragma once

#include "platform/ui/core/View.h"

namespace vzt {

/// A distance that a screen reads when it lays out. Changing it asks the view for layout.
class LayoutConstraint {
public:
    void attachTo(const std::shared_ptr<ui::View>& view) { m_view = view; }

    qreal constant() const { return m_constant; }
    void setConstant(qreal constant)
    {
        m_constant = constant;
        if (const auto view = m_view.lock())
            view->setNeedsLayout();
    }

private:
    std::weak_ptr<ui::View> m_view;
    qreal m_constant = 0;
};

} // namespace vzt
