#pragma once

#include "platform/system/launch/Application.h"

namespace vzt::drive {

/// The whole of the driver's `main`: launches the application without a display, runs the script that the command line
/// names, and ends the process with 0, or with 1 when a command failed.
[[noreturn]] void runProgram(int argc, char** argv,
    const std::function<std::shared_ptr<sys::ApplicationDelegate>(const CommandLine&)>& makeDelegate);

} // namespace vzt::drive
