#pragma once

#include "mapping/KPModelEntity.h"

#include <QHash>

#include <unordered_map>

namespace vzt {

/// One entity for each model class. A descriptor fills it; afterwards it is only read, from any thread.
class KPModelSchema : public Object {
public:
    /// The class's entity, made on first use.
    KPModelEntity& addModelEntityForClass(const KPModelClass& modelClass);
    const KPModelEntity* modelEntityForClass(const KPModelClass& modelClass) const;
    /// Declares that a field of `parentClass`, whose entity must exist, holds objects of `childClass`.
    void addModelRelationForClass(const KPModelClass& parentClass, const QString& fieldName,
        const KPModelClass& childClass, KPModelEntityRelation::Predicate predicate = {});

    template <class Model>
    KPModelEntity& addModelEntityForClass()
    {
        return addModelEntityForClass(Model::staticModelClass());
    }
    template <class Parent, class Child>
    void addModelRelationForClass(const QString& fieldName, KPModelEntityRelation::Predicate predicate = {})
    {
        addModelRelationForClass(
            Parent::staticModelClass(), fieldName, Child::staticModelClass(), std::move(predicate));
    }

private:
    std::unordered_map<const KPModelClass*, KPModelEntity> m_modelEntities;
};

class KPModelDescriptor {
public:
    virtual ~KPModelDescriptor() = default;
    virtual void describeModelSchema(KPModelSchema& schema) const = 0;
};

/// The process's schemas by name. Safe on any thread.
class KPModelSchemaFactory {
public:
    static QHash<QString, std::shared_ptr<KPModelSchema>> modelSchemas();
    static std::shared_ptr<KPModelSchema> modelSchemaForName(const QString& name);
    /// The schema registered under `name`, or else a new one that the descriptor fills. An empty name registers
    /// nothing.
    static std::shared_ptr<KPModelSchema> createModelSchema(const QString& name, const KPModelDescriptor& descriptor);
    static std::shared_ptr<KPModelSchema> createModelSchema(const QString& name);
    static void removeModelSchemaForName(const QString& name);
    static void removeAllModelSchemas();
};

} // namespace vzt
