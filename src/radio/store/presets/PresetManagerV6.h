#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

namespace vzt::radio {

/// Six numbered slots among the preferences, each holding one playable. An empty or unreadable slot reads as null.
class PresetManagerV6 : public Object {
public:
    static constexpr int kSlotCount = 6;

    static PresetManagerV6& sharedManager() { return sharedInstanceOf<PresetManagerV6>(); }

    std::shared_ptr<RQPlayable> getPresetAtIndex(int index) const;
    /// One entry for each slot.
    ListOf<RQPlayable> presets() const;
    bool presetAlreadyExists(const RQPlayable& playable) const;

    void setPreset(const std::shared_ptr<RQPlayable>& playable, int index);
    void addPreset(const std::shared_ptr<RQPlayable>& playable, int index) { setPreset(playable, index); }
    void deletePresetAtIndex(int index);
    /// Empties every slot that holds it.
    void removePreset(const RQPlayable& playable);
    void clearAllPresets();
};

} // namespace vzt::radio
