#pragma once

#include <QString>

// What a test process hands to the process that it relaunches.

namespace vzt::test {

inline constexpr const char* kHomeVariable = "VZT_TEST_HOME";
inline constexpr const char* kStageVariable = "VZT_TEST_STAGE";

QString relaunchConfigurationPath();

} // namespace vzt::test
