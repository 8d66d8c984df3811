#pragma once

#include <QPointF>

#include <functional>
#include <memory>
#include <vector>

class QEvent;

namespace vzt::ui {

class Window;

/// What the parts of the toolkit's core need of each other.
namespace stage {

/// Every shown window, the status bar's too, back to front.
std::vector<std::shared_ptr<Window>> windows();
void scheduleLayout();
/// Also runs the tasks that wait for it.
void layOutWindows();
/// Runs a task once, after the next layout of the windows. There is one before every frame.
void afterNextLayout(std::function<void()> task);
void showStatusBar();

/// Something on the screen has changed.
void requestFrame();
/// Counts the changes to what the windows show or tell readers, so that what was worked out from them can tell when
/// it is stale.
unsigned long long sceneVersion();
void sceneChanged();
/// The screen's size or orientation has changed.
void reshapeDesktopWindow();
/// The windows' views have been laid out after a change.
void followSidewaysPicture();
void firstResponderChanged();
/// The desktop window's units to a point.
qreal zoom();
/// Lets Qt Quick deliver an event to the foreign items.
void deliverToItems(QEvent& event);

} // namespace stage
} // namespace vzt::ui
