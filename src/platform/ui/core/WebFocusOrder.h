#pragma once

namespace vzt::ui {

/// Puts the focus that readers are told of before the caret moves that the web engine tells first, in the path of the
/// toolkit's reports to readers.
void installWebFocusOrder();

} // namespace vzt::ui
