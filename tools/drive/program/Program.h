#pragma once

#include "platform/system/launch/Application.h"
#include "tools/newsroom/Newsroom.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <optional>

namespace vzt::drive {

/// What a program that works the application without a display sets up before it launches it: the application object,
/// an empty home unless the command line names one, and a newsroom of its own unless it names a server.
class HeadlessRun {
public:
    HeadlessRun(char** argv, const CommandLine& line);

    /// What the command line asks the application to be launched with.
    const sys::Delivery& cause() const { return m_cause; }
    /// Removes the empty home, once the application has shut down.
    void end() { m_home.reset(); }

private:
    /// Readies the process for an application without a display, before the application object exists.
    static int& prepared(int& argc);

    int m_programNameOnly = 1;
    QGuiApplication m_application;
    sys::Delivery m_cause;
    std::optional<QTemporaryDir> m_home;
    std::optional<newsroom::Newsroom> m_newsroom;
};

/// The whole of the driver's `main`: launches the application without a display, runs the script that the command line
/// names, and ends the process with 0, or with 1 when a command failed.
[[noreturn]] void runProgram(int argc, char** argv,
    const std::function<std::shared_ptr<sys::ApplicationDelegate>(const CommandLine&)>& makeDelegate);

} // namespace vzt::drive
