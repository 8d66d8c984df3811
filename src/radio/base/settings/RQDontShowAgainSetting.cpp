/*
 * Counts a prompt's dismissals down in one stored integer; setup has to come first, since
 * dismissals without the box leave a missing counter alone.
 */
#include "radio/base/settings/RQDontShowAgainSetting.h"

#include "radio/base/settings/Prefs.h"

namespace vzt::radio::RQDontShowAgainSetting {
namespace {

// A counter above these is one more than the dismissals that are left.
constexpr int kNotSetUp = 0;
constexpr int kDisabled = 1;

} // namespace

void setupDontShowAgainId(const QString& id, int defaultReshow)
{
    // With a `defaultReshow` of 2 the counter runs 3, 2, 1 and is then disabled. `kReshowForever`
    // stores nothing, as adding 1 would overflow.
    if (Prefs::getIntegerPrefForKey(id) == kNotSetUp && defaultReshow != kReshowForever)
        Prefs::setIntegerPref(defaultReshow + kDisabled, id);
}

void modifyDontShowAgainId(const QString& id, bool disabled)
{
    if (disabled)
        Prefs::setIntegerPref(kDisabled, id);
    else if (const int counter = Prefs::getIntegerPrefForKey(id); counter > kDisabled)
        Prefs::setIntegerPref(counter - 1, id);
}

bool hasDisabledDontShowAgainId(const QString& id)
{
    return Prefs::getIntegerPrefForKey(id) == kDisabled;
}

} // namespace vzt::radio::RQDontShowAgainSetting
