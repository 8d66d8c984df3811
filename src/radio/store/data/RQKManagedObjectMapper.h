#pragma once

#include "platform/foundation/DateFormat.h"
#include "radio/store/objects/StoredObject.h"

namespace vzt::radio {

/// The value at a path of keys joined by dots, or an invalid one.
QVariant valueForKeyPath(const QVariantMap& dictionary, const QString& keyPath);
/// A readable form of a dictionary, which nothing reads back.
QString descriptionOf(const QVariantMap& dictionary);

/// Leads one value of the service's dictionaries to one attribute.
struct RQKManagedObjectMap {
    /// With the default date form.
    static RQKManagedObjectMap mapWithForeignKeyPath(const QString& keyPath, const QString& coreDataKey);
    static RQKManagedObjectMap mapWithNumberFormatter(const QString& keyPath, const QString& coreDataKey);
    static std::vector<RQKManagedObjectMap> mapsFromDictionary(const QMap<QString, QString>& keysByPath);
    static DateFormat rqk_defaultDateFormatter();

    QVariant importedValue(const QVariant& value) const;
    QVariant exportedValue(const QVariant& value) const;

    QString inputKeyPath;
    QString coreDataKey;
    /// Text that it reads becomes a date, whatever the attribute holds.
    std::optional<DateFormat> dateFormatter;
    /// Numbers become decimal text, and decimal text becomes a number, whatever the attribute holds.
    bool hasNumberFormatter = false;
};

/// Fills stored objects from dictionaries, and turns them back into dictionaries. A value that does not fit its
/// attribute counts as missing. Once it is registered it is only read, on any thread.
class RQKManagedObjectMapper {
public:
    /// Later maps win over earlier ones.
    explicit RQKManagedObjectMapper(QString uniqueComparisonKey = {}, std::vector<RQKManagedObjectMap> maps = {});
    virtual ~RQKManagedObjectMapper() = default;

    /// The attribute that identifies an object, and the key path of the last map to it. Empty for none.
    const QString& uniqueComparisonKey() const { return m_uniqueComparisonKey; }
    QString foreignUniqueComparisonKey() const;
    /// The key path of the first map to an attribute.
    std::optional<QString> operator[](const QString& coreDataKey) const;

    virtual void setInformationFromDictionary(const QVariantMap& dictionary, StoredObject& object) const;
    /// Each key path is one key.
    virtual QVariantMap dictionaryRepresentationOfManagedObject(const StoredObject& object) const;
    virtual QVariantMap hierarchicalDictionaryRepresentationOfManagedObject(const StoredObject& object) const;

    /// Whether an import changes objects that exist already.
    bool overwriteObjectsWithServerChanges = true;
    /// Whether a missing value leaves the attribute as it is, instead of clearing it.
    bool ignoreNullValueOverwrites = false;
    std::function<void(const QVariantMap&, StoredObject&)> importCompletionBlock;
    std::function<void(QVariantMap&, const StoredObject&)> exportCompletionBlock;

protected:
    void apply(const QVariant& value, const QString& key, StoredObject& object) const;
    void completeImport(const QVariantMap& dictionary, StoredObject& object) const;
    QVariantMap completedExport(QVariantMap dictionary, const StoredObject& object) const;

private:
    QString m_uniqueComparisonKey;
    std::vector<RQKManagedObjectMap> m_mapsArray;
};

/// Serves entities without maps: keys are the names of attributes and relationships.
class RQKManagedObjectDefaultMapper : public RQKManagedObjectMapper {
public:
    void setInformationFromDictionary(const QVariantMap& dictionary, StoredObject& object) const override;
    QVariantMap dictionaryRepresentationOfManagedObject(const StoredObject& object) const override;
    QVariantMap hierarchicalDictionaryRepresentationOfManagedObject(const StoredObject& object) const override;
};

} // namespace vzt::radio
