#pragma once

#include <QString>

#include <functional>

/// How the few calls that speak to the listener themselves reach the radio's alerts.
namespace vzt::radio::ServiceAlerts {

/// Shows an alert with a single OK button.
using Presenter = std::function<void(const QString& title, const QString& message)>;

/// Without one, alerts are only logged.
void setPresenter(Presenter presenter);
void show(const QString& title, const QString& message);

} // namespace vzt::radio::ServiceAlerts
