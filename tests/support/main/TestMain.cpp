#include "platform/foundation/Configuration.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Headless.h"
#include "platform/foundation/Queue.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Testing.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <csignal>

using namespace vzt;

namespace {

/// Keeps everything that the test or a library writes inside `home`.
void isolate(const QString& home)
{
    test::setHome(home);
    qputenv("TZ", "UTC");
    qputenv("LC_ALL", "C.UTF-8");
    clock::setTimeZone(QTimeZone::utc());
    device::setLocaleIdentifier("en_US");
}

/// Shows the application on `display` and offers it to the screen readers that `sessionBus` leads to.
void runOnDisplay(const QString& display, const QString& sessionBus)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("DISPLAY", display.toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", sessionBus.toLocal8Bit());
    qputenv("no_proxy", "*");
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP"})
        qunsetenv(name);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    std::optional<QTemporaryDir> ownHome;
    isolate(test::isRelaunched() ? test::home() : ownHome.emplace().path());
    if (test::isRelaunched())
        configuration::load(test::relaunchConfigurationPath());
    const QString display = qEnvironmentVariable(test::kDisplayVariable);
    if (test::isRelaunched() && !display.isEmpty())
        runOnDisplay(display, qEnvironmentVariable(test::kSessionBusVariable));
    else
        runHeadless();
    std::signal(SIGPIPE, SIG_IGN);

    const QGuiApplication application(argc, argv);
    const int status = RUN_ALL_TESTS();

    // Shared instances and their threads are never torn down, so neither is anything that they still use.
    waitForWorkers(10s);
    ownHome.reset();
    std::fflush(nullptr);
    _exit(status);
}
