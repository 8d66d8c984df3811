#pragma once

namespace vzt::ui {

class View;

/// Where readers read: where the keyboard or a new screen took them, else what has the keyboard.
bool isFocused(const View& view);

} // namespace vzt::ui
