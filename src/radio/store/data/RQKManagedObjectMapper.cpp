/*
 * Moves values between the service's dictionaries and the attributes of stored objects, led by a
 * list of maps. On import a map looks up its key path, converts the value and hands it to apply,
 * which sets or clears the attribute. On export the attribute's value is converted back and put
 * under the same path. Both directions end with an optional completion block, which sees the
 * filled object or dictionary and can still change it. The default mapper has no maps and goes by
 * the names in the dictionary or on the object.
 */
#include "radio/store/data/RQKManagedObjectMapper.h"

#include "platform/foundation/Numbers.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vzt::radio {
namespace {

constexpr QLatin1String kDefaultDatePattern("yyyy-MM-dd'T'HH:mm:ss'Z'");

// Nothing means that the text is no date in this format, and importedValue then goes on with the
// text. With the default pattern, "News" is turned away without parsing because it does not end in
// Z. That test comes first, so front() is never reached for an empty text.
std::optional<QDateTime> dateIn(const QString& text, const DateFormat& format)
{
    // Nearly every text of a catalogue passes here, and asking the calendar is slow.
    const bool cannotFit = format.pattern == kDefaultDatePattern && !(text.endsWith('Z') && text.front().isDigit());
    return cannotFit ? std::nullopt : format.parse(text);
}

// A double is rounded to a whole number and written without an exponent: 12.7 becomes "13".
QString decimalText(const QVariant& number)
{
    return number.typeId() == QMetaType::Double ? QString::number(number.toDouble(), 'f', 0)
                                                : QString::number(integerOf(number));
}

/// Makes the dictionaries on the way even when there is no value to put at its end.
void setNested(QVariantMap& dictionary, const QStringList& path, const QVariant& value)
{
    if (path.size() > 1) {
        // Works on a copy of what is there already, so values that earlier maps put under the same
        // key survive. The path {"a", "b"} with 5 gives {"a": {"b": 5}}. A value at "a" that is no
        // dictionary is replaced.
        QVariantMap nested = dictionary.value(path.first()).toMap();
        setNested(nested, path.mid(1), value);
        dictionary.insert(path.first(), nested);
    } else if (value.isValid()) {
        dictionary.insert(path.first(), value);
    }
}

} // namespace

QVariant valueForKeyPath(const QVariantMap& dictionary, const QString& keyPath)
{
    // Takes one key per call: "content.seoLink" looks up "content", then "seoLink" inside it. A
    // step that is missing or no dictionary becomes an empty one, so the result is invalid rather
    // than an error.
    const auto dot = keyPath.indexOf('.');
    return dot < 0 ? dictionary.value(keyPath)
                   : valueForKeyPath(dictionary.value(keyPath.left(dot)).toMap(), keyPath.mid(dot + 1));
}

QString descriptionOf(const QVariantMap& dictionary)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(dictionary)).toJson(QJsonDocument::Compact));
}

RQKManagedObjectMap RQKManagedObjectMap::mapWithForeignKeyPath(const QString& keyPath, const QString& coreDataKey)
{
    return {keyPath, coreDataKey, rqk_defaultDateFormatter()};
}

RQKManagedObjectMap RQKManagedObjectMap::mapWithNumberFormatter(const QString& keyPath, const QString& coreDataKey)
{
    return {keyPath, coreDataKey, std::nullopt, true};
}

std::vector<RQKManagedObjectMap> RQKManagedObjectMap::mapsFromDictionary(const QMap<QString, QString>& keysByPath)
{
    // A QMap runs in the order of its keys, so the maps are sorted by key path and not by how the
    // caller listed them. This decides which one wins when two paths lead to the same attribute.
    std::vector<RQKManagedObjectMap> maps;
    for (const auto& [keyPath, key] : keysByPath.asKeyValueRange())
        maps.push_back(mapWithForeignKeyPath(keyPath, key));
    return maps;
}

DateFormat RQKManagedObjectMap::rqk_defaultDateFormatter()
{
    return {kDefaultDatePattern, DateFormat::kFixedEnglish, QTimeZone::utc()};
}

QVariant RQKManagedObjectMap::importedValue(const QVariant& value) const
{
    // Only text is parsed. A number turns into text here if the map has a number formatter, and
    // other values pass unchanged.
    if (value.typeId() != QMetaType::QString)
        return hasNumberFormatter && isNumber(value) ? decimalText(value) : value;

    const QString text = value.toString();
    if (const auto date = dateFormatter ? dateIn(text, *dateFormatter) : std::nullopt)
        return *date;
    bool isDecimal = false;
    const double number = hasNumberFormatter ? text.toDouble(&isDecimal) : 0;
    return isDecimal && std::isfinite(number) ? number : value;
}

