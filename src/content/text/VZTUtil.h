#pragma once

#include <QString>

namespace vzt {

/// Safe on any thread.
class VZTUtil {
public:
    /// Whether the screen has at least two pixels to a point.
    static bool isRetina();
    /// Whether the screen is at least 1.775 times as high as wide.
    static bool isTallScreen();
    /// The name of a JPEG, GIF or PNG file in an address, without its extension. Empty when there is none.
    static QString imageNameFromURL(const QString& url);
};

} // namespace vzt
