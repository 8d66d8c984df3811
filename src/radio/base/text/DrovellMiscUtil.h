#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace vzt::radio {

/// A query parameter, for queries whose order matters.
struct RQTuple {
    QString name;
    QString value;

    bool operator==(const RQTuple&) const = default;
};

/// Queries, digests and the value lists that the service sends.
namespace DrovellMiscUtil {

/// Escapes everything that could mean something in a URL, "%" included.
QString urlEncode(const QString& text);
/// Nothing for a malformed escape. "+" stays "+".
std::optional<QString> urlDecode(const QString& text);

QString queryStringFromName(const QString& name, const QString& value);
QString queryStringFromQueryArray(const QStringList& pairs);
/// In the order of the names. A value that is not a string is written empty.
QStringList queryArrayFromDictionary(const QVariantMap& dictionary);
QString queryStringFromDictionary(const QVariantMap& dictionary);
QString queryStringFromTupleArray(const QList<RQTuple>& tuples);
/// Pairs that do not decode are left out.
QList<RQTuple> tupleArrayFromQueryString(const QString& query);
/// The last pair of a name wins.
QMap<QString, QString> dictionaryFromQueryString(const QString& query);

QByteArray md5DataFromUTF8String(const QString& text);
QString md5LowerHexFromUTF8String(const QString& text);
QString md5UpperHexFromUTF8String(const QString& text);

/// The tokens between blanks and commas.
QStringList arrayFromCSV(const QString& text);
QSet<QString> setFromCSV(const QString& text);
QSet<int> numericalSetFromStringSet(const QSet<QString>& texts);
/// The positive numbers of a list such as "s10, s20", up to the first thing that does not belong in one.
QSet<int> adTriggersFromSValues(const QString& text);
/// Trims everything but letters and digits from both ends.
QString stringWithAlphaNumericCharactersOnly(const QString& text);

} // namespace DrovellMiscUtil
} // namespace vzt::radio
