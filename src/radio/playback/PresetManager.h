#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

#include <array>

namespace vzt::radio {

/// The listener's presets: slots that hold a locked playable, and the top and recent stations after them. On the main
/// thread.
class PresetManager : public Object {
public:
    static constexpr int kSlotCount = 10;

    static PresetManager& sharedManager() { return sharedInstanceOf<PresetManager>(); }

    /// The locked playables in their slots, then the top and the recent stations that are not among them, up to ten.
    ListOf<RQPlayable> presets() const;
    int numberOfLockedItems() const;
    /// Frees the slot that holds it, if any.
    void removeLockedPlayable(const RQPlayable& playable);

private:
    std::array<std::shared_ptr<RQPlayable>, kSlotCount> m_lockedSlots;
};

} // namespace vzt::radio
