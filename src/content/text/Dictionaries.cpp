/*
 * Turns feed dictionaries into flat maps of text for analytics reports, and reads single values
 * without JSON's null. The map overload runs through the general block-based copy, while the JSON
 * overload walks its object directly. Both share the two private helpers for keys and values.
 */
#include "content/text/Dictionaries.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vzt {
namespace {

QString analyticsKey(const QString& key)
{
    // Without a "-" the index is -1, so the whole key stays; "story-page-id" becomes "id".
    return key.mid(key.lastIndexOf('-') + 1);
}

QString analyticsText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Nullptr: return QStringLiteral("<null>");
    // Gives "1" or "0", where the default branch would give "true" or "false".
    case QMetaType::Bool: return QString::number(value.toInt());
    case QMetaType::QVariantList:
    // A list or map has no plain text form in `QVariant`, so `toString` would lose its content.
    case QMetaType::QVariantMap: return QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
    default: return value.toString();
    }
}

} // namespace

QVariantMap sanitizedDictionaryWithKeySanitationBlock(const QVariantMap& dictionary,
    const std::function<QString(const QString& key, const QVariant& value)>& keyBlock,
    const std::function<QVariant(const QString& key, const QVariant& value)>& valueBlock)
{
    QVariantMap sanitized;
    // Keys that become equal overwrite one another, and the later in key order wins: of "a-id" and
    // "b-id" the value of "b-id" stays.
    for (const auto& [key, value] : dictionary.asKeyValueRange())
        sanitized.insert(keyBlock ? keyBlock(key, value) : key, valueBlock ? valueBlock(key, value) : value);
    return sanitized;
}

QVariantMap cleanAnalyticsDictionary(const QVariantMap& dictionary)
{
    return sanitizedDictionaryWithKeySanitationBlock(
        dictionary, [](const QString& key, const QVariant&) { return analyticsKey(key); },
        [](const QString&, const QVariant& value) { return analyticsText(value); });
}

QVariantMap cleanAnalyticsDictionary(const QJsonObject& dictionary)
{
    QVariantMap cleaned;
    for (auto entry = dictionary.begin(); entry != dictionary.end(); ++entry)
        cleaned.insert(analyticsKey(entry.key()), analyticsText(entry.value().toVariant()));
    return cleaned;
}

QVariant objectForKeyNotNull(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    return value.typeId() == QMetaType::Nullptr ? QVariant() : value;
}

} // namespace vzt
