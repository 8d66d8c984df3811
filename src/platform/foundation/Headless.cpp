#include "platform/foundation/Headless.h"

#include <QCoreApplication>

namespace vzt {

void runHeadless()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("no_proxy", "*");
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP"})
        qunsetenv(name);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool isHeadless()
{
    return qgetenv("QT_QPA_PLATFORM") == "offscreen";
}

} // namespace vzt
