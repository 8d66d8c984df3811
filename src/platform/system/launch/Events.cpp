/*
 * Lets a name stand for something that happens to a phone, such as losing the network or turning
 * on its side. `eventNames` and `raiseEvent` walk the same table, so each listed name can be
 * raised, and `Delivery::event` checks names against that list.
 */
#include "platform/system/launch/Events.h"

#include "platform/foundation/LifeCycle.h"
#include "platform/http/Network.h"
#include "platform/media/AudioSession.h"
#include "platform/ui/core/Screen.h"

namespace vzt::sys {
namespace {

using media::AudioSession;

// The lambdas capture nothing and so convert to plain function pointers, which lets the table be
// `constexpr`. A new event needs only a row here.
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
    // A name that is not in the table does nothing, without an error.
    for (const auto& [known, raise] : kEvents) {
        if (name == known)
            raise();
    }
}

} // namespace vzt::sys
