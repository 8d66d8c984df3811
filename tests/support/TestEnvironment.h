#pragma once

#include <QString>

// What a test process hands to the process that it relaunches.

namespace vzt::test {

inline constexpr const char* kHomeVariable = "VZT_TEST_HOME";
inline constexpr const char* kStageVariable = "VZT_TEST_STAGE";
/// A process relaunched with these runs on that X display and session bus, where the desktop's screen readers reach it.
inline constexpr const char* kDisplayVariable = "VZT_TEST_DISPLAY";
inline constexpr const char* kSessionBusVariable = "VZT_TEST_SESSION_BUS";

QString relaunchConfigurationPath();

} // namespace vzt::test
