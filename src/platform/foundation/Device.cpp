#include "platform/foundation/Device.h"

#include "platform/foundation/Numbers.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUuid>

#include <mutex>

namespace vzt::device {
namespace {

struct Profile {
    std::mutex mutex;
    QString systemVersion = QStringLiteral("9.0");
    QString locale = QLocale::system().language() == QLocale::C ? QStringLiteral("en_US") : QLocale::system().name();
};

Profile& profile()
{
    static auto& profile = *new Profile;
    return profile;
}

QString randomUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString randomHardwareAddress()
{
    constexpr char kLocallyAdministered = 0x02;
    return (kLocallyAdministered + QUuid::createUuid().toRfc4122().right(5)).toHex(':').toUpper();
}

QString storedIdentifier(const QString& key, QString (*generate)())
{
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    UserDefaults& identifiers = UserDefaults::group("device");
    if (identifiers.string(key).value_or(QString()).isEmpty())
        identifiers.setValue(key, generate());
    return identifiers.value(key).toString();
}

} // namespace

QString name()
{
    return QStringLiteral("Phone");
}

QString model()
{
    return QStringLiteral("iPhone");
}

QString machine()
{
    return QStringLiteral("iPhone7,2");
}

QString systemName()
{
    return QStringLiteral("iPhone OS");
}

QString systemVersion()
{
    const std::lock_guard lock(profile().mutex);
    return profile().systemVersion;
}

bool systemVersionIsAtLeast(double version)
{
    return doubleValue(systemVersion()) >= version;
}

void setSystemVersion(const QString& version)
{
    const std::lock_guard lock(profile().mutex);
    profile().systemVersion = version;
}

QString localeIdentifier()
{
    const std::lock_guard lock(profile().mutex);
    return profile().locale;
}

QString language()
{
    return localeIdentifier().section('_', 0, 0);
}

void setLocaleIdentifier(const QString& identifier)
{
    const std::lock_guard lock(profile().mutex);
    profile().locale = identifier;
}

QString vendorIdentifier()
{
    return storedIdentifier("vendorIdentifier", randomUuid);
}

QString advertisingIdentifier()
{
    return storedIdentifier("advertisingIdentifier", randomUuid);
}

QString hardwareAddress()
{
    return storedIdentifier("hardwareAddress", randomHardwareAddress);
}

namespace {

/// A value of the first battery in the system's power supplies.
QByteArray batteryValue(const char* name)
{
    const QDir supplies("/sys/class/power_supply");
    for (const QString& supply : supplies.entryList({"BAT*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(supplies.filePath(supply + '/' + name));
        if (file.open(QIODevice::ReadOnly))
            return file.readAll().trimmed();
    }
    return {};
}

} // namespace

BatteryState batteryState()
{
    const QByteArray status = batteryValue("status");
    if (status == "Discharging" || status == "Not charging")
        return BatteryState::Unplugged;
    if (status == "Charging")
        return BatteryState::Charging;
    if (status == "Full")
        return BatteryState::Full;
    return BatteryState::Unknown;
}

double batteryLevel()
{
    bool isNumber = false;
    const int percent = batteryValue("capacity").toInt(&isNumber);
    return isNumber ? percent / 100.0 : -1;
}

} // namespace vzt::device
