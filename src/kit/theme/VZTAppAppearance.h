#pragma once

#include "platform/ui/images/Image.h"

namespace vzt {

/// The look of navigation bars and their buttons. It applies to bars that enter a window afterwards.
class VZTAppAppearance {
public:
    enum class BarMetrics { Default = 0, Landscape = 1 };

    /// Once, at launch.
    static void setup();
    static ui::Image navigationBackgroundForBarMetrics(BarMetrics metrics);
    static void setupBackButtonWithNormalImage(const QString& normalName, const QString& selectedName);
    /// The back arrow for light bars, and for dark ones.
    static void setupWhiteNavigation();
    static void setupDarkNavigation();
};

} // namespace vzt
