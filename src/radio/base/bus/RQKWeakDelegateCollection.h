#pragma once

#include "radio/base/log/RQLogger.h"

#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

namespace vzt::radio {

/// Delegates of the interface `Protocol`, in order and held weakly. One added twice is visited twice. No lock.
template <class Protocol>
class RQKWeakDelegateCollection {
public:
    using Delegate = std::shared_ptr<Protocol>;

    /// Null, which is what a failed cast to `Protocol` gives, is refused.
    void addDelegate(const Delegate& delegate)
    {
        if (delegate)
            m_delegateArray.push_back(delegate);
        else
            RQ_ERROR(RQKWeakDelegateCollection, "Attempting to add wrong type to delegate collection %@ - %@",
                typeid(Protocol).name(), "(null)");
        removeNullDelegates();
    }

    /// Removes the delegate's first entry.
    void removeDelegate(const Protocol* delegate)
    {
        if (const auto index = indexForDelegate(delegate))
            m_delegateArray.erase(m_delegateArray.begin() + *index);
        removeNullDelegates();
    }

    /// Null finds the first entry whose delegate is gone.
    std::optional<size_t> indexForDelegate(const Protocol* delegate) const
    {
        for (size_t index = 0; index < m_delegateArray.size(); ++index) {
            if (m_delegateArray[index].lock().get() == delegate)
                return index;
        }
        return std::nullopt;
    }

    void removeNullDelegates()
    {
        std::erase_if(m_delegateArray, [](const auto& entry) { return entry.expired(); });
    }

    /// The living delegates. A loop over them may change the collection.
    std::vector<Delegate> delegates() const
    {
        std::vector<Delegate> living;
        enumerateObjectsUsingBlock([&](const Delegate& delegate, size_t, bool&) { living.push_back(delegate); });
        return living;
    }

    /// Calls `block(delegate, index, stop)` for each living delegate until it sets `stop`. It may change the
    /// collection.
    template <class Block>
    void enumerateObjectsUsingBlock(Block block) const
    {
        const auto entries = m_delegateArray;
        bool stop = false;
        for (size_t index = 0; index < entries.size() && !stop; ++index) {
            if (const Delegate delegate = entries[index].lock())
                block(delegate, index, stop);
        }
    }

private:
    std::vector<std::weak_ptr<Protocol>> m_delegateArray;
};

} // namespace vzt::radio
