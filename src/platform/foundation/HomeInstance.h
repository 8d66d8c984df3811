#pragma once

#include "platform/foundation/Files.h"
#include "platform/foundation/Object.h"

#include <QString>

#include <map>
#include <mutex>
#include <type_traits>

namespace vzt {

namespace detail {

template <class T>
struct HomeInstances {
    static HomeInstances& all()
    {
        static auto& instances = *new HomeInstances;
        return instances;
    }

    std::mutex mutex;
    std::map<QString, std::shared_ptr<T>> byHome;
};

} // namespace detail

/// The one `T` of the home in use (see `files::setHome`), for what keeps the reader's data there: made on first use in
/// each home, and published before its `setUp()` runs, as a shared instance is. `T` need not be an `Object`. A process
/// that moves to another home finds a `T` of that home's own, which knows nothing of the old one, while the old one
/// lives on for whatever still holds it: like a shared instance it is never freed. An instance that threads may race
/// for must be complete after its constructor, which must not ask for a `T` itself.
template <class T>
T& homeInstanceOf()
{
    auto& instances = detail::HomeInstances<T>::all();
    std::unique_lock lock(instances.mutex);
    const auto [entry, isNew] = instances.byHome.try_emplace(files::homeDirectory());
    if (!isNew)
        return *entry->second;
    entry->second.reset(new T);
    T& instance = *entry->second;
    lock.unlock();
    if constexpr (std::is_base_of_v<Object, T>)
        finishMaking(instance);
    return instance;
}

/// The `T` of the home in use when one has been made there, else null.
template <class T>
T* madeHomeInstanceOf()
{
    auto& instances = detail::HomeInstances<T>::all();
    const std::lock_guard lock(instances.mutex);
    const auto entry = instances.byHome.find(files::homeDirectory());
    return entry == instances.byHome.end() ? nullptr : entry->second.get();
}

} // namespace vzt
