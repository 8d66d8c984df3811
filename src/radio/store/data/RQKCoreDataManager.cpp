/*
 * Owns one object store and the main thread's context on it, and sends disk writes through one
 * write queue. A save of the main context is queued as a change set, and a temporary context does
 * its work on that queue after the waiting main saves; its changes are then merged into the main
 * context on the main thread. Mappers registered by entity name turn dictionaries into stored
 * objects and back, which `importArray` uses to update or insert objects.
 */
#include "radio/store/data/RQKCoreDataManager.h"

#include "platform/foundation/Files.h"
#include "radio/base/log/RQLogger.h"
#include "radio/service/ServiceAlerts.h"
#include "radio/store/entities/RQKCard.h"
#include "radio/store/entities/RQKHistory.h"
#include "radio/store/entities/RQKStation.h"

namespace vzt::radio {
namespace {

const ObjectModel& managedObjectModel()
{
    // The model is made on first use and never freed, so it stays valid while statics are
    // destroyed at exit.
    static const auto* const model
        = new ObjectModel{Entity::of<RQKStation>(), Entity::of<RQKCategory>(), Entity::of<RQKPlaylist>(),
            Entity::of<RQKTrack>(), Entity::of<RQKHistory>(), Entity::of<RQKHistoryContext>(), Entity::of<RQKCard>()};
    return *model;
}

void logUnresolved(const Error& error)
{
    RQ_ERROR(RQKCoreDataManager, "Unresolved error %@, %@", error, error.localizedDescription);
}

using ObjectsByKey = QHash<QString, QList<StoredObject*>>;

ObjectsByKey objectsByKey(ObjectContext& context, QLatin1String entityName, const QString& key)
{
    ObjectsByKey objects;
    // One fetch serves a whole import. With an empty key or a failed fetch the index is empty, and
    // nothing matches.
    const auto all = key.isEmpty() ? std::nullopt : context.allObjects(entityName);
    for (StoredObject* object : all.value_or(std::vector<StoredObject*>())) {
        if (const auto text = textFormOf(object->valueForKey(key)))
            objects[*text].append(object);
    }
    return objects;
}

StoredObject* firstMatch(const ObjectsByKey& objects, const std::optional<QString>& key)
{
    const auto matches = key ? objects.value(*key) : QList<StoredObject*>();
    if (matches.size() > 1)
        RQ_WARN(RQKCoreDataManager, "UNIQUE IDENTIFIER IS NOT UNIQUE. MORE THAN ONE MATCHING OBJECT FOUND : %@", key);
    // `value(0)` gives null for an empty list, so no match needs no case of its own.
    return matches.value(0);
}

} // namespace

ObjectContext& RQKCoreDataManager::managedObjectContext()
{
    if (!isMainThread())
        qFatal("XXX ALERT ALERT XXXX\nNOT ON MAIN QUEUE!");
    // The store outlives a reset of the context, since queued writes still use it; hence the
    // separate test inside.
    if (!m_mainContext) {
        if (!m_store)
            m_store = std::make_shared<ObjectStore>(managedObjectModel());
        openStore();
        m_mainContext
            = std::make_unique<ObjectContext>(m_store, ObjectStore::Reader::Main, [this](const auto& changes) {
                  // The save counts as done once it is queued. A write that fails later is dealt
                  // with in `writeMainSaves`, not reported to the context.
                  queueMainSave(changes);
                  return std::optional<Error>();
              });
    }
    return *m_mainContext;
}

void RQKCoreDataManager::openStore()
{
    const QString path = databaseFilename ? files::libraryDirectory() + '/' + *databaseFilename : QString();
    RQ_DEBUG(RQKCoreDataManager, "%@", path);
    // `open` returns an error or nothing. With the option None a failed open is left as it is, and
    // the data is not erased.
    if (!m_store->open(path) || migrationFailureOptions == MigrationFailureOption::None)
        return;

    if (migrationFailureOptions == MigrationFailureOption::WipeRecoveryAndAlert) {
        mainQueue().post([] {
            ServiceAlerts::show(
                "Migration Failed", "Migration has failed, data will be erased to ensure application stability.");
        });
    }
    RQ_WARN(RQKCoreDataManager, "Full database delete and rebuild");
    m_store->erase();
    if (const auto error = m_store->open(path)) {
        // A full disk must not take the whole application down.
        logUnresolved(*error);
        // The empty path is the same one that is used when no `databaseFilename` is set.
        m_store->open({});
    }
}

void RQKCoreDataManager::saveContext(ObjectContext& context)
{
    if (const auto error = context.save())
        logUnresolved(*error);
}

void RQKCoreDataManager::queueMainSave(std::shared_ptr<const ChangeSet> changes)
{
    // `m_unwrittenMainSaves` is touched here on the write queue, not on the caller's thread.
    // `keptAlive` holds the manager until the job has run.
    m_writeQueue.post([this, keptAlive = shared(this), changes = std::move(changes)] {
        m_unwrittenMainSaves.push_back(changes);
        writeMainSaves();
    });
}

void RQKCoreDataManager::writeMainSaves()
{
    // What fails is tried again before the next write, so that the order holds.
    for (; !m_unwrittenMainSaves.empty(); m_unwrittenMainSaves.pop_front()) {
        const ChangeSet& changes = *m_unwrittenMainSaves.front();
        const auto error = m_store->write(changes);
        // If B fails among A, B, C, then A is gone and the next call starts again at B. A failed
        // set from another generation of the store is dropped instead, as it would otherwise hold
        // up all the later ones.
        if (error && changes.generation == m_store->generation()) {
            logUnresolved(*error);
            return;
        }
    }
}

void RQKCoreDataManager::writeToTemporaryContext(std::function<void(ObjectContext&)> write, Task completion)
{
    // This call also makes sure that the store is open before the job runs, and it binds the
    // method to the main thread.
    const int mainSavesBefore = managedObjectContext().saveCount();
    m_writeQueue.post([=, this, keptAlive = shared(this)] {
        // Earlier main saves go to the store first, so that the temporary context can read them.
        writeMainSaves();
        ObjectContext context(m_store, ObjectStore::Reader::Writer,
            [&](const auto& changes) { return writeAndMerge(changes, mainSavesBefore); });
        write(context);
        saveContext(context);
        // The merge was posted during the save, ahead of this. The completion is posted even when
        // the save failed, since `saveContext` just logs the error.
        if (completion)
            mainQueue().post(completion);
    });
}

std::optional<Error> RQKCoreDataManager::writeAndMerge(
    const std::shared_ptr<const ChangeSet>& changes, int mainSavesBefore)
{
    // The merge is posted after a successful write, so a failed one leaves the main context
    // untouched.
    if (auto error = m_store->write(*changes))
        return error;
    mainQueue().post(guarded(this, [=, this] {
        managedObjectContext().merge(*changes, mainSavesBefore);
        saveMainContext();
    }));
    return std::nullopt;
}

void RQKCoreDataManager::resetCoreData()
{
    // The first call makes sure that `m_store` exists before it is erased; the second opens the
    // store again with a fresh context.
    managedObjectContext();
    m_store->erase();
    m_mainContext.reset();
    managedObjectContext();

    const std::scoped_lock lock(m_mapperMutex);
    // After a reset each entity gets the default mapper until one is registered again.
    m_mapperCollection.clear();
}

void RQKCoreDataManager::deleteFullContextWithCompletion(Task completion)
{
    // The empty write serves as a barrier: the reset runs in its completion, on the main thread,
    // after that job has had its turn on the write queue.
    writeToTemporaryContext([](ObjectContext&) {}, guarded(this, [this, completion] {
        resetCoreData();
        RQ_DEBUG(RQKCoreDataManager, "New persistent store created");
        if (completion)
            completion();
    }));
}

bool RQKCoreDataManager::setObjectMapper(Mapper mapper, const QString& entityName)
{
    if (!mapper || entityName.isEmpty())
        return false;
    const std::scoped_lock lock(m_mapperMutex);
    m_mapperCollection.insert(entityName, std::move(mapper));
    return true;
}

RQKCoreDataManager::Mapper RQKCoreDataManager::mapperForClass(const QString& entityName) const
{
    const std::scoped_lock lock(m_mapperMutex);
    // The caller shares ownership, so a mapper in use survives being replaced or cleared from the
    // collection.
    const Mapper registered = m_mapperCollection.value(entityName);
    return registered ? registered : std::make_shared<RQKManagedObjectDefaultMapper>();
}

void RQKCoreDataManager::setInformationFromDictionary(const QVariantMap& dictionary, StoredObject& object) const
{
    mapperForClass(object.entityName())->setInformationFromDictionary(dictionary, object);
}

QVariantMap RQKCoreDataManager::dictionaryRepresentationOfManagedObject(
    const StoredObject& object, bool respectKeyPaths) const
{
    const Mapper mapper = mapperForClass(object.entityName());
    return respectKeyPaths ? mapper->hierarchicalDictionaryRepresentationOfManagedObject(object)
                           : mapper->dictionaryRepresentationOfManagedObject(object);
}

std::vector<std::shared_ptr<StoredObject>> RQKCoreDataManager::importArray(
    const QVariantList& array, QLatin1String entityName, ObjectContext* contextOrMain)
{
    ObjectContext& context = safeContext(contextOrMain);
    const Mapper mapper = mapperForClass(entityName);
    const QString foreignKey = mapper->foreignUniqueComparisonKey();
    // The two keys belong together: this one names the property of the stored object, the foreign
    // one the entry in the incoming dictionary. With 1 and 2 stored, an array of 2 and 3 reuses
    // object 2 and inserts 3.
    const ObjectsByKey existing = objectsByKey(context, entityName, mapper->uniqueComparisonKey());
    const QVariant now = clock::now().toUTC();

    std::vector<std::shared_ptr<StoredObject>> imported;
    imported.reserve(array.size());
    for (const QVariant& element : array) {
        if (element.typeId() != QMetaType::QVariantMap) {
            RQ_ERROR(RQKCoreDataManager, "ERROR\nExpecting an NSArray full of NSDictionaries");
            // The import stops at the first element that is not a dictionary; the objects before
            // it are kept and returned.
            break;
        }
        const QVariantMap dictionary = element.toMap();
        StoredObject* match = firstMatch(existing, textFormOf(dictionary.value(foreignKey)));
        const auto& object = imported.emplace_back(match ? shared(match) : context.insert(entityName));
        // A new object is always filled, a matched one only if its mapper allows overwriting. Both
        // get the date, which is the same for the whole import.
        if (!match || mapper->overwriteObjectsWithServerChanges)
            mapper->setInformationFromDictionary(dictionary, *object);
        object->setValue(now, QStringLiteral("dateFetchMatched"));
    }
    return imported;
}

std::shared_ptr<StoredObject> RQKCoreDataManager::existingObjectAtURI(const QString& uri, ObjectContext* context)
{
    // "RQKStation/12" is split into the entity name and the number 12. A part that is not a number
    // becomes 0.
    auto object = safeContext(context).existingObject(uri.section('/', 0, 0), uri.section('/', 1).toLongLong());
    if (!object)
        RQ_INFO(RQKCoreDataManager, "No object exists at\n%@", uri);
    return object;
}

bool RQKCoreDataManager::deleteAllObjectsOfClass(QLatin1String entityName, ObjectContext* contextOrMain)
{
    ObjectContext& context = safeContext(contextOrMain);
    const auto objects = context.allObjects(entityName);
    // No list means that the fetch failed; an empty list is a success. The deletions reach the
    // store when the context is saved, which is left to the caller.
    if (!objects) {
        logFetchError(context);
        return false;
    }
    for (StoredObject* object : *objects)
        context.deleteObject(*object);
    return true;
}

void RQKCoreDataManager::logFetchError(const ObjectContext& context)
{
    RQ_ERROR(RQKCoreDataManager, "Fetch Request Error\n%@", context.error().localizedDescription);
}

} // namespace vzt::radio
