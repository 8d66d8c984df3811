/*
 * Sets up one property's mapping record and chooses, among its related entities, the one that fits
 * a given dictionary. A field starts out keyed by its property's name; relations are appended as
 * they are declared, and the lookup walks them from the back. Relations hold bare pointers, so the
 * entities must outlive the field.
 */
#include "mapping/KPModelField.h"

#include "mapping/KPModelEntity.h"

#include <QStringList>

namespace vzt {

// The name is read from `attributes`, not from the moved parameter, so `attributes` must stay
// declared before `modelFieldName` in the class.
KPModelField::KPModelField(KPModelFieldAttributes propertyAttributes)
    : attributes(std::move(propertyAttributes))
    , modelFieldName(attributes.propertyName)
{
    // Without a property name there is no data key, and the field counts as ignored.
    if (!modelFieldName.isEmpty())
        dataFieldName = modelFieldName;
}

bool KPModelField::isComplexType() const
{
    const KPPropertyType type = attributes.propertyType;
    return type == KPPropertyType::Object || type == KPPropertyType::Protocol || type == KPPropertyType::Structure;
}

KPModelField& KPModelField::setDefaultValueChainable(QVariant value)
{
    defaultValue = std::move(value);
    return *this;
}

KPModelField& KPModelField::setValidationBlockChainable(std::function<void()> block)
{
    validationBlock = std::move(block);
    return *this;
}

void KPModelField::addRelatedModelEntity(const KPModelEntity& entity, KPModelEntityRelation::Predicate predicate)
{
    // Entities are compared by address. A repeated entity keeps its first predicate, and the new
    // one is dropped.
    if (std::ranges::count(entityRelations, &entity, &KPModelEntityRelation::entity) == 0)
        entityRelations.push_back({&entity, std::move(predicate)});
}

std::vector<const KPModelEntity*> KPModelField::relatedModelEntities() const
{
    std::vector<const KPModelEntity*> entities;
    for (const auto& relation : entityRelations)
        entities.push_back(relation.entity);
    return entities;
}

const KPModelEntity* KPModelField::relatedModelEntityForAttributesDictionary(const QJsonObject& dictionary) const
{
    // A relation without a predicate accepts everything, so it hides those declared before it and
    // serves as fallback for those declared after it.
    for (auto relation = entityRelations.rbegin(); relation != entityRelations.rend(); ++relation) {
        if (!relation->predicate || relation->predicate(dictionary))
            return relation->entity;
    }
    return nullptr;
}

QString KPModelField::description() const
{
    QStringList related;
    for (const auto* entity : relatedModelEntities())
        related.append(entity->description());
    return QStringLiteral("<KPModelField %1> dataFieldName: \"%2\" modelFieldName: \"%3\" relatedEntities: (%4)")
        .arg(QString::asprintf("%p", this), dataFieldName.value_or(QString()), modelFieldName, related.join(", "));
}

} // namespace vzt
