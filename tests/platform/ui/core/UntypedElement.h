#pragma once

#include <QAccessible>

namespace vzt::test {

/// Registers a text field as the web engine hands one over: its classes are built without type information, as the
/// engine's are, so that nothing may ask it what it is. It holds `text`, and says it can be edited when `editable`.
/// Readers reach it by the id returned until `QAccessible::deleteAccessibleInterface` lets it go.
QAccessible::Id registerUntypedField(const QString& text, bool editable);

} // namespace vzt::test
