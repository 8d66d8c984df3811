#pragma once

#include "platform/foundation/Object.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace vzt {

class Coder;

/// An object that keyed archives can hold.
class Archivable {
public:
    virtual ~Archivable() = default;

    virtual QString archiveClassName() const = 0;
    virtual void encodeWithCoder(Coder& coder) const = 0;
    /// Fills a newly made object. Any key may be missing or hold the wrong kind of value.
    virtual void decodeWithCoder(const Coder& coder) = 0;
    /// Lets a class whose instances are shared answer the existing one in place of this decoded one.
    virtual std::shared_ptr<Archivable> replacementAfterDecoding() { return nullptr; }
};

/// An object as a value of an archive, for use at any depth of lists and dictionaries. Null gives an invalid value.
QVariant archived(std::shared_ptr<Archivable> object);
std::shared_ptr<Archivable> archivedObject(const QVariant& value);

template <class T>
QVariant archived(const std::vector<std::shared_ptr<T>>& objects)
{
    QVariantList values;
    for (const auto& object : objects)
        values.append(archived(object));
    return values;
}

/// Null when `value` is no `T`.
template <class T>
std::shared_ptr<T> unarchived(const QVariant& value)
{
    return std::dynamic_pointer_cast<T>(archivedObject(value));
}

/// The elements of a list that are `T`s.
template <class T>
std::vector<std::shared_ptr<T>> unarchivedList(const QVariant& list)
{
    std::vector<std::shared_ptr<T>> objects;
    for (const QVariant& value : list.toList()) {
        if (auto object = unarchived<T>(value))
            objects.push_back(std::move(object));
    }
    return objects;
}

/// The keyed fields of one object: property-list values, JSON's null, and `archived` objects.
class Coder {
public:
    Coder() = default;
    explicit Coder(QVariantMap fields);

    /// An invalid value leaves the key out.
    void encode(const QString& key, const QVariant& value);
    template <class T>
    void encode(const QString& key, const std::optional<T>& value)
    {
        if (value)
            encode(key, *value);
    }
    template <class T>
    void encode(const QString& key, const std::shared_ptr<T>& object)
    {
        encode(key, archived(object));
    }
    template <class T>
    void encode(const QString& key, const std::vector<std::shared_ptr<T>>& objects)
    {
        encode(key, archived(objects));
    }

    bool contains(const QString& key) const { return m_fields.contains(key); }
    QVariant value(const QString& key) const { return m_fields.value(key); }
    std::optional<QString> string(const QString& key) const;
    template <class T>
    std::shared_ptr<T> object(const QString& key) const
    {
        return unarchived<T>(value(key));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> objects(const QString& key) const
    {
        return unarchivedList<T>(value(key));
    }

    const QVariantMap& fields() const { return m_fields; }

private:
    QVariantMap m_fields;
};

/// The classes that one archive may hold. Nothing else is ever made from stored bytes.
class ArchiveClasses {
public:
    using Factory = std::function<std::shared_ptr<Archivable>()>;

    /// Adding a class under a second name makes that name an alias, for archives written before a renaming.
    ArchiveClasses& add(const QString& className, Factory factory);
    template <class T>
    ArchiveClasses& add(const QString& className)
    {
        return add(className, [] { return make<T>(); });
    }

    std::shared_ptr<Archivable> create(const QString& className) const;

private:
    QHash<QString, Factory> m_factories;
};

/// Keyed archives. An object that is referred to several times is stored once and decoded as one instance.
namespace archive {

/// Nothing when `root` holds a value that cannot be archived.
std::optional<QByteArray> toData(const QVariant& root);
/// Invalid when the data is damaged or names a class that is not in `classes`.
QVariant fromData(const QByteArray& data, const ArchiveClasses& classes = {});

/// Replaces the file atomically.
bool writeFile(const QString& path, const QVariant& root);
QVariant readFile(const QString& path, const ArchiveClasses& classes = {});

} // namespace archive
} // namespace vzt
