#include "platform/system/launch/Events.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/Timer.h"
#include "platform/http/Network.h"
#include "platform/media/AudioSession.h"
#include "platform/ui/core/Screen.h"

#include <unistd.h>

namespace vzt::sys {
namespace {

using media::AudioSession;

constexpr std::pair<const char*, void (*)()> kEvents[] = {
    {"background", [] { lifecycle::moveTo(ApplicationState::Background); }},
    {"foreground", [] { lifecycle::moveTo(ApplicationState::Active); }},
    {"memory-warning", lifecycle::postMemoryWarning},
    {"offline", [] { http::network::setOffline(true); }},
    {"online", [] { http::network::setOffline(false); }},
    {"landscape", [] { ui::screen::setOrientation(ui::DeviceOrientation::LandscapeLeft); }},
    {"portrait", [] { ui::screen::setOrientation(ui::DeviceOrientation::Portrait); }},
    {"interruption-began", [] { AudioSession::sharedInstance().beginInterruption(); }},
    {"interruption-ended", [] { AudioSession::sharedInstance().endInterruption(); }},
    {"headphones-out",
        [] { AudioSession::sharedInstance().changeRoute(AudioSession::RouteChangeReason::OldDeviceUnavailable); }},
};

qint64 residentMegabytes()
{
    const QString pages = QString::fromLatin1(files::read("/proc/self/statm").value_or("")).section(' ', 1, 1);
    return longLongValue(pages) * sysconf(_SC_PAGESIZE) >> 20;
}

} // namespace

QStringList eventNames()
{
    QStringList names;
    for (const auto& [name, raise] : kEvents)
        names.append(name);
    return names;
}

void raiseEvent(const QString& name)
{
    for (const auto& [known, raise] : kEvents) {
        if (name == known)
            raise();
    }
}

void watchMemory()
{
    constexpr qint64 kDefaultMegabytes = 700;
    static auto& timer = *new Timer;

    const qint64 configured = longLongValue(configuration::value("system/memoryWarningMegabytes"));
    timer.startRepeating(30s, [limit = configured > 0 ? configured : kDefaultMegabytes, wasOver = false]() mutable {
        if (!wasOver && residentMegabytes() > limit)
            lifecycle::postMemoryWarning();
        wasOver = residentMegabytes() > limit;
    });
}

} // namespace vzt::sys
