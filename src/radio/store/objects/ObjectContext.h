#pragma once

#include "radio/store/objects/ObjectStore.h"

#include <map>
#include <unordered_map>

namespace vzt::radio {

template <class T>
struct FetchRequest {
    /// Absent for every object.
    std::function<bool(const T&)> predicate;
    /// Absent for the order of insertion, which also settles ties.
    std::function<bool(const T&, const T&)> isBefore;
    std::optional<size_t> limit;
};

/// One thread's view of the store, with one object for each row. The first use of an entity loads all its objects and
/// those of the entities it is linked to, so fetches run in memory and see unsaved changes.
class ObjectContext {
public:
    /// Takes a save's changes to the store.
    using Committer = std::function<std::optional<Error>(const std::shared_ptr<const ChangeSet>&)>;

    ObjectContext(std::shared_ptr<ObjectStore> store, ObjectStore::Reader reader, Committer committer);
    ObjectContext(const ObjectContext&) = delete;
    ~ObjectContext();

    std::shared_ptr<StoredObject> insert(QLatin1String entityName);
    template <class T>
    std::shared_ptr<T> insert()
    {
        return std::static_pointer_cast<T>(insert(T::kEntityName));
    }
    /// Also takes it out of its relationships.
    void deleteObject(StoredObject& object);

    /// These give nothing when the store cannot be read; `error` then tells why.
    std::optional<std::vector<StoredObject*>> allObjects(QAnyStringView entityName);
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> fetch(const FetchRequest<T>& request = {});
    /// Null when there is none.
    std::shared_ptr<StoredObject> existingObject(QAnyStringView entityName, ObjectId id);
    const Error& error() const { return m_error; }

    bool hasChanges() const { return !m_changed.empty(); }
    /// After a failure the changes stay unsaved.
    std::optional<Error> save();
    /// How many saves have had something to write.
    int saveCount() const { return m_saveCount; }
    /// Takes over what another context saved, which wins over changes made here. Of this context's own saves, the first
    /// `savesWrittenBefore` reached the store before that one.
    void merge(const ChangeSet& changes, int savesWrittenBefore);

private:
    friend class StoredObject;

    /// The objects of one entity in the order of insertion, which is that of their ids, and an index to find them by.
    struct Table {
        std::map<ObjectId, std::shared_ptr<StoredObject>> objects;
        std::unordered_map<ObjectId, StoredObject*> byId;
    };

    Table* loadedTable(QAnyStringView entityName);
    StoredObject* find(QLatin1String entityName, ObjectId id) const;
    StoredObject& adopt(const Entity& entity, ObjectId id);
    void detach(StoredObject& object);
    void objectDidChange(StoredObject& object);
    void applyValues(const Record& record, bool saveAgain);
    void applyLinks(const Record& record, bool saveAgain);
    static Record recordOf(const StoredObject& object);

    const std::shared_ptr<ObjectStore> m_store;
    const ObjectStore::Reader m_reader;
    const Committer m_committer;
    const int m_generation;
    std::map<QLatin1String, Table> m_tables;
    QList<const Entity*> m_loaded;
    std::vector<std::shared_ptr<StoredObject>> m_changed;
    int m_saveCount = 0;
    /// While the store's own state is being applied, nothing counts as a change.
    bool m_isApplying = false;
    Error m_error;
};

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> ObjectContext::fetch(const FetchRequest<T>& request)
{
    const Table* table = loadedTable(T::kEntityName);
    if (!table)
        return std::nullopt;

    std::vector<std::shared_ptr<T>> found;
    for (const auto& [id, object] : table->objects) {
        if (!request.predicate || request.predicate(static_cast<const T&>(*object)))
            found.push_back(std::static_pointer_cast<T>(object));
    }
    if (request.isBefore)
        std::ranges::stable_sort(found, [&](const auto& a, const auto& b) { return request.isBefore(*a, *b); });
    found.resize(std::min(found.size(), request.limit.value_or(found.size())));
    return found;
}

} // namespace vzt::radio
