/*
 * Pairs a map of values with a separate list of keys, so that entries are found by key but read,
 * moved and sorted by position. Reordering touches only the list, while adding and removing must
 * change both. Files and archives store the two parts, and loading passes them through `assign`,
 * which makes them agree again.
 */
#include "mapping/KPOrderedDictionary.h"

#include "platform/foundation/PropertyList.h"

namespace vzt {

KPOrderedDictionary::KPOrderedDictionary(const QVariantMap& dictionary, const QStringList& array)
{
    assign(dictionary, array);
}

void KPOrderedDictionary::assign(const QVariantMap& dictionary, const QStringList& array)
{
    m_dictionary = dictionary;
    // The wanted order comes first and the map's keys follow, because dropping duplicates keeps
    // the first occurrence. With keys a, b, c and the array c, x, c the list becomes c, x, a, b,
    // and the last step removes x, which has no value.
    m_array = array + dictionary.keys();
    m_array.removeDuplicates();
    m_array.removeIf([&](const QString& key) { return !dictionary.contains(key); });
}

std::shared_ptr<KPOrderedDictionary> KPOrderedDictionary::withContentsOfFile(const QString& path)
{
    // A failed read turns into an empty list and so takes the same way out as a file with too few
    // elements.
    const QVariantList stored = plist::readFile(path).value_or(QVariant()).toList();
    if (stored.size() < 2)
        return make<KPOrderedDictionary>();
    return make<KPOrderedDictionary>(stored[0].toMap(), stored[1].toStringList());
}

bool KPOrderedDictionary::writeToFile(const QString& path) const
{
    return plist::writeFile(path, QVariantList{m_dictionary, m_array});
}

std::shared_ptr<KPOrderedDictionary> KPOrderedDictionary::copy() const
{
    return make<KPOrderedDictionary>(m_dictionary, m_array);
}

QVariant KPOrderedDictionary::objectAtIndex(int index) const
{
    return holds(index) ? objectForKey(m_array[index]) : QVariant();
}

std::optional<int> KPOrderedDictionary::indexOfKey(const QString& key) const
{
    const auto index = m_array.indexOf(key);
    return index < 0 ? std::nullopt : std::optional(int(index));
}

void KPOrderedDictionary::setObject(const QVariant& object, const QString& key)
{
    // Must come before the insert, after which every key would look present and none would be
    // appended.
    if (!m_dictionary.contains(key))
        m_array.append(key);
    m_dictionary.insert(key, object);
}

void KPOrderedDictionary::insertObject(const QVariant& object, const QString& key, int index)
{
    // An index equal to the count is allowed and means the end.
    if (index < 0 || index > count())
        return;
    setObject(object, key);
    // An existing key does not make the list longer. With three keys and index 3, the count stays
    // 3 and the target becomes 2; a new key raises the count to 4, and 3 is valid as it stands.
    moveFromIndex(*indexOfKey(key), std::min(index, count() - 1));
}

void KPOrderedDictionary::removeObjectForKey(const QString& key)
{
    if (const auto index = indexOfKey(key))
        removeObjectAtIndex(*index);
}

void KPOrderedDictionary::removeObjectAtIndex(int index)
{
    if (holds(index))
        m_dictionary.remove(m_array.takeAt(index));
}

bool KPOrderedDictionary::removeObjectFromIndex(int first, int last)
{
    // Goes backwards so that a removal does not shift the positions still to come. Both ends are
    // clamped: -2 to 9 on three keys visits 2, 1, 0.
    for (int index = std::min(last, count() - 1); index >= std::max(first, 0); --index)
        removeObjectAtIndex(index);
    // Judges the arguments alone: 5 to 7 on three keys removes nothing and still gives true.
    return last >= first;
}

bool KPOrderedDictionary::removeObjectsInRange(int location, int length)
{
    // A length of 0 puts the last index below the first, so nothing is removed and the result is
    // false.
    return removeObjectFromIndex(location, location + length - 1);
}

void KPOrderedDictionary::moveFromIndex(int from, int to)
{
    if (holds(from) && holds(to))
        m_array.move(from, to);
}

void KPOrderedDictionary::exchangeObjectAtIndex(int index, int otherIndex)
{
    if (holds(index) && holds(otherIndex))
        m_array.swapItemsAt(index, otherIndex);
}

void KPOrderedDictionary::sortUsingFunction(const std::function<bool(const QString&, const QString&)>& isBefore)
{
    // Keys that rank equal keep their present order. The function must be a strict ordering, false
    // for equal keys.
    std::stable_sort(m_array.begin(), m_array.end(), isBefore);
}

QString KPOrderedDictionary::description(int indentLevel) const
{
    const QString indent = QStringLiteral("    ").repeated(indentLevel);
    QString text = indent + "{\n";
    for (const QString& key : m_array)
        text += indent + "    " + key + " = " + KPDescriptionForObject(objectForKey(key), indentLevel) + ";\n";
    return text + indent + "}\n";
}

void KPOrderedDictionary::encodeWithCoder(Coder& coder) const
{
    coder.encode("dictionary", m_dictionary);
    coder.encode("array", m_array);
}

void KPOrderedDictionary::decodeWithCoder(const Coder& coder)
{
    assign(coder.value("dictionary").toMap(), coder.value("array").toStringList());
}

QString KPDescriptionForObject(const QVariant& object, int indentLevel)
{
    if (const auto nested = unarchived<KPOrderedDictionary>(object))
        return nested->description(indentLevel);
    // A plain map has no order of its own to show, so its keys appear sorted.
    if (object.typeId() == QMetaType::QVariantMap)
        return KPOrderedDictionary(object.toMap()).description(indentLevel);
    if (object.typeId() != QMetaType::QVariantList && object.typeId() != QMetaType::QStringList)
        return object.toString();

    QStringList elements;
    for (const QVariant& element : object.toList())
        elements.append(KPDescriptionForObject(element, indentLevel));
    return '(' + elements.join(", ") + ')';
}

} // namespace vzt
