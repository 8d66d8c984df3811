#pragma once

#include "kit/widgets/StatusBarRequests.h"

namespace vzt {

/// The tag of the view that carries a full-screen picture, a direct subview of the main window.
inline constexpr qint64 kFullscreenHostViewTag = 0x65787061'6e646564; // "expanded"

/// Records whether a video fills the screen, and what the other screens want of the status bar meanwhile.
class VZTFullscreenManager {
public:
    static VZTFullscreenManager& sharedManager()
    {
        static VZTFullscreenManager manager;
        return manager;
    }

    /// Only the players set it.
    bool inFullscreen() const { return m_inFullscreen; }
    void setInFullscreen(bool inFullscreen) { m_inFullscreen = inFullscreen; }
    bool isCurrentlyFullscreen() const { return m_inFullscreen; }

    bool statusBarHiddenForViewsExludingFullScreen() const
    {
        return statusBarRequests::statusBarHiddenForViewsExludingFullScreen();
    }
    void setStatusBarHiddenForViewsExludingFullScreen(bool hidden)
    {
        statusBarRequests::setStatusBarHiddenForViewsExludingFullScreen(hidden);
    }

private:
    bool m_inFullscreen = false;
};

} // namespace vzt
