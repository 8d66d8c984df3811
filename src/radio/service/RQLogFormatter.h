#pragma once

#include "platform/foundation/Device.h"

#include <QByteArray>
#include <QString>

/// Writes the report that a log upload sends: the listener's description, facts about device and account, and the log.
namespace vzt::radio::RQLogFormatter {

void appendLogOutputToData(QByteArray& data, const QString& userDescription);
QString stringFromBatteryState(device::BatteryState state);
/// "name: value" and a line feed, leaving out a part that is not ASCII.
void appendName(QByteArray& data, const QString& name, const QString& value);

} // namespace vzt::radio::RQLogFormatter
