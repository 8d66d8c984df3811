#pragma once

#include "mapping/KPModelField.h"
#include "platform/foundation/NumberFormat.h"

#include <map>

namespace vzt {

/// How one model class stands in the data: at first one field for each declared property, keyed by its name.
///
/// Every customize operation answers the field it changed, or null when the class has no such property. As a data key,
/// nothing makes the field ignored and an empty text restores the property's name.
class KPModelEntity {
public:
    using DataKey = std::optional<QString>;

    explicit KPModelEntity(const KPModelClass* modelClass = nullptr);

    const KPModelClass* modelClass() const { return m_modelClass; }
    const std::map<QString, KPModelField>& modelFields() const { return m_modelFields; }

    KPModelField* modelFieldForFieldName(const QString& fieldName);
    /// Without regard to case. Never an ignored field.
    const KPModelField* modelFieldForDataName(const QString& dataName) const;

    void addField(KPModelField field);
    void removeField(const QString& fieldName);

    KPModelField* ignoreField(const QString& fieldName);
    KPModelField* customizeField(const QString& fieldName, const DataKey& dataFieldName);
    KPModelField* customizeField(
        const QString& fieldName, const DataKey& dataFieldName, std::shared_ptr<const KPFormatterDelegate> formatter);
    /// Also clears the formatter.
    KPModelField* customizeField(const QString& fieldName, const DataKey& dataFieldName,
        KPModelField::InputTransformer inTransformer, KPModelField::OutputTransformer outTransformer = {});
    /// Changes nothing when the pattern is empty.
    KPModelField* customizeDateField(const QString& fieldName, const DataKey& dataFieldName, const QString& format);
    KPModelField* customizeNumberField(const QString& fieldName, const DataKey& dataFieldName, NumberStyle format);
    /// For a property of type `Url`.
    KPModelField* customizeURLField(const QString& fieldName, const DataKey& dataFieldName);
    /// Gives several fields their keys, as pairs of property name and data key.
    void customizeFields(std::initializer_list<std::pair<const char*, const char*>> dataKeys);

    void addModelRelationForFieldName(
        const QString& fieldName, const KPModelEntity& modelEntity, KPModelEntityRelation::Predicate predicate = {});

    QString description() const;

    /// Makes the object for a dictionary, in place of the class's default constructor.
    std::function<std::shared_ptr<KPModel>(const KPModelClass&, const QJsonObject&)> objectCreateBlock;
    /// Runs after all fields of an object were set, with its whole dictionary.
    std::function<void(KPModel&, const QJsonObject&)> objectSetterBlock;

    /// Sets `objectSetterBlock` to a callback that takes the entity's own class.
    template <class Model>
    void setObjectSetterBlock(void (*block)(Model&, const QJsonObject&))
    {
        objectSetterBlock = [block](KPModel& object, const QJsonObject& dictionary) {
            if (auto* model = dynamic_cast<Model*>(&object))
                block(*model, dictionary);
        };
    }

private:
    const KPModelClass* m_modelClass;
    std::map<QString, KPModelField> m_modelFields;
};

} // namespace vzt
