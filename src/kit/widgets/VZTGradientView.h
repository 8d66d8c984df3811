#pragma once

#include "platform/ui/core/ShapeViews.h"

namespace vzt {

/// A gradient from top to bottom, with the application's lists of colours for `setColors`.
class VZTGradientView : public ui::GradientView {
public:
    using GradientView::GradientView;

    /// Darkens a photo's edges.
    static QList<QColor> lightTopNoMidDarkBottom() { return {shade(0.3f), shade(0), shade(0.3f), shade(0.5f)}; }
    static QList<QColor> tutorialGradient() { return sky(in256ths(87, 139, 211), in256ths(231, 239, 249)); }
    static QList<QColor> darkTutorialGradient() { return sky(in256ths(18, 46, 83), in256ths(81, 126, 187)); }

private:
    static QColor shade(float alpha) { return QColor::fromRgbF(0, 0, 0, alpha); }
    static QList<QColor> sky(const QColor& upperHalf, const QColor& bottom) { return {upperHalf, upperHalf, bottom}; }
    static QColor in256ths(float red, float green, float blue)
    {
        return QColor::fromRgbF(red / 256, green / 256, blue / 256);
    }
};

} // namespace vzt
