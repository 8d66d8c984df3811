/*
 * Keeps playables in the preferences, each archived under the key of its slot. Nothing is cached
 * here: the lookups unarchive the slots again on each call, so a change made through one method
 * shows up in the next read by another.
 */
#include "radio/store/presets/PresetManagerV6.h"

#include "radio/base/settings/Prefs.h"
#include "radio/base/text/Format.h"
#include "radio/catalogue/core/RQPlayable.h"

namespace vzt::radio {
namespace {

// Slot 0 lives under "presetV6:0" and slot 5 under "presetV6:5". With another format, presets that
// are already saved would no longer be found.
QString keyOfSlot(int index)
{
    return stringWithFormat("presetV6:%ld", {index});
}

} // namespace

std::shared_ptr<RQPlayable> PresetManagerV6::getPresetAtIndex(int index) const
{
    const QByteArray data = Prefs::getPrefForKey(keyOfSlot(index)).toByteArray();
    return unarchived<RQPlayable>(archive::fromData(data, catalogueArchiveClasses()));
}

ListOf<RQPlayable> PresetManagerV6::presets() const
{
    ListOf<RQPlayable> contents;
    for (int index = 0; index < kSlotCount; ++index)
        contents.push_back(getPresetAtIndex(index));
    return contents;
}

bool PresetManagerV6::presetAlreadyExists(const RQPlayable& playable) const
{
    // An empty slot hands isEqual a null pointer, which it has to accept. removePreset relies on
    // the same.
    return std::ranges::any_of(presets(), [&](const auto& preset) { return playable.isEqual(preset.get()); });
}

void PresetManagerV6::setPreset(const std::shared_ptr<RQPlayable>& playable, int index)
{
    // When archiving gives no data, the slot keeps what it held. The index should lie in 0 to 5,
    // the range that the loops here visit.
    if (const auto data = archive::toData(archived(playable)))
        Prefs::setPref(*data, keyOfSlot(index));
}

void PresetManagerV6::deletePresetAtIndex(int index)
{
    Prefs::deletePrefForKey(keyOfSlot(index));
}

void PresetManagerV6::removePreset(const RQPlayable& playable)
{
    for (int index = 0; index < kSlotCount; ++index) {
        if (playable.isEqual(getPresetAtIndex(index).get()))
            deletePresetAtIndex(index);
    }
}

void PresetManagerV6::clearAllPresets()
{
    for (int index = 0; index < kSlotCount; ++index) {
        if (Prefs::keyExists(keyOfSlot(index)))
            deletePresetAtIndex(index);
    }
}

} // namespace vzt::radio
