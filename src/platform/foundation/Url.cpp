#include "platform/foundation/Url.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <cctype>
#include <string_view>

namespace vzt {
namespace {

enum Component { Scheme = 1, Host, Port, Path, Query, Fragment };

bool mayStandUnescaped(char byte)
{
    constexpr std::string_view kPunctuation = "-._~:/?#[]@!$&'()*+,;=";
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
        || kPunctuation.find(byte) != std::string_view::npos;
}

bool isEscapeAt(const QByteArray& bytes, qsizetype at)
{
    return bytes[at] == '%' && at + 2 < bytes.size() && std::isxdigit(uchar(bytes[at + 1]))
        && std::isxdigit(uchar(bytes[at + 2]));
}

/// Null when the text has no such component.
QString component(const QString& text, Component wanted)
{
    static const auto& pattern = *new QRegularExpression(
        R"(^(?:([A-Za-z][A-Za-z0-9+.-]*):)?(?://(?:[^/?#]*@)?(\[[^\]/?#]*\]|[^:/?#]*)(?::([^/?#]*))?)?)"
        R"(([^?#]*)(?:\?([^#]*))?(?:#(.*))?)");
    return pattern.match(text).captured(wanted);
}

std::optional<QString> presentComponent(const QString& text, Component wanted)
{
    const QString found = component(text, wanted);
    return found.isNull() ? std::nullopt : std::optional(found);
}

QString decoded(const QString& text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

QString withoutDotSegments(const QString& path)
{
    const QStringList segments = path.split('/');
    QStringList kept;
    for (const QString& segment : segments) {
        if (segment == ".." && kept.size() > 1)
            kept.removeLast();
        else if (segment != "." && segment != "..")
            kept.append(segment);
    }
    if (segments.last() == "." || segments.last() == "..")
        kept.append(QString());
    return kept.join('/');
}

/// The text up to the first of `delimiters`.
QString before(const QString& text, const QString& delimiters)
{
    const auto end = std::find_first_of(text.begin(), text.end(), delimiters.begin(), delimiters.end());
    return text.left(end - text.begin());
}

} // namespace

Url::Url(const QString& text)
{
    if (percentEscape(text) == text)
        m_text = text;
}

Url Url::fromLocalFile(const QString& path)
{
    return Url("file://" + QString::fromLatin1(path.toUtf8().toPercentEncoding("/")));
}

QString Url::scheme() const
{
    return component(m_text, Scheme);
}

QString Url::host() const
{
    const QString host = component(m_text, Host);
    return host.startsWith('[') ? host.mid(1, host.size() - 2) : host;
}

std::optional<int> Url::port() const
{
    bool isNumber = false;
    const int port = component(m_text, Port).toUShort(&isNumber);
    return isNumber ? std::optional(port) : std::nullopt;
}

QString Url::path() const
{
    const QString path = encodedPath();
    return decoded(path.size() > 1 && path.endsWith('/') ? path.chopped(1) : path);
}

QString Url::encodedPath() const
{
    return component(m_text, Path);
}

QStringList Url::pathSegments() const
{
    QStringList segments = encodedPath().split('/', Qt::SkipEmptyParts);
    std::ranges::transform(segments, segments.begin(), decoded);
    return segments;
}

QString Url::lastPathComponent() const
{
    const QStringList segments = pathSegments();
    return segments.isEmpty() ? path() : segments.last();
}

QString Url::pathExtension() const
{
    const QString name = lastPathComponent();
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 ? name.mid(dot + 1) : QString();
}

std::optional<QString> Url::query() const
{
    return presentComponent(m_text, Query);
}

std::optional<QString> Url::queryValue(const QString& name) const
{
    for (const QString& pair : component(m_text, Query).split('&', Qt::SkipEmptyParts)) {
        if (decoded(pair.section('=', 0, 0)) == name)
            return decoded(pair.section('=', 1));
    }
    return std::nullopt;
}

std::optional<QString> Url::fragment() const
{
    return presentComponent(m_text, Fragment);
}

bool Url::isWeb() const
{
    const QString name = scheme().toLower();
    return (name == "http" || name == "https") && !host().isEmpty();
}

bool Url::isLocalFile() const
{
    return scheme().toLower() == "file";
}

Url Url::resolved(const QString& reference) const
{
    if (!component(reference, Scheme).isEmpty())
        return Url(reference);
    if (reference.startsWith("//"))
        return Url(scheme() + ':' + reference);
    if (reference.isEmpty() || reference.startsWith('#'))
        return Url(before(m_text, "#") + reference);
    if (reference.startsWith('?'))
        return Url(before(m_text, "?#") + reference);

    const QString basePath = encodedPath();
    const QString origin = before(m_text, "?#").chopped(basePath.size());
    const QString path = before(reference, "?#");
    const QString folder = basePath.isEmpty() ? "/" : basePath.left(basePath.lastIndexOf('/') + 1);
    return Url(origin + withoutDotSegments(path.startsWith('/') ? path : folder + path) + reference.mid(path.size()));
}

QString percentEscape(const QString& text, const QString& alsoEscape)
{
    const QByteArray bytes = text.toUtf8();
    const QByteArray extra = alsoEscape.toLatin1();

    QByteArray escaped;
    escaped.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        if ((mayStandUnescaped(bytes[at]) || isEscapeAt(bytes, at)) && !extra.contains(bytes[at]))
            escaped += bytes[at];
        else
            escaped += '%' + bytes.mid(at, 1).toHex().toUpper();
    }
    return QString::fromLatin1(escaped);
}

std::optional<QString> percentUnescape(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    for (qsizetype at = bytes.indexOf('%'); at >= 0; at = bytes.indexOf('%', at + 1)) {
        if (!isEscapeAt(bytes, at))
            return std::nullopt;
    }

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString result = decoder(QByteArray::fromPercentEncoding(bytes));
    return decoder.hasError() ? std::nullopt : std::optional(result);
}

} // namespace vzt
