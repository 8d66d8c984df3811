#include "radio/base/text/Strings.h"

#include "radio/base/text/DrovellMiscUtil.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace vzt::radio {

QString stringByAppendingQueryString(const QString& url, const QString& query)
{
    if (query.isEmpty())
        return url;
    if (url.contains("://") && !url.contains('?'))
        return url + '?' + query;
    if (url.isEmpty() || url.endsWith('?') || url.endsWith('&'))
        return url + query;
    return url + '&' + query;
}

QString stringByAppendingUrlParam(const QString& url, const QString& name, const QString& value)
{
    return stringByAppendingQueryString(url, DrovellMiscUtil::queryStringFromName(name, value));
}

QString stringByAppendingUrlParam(const QString& url, const QString& name, qint64 value)
{
    return stringByAppendingUrlParam(url, name, QString::number(value));
}

QString stringByAppendingUrlParamWithNonEmptyStringValue(const QString& url, const QString& name, const QString& value)
{
    return value.isEmpty() ? url : stringByAppendingUrlParam(url, name, value);
}

QString stringByAppendingUrlParams(const QString& url, const QVariantMap& parameters)
{
    QString result = url;
    for (const auto& [name, value] : parameters.asKeyValueRange()) {
        if (value.typeId() == QMetaType::QString)
            result = stringByAppendingUrlParam(result, name, value.toString());
    }
    return result;
}

QString stringByReplacingPlaceholder(const QString& text, const QString& placeholder, const QString& replacement)
{
    return placeholder.isEmpty() ? text : QString(text).replace(placeholder, replacement);
}

QString stringByRedactingInfo(const QString& text)
{
    // A password's name may be the end of a longer one ("newpw"); a token's must be the whole name.
    static const QRegularExpression secret("(pw|password|(?<![^?&])(?:ws|token|access_token|tt))=[^&]*");
    return QString(text).replace(secret, "\\1=[REDACTED]");
}

QString safeSubstringToIndex(const QString& text, int index)
{
    constexpr int kDefaultLength = 16;
    const qsizetype length = index < 1 ? kDefaultLength : index;
    return text.size() > length + 1 ? text.left(length) : text;
}

std::optional<QString> lastChar(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text.right(1));
}

std::optional<QString> stringFromUTF8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? std::nullopt : std::optional(text);
}

std::optional<QByteArray> asciiData(const QString& text)
{
    const bool isAscii = std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() < 0x80; });
    return isAscii ? std::optional(text.toLatin1()) : std::nullopt;
}

void appendString(QByteArray& data, const QString& text)
{
    data += asciiData(text).value_or(QByteArray());
}

void appendLine(QByteArray& data, const QString& text)
{
    appendString(data, text);
    data += '\n';
}

void safeSetObject(QVariantMap& dictionary, const QVariant& value, const QString& key)
{
    if (value.isValid())
        dictionary.insert(key, value);
}

QVariantMap dictionaryWithKeyRemoved(QVariantMap dictionary, const QString& key)
{
    dictionary.remove(key);
    return dictionary;
}

} // namespace vzt::radio
