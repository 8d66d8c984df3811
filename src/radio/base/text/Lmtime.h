#pragma once

#include <QDateTime>

namespace vzt::radio {

/// The service's form of a modification time, in the local zone: "Thu, 02 Jan 2014 03:04:05 PST".
QString lmtimeFromDate(const QDateTime& date);
/// The fields count as universal time for "GMT" and "UTC", as local daylight time for its abbreviation, and otherwise
/// as local standard time. Text that breaks off gives the fields read so far.
QDateTime dateFromLmtime(const QString& lmtime);

} // namespace vzt::radio