QVariant RQKManagedObjectMap::exportedValue(const QVariant& value) const
{
    if (dateFormatter && value.typeId() == QMetaType::QDateTime)
        return dateFormatter->format(value.toDateTime());
    return hasNumberFormatter && isNumber(value) ? decimalText(value) : value;
}

RQKManagedObjectMapper::RQKManagedObjectMapper(QString uniqueComparisonKey, std::vector<RQKManagedObjectMap> maps)
    : m_uniqueComparisonKey(std::move(uniqueComparisonKey))
    , m_mapsArray(std::move(maps))
{
}

QString RQKManagedObjectMapper::foreignUniqueComparisonKey() const
{
    // Runs through to the end without stopping, because the last map to an attribute is also the
    // one whose value remains after an import.
    QString keyPath;
    for (const auto& map : m_mapsArray) {
        if (map.coreDataKey == m_uniqueComparisonKey)
            keyPath = map.inputKeyPath;
    }
    return keyPath;
}

std::optional<QString> RQKManagedObjectMapper::operator[](const QString& coreDataKey) const
{
    const auto found = std::ranges::find(m_mapsArray, coreDataKey, &RQKManagedObjectMap::coreDataKey);
    return found == m_mapsArray.end() ? std::nullopt : std::optional(found->inputKeyPath);
}

void RQKManagedObjectMapper::setInformationFromDictionary(const QVariantMap& dictionary, StoredObject& object) const
{
    // Maps are applied in order, so for a shared attribute the last one decides. If its value is
    // missing, it clears what an earlier map set, unless ignoreNullValueOverwrites is on.
    for (const auto& map : m_mapsArray)
        apply(map.importedValue(valueForKeyPath(dictionary, map.inputKeyPath)), map.coreDataKey, object);
    completeImport(dictionary, object);
}

QVariantMap RQKManagedObjectMapper::dictionaryRepresentationOfManagedObject(const StoredObject& object) const
{
    QVariantMap dictionary;
    // The path is passed as a list of one element, so its dots stay part of the key.
    for (const auto& map : m_mapsArray)
        setNested(dictionary, {map.inputKeyPath}, map.exportedValue(object.valueForKey(map.coreDataKey)));
    return completedExport(dictionary, object);
}

QVariantMap RQKManagedObjectMapper::hierarchicalDictionaryRepresentationOfManagedObject(
    const StoredObject& object) const
{
    QVariantMap dictionary;
    // Splitting at the dots gives one level for each key. An unset attribute can still leave an
    // empty dictionary on the way to its place.
    for (const auto& map : m_mapsArray)
        setNested(dictionary, map.inputKeyPath.split('.'), map.exportedValue(object.valueForKey(map.coreDataKey)));
    return completedExport(dictionary, object);
}

void RQKManagedObjectMapper::apply(const QVariant& value, const QString& key, StoredObject& object) const
{
    // A value that the attribute does not accept takes the second branch too, so it clears the
    // attribute just as a missing one does.
    if (value.isValid() && object.acceptsValue(value, key))
        object.setValue(value, key);
    else if (!ignoreNullValueOverwrites)
        object.setValue({}, key);
}

void RQKManagedObjectMapper::completeImport(const QVariantMap& dictionary, StoredObject& object) const
{
    if (importCompletionBlock)
        importCompletionBlock(dictionary, object);
}

QVariantMap RQKManagedObjectMapper::completedExport(QVariantMap dictionary, const StoredObject& object) const
{
    if (exportCompletionBlock)
        exportCompletionBlock(dictionary, object);
    return dictionary;
}

void RQKManagedObjectDefaultMapper::setInformationFromDictionary(
    const QVariantMap& dictionary, StoredObject& object) const
{
    // Goes through the keys that are present, so an attribute the dictionary does not name keeps
    // its value. Mapped imports differ: there a missing value clears it by default. Values are
    // passed on without a map's conversion.
    for (const auto& [key, value] : dictionary.asKeyValueRange())
        apply(value, key, object);
    completeImport(dictionary, object);
}

QVariantMap RQKManagedObjectDefaultMapper::dictionaryRepresentationOfManagedObject(const StoredObject& object) const
{
    QVariantMap dictionary;
    for (const AttributeBase* attribute : object.attributes()) {
        // A map made for the moment gives dates the default text form, as in a mapped export.
        const auto map = RQKManagedObjectMap::mapWithForeignKeyPath(attribute->name(), attribute->name());
        setNested(dictionary, {map.inputKeyPath}, map.exportedValue(attribute->variant()));
    }
    return completedExport(dictionary, object);
}

QVariantMap RQKManagedObjectDefaultMapper::hierarchicalDictionaryRepresentationOfManagedObject(
    const StoredObject& object) const
{
    // Attribute names are single keys here, so there is no path to split into levels.
    return dictionaryRepresentationOfManagedObject(object);
}

} // namespace vzt::radio
