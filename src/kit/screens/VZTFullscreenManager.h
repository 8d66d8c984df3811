#pragma once

#include "kit/widgets/StatusBarRequests.h"
#include "platform/ui/core/View.h"

#include <QSize>

#include <functional>

namespace vzt {

/// The tag of the view that carries a full-screen picture, a direct subview of the main window.
inline constexpr qint64 kFullscreenHostViewTag = 0x65787061'6e646564; // "expanded"

/// Lays the host of a full-screen picture over `window`, whose screens stay upright, and fits the host's subviews to
/// it. A picture wider than high, or one whose shape is not known yet, is turned a quarter as the device is and fills
/// the window's length. A portrait one, as a phone films held upright, stands upright and fills the window's height,
/// unless the device is turned: then it stands upright to the turned device, across the window.
void layOutFullscreenHost(ui::View& host, const ui::View& window, QSize pictureSize);

/// The view that carries a full-screen picture, with the tag by which every part finds it. Escape leaves full screen,
/// through what its player gives it as `leave`.
class VZTFullscreenHost : public ui::View {
public:
    std::function<void()> leave;

    bool accessibilityPerformEscape() override;

protected:
    void setUp() override;
};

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
