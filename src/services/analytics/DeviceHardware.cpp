/*
 * Translates a machine identifier into the family, version and full name used in reports. The
 * version and the name come from one table through lookUp, while the family is read from the
 * identifier's own text, so it also works for models that the table lacks.
 */
#include "services/analytics/DeviceHardware.h"

#include <QSysInfo>

namespace vzt {
namespace {

struct Model {
    // The key, matched exactly and with regard to case; the other two are the columns that lookUp
    // can return.
    const char* machine;
    const char* version;
    const char* name;
};

// The first match wins, so keys must stay unique; their order is otherwise free.
constexpr Model kModels[] = {
    {"iPhone1,1", "1G", "iPhone 1G"},
    {"iPhone1,2", "3G", "iPhone 3G"},
    {"iPhone2,1", "3GS", "iPhone 3GS"},
    {"iPhone3,1", "4-ATT", "iPhone 4 (AT&T)"},
    {"iPhone3,2", "4-GSM", "iPhone 4 (GSM)"},
    {"iPhone3,3", "4-Verizon", "iPhone 4 (Verizon)"},
    {"iPhone4,1", "4S", "iPhone 4S"},
    {"iPod1,1", "1G", "iPod Touch 1G"},
    {"iPod2,1", "2G", "iPod Touch 2G"},
    {"iPod3,1", "3G", "iPod Touch 3G"},
    {"iPod4,1", "4G", "iPod Touch 4G"},
    {"iPad1,1", "1-Wifi", "iPad (WiFi)"},
    {"iPad1,2", "1-ATT", "iPad (AT&T)"},
    {"iPad2,1", "2-Wifi", "iPad 2 (WiFi)"},
    {"iPad2,2", "2-ATT", "iPad 2 (AT&T)"},
    {"iPad2,3", "2-Verizon", "iPad 2 (Verizon)"},
    {"iPad2,4", "2 (2012)", "iPad 2 (2012)"},
    {"iPad3,1", "3-Wifi", "iPad 3 (WiFi)"},
    {"iPad3,2", "3-ATT", "iPad 3 (LTE AT&T)"},
    {"iPad3,3", "3-Verizon", "iPad 3 (LTE Verizon)"},
    {"i386", "Xcode-32bit", "Simulator (32 bit)"},
    {"x86_64", "Xcode-64bit", "Simulator (64 bit)"},
};

// The member pointer picks the column: "iPhone3,3" gives "4-Verizon" by version and "iPhone 4
// (Verizon)" by name. An identifier without a row comes back unchanged.
QString lookUp(const QString& machine, const char* Model::*column)
{
    const auto* model = std::ranges::find_if(kModels, [&](const Model& row) { return machine == row.machine; });
    return model == std::end(kModels) ? machine : QString(model->*column);
}

} // namespace

DeviceHardware::DeviceHardware(QString machine)
    : m_machine(std::move(machine))
{
}

QString DeviceHardware::platformType() const
{
    // The part before the first comma, such as "iPad2" from "iPad2,4".
    const QString family = m_machine.section(',', 0, 0);
    if (family.contains("iPhone"))
        return "iPhone";
    if (family.contains("iPod"))
        return "iPod-Touch";
    if (family.contains("iPad"))
        return "iPad";
    // Simulators report a processor type with no family in it, so they are matched whole.
    return m_machine == "i386" || m_machine == "x86_64" ? "Simulator" : m_machine;
}

QString DeviceHardware::platformVersion() const
{
    return lookUp(m_machine, &Model::version);
}

QString DeviceHardware::platformString() const
{
    return lookUp(m_machine, &Model::name);
}

QString DeviceHardware::osVersionBuild() const
{
    // The kernel's version, which is numbered separately from the system version.
    return QSysInfo::kernelVersion();
}

} // namespace vzt
