#include "radio/service/RQLogFormatter.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Device.h"
#include "radio/base/device/DeviceInfo.h"
#include "radio/base/device/RQStoragePaths.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/text/Format.h"
#include "radio/base/text/Strings.h"
#include "radio/service/User.h"

#include <QFile>

namespace vzt::radio::RQLogFormatter {

namespace {

void appendFacts(QByteArray& data)
{
    const Settings& settings = Settings::sharedSettings();
    const User& user = User::sharedUser();
    const std::pair<const char*, OptionalText> facts[] = {
        {"Application", settings.replaceCommonStrings("$$APP_NAME$$")},
        {"Bundle ID", bundle::identifier()},
        {"Version String", settings.clientVersion},
        {"Date", DateFormat{"yyyy.MM.dd HH:mm:ss zzz"}.format(clock::now())},
        {"Account ID", user.accountID()},
        {"Username", user.username()},
        {"Tier", QString::number(user.accountTier())},
        {"Effective Tier", QString::number(user.effectiveTier())},
        {"Log ID", settings.clientLogID()},
        {"Device ID", user.deviceID()},
        {"Client ID", settings.clientId()},
        {"User Agent", settings.clientUserAgent()},
        {"Carrier", settings.carrier()},
        {"Semi Permanent ID", settings.semiPermanentId()},
        {"Permanent ID", settings.permanentId()},
        {"OS", device::systemName()},
        {"OS Version", device::systemVersion()},
        {"Device Model", device::model()},
        {"Device Hardware", hardwareModel()},
        {"ID For Vendor", device::vendorIdentifier()},
        {"Advertising ID", device::advertisingIdentifier()},
        {"Mac", device::hardwareAddress()},
        {"Battery Level", stringWithFormat("%f", {device::batteryLevel()})},
        {"Connection", settings.haveNetworkConnection() ? "true" : "false"},
        {"WiFi", settings.haveWiFiNetworkConnection() ? "true" : "false"},
        {"Battery State", stringFromBatteryState(device::batteryState())},
    };
    for (const auto& [name, value] : facts)
        appendName(data, name, orEmpty(value));
}

void appendLogFiles(QByteArray& data)
{
    QStringList paths = RQStoragePaths::getLogFilenames();
    std::ranges::reverse(paths);
    for (int number = 0; const QString& path : paths) {
        appendString(data, stringWithFormat("LOGFILE %ld\n--------------------\n", {++number}));
        if (QFile file(path); file.open(QIODevice::ReadOnly))
            data += file.readAll();
    }
}

} // namespace

QString stringFromBatteryState(device::BatteryState state)
{
    switch (state) {
    case device::BatteryState::Unplugged: return "unplugged";
    case device::BatteryState::Charging: return "charging";
    case device::BatteryState::Full: return "full";
    case device::BatteryState::Unknown: break;
    }
    return "unknown";
}

void appendName(QByteArray& data, const QString& name, const QString& value)
{
    appendString(data, name);
    appendString(data, ": ");
    appendString(data, value);
    appendString(data, "\n");
}

void appendLogOutputToData(QByteArray& data, const QString& userDescription)
{
    data += "*** USER DESCRIPTION ***\n";
    appendLine(data, userDescription);
    data += "\n*** DATA ***\n";
    appendFacts(data);
    data += '\n';
    appendLogFiles(data);
    data += "\n\nLOG END\n--------------------\n";
}

} // namespace vzt::radio::RQLogFormatter
