#pragma once

#include "platform/ui/core/StatusBar.h"

#include <memory>

namespace vzt {

/// The controller that really hides and shows the status bar.
class VZTStatusBarDelegate {
public:
    virtual ~VZTStatusBarDelegate() = default;
    virtual void setStatusBarHidden(bool hidden, ui::StatusBarAnimation animation) = 0;
};

/// Settles between screens and full-screen video, which both want a say about the status bar.
namespace statusBarRequests {

/// Set at start-up. Without one, requests are only recorded.
void setStatusBarDelegate(std::weak_ptr<VZTStatusBarDelegate> delegate);
std::shared_ptr<VZTStatusBarDelegate> statusBarDelegate();

/// For screens.
void setStatusBarHidden(bool hidden, ui::StatusBarAnimation animation = ui::StatusBarAnimation::Fade);
/// For full-screen video, which cannot bring back a bar that the screen below it has hidden.
void setStatusBarHiddenForFullscreen(bool hidden, ui::StatusBarAnimation animation);

/// What the screens last asked for.
bool statusBarHiddenForViewsExludingFullScreen();
void setStatusBarHiddenForViewsExludingFullScreen(bool hidden);

} // namespace statusBarRequests
} // namespace vzt
