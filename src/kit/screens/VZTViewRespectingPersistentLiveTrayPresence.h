#pragma once

#include "platform/ui/core/View.h"

namespace vzt {

/// Marks a screen's view that makes room for the live tray itself, so that the tray may lie above it.
class VZTViewRespectingPersistentLiveTrayPresence : public ui::View {
public:
    using ui::View::View;
};

/// Whether the view, or one down the chain of its frontmost subviews, is so marked.
inline bool respectsCustomTopConstraint(const ui::View& view)
{
    if (dynamic_cast<const VZTViewRespectingPersistentLiveTrayPresence*>(&view))
        return true;
    const auto subviews = view.subviews();
    return !subviews.empty() && respectsCustomTopConstraint(*subviews.back());
}

} // namespace vzt
