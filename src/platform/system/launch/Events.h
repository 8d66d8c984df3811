#pragma once

#include <QStringList>

namespace vzt::sys {

/// The things that can happen to a phone, by the names that `--event` and the driver use.
QStringList eventNames();
void raiseEvent(const QString& name);

/// Posts a memory warning whenever the process grows past "system/memoryWarningMegabytes".
void watchMemory();

} // namespace vzt::sys
