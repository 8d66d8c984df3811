#pragma once

#include <QImage>
#include <QPointF>

#include <functional>

class QWindow;

/// The one window of the desktop, in which the phone's screen is shown scaled to fit. It opens with the first
/// `ui::Window`. Minimising it sends the application to the background.
namespace vzt::ui::desktop {

/// Call before the application object is made.
void prepare();

/// Opens it if need be.
QWindow& window();
bool isOpen();
/// Restores and raises it.
void activate();
/// Between screen points and the desktop window's coordinates.
QPointF mapFromScreen(const QPointF& point);
QPointF mapToScreen(const QPointF& position);

/// Runs pending layout and hands the result to the renderer, as happens before every frame.
void flush();
/// What the person at the desk sees now. Without a display it has two pixels to a point.
QImage grab();

struct Statistics {
    int frames = 0;
    /// Calls of `View::draw`, and pictures resampled.
    int paints = 0;
    /// Times that the toolkit looked for changes to show.
    int updates = 0;
};
Statistics statistics();

/// Whether the picture still moves because of an animation that will end.
bool isAnimating();

} // namespace vzt::ui::desktop
