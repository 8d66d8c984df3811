/*
 * Keeps the service's time as two stored readings taken together, the service's clock and the
 * device's, and adds their difference to device dates.
 */
#include "radio/base/device/ServerTime.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Numbers.h"
#include "radio/base/settings/Prefs.h"

#include <algorithm>
#include <cmath>

namespace vzt::radio {
namespace {

/// Some 30,000 years. It keeps a nonsensical answer or preference from overflowing the date arithmetic.
double withinRange(double seconds)
{
    constexpr double kLimit = 1e12;
    // NaN is caught first because clamp would let it through, and turning it into a qint64 is
    // undefined.
    return std::isnan(seconds) ? 0 : std::clamp(seconds, -kLimit, kLimit);
}

double storedTime(const QString& key)
{
    return withinRange(doubleOf(Prefs::getPrefForKey(key)));
}

} // namespace

double secondsSinceReferenceDate()
{
    return clock::secondsSince1970() - kReferenceDateSince1970;
}

void setReferenceServerTimeWithTimeIntervalSince1970(double serverTime)
{
    Prefs::setPref(qint64(withinRange(serverTime)), kPrefReferenceServerTime);
    Prefs::setPref(qint64(clock::secondsSince1970()), kPrefReferenceClientTime);
}

double offsetToServerTime()
{
    // With 1060 stored for the service and 1000 for the device the offset is 60, so a device date
    // moves one minute forward.
    return storedTime(kPrefReferenceServerTime) - storedTime(kPrefReferenceClientTime);
}

QDateTime serverDateFromSystemDate(const QDateTime& date)
{
    return date.addSecs(qint64(offsetToServerTime()));
}

QDateTime serverDate()
{
    return serverDateFromSystemDate(clock::now());
}

} // namespace vzt::radio
