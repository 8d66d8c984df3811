/*
 * Passes the persistent debug switches straight through to the preferences. No copy is kept in the
 * object, so all instances see the same values and a change made through one is visible to the
 * others at once. The plain fields of the struct, by contrast, belong to one instance and are not
 * stored.
 */
#include "radio/base/settings/DebugSettings.h"

#include "radio/base/settings/Prefs.h"

namespace vzt::radio {

ApplicationUIType DebugSettings::debugForcedApplicationUIType() const
{
    return ApplicationUIType(Prefs::getIntegerPrefForKey(kPrefDebugForcedApplicationUIType));
}

void DebugSettings::setDebugForcedApplicationUIType(ApplicationUIType type)
{
    Prefs::setIntegerPref(int(type), kPrefDebugForcedApplicationUIType);
}

int DebugSettings::debugForceWSTokenExpiry() const
{
    return Prefs::getIntegerPrefForKey(kPrefDebugForceWSTokenExpiry);
}

void DebugSettings::setDebugForceWSTokenExpiry(int seconds)
{
    Prefs::setIntegerPref(seconds, kPrefDebugForceWSTokenExpiry);
}

int DebugSettings::debugForceSlowConnection() const
{
    return Prefs::getIntegerPrefForKey(kPrefDebugForceSlowConnection);
}

void DebugSettings::setDebugForceSlowConnection(int seconds)
{
    Prefs::setIntegerPref(seconds, kPrefDebugForceSlowConnection);
}

bool DebugSettings::debugShowBrightProgress() const
{
    return Prefs::getBoolPrefForKey(kPrefDebugShowBrightProgress);
}

void DebugSettings::setDebugShowBrightProgress(bool show)
{
    // Stored as the integer 1 or 0, which the getter reads back as a boolean.
    Prefs::setIntegerPref(show, kPrefDebugShowBrightProgress);
}

} // namespace vzt::radio
