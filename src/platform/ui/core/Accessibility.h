#pragma once

#include <QRectF>

#include <memory>
#include <unordered_map>
#include <vector>

namespace vzt::ui {

class View;

/// The box around what shows of a view, in screen points. Empty when it is in no shown window, hidden, transparent,
/// clipped away, off the screen or behind opaque views.
QRectF visibleRect(const View& view);
/// The same for every view that shows, at the cost of asking for one.
std::unordered_map<const View*, QRectF> visibleRects();

/// The visible views that are accessibility elements, back to front.
std::vector<std::shared_ptr<View>> accessibilityElements();

/// Offers those elements to the desktop's screen readers. The desktop window calls this when it opens.
void installAccessibility();

} // namespace vzt::ui
