#pragma once

#include <QString>

/// Writes down where the program was when it crashed. Nothing is sent anywhere.
namespace vzt::crash_reporter {

/// From now on a fatal signal leaves a report, and then takes its usual course. On the main thread; further calls do
/// nothing.
void start();

/// Holds the latest reports, named by the time of their launch.
QString reportsDirectory();

} // namespace vzt::crash_reporter
