/*
 * Keeps the process's named schemas in one locked registry and, inside each schema, one entity per
 * model class. Creation looks the name up, lets the descriptor fill a new schema and registers it
 * last, all under the lock, so other threads never find a half-filled one.
 */
#include "mapping/KPModelSchema.h"

#include <mutex>

namespace vzt {
namespace {

struct Registry {
    /// Recursive, because a descriptor may ask for another schema.
    std::recursive_mutex mutex;
    QHash<QString, std::shared_ptr<KPModelSchema>> schemas;
};

Registry& registry()
{
    // Never deleted, so the registry stays usable while static objects are destroyed at exit.
    static auto* const instance = new Registry;
    return *instance;
}

std::shared_ptr<KPModelSchema> findOrCreate(const QString& name, const KPModelDescriptor* descriptor)
{
    const std::scoped_lock lock(registry().mutex);
    if (auto registered = registry().schemas.value(name))
        return registered;

    auto schema = make<KPModelSchema>();
    // The name is not registered yet at this point, so a descriptor may ask for other schemas but
    // must not create its own again.
    if (descriptor)
        descriptor->describeModelSchema(*schema);
    if (!name.isEmpty())
        registry().schemas.insert(name, schema);
    return schema;
}

} // namespace

KPModelEntity& KPModelSchema::addModelEntityForClass(const KPModelClass& modelClass)
{
    // An existing entity is returned with its customizations intact. The map's nodes do not move
    // when it grows, which the entity addresses kept in relations depend on.
    return m_modelEntities.try_emplace(&modelClass, &modelClass).first->second;
}

const KPModelEntity* KPModelSchema::modelEntityForClass(const KPModelClass& modelClass) const
{
    const auto found = m_modelEntities.find(&modelClass);
    return found == m_modelEntities.end() ? nullptr : &found->second;
}

void KPModelSchema::addModelRelationForClass(const KPModelClass& parentClass, const QString& fieldName,
    const KPModelClass& childClass, KPModelEntityRelation::Predicate predicate)
{
    // Checked before the child is added: when a class is related to itself, adding the child would
    // otherwise make the parent appear declared. The child's entity is made even if the parent has
    // none.
    const bool hasParent = m_modelEntities.contains(&parentClass);
    const KPModelEntity& child = addModelEntityForClass(childClass);
    if (hasParent)
        m_modelEntities.at(&parentClass).addModelRelationForFieldName(fieldName, child, std::move(predicate));
}

QHash<QString, std::shared_ptr<KPModelSchema>> KPModelSchemaFactory::modelSchemas()
{
    const std::scoped_lock lock(registry().mutex);
    // The caller gets its own copy of the table and can walk it without the lock; the schemas in
    // it are shared.
    return registry().schemas;
}

std::shared_ptr<KPModelSchema> KPModelSchemaFactory::modelSchemaForName(const QString& name)
{
    return modelSchemas().value(name);
}

std::shared_ptr<KPModelSchema> KPModelSchemaFactory::createModelSchema(
    const QString& name, const KPModelDescriptor& descriptor)
{
    return findOrCreate(name, &descriptor);
}

std::shared_ptr<KPModelSchema> KPModelSchemaFactory::createModelSchema(const QString& name)
{
    return findOrCreate(name, nullptr);
}

void KPModelSchemaFactory::removeModelSchemaForName(const QString& name)
{
    const std::scoped_lock lock(registry().mutex);
    registry().schemas.remove(name);
}

void KPModelSchemaFactory::removeAllModelSchemas()
{
    const std::scoped_lock lock(registry().mutex);
    registry().schemas.clear();
}

} // namespace vzt
