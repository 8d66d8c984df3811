#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace vzt::radio {

/// Appends an encoded query after the "?" or "&" that `url` still needs. Also works on a bare query.
QString stringByAppendingQueryString(const QString& url, const QString& query);
/// Appends one pair, encoding both name and value.
QString stringByAppendingUrlParam(const QString& url, const QString& name, const QString& value);
QString stringByAppendingUrlParam(const QString& url, const QString& name, qint64 value);
/// Leaves `url` alone when the value is empty.
QString stringByAppendingUrlParamWithNonEmptyStringValue(const QString& url, const QString& name, const QString& value);
/// Appends the entries whose values are strings, in the order of their names.
QString stringByAppendingUrlParams(const QString& url, const QVariantMap& parameters);

QString stringByReplacingPlaceholder(const QString& text, const QString& placeholder, const QString& replacement);
/// Hides the passwords and tokens of a URL or query. Every URL goes through it on its way to the log.
QString stringByRedactingInfo(const QString& text);
/// The first `index` characters (16 when below 1), unless that would cut off only one.
QString safeSubstringToIndex(const QString& text, int index);
std::optional<QString> lastChar(const QString& text);

/// Nothing when the bytes are not valid UTF-8.
std::optional<QString> stringFromUTF8(const QByteArray& bytes);
/// Nothing when a character lies outside ASCII.
std::optional<QByteArray> asciiData(const QString& text);
/// Appends nothing when `text` is not ASCII; `appendLine` still ends the line.
void appendString(QByteArray& data, const QString& text);
void appendLine(QByteArray& data, const QString& text);

/// Changes nothing when `value` is absent: an invalid variant, or an empty optional.
void safeSetObject(QVariantMap& dictionary, const QVariant& value, const QString& key);
template <class T>
void safeSetObject(QVariantMap& dictionary, const std::optional<T>& value, const QString& key)
{
    if (value)
        dictionary.insert(key, QVariant::fromValue(*value));
}
QVariantMap dictionaryWithKeyRemoved(QVariantMap dictionary, const QString& key);

} // namespace vzt::radio
