#pragma once

#include "platform/ui/controls/TextView.h"

namespace vzt {

/// A text view whose selecting and copying can be switched off.
class VZTModifiableSelectionTextView : public ui::TextView {
public:
    using TextView::TextView;

    bool isCopyPasteEnabled() const { return isSelectable(); }
    void setIsCopyPasteEnabled(bool enabled) { setSelectable(enabled); }
};

} // namespace vzt
