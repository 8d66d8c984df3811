#pragma once

#include <QPointF>

namespace vzt {

/// Remembers where the reader last touched the screen, for code that learns of a tap only indirectly.
class VZTApplication {
public:
    /// Once, at launch.
    static void followTouches();
    /// In window coordinates.
    static QPointF lastTouch();
};

} // namespace vzt
