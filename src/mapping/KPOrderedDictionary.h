#pragma once

#include "platform/foundation/Archive.h"

#include <QStringList>
#include <QVariantMap>

namespace vzt {

/// A dictionary that keeps its keys in an order. A position outside it reads as nothing and changes nothing.
class KPOrderedDictionary : public Object, public Archivable {
public:
    KPOrderedDictionary() = default;
    /// In the order of `array`; keys that it lacks follow in the dictionary's order.
    explicit KPOrderedDictionary(const QVariantMap& dictionary, const QStringList& array = {});

    /// Empty when the file is missing or holds something else.
    static std::shared_ptr<KPOrderedDictionary> withContentsOfFile(const QString& path);
    /// Replaces the file atomically.
    bool writeToFile(const QString& path) const;
    std::shared_ptr<KPOrderedDictionary> copy() const;

    int count() const { return int(m_array.size()); }
    const QStringList& allKeys() const { return m_array; }
    QStringList reversedKeys() const { return {m_array.rbegin(), m_array.rend()}; }
    QVariant objectForKey(const QString& key) const { return m_dictionary.value(key); }
    QVariant objectAtIndex(int index) const;
    QString keyAtIndex(int index) const { return m_array.value(index); }
    std::optional<int> indexOfKey(const QString& key) const;

    /// A new key goes last; an existing one keeps its place.
    void setObject(const QVariant& object, const QString& key);
    void insertObject(const QVariant& object, const QString& key, int index);
    void removeObjectForKey(const QString& key);
    void removeObjectAtIndex(int index);
    void removeLastObject() { removeObjectAtIndex(count() - 1); }
    /// Both ends included. False when `last` is below `first`.
    bool removeObjectFromIndex(int first, int last);
    bool removeObjectsInRange(int location, int length);

    /// The key ends at position `to`.
    void moveFromIndex(int from, int to);
    void exchangeObjectAtIndex(int index, int otherIndex);
    void swipeIndex(int index, int otherIndex) { exchangeObjectAtIndex(index, otherIndex); }
    void sortUsingFunction(const std::function<bool(const QString&, const QString&)>& isBefore);

    QString description(int indentLevel = 0) const;

    QString archiveClassName() const override { return QStringLiteral("KPOrderedDictionary"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

private:
    void assign(const QVariantMap& dictionary, const QStringList& array);
    bool holds(int index) const { return index >= 0 && index < count(); }

    QVariantMap m_dictionary;
    /// Every key of the dictionary, once.
    QStringList m_array;
};

/// A key or value as `KPOrderedDictionary::description` shows it.
QString KPDescriptionForObject(const QVariant& object, int indentLevel);

} // namespace vzt
