#pragma once

#include <QDateTime>

/// The service's clock, as a stored offset from the device's. Safe on any thread.
namespace vzt::radio {

/// 1 January 2001 in seconds since 1970. Several stored times count from it.
inline constexpr double kReferenceDateSince1970 = 978307200;
double secondsSinceReferenceDate();

void setReferenceServerTimeWithTimeIntervalSince1970(double serverTime);
/// In seconds; 0 until the service has told its time.
double offsetToServerTime();
QDateTime serverDateFromSystemDate(const QDateTime& date);
QDateTime serverDate();

} // namespace vzt::radio
