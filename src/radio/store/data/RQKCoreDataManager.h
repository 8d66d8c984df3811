#pragma once

#include "platform/foundation/Queue.h"
#include "radio/store/data/RQKManagedObjectMapper.h"
#include "radio/store/objects/ObjectContext.h"

#include <deque>

namespace vzt::radio {

/// The radio's stored data: one database, the main thread's context, and a queue on which every write to the database
/// runs, in order. The main thread never waits for that queue.
///
/// Where a context may be null, that means the main one. Operations that are given a context run on its thread, and all
/// others on the main thread. Failures are logged.
class RQKCoreDataManager : public Object {
public:
    /// What to do when the store does not open.
    enum class MigrationFailureOption { None = 0, WipeRecovery = 1, WipeRecoveryAndAlert = 2 };
    template <class T>
    using Predicate = std::function<bool(const T&)>;
    using Mapper = std::shared_ptr<const RQKManagedObjectMapper>;

    static RQKCoreDataManager& sharedInstance() { return sharedInstanceOf<RQKCoreDataManager>(); }

    // Contexts

    /// Good until the next reset.
    ObjectContext& managedObjectContext();
    ObjectContext& safeContext(ObjectContext* context) { return context ? *context : managedObjectContext(); }
    /// Queues the main context's changes for writing. Every later write sees them.
    void saveMainContext() { saveContext(managedObjectContext()); }
    static void saveContext(ObjectContext& context);
    /// Runs `write` on the write queue with a new context, and saves that. Whatever it saved is in the main context
    /// when `completion` runs there.
    void writeToTemporaryContext(std::function<void(ObjectContext&)> write, Task completion = {});

    /// Replaces the store with an empty one, and forgets the main context and the mappers.
    void resetCoreData();
    /// The same after the writes that are queued now.
    void deleteFullContextWithCompletion(Task completion = {});

    // Mapping

    /// False for null, which changes nothing.
    bool setObjectMapper(Mapper mapper, const QString& entityName);
    /// A default mapper when none is registered.
    Mapper mapperForClass(const QString& entityName) const;
    void setInformationFromDictionary(const QVariantMap& dictionary, StoredObject& object) const;
    QVariantMap dictionaryRepresentationOfManagedObject(const StoredObject& object, bool respectKeyPaths) const;

    /// Updates the objects that the dictionaries identify, inserts the others, and stamps each that has a
    /// "dateFetchMatched". Only objects from before the call are matched. It stops at an element that is no dictionary.
    std::vector<std::shared_ptr<StoredObject>> importArray(
        const QVariantList& array, QLatin1String entityName, ObjectContext* context = nullptr);
    template <class T>
    std::shared_ptr<T> addWithDictionary(const QVariantMap& dictionary, ObjectContext* context = nullptr)
    {
        return std::static_pointer_cast<T>(importArray({dictionary}, T::kEntityName, context).front());
    }

    // Fetching and deleting. Each gives nothing, null or false when the store cannot be read.

    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> fetch(
        const FetchRequest<T>& request, ObjectContext* context = nullptr)
    {
        auto objects = safeContext(context).fetch(request);
        if (!objects)
            logFetchError(safeContext(context));
        return objects;
    }
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> arrayForClass(
        Predicate<T> predicate = {}, ObjectContext* context = nullptr)
    {
        return fetch<T>({std::move(predicate)}, context);
    }
    template <class T>
    std::optional<size_t> countForClass(Predicate<T> predicate = {}, ObjectContext* context = nullptr)
    {
        const auto objects = arrayForClass<T>(std::move(predicate), context);
        return objects ? std::optional(objects->size()) : std::nullopt;
    }
    /// The last of several.
    template <class T>
    std::shared_ptr<T> fetchForPredicate(Predicate<T> predicate, ObjectContext* context = nullptr)
    {
        const auto objects = arrayForClass<T>(std::move(predicate), context);
        return objects && !objects->empty() ? objects->back() : nullptr;
    }
    std::shared_ptr<StoredObject> existingObjectAtURI(const QString& uri, ObjectContext* context = nullptr);
    /// The deletions stay unsaved.
    bool deleteAllObjectsOfClass(QLatin1String entityName, ObjectContext* context = nullptr);

    // These two count when the store is next opened.

    MigrationFailureOption migrationFailureOptions = MigrationFailureOption::WipeRecovery;
    /// In the Library directory. Without one the store lives in memory.
    std::optional<QString> databaseFilename = "DrovellModel.sqlite";

private:
    void openStore();
    void queueMainSave(std::shared_ptr<const ChangeSet> changes);
    void writeMainSaves();
    std::optional<Error> writeAndMerge(const std::shared_ptr<const ChangeSet>& changes, int mainSavesBefore);
    static void logFetchError(const ObjectContext& context);

    std::shared_ptr<ObjectStore> m_store;
    std::unique_ptr<ObjectContext> m_mainContext;
    SerialQueue m_writeQueue;
    /// On the write queue: the main context's saves that the database has not taken yet.
    std::deque<std::shared_ptr<const ChangeSet>> m_unwrittenMainSaves;
    mutable std::mutex m_mapperMutex;
    QHash<QString, Mapper> m_mapperCollection;
};

} // namespace vzt::radio
