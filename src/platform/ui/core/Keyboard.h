#pragma once

#include <memory>

class QKeyEvent;

namespace vzt::ui {
class View;
}

/// The keyboard as a desktop user expects it: Tab and Shift+Tab move a ring through what can be acted on, in reading
/// order; Return and Space act on it; Escape goes back; the arrows, Page Up, Page Down, Home and End scroll.
namespace vzt::ui::keyboard {

/// The element that the ring is on, while it is still read. Null otherwise.
std::shared_ptr<View> focusedView();
/// Puts the ring on a view, scrolled into sight, and tells the desktop. Null takes the ring away.
void focus(const std::shared_ptr<View>& view);
/// For the desktop window, with the presses that no responder used. True when the key did something.
bool handleKey(const QKeyEvent& event);

} // namespace vzt::ui::keyboard
