#pragma once

#include <QVariantMap>

#include <functional>

class QJsonObject;

namespace vzt {

/// A copy with every key and value replaced by what its block answers. A missing block leaves that side alone.
QVariantMap sanitizedDictionaryWithKeySanitationBlock(const QVariantMap& dictionary,
    const std::function<QString(const QString& key, const QVariant& value)>& keyBlock,
    const std::function<QVariant(const QString& key, const QVariant& value)>& valueBlock);

/// A feed's analytics values as they are reported: each key cut to what follows its last "-", each value as text.
QVariantMap cleanAnalyticsDictionary(const QVariantMap& dictionary);
QVariantMap cleanAnalyticsDictionary(const QJsonObject& dictionary);

/// Invalid when the key is missing or holds JSON's null.
QVariant objectForKeyNotNull(const QVariantMap& dictionary, const QString& key);

} // namespace vzt
