#pragma once

#include <QByteArray>
#include <QString>

/// Writes the report that a log upload sends: the listener's description, facts about device and account, and the log.
namespace vzt::radio::RQLogFormatter {

void appendLogOutputToData(QByteArray& data, const QString& userDescription);

} // namespace vzt::radio::RQLogFormatter
