/*
 * Stores header fields, reads a few facts from an answer's head and gives each error code its
 * description. Lookups go through the predicate of `named`, so `set` and `add` change an existing
 * field instead of writing a second one. Only the list given to the constructor can bring in
 * duplicates, of which `find` sees the first.
 */
#include "platform/http/Message.h"

namespace vzt::http {
namespace {

// The predicate holds a reference to `name`, so it must be used while the argument lives.
auto named(const QString& name)
{
    return [&name](const Headers::Field& field) { return field.first.compare(name, Qt::CaseInsensitive) == 0; };
}

/// They describe the request and the reader's software, and prove nothing about the reader.
const QStringList& fieldsForAnyHost()
{
    // A field that is not listed stays behind on a redirect elsewhere, so adding a name here sends
    // its value to other hosts.
    static const auto& names
        = *new QStringList{"Accept", "Accept-Charset", "Accept-Encoding", "Accept-Language", "Cache-Control",
            "Content-Encoding", "Content-Language", "Content-Length", "Content-Type", "If-Match", "If-Modified-Since",
            "If-None-Match", "If-Range", "If-Unmodified-Since", "Pragma", "Range", "User-Agent", "X-Native-UserAgent"};
    return names;
}

const char* descriptionOf(ErrorCode code)
{
    switch (code) {
    case Cancelled: return "The request was cancelled.";
    case BadUrl: return "The address is not valid.";
    case TimedOut: return "The request timed out.";
    case CannotFindHost: return "The server could not be found.";
    case CannotConnectToHost: return "Could not connect to the server.";
    case ConnectionLost: return "The network connection was lost.";
    case TooManyRedirects: return "The server redirected too many times.";
    case ResourceUnavailable: return "The resource is not available.";
    case NotConnectedToInternet: return "The Internet connection appears to be offline.";
    case BadServerResponse: return "The server's answer could not be used.";
    case AuthenticationCancelled: return "Signing in was cancelled.";
    case NoPermission: return "You do not have permission to access the resource.";
    case CertificateUntrusted: return "The server's certificate is not trusted.";
    case Unknown: break;
    }
    return "The request could not be completed.";
}

} // namespace

Headers::Headers(std::initializer_list<Field> fields)
    : m_fields(fields)
{
}

// Fields come in the map's key order. Keys that differ only in case become one field, with the
// first one's spelling and the last one's value.
Headers Headers::fromMap(const QVariantMap& fields)
{
    Headers headers;
    for (auto field = fields.begin(); field != fields.end(); ++field)
        headers.set(field.key(), field.value().toString());
    return headers;
}

std::optional<QString> Headers::find(const QString& name) const
{
    const auto field = std::ranges::find_if(m_fields, named(name));
    return field == m_fields.end() ? std::nullopt : std::optional(field->second);
}

// An existing field keeps its place and its spelling.
void Headers::set(const QString& name, const QString& value)
{
    const auto field = std::ranges::find_if(m_fields, named(name));
    if (field == m_fields.end())
        m_fields.append({name, value});
    else
        field->second = value;
}

// "a" and then "b" give "a, b".
void Headers::add(const QString& name, const QString& value)
{
    const auto earlier = find(name);
    set(name, earlier ? *earlier + ", " + value : value);
}

void Headers::remove(const QString& name)
{
    m_fields.removeIf(named(name));
}

Headers Headers::forAnotherHost() const
{
    Headers portable;
    for (const Field& field : m_fields) {
        if (fieldsForAnyHost().contains(field.first, Qt::CaseInsensitive))
            portable.m_fields.append(field);
    }
    return portable;
}

QVariantMap Headers::toMap() const
{
    QVariantMap map;
    for (const auto& [name, value] : m_fields)
        map.insert(name, value);
    return map;
}

QString Response::mimeType() const
{
    // "Text/HTML; charset=utf-8" gives "text/html".
    return headers.value("Content-Type").section(';', 0, 0).trimmed().toLower();
}

std::optional<qint64> Response::expectedContentLength() const
{
    // A compressed body is delivered unpacked, so its stated length says nothing.
    if (headers.find("Content-Encoding").value_or("identity") != "identity")
        return std::nullopt;
    bool isNumber = false;
    const qint64 length = headers.value("Content-Length").toLongLong(&isNumber);
    // A length of 0 is a real answer. A missing, negative or unreadable one gives nothing, as does
    // a repeated field that `add` has joined to "5, 5".
    return isNumber && length >= 0 ? std::optional(length) : std::nullopt;
}

Error makeError(ErrorCode code)
{
    return {kErrorDomain, code, descriptionOf(code)};
}

} // namespace vzt::http
