/*
 * Tells the live tray when views join or leave the window, through the main queue instead of from
 * within the hook itself.
 */
#include "kit/widgets/VZTMainWindow.h"

#include "kit/widgets/LiveTray.h"
#include "platform/foundation/Queue.h"

namespace vzt {

void VZTMainWindow::didAddSubview(View& subview)
{
    Window::didAddSubview(subview);
    if (subviews().size() > 1)
        mainQueue().post([] { liveTray().handleWindowRearrangement(); });
}

void VZTMainWindow::willRemoveSubview(View& subview)
{
    Window::willRemoveSubview(subview);
    // A weak reference does not prolong the view's life while the call waits.
    mainQueue().post([leaving = weak(&subview)] {
        const auto view = leaving.lock();
        liveTray().handleWindowSubviewRemoval(view.get());
    });
}

} // namespace vzt
