#pragma once

#include "platform/foundation/Configuration.h"

namespace vzt {

/// The names by which the application and its watch extension find the data that they share.
class VZTBundleIDHelper {
public:
    static QString bundleID() { return bundle::identifier(); }

    /// The application's identifier, also when `identifier` is that of a watch bundle.
    static QString sanitizeBundleId(QString identifier = bundleID())
    {
        constexpr QLatin1String kExtension(".watchkitextension");
        constexpr QLatin1String kApplication(".watchkitapp");
        if (identifier.endsWith(kExtension) || identifier.endsWith(kApplication))
            identifier.remove(kExtension).remove(kApplication);
        return identifier;
    }

    /// For `UserDefaults::group`.
    static QString appGroupName() { return "group." + sanitizeBundleId(); }
};

} // namespace vzt
