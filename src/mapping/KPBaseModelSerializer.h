#pragma once

#include "mapping/KPModelSchema.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QJsonArray>

namespace vzt {

inline const QString KPDataErrorDomain = QStringLiteral("KPDataErrorDomain");
/// Where a serializer's error holds the `Error` that caused it.
inline const QString KPUnderlyingErrorKey = QStringLiteral("underlyingError");

/// What a serializer answers. The value is empty after a failure, and may also be empty without one.
template <class T>
struct KPMapped {
    T value{};
    std::optional<Error> error;
};

/// Between models and the bytes of one format. One model travels as `modelValue`, several as a list of those.
class KPModelSerialization {
public:
    virtual ~KPModelSerialization() = default;

    virtual KPMapped<std::optional<QByteArray>> serializeToData(const QVariant& modelOrList) const = 0;
    /// Reads the value at the dot-separated path: a list when that is an array, otherwise one model.
    virtual KPMapped<QVariant> deserializeFromData(
        const QByteArray& data, const KPModelClass& rootClass, const QString& objectRootKeyPath = {}) const = 0;
};

/// Maps between dictionaries and models by a schema. Cheap to make; any number may share a schema across threads.
/// It knows no format, so its data operations give nothing.
class KPBaseModelSerializer : public KPModelSerialization {
public:
    explicit KPBaseModelSerializer(std::shared_ptr<const KPModelSchema> schema);

    const std::shared_ptr<const KPModelSchema>& schema() const { return m_schema; }

    KPMapped<std::optional<QByteArray>> serializeToData(const QVariant& modelOrList) const override { return {}; }
    KPMapped<QVariant> deserializeFromData(
        const QByteArray& data, const KPModelClass& rootClass, const QString& objectRootKeyPath = {}) const override
    {
        return {};
    }

    /// A value that is no dictionary gives a new object with nothing set.
    KPMapped<std::shared_ptr<KPModel>> deserializeFromDictionary(
        const QJsonValue& dictionary, const KPModelClass& rootClass) const;
    /// Absent values and empty lists are left out.
    KPMapped<std::optional<QVariantMap>> serializeToDictionary(const KPModel& object) const;

    /// The one model that the data holds; null for a list.
    template <class Model>
    KPMapped<std::shared_ptr<Model>> modelFromData(const QByteArray& data, const QString& keyPath = {}) const
    {
        auto [value, error] = deserializeFromData(data, Model::staticModelClass(), keyPath);
        return {std::dynamic_pointer_cast<Model>(modelIn(value)), std::move(error)};
    }
    template <class Model>
    std::shared_ptr<Model> modelFromDictionary(const QJsonValue& dictionary) const
    {
        return std::dynamic_pointer_cast<Model>(deserializeFromDictionary(dictionary, Model::staticModelClass()).value);
    }

protected:
    static Error serializationError(const QString& message, const std::optional<Error>& underlyingError = {});

    virtual std::shared_ptr<KPModel> objectForEntity(const KPModelEntity& entity, const QJsonObject& values) const;
    virtual void setObjectProperties(KPModel& object, const QJsonObject& dictionary, const KPModelEntity& entity) const;
    virtual void setObjectValue(KPModel& object, const QJsonValue& value, const KPModelField& field) const;
    virtual bool canAssignFromObject(const QVariant& value, const KPModelField& field) const;
    virtual QVariant transformDataValue(const QJsonValue& value, const KPModelField& field) const;
    virtual QVariant transformedEntityForField(const KPModelField& field, const QJsonObject& dictionary) const;
    virtual QVariant transformEntityDataValue(const KPModelEntity& entity, const QJsonObject& value) const;
    virtual QVariantList transformArrayDataValuesForField(const KPModelField& field, const QJsonArray& value) const;

    virtual QVariantMap getObjectProperties(const KPModel& object, const KPModelEntity& entity) const;
    virtual QVariant getObjectValue(const KPModel& object, const KPModelField& field) const;
    virtual QVariant transformModelValue(const QVariant& value, const KPModelField& field) const;
    virtual QVariant transformEntityModelValue(const KPModelEntity& entity, const KPModel& value) const;
    virtual QVariantList transformArrayModelValuesForField(const KPModelField& field, const QVariantList& value) const;

private:
    std::optional<Error> faultOfMapping(const KPModelClass& rootClass) const;
    const KPModelEntity* entityOfProperty(const KPModelField& field) const;
    void setDefaultValue(KPModel& object, const KPModelField& field) const;
    void assign(KPModel& object, const QVariant& value, const KPModelField& field) const;
    QVariant dictionaryIfMapped(const QVariant& value) const;

    std::shared_ptr<const KPModelSchema> m_schema;
};

/// No XML mapping is defined: both data operations give nothing, and no error.
class KPXMLModelSerializer : public KPBaseModelSerializer {
public:
    using KPBaseModelSerializer::KPBaseModelSerializer;
};

} // namespace vzt
