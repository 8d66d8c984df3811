#include "clients/measurement/LaunchReports.h"

#include "clients/reporting/EventOutbox.h"
#include "platform/foundation/Configuration.h"

namespace vzt::launch_reports {
namespace {

QJsonObject application()
{
    return {{"application", bundle::identifier()}, {"version", bundle::shortVersion()}};
}

} // namespace

void reportApplicationOpened()
{
    static const auto& outbox = *new auto(make<EventOutbox>("appEvents"));
    outbox->post("opened", application());
}

void registerForAppIndexing()
{
    static const auto& outbox = *new auto(make<EventOutbox>("indexing"));
    outbox->post("register", application());
}

} // namespace vzt::launch_reports
