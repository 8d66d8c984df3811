/*
 * Gives a button a grey background and rounded corners.
 */
#pragma once

#include "kit/theme/Colors.h"
#include "platform/ui/controls/Button.h"

namespace vzt {

/// A title on a grey plate.
class VZTRoundedRectangleButton : public ui::Button {
public:
    using Button::Button;

protected:
    void setUp() override
    {
        // The base goes first, so that the look set here has the last word.
        Button::setUp();
        setBackgroundColor(colors::MDGreyColor());
        setCornerRadius(kCornerRadius);
    }

private:
    static constexpr qreal kCornerRadius = 3;
};

} // namespace vzt
