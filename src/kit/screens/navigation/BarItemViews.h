#pragma once

#include "platform/ui/controls/Button.h"

namespace vzt {

/// Holds a bar item's view, which it lets stand closer to the bar's right edge.
class VZTCustomBarButton : public ui::Button {
public:
    using ui::Button::Button;
    ui::EdgeInsets alignmentRectInsets() const override { return {.right = 12}; }
};

/// A view that a bar lines up by insets of its maker's choice.
class VZTAlignmentUIView : public ui::View {
public:
    using ui::View::View;

    ui::EdgeInsets adjustAlignmentRectInset() const { return m_insets; }
    void setAdjustAlignmentRectInset(const ui::EdgeInsets& insets) { m_insets = insets; }
    ui::EdgeInsets alignmentRectInsets() const override { return m_insets; }

private:
    ui::EdgeInsets m_insets;
};

} // namespace vzt
