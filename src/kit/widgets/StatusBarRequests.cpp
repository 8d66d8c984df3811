/*
 * Records what the screens want of the status bar and forwards requests to a delegate. The
 * delegate is held weakly, so requests made after its end go nowhere. Full-screen requests are
 * forwarded but not recorded, so the screens' wish outlasts them.
 */
#include "kit/widgets/StatusBarRequests.h"

namespace vzt::statusBarRequests {

namespace {

std::weak_ptr<VZTStatusBarDelegate> currentDelegate;
bool isHiddenByScreen = false;

void forward(bool hidden, ui::StatusBarAnimation animation)
{
    if (const auto delegate = statusBarDelegate())
        delegate->setStatusBarHidden(hidden, animation);
}

} // namespace

void setStatusBarDelegate(std::weak_ptr<VZTStatusBarDelegate> delegate)
{
    currentDelegate = std::move(delegate);
}

std::shared_ptr<VZTStatusBarDelegate> statusBarDelegate()
{
    return currentDelegate.lock();
}

void setStatusBarHidden(bool hidden, ui::StatusBarAnimation animation)
{
    isHiddenByScreen = hidden;
    forward(hidden, animation);
}

void setStatusBarHiddenForFullscreen(bool hidden, ui::StatusBarAnimation animation)
{
    // Hiding goes through regardless. Showing is dropped while `isHiddenByScreen` is true, so the
    // end of a video leaves that bar hidden.
    if (hidden || !isHiddenByScreen)
        forward(hidden, animation);
}

bool statusBarHiddenForViewsExludingFullScreen()
{
    return isHiddenByScreen;
}

// Changes the record alone; the bar itself stays as it is.
void setStatusBarHiddenForViewsExludingFullScreen(bool hidden)
{
    isHiddenByScreen = hidden;
}

} // namespace vzt::statusBarRequests
