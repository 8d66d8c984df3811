#include "radio/base/device/DeviceInfo.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Indicators.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/Numbers.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/RadioConfiguration.h"

#include <QVersionNumber>

#include <algorithm>
#include <atomic>

namespace vzt::radio {
namespace {

struct DeviceType {
    int code;
    /// Separated by blanks. A trailing "*" stands for any rest.
    const char* models;
};

/// The first match wins.
constexpr DeviceType kDeviceTypes[] = {
    {0, "iPhoneSim"},
    {1, "iPadSim"},
    {2, "iPod1,1"},
    {3, "iPod2,1"},
    {4, "iPod3,1"},
    {5, "iPod4,1"},
    {6, "iPod5,1 iPod*"},
    {7, "iPhone1,1"},
    {8, "iPhone1,2"},
    {9, "iPhone2,1"},
    {17, "iPhone3,*"},
    {18, "iPhone4,1"},
    {19, "iPhone5,1 iPhone5,2"},
    {20, "iPhone5,3 iPhone5,4"},
    {21, "iPhone6,1 iPhone6,2"},
    {10, "iPad1,1"},
    {11, "iPad2,1"},
    {12, "iPad3,1 iPad3,2 iPad3,3"},
    {13, "iPad3,4 iPad3,5 iPad3,6"},
    {14, "iPad4,1 iPad4,2"},
    {15, "iPad2,5 iPad2,6 iPad2,7"},
    {16, "iPad4,4 iPad4,5"},
};
constexpr int kOtherDeviceType = 19;
constexpr int kTypesTooSlowToPrefetch[] = {2, 3, 4, 5, 7, 8, 9, 10, 17};

int compareSystemVersionWith(const QString& version)
{
    return QVersionNumber::compare(
        QVersionNumber::fromString(device::systemVersion()), QVersionNumber::fromString(version));
}

} // namespace

int systemMajorVersion()
{
    return intValue(device::systemVersion());
}

bool isIOSVersionEqualTo(const QString& version)
{
    return compareSystemVersionWith(version) == 0;
}

bool isIOSVersionGreaterThan(const QString& version)
{
    return compareSystemVersionWith(version) > 0;
}

bool isIOSVersionGreaterThanOrEqualTo(const QString& version)
{
    return compareSystemVersionWith(version) >= 0;
}

bool isIOSVersionLessThan(const QString& version)
{
    return compareSystemVersionWith(version) < 0;
}

bool isIOSVersionLessThanOrEqualTo(const QString& version)
{
    return compareSystemVersionWith(version) <= 0;
}

bool isTabletIdiom()
{
    return device::model().contains("iPad");
}

bool isIphone5(double screenHeight, double screenScale)
{
    constexpr double kTallScreenPixels = 1136;
    return screenHeight * screenScale >= kTallScreenPixels;
}

std::optional<QString> getCarrierName()
{
    const QString name = configuredValue("carrier");
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

bool isVerizon()
{
    return !Prefs::getBoolPrefForKey(kPrefForceVerizonOff)
        && (getCarrierName() == "Verizon" || Prefs::getBoolPrefForKey(kPrefForceVerizon));
}

QString hardwareModel()
{
    const QString machine = device::machine();
    if (machine == "i386" || machine == "x86_64")
        return isTabletIdiom() ? "iPadSim" : "iPhoneSim";
    return machine;
}

int deviceType(const QString& model)
{
    for (const DeviceType& type : kDeviceTypes) {
        for (const QString& pattern : QString(type.models).split(' ')) {
            if (pattern.endsWith('*') ? model.startsWith(pattern.chopped(1)) : model == pattern)
                return type.code;
        }
    }
    return kOtherDeviceType;
}

bool canSupportPrefetching(const QString& model)
{
    return std::ranges::count(kTypesTooSlowToPrefetch, deviceType(model)) == 0;
}

int modifyAndGetAcitivityCount(int delta)
{
    static std::atomic<int> count = 0;
    return count += delta;
}

void showNetworkActivityIndicator()
{
    indicators::setNetworkActivityVisible(modifyAndGetAcitivityCount(1) > 0);
}

void hideNetworkActivityIndicator()
{
    indicators::setNetworkActivityVisible(modifyAndGetAcitivityCount(-1) > 0);
}

QString applicationStateName()
{
    switch (lifecycle::state()) {
    case ApplicationState::Active: return "Active";
    case ApplicationState::Inactive: return "Inactive";
    case ApplicationState::Background: return "Background";
    }
    return "Unknown";
}

} // namespace vzt::radio
