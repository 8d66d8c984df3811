/*
 * Places a full-screen picture over an upright window by rotating the view that hosts it, and
 * gives that host its tag and its way out by escape.
 */
#include "kit/screens/VZTFullscreenManager.h"

#include "platform/ui/core/Screen.h"
#include "platform/ui/core/View.h"

#include <numbers>

namespace vzt {

void layOutFullscreenHost(ui::View& host, const ui::View& window, QSize pictureSize)
{
    const ui::DeviceOrientation device = ui::screen::orientation();
    const bool standsUpright = pictureSize.height() > pictureSize.width() && !ui::isLandscape(device);
    // For a 1920x1080 picture in a 320x568 window the bounds become 568x320; turned a quarter
    // about the window's centre, they cover exactly 320x568.
    const QSizeF size = standsUpright ? window.bounds().size() : window.bounds().size().transposed();
    const bool turnsLeft = device == ui::DeviceOrientation::LandscapeRight;
    host.setRotation(standsUpright ? 0 : std::numbers::pi / (turnsLeft ? -2 : 2));
    host.setBounds(QRectF({}, size));
    host.setCenter(window.bounds().center());
    for (const auto& content : host.subviews())
        content->setFrame(host.bounds());
}

void VZTFullscreenHost::setUp()
{
    View::setUp();
    setTag(kFullscreenHostViewTag);
}

bool VZTFullscreenHost::accessibilityPerformEscape()
{
    // Escape counts as handled even when `leave` is empty.
    if (leave)
        leave();
    return true;
}

} // namespace vzt
