#pragma once

#include <QDateTime>

namespace vzt::radio {

/// The service's form of a modification time, in the local zone: "Thu, 02 Jan 2014 03:04:05 PST".
QString lmtimeFromDate(const QDateTime& date);

} // namespace vzt::radio
