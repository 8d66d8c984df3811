#pragma once

#include "platform/ui/core/View.h"

namespace vzt {

/// The thin ring around an unread counter.
class VZTBeanCounterOrb : public ui::View {
public:
    using View::View;

private:
    void draw(QPainter& painter) override;
};

} // namespace vzt
