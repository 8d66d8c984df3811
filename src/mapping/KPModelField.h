#pragma once

#include "mapping/KPModelClass.h"

#include <QJsonObject>
#include <QJsonValue>

namespace vzt {

class KPFormatterDelegate;
class KPModelEntity;

/// One kind of child that a field may hold, and how to recognise its dictionary.
struct KPModelEntityRelation {
    using Predicate = std::function<bool(const QJsonObject&)>;

    /// Owned by the schema.
    const KPModelEntity* entity = nullptr;
    Predicate predicate;
};

/// How one property stands in the data.
class KPModelField {
public:
    /// From the data's value to the property's; an invalid result clears the property.
    using InputTransformer = std::function<QVariant(const QJsonValue&)>;
    using OutputTransformer = std::function<QVariant(const QVariant&)>;

    explicit KPModelField(KPModelFieldAttributes propertyAttributes = {});

    bool isReadOnly() const { return attributes.getter && attributes.readonly(); }
    bool isIgnored() const { return !dataFieldName; }
    bool isComplexType() const;
    bool isBooleanType() const { return attributes.propertyType == KPPropertyType::Boolean; }

    KPModelField& setDefaultValueChainable(QVariant value);
    KPModelField& setValidationBlockChainable(std::function<void()> block);

    /// Does nothing when the entity is related already. No predicate accepts every dictionary.
    void addRelatedModelEntity(const KPModelEntity& entity, KPModelEntityRelation::Predicate predicate = {});
    std::vector<const KPModelEntity*> relatedModelEntities() const;
    bool hasRelatedModelEntities() const { return !entityRelations.empty(); }
    /// The entity of the latest relation that accepts the dictionary.
    const KPModelEntity* relatedModelEntityForAttributesDictionary(const QJsonObject& dictionary) const;

    QString description() const;

    std::vector<KPModelEntityRelation> entityRelations;
    KPModelFieldAttributes attributes;
    /// The key in the data. Without one the field is neither read nor written.
    std::optional<QString> dataFieldName;
    QString modelFieldName;
    std::shared_ptr<const KPFormatterDelegate> formatter;
    InputTransformer inputTransformer;
    OutputTransformer outputTransformer;
    QVariant defaultValue;
    /// Runs after the field was set from a value that the data held.
    std::function<void()> validationBlock;
};

} // namespace vzt
