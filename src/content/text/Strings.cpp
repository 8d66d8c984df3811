/*
 * Cleans feed text, escapes and checks addresses, and recognises the news site's live-video page.
 * The address check rests on the whole-address escape, and the live check turns the configured
 * host into a pattern. The functions keep no state between calls.
 */
#include "content/text/Strings.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Url.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace vzt {
namespace {

/// Matches the host, with anything between the site's name and its top-level domain.
QString patternOfSite(const QString& host)
{
    const QStringList labels = host.split('.', Qt::SkipEmptyParts);
    const bool isDomainName = labels.size() >= 2 && labels.last().front().isLetter();
    if (!isDomainName)
        return QRegularExpression::escape(host);
    return QRegularExpression::escape(labels[labels.size() - 2]) + ".*" + QRegularExpression::escape(labels.last());
}

} // namespace

QString cleanedText(const QString& text)
{
    const QString trimmed = text.trimmed();
    const bool isMissing = trimmed.isEmpty() || text.compare(u"null", Qt::CaseInsensitive) == 0;
    return isMissing ? QStringLiteral("") : trimmed;
}

QString FENRIKTrim(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString().trimmed() : QString();
}

QString urlEncode(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QString urlEncode2(const QString& text)
{
    // The "%" goes first, so "%20" enters the second escape as "%2520".
    return percentEscape(QString(text).replace('%', "%25"));
}

bool isValidURLFormat(const QString& text)
{
    const Url url(urlEncode2(text));
    return !url.scheme().isEmpty() && !url.host().isEmpty();
}

QString newsSiteHost()
{
    const QString host = configuration::value("site/host");
    return host.isEmpty() ? Url(configuration::value(configuration::kServerUrl)).host() : host;
}

bool isLiveVideoURLString(const QString& text)
{
    const QString host = newsSiteHost();
    // An empty host has no site to match, and the plain search spares most texts the regular
    // expression.
    if (host.isEmpty() || !text.contains(u"/live", Qt::CaseInsensitive))
        return false;
    return text.contains(
        QRegularExpression(patternOfSite(host) + R"((:\d+)?/live)", QRegularExpression::CaseInsensitiveOption));
}

qint64 shortPartialSha1(const QString& text)
{
    constexpr int kDigits = 8;
    QString digits;
    // Bytes are joined as decimals without padding: 18, 200 and 7 give "182007". The cast keeps
    // bytes above 127 from turning negative.
    for (const char byte : QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1))
        digits += QString::number(quint8(byte));
    return digits.left(kDigits).toLongLong();
}

KeptRange trimCharactersInSet(const QString& text, const std::function<bool(QChar)>& isInSet)
{
    const int length = int(text.size());
    // This also holds for empty text, so `front` and `back` below have a character to read. "(a)"
    // with parentheses as the set gives location 1 and length 1.
    if (std::ranges::all_of(text, isInSet))
        return {0, length};
    const int start = isInSet(text.front()) ? 1 : 0;
    const int end = isInSet(text.back()) ? length - 1 : length;
    return {start, end - start};
}

} // namespace vzt
