#pragma once

#include "features/sections/cells/VZTChannelHeaderCell.h"

namespace vzt {

/// The title of a group of videos. Its title starts nearer the edge than a channel's.
class VZTVideoHeaderCell : public VZTChannelHeaderCell {
public:
    static constexpr qreal kTitleLeadingMargin = 9;

    VZTVideoHeaderCell()
        : VZTChannelHeaderCell(hooks())
    {
    }

    static Hooks hooks() { return {.titleLeadingMargin = kTitleLeadingMargin}; }
    static qreal getHeightOfCellForTitleText(const QString& title, qreal width, bool showingArrow = false)
    {
        return VZTChannelHeaderCell::getHeightOfCellForTitleText(title, width, false, showingArrow, false, hooks());
    }
};

} // namespace vzt
