/*
 * Holds the fields of one model class by property name and adjusts how each maps to a key in the
 * data. Construction adds a field for each declared or inherited property; the customizing methods
 * then look one up and edit it in place. They rest on the two-argument customizeField, which sets
 * the data key before a formatter or transformers are attached. An unknown field name yields null
 * and changes nothing.
 */
#include "mapping/KPModelEntity.h"

#include "mapping/KPFormatter.h"
#include "platform/foundation/Url.h"

namespace vzt {

KPModelEntity::KPModelEntity(const KPModelClass* modelClass)
    : m_modelClass(modelClass)
{
    if (!modelClass)
        return;
    for (const auto& attributes : KPModelFieldAttributesFactory::fieldAttributesForClass(*modelClass))
        addField(KPModelField(attributes));
}

// The pointer leads into the entity's own map, so edits through it change the entity, and it must
// not be used after removeField for that name.
KPModelField* KPModelEntity::modelFieldForFieldName(const QString& fieldName)
{
    const auto found = m_modelFields.find(fieldName);
    return found == m_modelFields.end() ? nullptr : &found->second;
}

const KPModelField* KPModelEntity::modelFieldForDataName(const QString& dataName) const
{
    for (const auto& [name, field] : m_modelFields) {
        // Ignored fields have no data key and are passed over; of several keys that differ only in
        // case, the first in map order wins.
        if (field.dataFieldName && field.dataFieldName->compare(dataName, Qt::CaseInsensitive) == 0)
            return &field;
    }
    return nullptr;
}

void KPModelEntity::addField(KPModelField field)
{
    // The name is copied first because the field is moved from in the insertion below.
    const QString name = field.modelFieldName;
    if (!name.isEmpty())
        m_modelFields.insert_or_assign(name, std::move(field));
}

void KPModelEntity::removeField(const QString& fieldName)
{
    m_modelFields.erase(fieldName);
}

KPModelField* KPModelEntity::ignoreField(const QString& fieldName)
{
    return customizeField(fieldName, std::nullopt);
}

KPModelField* KPModelEntity::customizeField(const QString& fieldName, const DataKey& dataFieldName)
{
    KPModelField* field = modelFieldForFieldName(fieldName);
    // No key means ignored, an empty key means the field's own name, and other text is used as
    // given: for "title", "" gives "title" and "name" gives "name".
    if (field)
        field->dataFieldName = dataFieldName && dataFieldName->isEmpty() ? DataKey(fieldName) : dataFieldName;
    return field;
}

KPModelField* KPModelEntity::customizeField(
    const QString& fieldName, const DataKey& dataFieldName, std::shared_ptr<const KPFormatterDelegate> formatter)
{
    KPModelField* field = customizeField(fieldName, dataFieldName);
    if (field)
        field->formatter = std::move(formatter);
    return field;
}

KPModelField* KPModelEntity::customizeField(const QString& fieldName, const DataKey& dataFieldName,
    KPModelField::InputTransformer inTransformer, KPModelField::OutputTransformer outTransformer)
{
    KPModelField* field = customizeField(fieldName, dataFieldName);
    if (field) {
        field->formatter = nullptr;
        field->inputTransformer = std::move(inTransformer);
        field->outputTransformer = std::move(outTransformer);
    }
    return field;
}

KPModelField* KPModelEntity::customizeDateField(
    const QString& fieldName, const DataKey& dataFieldName, const QString& format)
{
    // An empty pattern returns before the field is touched, so its data key stays as it was.
    if (format.isEmpty())
        return nullptr;
    return customizeField(fieldName, dataFieldName, std::make_shared<KPDateFormatter>(DateFormat{.pattern = format}));
}

KPModelField* KPModelEntity::customizeNumberField(
    const QString& fieldName, const DataKey& dataFieldName, NumberStyle format)
{
    return customizeField(fieldName, dataFieldName, std::make_shared<KPNumberFormatter>(NumberFormat{.style = format}));
}

KPModelField* KPModelEntity::customizeURLField(const QString& fieldName, const DataKey& dataFieldName)
{
    // The lambda selects the transformer overload, which clears a formatter set earlier. JSON that
    // is not a string reaches Url as empty text.
    return customizeField(fieldName, dataFieldName, [](const QJsonValue& value) {
        const Url url(value.toString());
        return url ? QVariant::fromValue(url) : QVariant();
    });
}

void KPModelEntity::customizeFields(std::initializer_list<std::pair<const char*, const char*>> dataKeys)
{
    // Names that the entity lacks are passed over, and the remaining pairs still apply.
    for (const auto& [fieldName, dataFieldName] : dataKeys)
        customizeField(fieldName, dataFieldName);
}

void KPModelEntity::addModelRelationForFieldName(
    const QString& fieldName, const KPModelEntity& modelEntity, KPModelEntityRelation::Predicate predicate)
{
    if (KPModelField* field = modelFieldForFieldName(fieldName))
        field->addRelatedModelEntity(modelEntity, std::move(predicate));
}

QString KPModelEntity::description() const
{
    return QStringLiteral("<KPModelEntity %1> modelClass: %2")
        .arg(QString::asprintf("%p", this), m_modelClass ? m_modelClass->name : QString());
}

} // namespace vzt
