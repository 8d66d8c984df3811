#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Url.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace vzt::http {

/// Header fields in order. Names compare without regard to case.
class Headers {
public:
    using Field = std::pair<QString, QString>;

    Headers() = default;
    Headers(std::initializer_list<Field> fields);
    static Headers fromMap(const QVariantMap& fields);

    std::optional<QString> find(const QString& name) const;
    /// Empty when absent.
    QString value(const QString& name) const { return find(name).value_or(QString()); }
    bool contains(const QString& name) const { return find(name).has_value(); }
    void set(const QString& name, const QString& value);
    /// Joins a repeated field's values with a comma.
    void add(const QString& name, const QString& value);
    void remove(const QString& name);
    /// Only the fields that may follow a request to another host: those that say what is asked for and in which form.
    /// Any other (authorization, cookies, keys, tokens, signatures, the host's own name) stays with the host that it
    /// was set for.
    Headers forAnotherHost() const;

    QVariantMap toMap() const;
    bool isEmpty() const { return m_fields.isEmpty(); }
    auto begin() const { return m_fields.begin(); }
    auto end() const { return m_fields.end(); }

private:
    QList<Field> m_fields;
};

struct Request {
    Url url;
    QString method = QStringLiteral("GET");
    Headers headers;
    QByteArray body;
    /// How long the connection may stay silent, on the platform clock. Zero for no limit.
    Seconds timeout = 60s;
    /// Whether the shared jar's cookies are sent (unless there is a "Cookie" header) and the answer's are stored.
    bool handlesCookies = true;
};

/// The head of an answer.
struct Response {
    Url url;
    int statusCode = 0;
    Headers headers;
    /// Each "Set-Cookie" field on its own, since joined ones cannot be told apart.
    QStringList cookieFields;

    /// In lower case, without parameters. Empty when the answer states none.
    QString mimeType() const;
    std::optional<qint64> expectedContentLength() const;
    bool isSuccess() const { return statusCode >= 200 && statusCode < 300; }
};

inline const QString kErrorDomain = QStringLiteral("NSURLErrorDomain");

/// The codes of `kErrorDomain`.
enum ErrorCode {
    Unknown = -1,
    Cancelled = -999,
    BadUrl = -1000,
    TimedOut = -1001,
    CannotFindHost = -1003,
    CannotConnectToHost = -1004,
    ConnectionLost = -1005,
    TooManyRedirects = -1007,
    ResourceUnavailable = -1008,
    NotConnectedToInternet = -1009,
    BadServerResponse = -1011,
    AuthenticationCancelled = -1012,
    NoPermission = -1102,
    CertificateUntrusted = -1202,
};

/// An error of `kErrorDomain`, with its description.
Error makeError(ErrorCode code);

} // namespace vzt::http
