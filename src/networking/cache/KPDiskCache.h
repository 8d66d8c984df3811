#pragma once

#include "networking/cache/KPCache.h"

#include <QStringList>

#include <mutex>

namespace vzt {

/// One file for each key, named by the key's hash, with its expiry in an extended attribute. Over its budget it deletes
/// the oldest files. The key is not stored, so keys with the same hash share a file.
class KPDiskCache : public KPCache {
public:
    static constexpr quint32 kDefaultCapacity = 20 << 20;

    /// Null when the folder cannot be made. Files that hold other classes than `classes` read as empty.
    static std::shared_ptr<KPDiskCache> withDiskPath(
        const QString& path, ArchiveClasses classes = {}, quint32 diskCapacity = kDefaultCapacity);
    /// Empty for an empty key.
    static QString fileNameForKey(const QString& key);

    explicit KPDiskCache(QString path, ArchiveClasses classes = {}, quint32 diskCapacity = kDefaultCapacity);

    const QString& location() const { return m_location; }
    QString diskPathForKey(const QString& key) const;

    quint32 diskCapacity() const;
    /// Trims at once.
    void setDiskCapacity(quint32 bytes);
    /// Measured at the start, and from then on only followed.
    qint64 currentDiskUsage() const;
    void setCurrentDiskUsage(qint64 bytes);

    bool hasObjectForKey(const QString& key) override;
    void removeObjectForKey(const QString& key) override;
    bool isObjectCurrentForKey(const QString& key) override;
    QVariant objectForKey(const QString& key, bool ignoreExpiration) override;
    /// A damaged file gives an item without an object.
    Item cacheItemForKey(const QString& key) override;
    std::optional<Error> clear() override;

protected:
    void setUp() override;
    bool addValidatedObject(const Item& item, const QString& key, std::optional<Error>* error) override;

    /// The format of a file's contents, which is a keyed archive unless a subclass has another.
    virtual std::optional<QByteArray> contentsForObject(const QVariant& object) const;
    virtual QVariant objectForContents(const QByteArray& contents) const;

private:
    bool createCacheDirectoryIfNeeded() const;
    bool moveIntoPlace(const QString& stagedPath, const QString& path, const QDateTime& expirationDate);
    void removeItemAtPath(const QString& path);
    void reduceCurrentDiskUsageIfNeeded();

    const QString m_location;
    const ArchiveClasses m_classes;

    /// Keeps each file, its attribute and the usage in step. Contents are written outside it, so that a slow disk holds
    /// up no lookup.
    mutable std::recursive_mutex m_mutex;
    quint32 m_diskCapacity;
    qint64 m_currentDiskUsage = 0;
};

} // namespace vzt
