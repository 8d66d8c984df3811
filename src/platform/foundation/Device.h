#pragma once

#include <QString>

/// The phone that the application believes it runs on. Nothing here identifies the real machine.
namespace vzt::device {

QString name();
QString model();
/// The hardware's model code.
QString machine();
QString systemName();
/// "9.0", unless a test has set another.
QString systemVersion();
bool systemVersionIsAtLeast(double version);
void setSystemVersion(const QString& version);

/// The reader's locale, such as "en_US", and its language alone.
QString localeIdentifier();
QString language();
void setLocaleIdentifier(const QString& identifier);

/// Random upper-case UUIDs, made on first use and stored.
QString vendorIdentifier();
QString advertisingIdentifier();
/// A random, stored, locally administered address: six pairs of upper-case hexadecimal digits between colons.
QString hardwareAddress();

/// The first battery that the system reports. Without one the state is unknown and the level -1.
enum class BatteryState { Unknown = 0, Unplugged = 1, Charging = 2, Full = 3 };
BatteryState batteryState();
/// From 0 to 1.
double batteryLevel();

} // namespace vzt::device
