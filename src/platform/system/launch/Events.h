#pragma once

#include <QStringList>

namespace vzt::sys {

/// The things that can happen to a phone, by the names that `--event` and the driver use.
QStringList eventNames();
void raiseEvent(const QString& name);

} // namespace vzt::sys
