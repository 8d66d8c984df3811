#pragma once

#include <QString>

/// What code without views asks of the device's display. Safe on any thread.
namespace vzt::indicators {

/// Posted at a later turn of the main loop when either value has changed.
inline constexpr QLatin1String kChangedNotification("IndicatorsChanged");

/// The status bar's sign of a running transfer.
bool isNetworkActivityVisible();
void setNetworkActivityVisible(bool visible);

/// While the idle timer is disabled, the display stays awake without being touched.
bool isIdleTimerDisabled();
void setIdleTimerDisabled(bool disabled);

} // namespace vzt::indicators
