#pragma once

#include "platform/ui/controls/Label.h"

namespace vzt {

/// Fits a green band at `origin` around its label, within `maxWidth`. An empty label collapses it. Answers the height
/// that the band takes with the gap below it.
inline qreal layOutLabelBand(ui::View& band, ui::Label& label, const QPointF& origin, qreal maxWidth)
{
    constexpr qreal kSidePadding = 7;
    constexpr qreal kVerticalPadding = 3;
    constexpr qreal kGapBelow = 7;

    if (label.text().isEmpty()) {
        band.setFrame({origin, QSizeF(0, 0)});
        return 0;
    }
    label.setFrame({QPointF(kSidePadding, kVerticalPadding), label.sizeThatFits({maxWidth - 2 * kSidePadding, 0})});
    band.setFrame({origin, label.size() + 2 * QSizeF(kSidePadding, kVerticalPadding)});
    return band.height() + kGapBelow;
}

} // namespace vzt
