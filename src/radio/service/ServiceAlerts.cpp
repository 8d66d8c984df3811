#include "radio/service/ServiceAlerts.h"

#include "radio/base/log/RQLogger.h"

namespace vzt::radio::ServiceAlerts {

namespace {

Presenter g_presenter;

} // namespace

void setPresenter(Presenter presenter)
{
    g_presenter = std::move(presenter);
}

void show(const QString& title, const QString& message)
{
    if (g_presenter)
        g_presenter(title, message);
    else
        RQ_WARN(StreamingService, "Nobody shows the alert <%@: %@>", title, message);
}

} // namespace vzt::radio::ServiceAlerts
