/*
 * Defers the choice of an item to a block, which is asked with the activity's type each time
 * `item` is called, so one provider can give different activities different things. The
 * placeholder goes to the base class. Without a block the result is a default item, where calling
 * the empty function would throw.
 */
#pragma once

#include "platform/system/sharing/Activity.h"

namespace vzt {

/// Makes its item once the activity is known.
class VZTActivityItemProvider : public sys::ActivityItemProvider {
public:
    using ItemCreationBlock = std::function<sys::ActivityItem(const QString& activityType)>;

    VZTActivityItemProvider(sys::ActivityItem placeholderItem, ItemCreationBlock itemCreationBlock)
        : ActivityItemProvider(std::move(placeholderItem))
        , m_itemCreationBlock(std::move(itemCreationBlock))
    {
    }

    sys::ActivityItem item(const QString& activityType) const override
    {
        return m_itemCreationBlock ? m_itemCreationBlock(activityType) : sys::ActivityItem();
    }

private:
    ItemCreationBlock m_itemCreationBlock;
};

} // namespace vzt
