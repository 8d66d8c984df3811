#pragma once

namespace vzt::sys {

/// Posts memory warnings as a phone's system would: when the desktop runs short of memory. The desktop's low-memory
/// signal says so where it is offered (its portal on the session bus, or the monitor on the system bus); elsewhere the
/// kernel's pressure figures do, once tasks spend a tenth of their time waiting for memory. Whatever the desktop says,
/// a warning also comes when the process grows past "system/memoryWarningMegabytes". Call it once.
void watchMemory();

} // namespace vzt::sys
