#include "mapping/KPBaseModelSerializer.h"

#include "mapping/KPFormatter.h"

namespace vzt {
namespace {

/// Whether the object has the field's property. A creation callback may answer an object of any class.
bool fits(const KPModel& object, const KPModelEntity& entity)
{
    return entity.modelClass() && object.modelClass().isKindOf(*entity.modelClass());
}

} // namespace

KPBaseModelSerializer::KPBaseModelSerializer(std::shared_ptr<const KPModelSchema> schema)
    : m_schema(std::move(schema))
{
}

Error KPBaseModelSerializer::serializationError(const QString& message, const std::optional<Error>& underlyingError)
{
    Error error{.domain = KPDataErrorDomain, .localizedDescription = message};
    if (underlyingError)
        error.userInfo.insert(KPUnderlyingErrorKey, QVariant::fromValue(*underlyingError));
    return error;
}

std::optional<Error> KPBaseModelSerializer::faultOfMapping(const KPModelClass& rootClass) const
{
    if (!m_schema)
        return serializationError("Failed to deserialize model, model schema is undefined.");
    if (!m_schema->modelEntityForClass(rootClass))
        return serializationError("Failed to serialize model, model schema has no root model entity defined.");
    return std::nullopt;
}

const KPModelEntity* KPBaseModelSerializer::entityOfProperty(const KPModelField& field) const
{
    const auto propertyClass = field.attributes.propertyClass;
    return propertyClass ? m_schema->modelEntityForClass(propertyClass()) : nullptr;
}

KPMapped<std::shared_ptr<KPModel>> KPBaseModelSerializer::deserializeFromDictionary(
    const QJsonValue& dictionary, const KPModelClass& rootClass) const
{
    if (auto fault = faultOfMapping(rootClass))
        return {.error = std::move(fault)};

    const QJsonObject values = dictionary.toObject();
    auto object = objectForEntity(*m_schema->modelEntityForClass(rootClass), values);
    const KPModelEntity* entity = object ? m_schema->modelEntityForClass(object->modelClass()) : nullptr;
    if (entity && dictionary.isObject())
        setObjectProperties(*object, values, *entity);
    return {std::move(object)};
}

std::shared_ptr<KPModel> KPBaseModelSerializer::objectForEntity(
    const KPModelEntity& entity, const QJsonObject& values) const
{
    const KPModelClass* modelClass = entity.modelClass();
    if (!modelClass)
        return nullptr;
    return entity.objectCreateBlock ? entity.objectCreateBlock(*modelClass, values) : modelClass->create();
}

void KPBaseModelSerializer::setObjectProperties(
    KPModel& object, const QJsonObject& dictionary, const KPModelEntity& entity) const
{
    if (!fits(object, entity))
        return;

    for (const auto& [name, field] : entity.modelFields()) {
        if (field.isIgnored())
            continue;
        const QJsonValue value = dictionary.value(*field.dataFieldName);
        if (value.isUndefined()) {
            setDefaultValue(object, field);
            continue;
        }
        setObjectValue(object, value, field);
        if (field.validationBlock)
            field.validationBlock();
    }
    if (entity.objectSetterBlock)
        entity.objectSetterBlock(object, dictionary);
}

void KPBaseModelSerializer::setDefaultValue(KPModel& object, const KPModelField& field) const
{
    if (!field.defaultValue.isValid())
        return;

    // A default that data could hold is converted like data; any other is a finished value.
    const QJsonValue asData = QJsonValue::fromVariant(field.defaultValue);
    if (asData.toVariant() == field.defaultValue)
        setObjectValue(object, asData, field);
    else
        assign(object, field.defaultValue, field);
}

void KPBaseModelSerializer::setObjectValue(KPModel& object, const QJsonValue& value, const KPModelField& field) const
{
    assign(object, transformDataValue(value, field), field);
}

void KPBaseModelSerializer::assign(KPModel& object, const QVariant& value, const KPModelField& field) const
{
    if (field.attributes.setter && (!field.isComplexType() || canAssignFromObject(value, field)))
        field.attributes.setter(object, value);
}

bool KPBaseModelSerializer::canAssignFromObject(const QVariant& value, const KPModelField& field) const
{
    const auto conforms = field.attributes.propertyProtocol;
    return field.attributes.propertyType != KPPropertyType::Protocol || (conforms && conforms(value));
}

QVariant KPBaseModelSerializer::transformDataValue(const QJsonValue& value, const KPModelField& field) const
{
    if (field.inputTransformer)
        return field.inputTransformer(value);
    if (field.formatter)
        return field.formatter->objectFromString(kp::textIn(value.toVariant()).value_or(QString()));
    if (!field.hasRelatedModelEntities() && !entityOfProperty(field))
        return value.toVariant();
    if (value.isArray())
        return transformArrayDataValuesForField(field, value.toArray());
    if (value.isObject())
        return transformedEntityForField(field, value.toObject());
    return field.defaultValue;
}

QVariantList KPBaseModelSerializer::transformArrayDataValuesForField(
    const KPModelField& field, const QJsonArray& value) const
{
    QVariantList models;
    for (const QJsonValue& element : value) {
        if (!element.isObject())
            continue;
        if (QVariant model = transformedEntityForField(field, element.toObject()); model.isValid())
            models.append(std::move(model));
    }
    return models;
}

QVariant KPBaseModelSerializer::transformedEntityForField(
    const KPModelField& field, const QJsonObject& dictionary) const
{
    const KPModelEntity* entity = field.relatedModelEntityForAttributesDictionary(dictionary);
    if (!entity)
        entity = entityOfProperty(field);
    return entity ? transformEntityDataValue(*entity, dictionary) : QVariant();
}

QVariant KPBaseModelSerializer::transformEntityDataValue(const KPModelEntity& entity, const QJsonObject& value) const
{
    auto object = objectForEntity(entity, value);
    if (object)
        setObjectProperties(*object, value, entity);
    return modelValue(std::move(object));
}

KPMapped<std::optional<QVariantMap>> KPBaseModelSerializer::serializeToDictionary(const KPModel& object) const
{
    if (auto fault = faultOfMapping(object.modelClass()))
        return {.error = std::move(fault)};

    const KPModelEntity& entity = *m_schema->modelEntityForClass(object.modelClass());
    if (!fits(object, entity))
        return {.error = serializationError("The model schema's root entity class does not match the model class.")};
    return {getObjectProperties(object, entity)};
}

QVariantMap KPBaseModelSerializer::getObjectProperties(const KPModel& object, const KPModelEntity& entity) const
{
    QVariantMap dictionary;
    for (const auto& [name, field] : entity.modelFields()) {
        if (field.isIgnored())
            continue;
        if (const QVariant value = getObjectValue(object, field); value.isValid())
            dictionary.insert(*field.dataFieldName, value);
    }
    return dictionary;
}

QVariant KPBaseModelSerializer::getObjectValue(const KPModel& object, const KPModelField& field) const
{
    return field.attributes.getter ? transformModelValue(field.attributes.getter(object), field) : QVariant();
}

QVariant KPBaseModelSerializer::transformModelValue(const QVariant& value, const KPModelField& field) const
{
    if (!field.isComplexType())
        return value;

    QVariant data = value;
    if (field.outputTransformer)
        data = field.outputTransformer(value);
    else if (field.formatter)
        data = field.formatter->stringFromObject(value);

    if (data.typeId() == QMetaType::QVariantList)
        return transformArrayModelValuesForField(field, data.toList());
    data = dictionaryIfMapped(data);
    return data.isValid() ? data : field.defaultValue;
}

QVariant KPBaseModelSerializer::dictionaryIfMapped(const QVariant& value) const
{
    const auto model = modelIn(value);
    const KPModelEntity* entity = model ? m_schema->modelEntityForClass(model->modelClass()) : nullptr;
    return entity ? transformEntityModelValue(*entity, *model) : value;
}

QVariant KPBaseModelSerializer::transformEntityModelValue(const KPModelEntity& entity, const KPModel& value) const
{
    return fits(value, entity) ? QVariant(getObjectProperties(value, entity)) : QVariant();
}

QVariantList KPBaseModelSerializer::transformArrayModelValuesForField(
    const KPModelField& field, const QVariantList& value) const
{
    QVariantList elements;
    for (const QVariant& element : value) {
        if (QVariant data = dictionaryIfMapped(element); data.isValid())
            elements.append(std::move(data));
    }
    return elements;
}

} // namespace vzt
