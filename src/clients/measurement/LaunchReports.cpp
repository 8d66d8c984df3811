/*
 * Posts one event per call, with the application's identifier and version, to one of two outboxes
 * that belong to the home in use.
 */
#include "clients/measurement/LaunchReports.h"

#include "clients/reporting/EventOutbox.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/HomeInstance.h"

namespace vzt::launch_reports {
namespace {

QJsonObject application()
{
    return {{"application", bundle::identifier()}, {"version", bundle::shortVersion()}};
}

/// Each home keeps the events that it has yet to send.
struct Outboxes {
    std::shared_ptr<EventOutbox> opened = make<EventOutbox>("appEvents");
    std::shared_ptr<EventOutbox> indexing = make<EventOutbox>("indexing");
};

} // namespace

// Nothing here remembers an earlier call, so calling twice posts the event twice.
void reportApplicationOpened()
{
    homeInstanceOf<Outboxes>().opened->post("opened", application());
}

void registerForAppIndexing()
{
    homeInstanceOf<Outboxes>().indexing->post("register", application());
}

} // namespace vzt::launch_reports
