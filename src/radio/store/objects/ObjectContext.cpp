/*
 * Loads entities into memory, tracks what changes and exchanges change sets with the store. A
 * first use reads the whole group of linked entities, values before links. Edits collect in a list
 * of changed objects, which `save` turns into records for the committer; `merge` applies the
 * records of another context through the same steps as a load. One flag separates applied state
 * from real edits, and save numbers tell which side wrote last.
 */
#include "radio/store/objects/ObjectContext.h"

#include <QScopedValueRollback>

namespace vzt::radio {
namespace {

/// The entity and every one that a chain of relationships reaches from it.
std::vector<const Entity*> linkedEntities(const ObjectStore& store, const Entity& first)
{
    // The list is also the queue of the walk. It grows inside the loop, hence the index instead of
    // iterators. The check for known entities ends cycles: if A links to B and B to A, the result
    // is A, B.
    std::vector entities = {&first};
    for (size_t index = 0; index < entities.size(); ++index) {
        for (const RelationshipBase* relationship : entities[index]->prototype->relationships()) {
            const Entity* destination = store.entity(relationship->destination());
            if (std::ranges::count(entities, destination) == 0)
                entities.push_back(destination);
        }
    }
    return entities;
}

} // namespace

ObjectContext::ObjectContext(std::shared_ptr<ObjectStore> store, ObjectStore::Reader reader, Committer committer)
    : m_store(std::move(store))
    , m_reader(reader)
    , m_committer(std::move(committer))
    , m_generation(m_store->generation())
{
}

ObjectContext::~ObjectContext()
{
    // Callers may hold objects longer than the context lives. Their pointers to it and to each
    // other own nothing, so they are cut here.
    for (const auto& [name, table] : m_tables) {
        for (const auto& [id, object] : table.objects) {
            object->m_context = nullptr;
            for (RelationshipBase* relationship : object->relationships())
                relationship->m_objects.clear();
        }
    }
}

std::shared_ptr<StoredObject> ObjectContext::insert(QLatin1String entityName)
{
    // Brings in the stored rows first. The result is not checked, so a failed read does not
    // prevent the insertion.
    loadedTable(entityName);
    StoredObject& object = adopt(*m_store->entity(entityName), m_store->newObjectId());
    object.m_isNew = true;
    objectDidChange(object);
    object.awakeFromInsert();
    return shared(&object);
}

void ObjectContext::deleteObject(StoredObject& object)
{
    // Ignores an object of another context, and one that was already deleted.
    if (object.managedObjectContext() != this)
        return;
    // Comes before `detach`, because the list of changes then keeps the object alive until the
    // save has recorded it.
    objectDidChange(object);
    detach(object);
}

std::optional<std::vector<StoredObject*>> ObjectContext::allObjects(QAnyStringView entityName)
{
    const Table* table = loadedTable(entityName);
    if (!table)
        return std::nullopt;
    // The pointers are borrowed from the table, which keeps ownership.
    std::vector<StoredObject*> objects;
    objects.reserve(table->objects.size());
    for (const auto& [id, object] : table->objects)
        objects.push_back(object.get());
    return objects;
}

std::shared_ptr<StoredObject> ObjectContext::existingObject(QAnyStringView entityName, ObjectId id)
{
    return loadedTable(entityName) ? shared(find(m_store->entity(entityName)->name(), id)) : nullptr;
}

std::optional<Error> ObjectContext::save()
{
    if (!hasChanges())
        return std::nullopt;

    const auto changes = std::make_shared<ChangeSet>(ChangeSet{.generation = m_generation});
    changes->records.reserve(m_changed.size());
    for (const auto& object : m_changed)
        changes->records.push_back(recordOf(*object));
    // Returns before any flag is reset, so the next save offers the same changes again.
    if (auto error = m_committer(changes))
        return error;

    // Counted only after a successful commit. Each object keeps the number of its last save, which
    // `merge` compares.
    ++m_saveCount;
    for (const auto& object : std::exchange(m_changed, {})) {
        object->m_saveNumber = m_saveCount;
        object->m_isNew = object->m_hasChanges = false;
        for (AttributeBase* attribute : object->attributes())
            attribute->m_changed = false;
        for (RelationshipBase* relationship : object->relationships())
            relationship->m_changed = false;
    }
    return std::nullopt;
}

Record ObjectContext::recordOf(const StoredObject& object)
{
    using enum Record::Change;
    // Deletion is tested first, so an object inserted and deleted before a save is recorded as
    // deleted.
    Record record{object.entityName(), object.m_id, object.isDeleted() ? Deleted : object.m_isNew ? Inserted : Updated};
    for (int index = 0; index < std::ssize(object.attributes()); ++index) {
        if (const AttributeBase& attribute = *object.attributes()[index]; attribute.m_changed)
            record.values.emplace_back(index, attribute.variant());
    }
    for (int index = 0; index < std::ssize(object.relationships()); ++index) {
        if (const RelationshipBase& relationship = *object.relationships()[index]; relationship.m_changed) {
            // Holds the full list of targets, not a difference. An empty list therefore says that
            // the relationship was cleared.
            auto& targets = record.links.emplace_back(index, std::vector<ObjectId>()).second;
            for (const StoredObject* target : relationship.m_objects)
                targets.push_back(target->m_id);
        }
    }
    return record;
}

void ObjectContext::merge(const ChangeSet& changes, int savesWrittenBefore)
{
    if (changes.generation != m_generation)
        return;

    // A save of ours that lands later would undo these changes in the store, so they are saved once more.
    const auto isOvertaken = [&](const Record& record) {
        // For an object last written by save 3, a count of 2 means that save lands later, so the
        // merged values must be saved again. With a count of 3 it landed earlier and nothing is
        // repeated.
        const StoredObject* object = find(record.entity, record.id);
        return object && object->m_saveNumber > savesWrittenBefore;
    };
    // An entity that is not loaded yet will be read with the changes in place.
    const auto isLoaded = [&](const Record& record) { return m_loaded.contains(m_store->entity(record.entity)); };

    // Values go first for all records, so that inserted objects exist before any link names them.
    for (const Record& record : changes.records) {
        if (isLoaded(record) && record.change != Record::Change::Deleted)
            applyValues(record, isOvertaken(record));
    }
    for (const Record& record : changes.records)
        applyLinks(record, isOvertaken(record));

    // Keeps the clearing of relationships in `detach` from being queued as edits of this context.
    const QScopedValueRollback applying(m_isApplying, true);
    for (const Record& record : changes.records) {
        StoredObject* object = record.change == Record::Change::Deleted ? find(record.entity, record.id) : nullptr;
        if (object)
            detach(*object);
    }
}

void ObjectContext::applyValues(const Record& record, bool saveAgain)
{
    StoredObject* object = find(record.entity, record.id);
    // Only an insertion may create the object; an update for one that is not here is skipped.
    if (!object && record.change == Record::Change::Inserted)
        object = &adopt(*m_store->entity(record.entity), record.id);
    if (!object)
        return;

    for (const auto& [index, value] : record.values) {
        // Replaces an unsaved local value too, while attributes absent from the record keep
        // theirs.
        object->attributes()[index]->m_value = value;
        object->attributes()[index]->m_changed = saveAgain;
    }
    if (saveAgain)
        objectDidChange(*object);
}

void ObjectContext::applyLinks(const Record& record, bool saveAgain)
{
    StoredObject* object = find(record.entity, record.id);
    if (!object)
        return;

    // When the links must be saved again, the flag is off, so that changes made here are queued.
    const QScopedValueRollback applying(m_isApplying, !saveAgain);
    for (const auto& [index, targets] : record.links) {
        RelationshipBase& relationship = *object->relationships()[index];
        // The record carries the complete list, so the old links go first. Targets that cannot be
        // found are left out.
        relationship.clear();
        for (const ObjectId id : targets) {
            if (StoredObject* target = find(relationship.destination(), id))
                relationship.add(*target);
        }
        // Set after the links are rebuilt, so that `saveAgain` alone decides the final state.
        relationship.m_changed = saveAgain;
    }
}

ObjectContext::Table* ObjectContext::loadedTable(QAnyStringView entityName)
{
    const Entity* entity = m_store->entity(entityName);
    if (!entity)
        return nullptr;

    if (!m_loaded.contains(entity)) {
        const auto entities = linkedEntities(*m_store, *entity);
        std::vector<Record> records;
        if (auto error = m_store->read(entities, m_reader, records)) {
            // The entities are not marked as loaded, so the next use tries the read again.
            m_error = std::move(*error);
            return nullptr;
        }
        // Marks the whole group, since the read covered all of it.
        m_loaded.append({entities.begin(), entities.end()});
        // Two passes, because a link may name an object whose record comes later.
        for (const Record& record : records)
            applyValues(record, false);
        for (const Record& record : records)
            applyLinks(record, false);
    }
    // Creates an empty table for an entity without rows, so null always means failure or an
    // unknown name.
    return &m_tables[entity->name()];
}

StoredObject* ObjectContext::find(QLatin1String entityName, ObjectId id) const
{
    const auto table = m_tables.find(entityName);
    if (table == m_tables.end())
        return nullptr;
    const auto found = table->second.byId.find(id);
    return found == table->second.byId.end() ? nullptr : found->second;
}

StoredObject& ObjectContext::adopt(const Entity& entity, ObjectId id)
{
    Table& table = m_tables[entity.name()];
    // Ids grow, so a new object mostly belongs at the end.
    const auto& object = table.objects.insert_or_assign(table.objects.end(), id, entity.create())->second;
    // The map owns the object and the index only points to it, so both must change together, as in
    // `detach`.
    table.byId[id] = object.get();
    object->m_context = this;
    object->m_id = id;
    return *object;
}

void ObjectContext::detach(StoredObject& object)
{
    for (RelationshipBase* relationship : object.relationships())
        relationship->clear();
    object.m_context = nullptr;
    // Erasing from the table may drop the last other reference while the object's id is still in
    // use.
    const auto kept = shared(&object);
    Table& table = m_tables[object.entityName()];
    table.byId.erase(object.m_id);
    table.objects.erase(object.m_id);
}

void ObjectContext::objectDidChange(StoredObject& object)
{
    // The order of the tests matters: while state is being applied, `m_hasChanges` stays
    // untouched. Otherwise the exchange lets an object into the list only once between saves.
    if (!m_isApplying && !std::exchange(object.m_hasChanges, true))
        m_changed.push_back(shared(&object));
}

} // namespace vzt::radio
