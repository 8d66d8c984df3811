#include "radio/base/text/DrovellMiscUtil.h"

#include "platform/foundation/Numbers.h"
#include "platform/foundation/Url.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace vzt::radio::DrovellMiscUtil {

QString urlEncode(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding("'()*"));
}

std::optional<QString> urlDecode(const QString& text)
{
    return percentUnescape(text);
}

QString queryStringFromName(const QString& name, const QString& value)
{
    return urlEncode(name) + '=' + urlEncode(value);
}

QString queryStringFromQueryArray(const QStringList& pairs)
{
    return pairs.join('&');
}

QStringList queryArrayFromDictionary(const QVariantMap& dictionary)
{
    QStringList pairs;
    for (const auto& [name, value] : dictionary.asKeyValueRange())
        pairs.append(queryStringFromName(name, value.typeId() == QMetaType::QString ? value.toString() : QString()));
    return pairs;
}

QString queryStringFromDictionary(const QVariantMap& dictionary)
{
    return queryStringFromQueryArray(queryArrayFromDictionary(dictionary));
}

QString queryStringFromTupleArray(const QList<RQTuple>& tuples)
{
    QStringList pairs;
    for (const RQTuple& tuple : tuples)
        pairs.append(queryStringFromName(tuple.name, tuple.value));
    return queryStringFromQueryArray(pairs);
}

QList<RQTuple> tupleArrayFromQueryString(const QString& query)
{
    QList<RQTuple> tuples;
    for (const QString& pair : query.split('&')) {
        const auto name = urlDecode(pair.section('=', 0, 0));
        const auto value = urlDecode(pair.section('=', 1));
        if (name && value)
            tuples.append({*name, *value});
    }
    return tuples;
}

QMap<QString, QString> dictionaryFromQueryString(const QString& query)
{
    QMap<QString, QString> dictionary;
    for (const RQTuple& tuple : tupleArrayFromQueryString(query))
        dictionary.insert(tuple.name, tuple.value);
    return dictionary;
}

QByteArray md5DataFromUTF8String(const QString& text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
}

QString md5LowerHexFromUTF8String(const QString& text)
{
    return QString::fromLatin1(md5DataFromUTF8String(text).toHex());
}

QString md5UpperHexFromUTF8String(const QString& text)
{
    return md5LowerHexFromUTF8String(text).toUpper();
}

QStringList arrayFromCSV(const QString& text)
{
    return QString(text).replace(',', ' ').split(' ', Qt::SkipEmptyParts);
}

QSet<QString> setFromCSV(const QString& text)
{
    const QStringList tokens = arrayFromCSV(text);
    return {tokens.begin(), tokens.end()};
}

QSet<int> numericalSetFromStringSet(const QSet<QString>& texts)
{
    QSet<int> numbers;
    for (const QString& text : texts)
        numbers.insert(intValue(text));
    return numbers;
}

QSet<int> adTriggersFromSValues(const QString& text)
{
    static const QRegularExpression next("\\G[ ,sS]*([-+]?[0-9]+)");
    QSet<int> triggers;
    for (const QRegularExpressionMatch& match : next.globalMatch(text)) {
        if (const int trigger = intValue(match.captured(1)); trigger > 0)
            triggers.insert(trigger);
    }
    return triggers;
}

QString stringWithAlphaNumericCharactersOnly(const QString& text)
{
    static const QRegularExpression ends("\\A[^\\pL\\pM\\pN]+|[^\\pL\\pM\\pN]+\\z");
    return QString(text).remove(ends);
}

} // namespace vzt::radio::DrovellMiscUtil
