#pragma once

#include <QDBusConnection>

#include <optional>

// Nothing outside this folder includes this.

namespace vzt::sys {

/// Nothing where the desktop has no bus. None is ever started for us.
std::optional<QDBusConnection> sessionBus();

} // namespace vzt::sys
