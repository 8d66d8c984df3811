#pragma once

#include "platform/ui/core/Window.h"

namespace vzt {

/// The application's window. It lets the live tray stay above whatever else is added to it.
class VZTMainWindow : public ui::Window {
protected:
    void didAddSubview(View& subview) override;
    void willRemoveSubview(View& subview) override;
};

} // namespace vzt
