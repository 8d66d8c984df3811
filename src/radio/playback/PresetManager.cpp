#include "radio/playback/PresetManager.h"

#include "radio/catalogue/core/RQPlayable.h"
#include "radio/catalogue/stations/StationCategory.h"
#include "radio/store/categories/RQKCategoryStore.h"

namespace vzt::radio {

ListOf<RQPlayable> PresetManager::presets() const
{
    ListOf<RQPlayable> list;
    const auto add = [&](const std::shared_ptr<RQPlayable>& playable) {
        if (!playable)
            return;
        const bool known = std::ranges::any_of(
            list, [&](const std::shared_ptr<RQPlayable>& other) { return other->equalsPlayable(playable.get()); });
        if (!known && int(list.size()) < kSlotCount)
            list.push_back(playable);
    };
    for (const auto& locked : m_lockedSlots)
        add(locked);
    const RQKCategoryStore& store = RQKCategoryStore::sharedStore();
    for (const auto& category : {store.topStations(), store.recentlyPlayed()})
        if (category)
            for (const auto& item : category->itemList)
                add(std::dynamic_pointer_cast<RQPlayable>(item));
    return list;
}

int PresetManager::numberOfLockedItems() const
{
    return int(std::ranges::count_if(m_lockedSlots, [](const auto& slot) { return slot != nullptr; }));
}

void PresetManager::removeLockedPlayable(const RQPlayable& playable)
{
    for (auto& slot : m_lockedSlots)
        if (slot && slot->equalsPlayable(&playable))
            slot.reset();
}

} // namespace vzt::radio
