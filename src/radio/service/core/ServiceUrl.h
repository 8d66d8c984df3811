#pragma once

#include <QString>

#include <optional>

namespace vzt::radio {

/// Builds an address on one of the service's hosts. Parameters keep the order in which they are added.
///
///     QString url = ServiceUrl::www("/wsv1/account").segment(id).param("explicit", "true");
class ServiceUrl {
public:
    /// The path is taken as it stands.
    static ServiceUrl www(const QString& path);
    static ServiceUrl secureWww(const QString& path);
    static ServiceUrl side(const QString& path);
    static ServiceUrl secureStore(const QString& path);
    explicit ServiceUrl(QString url);

    /// Adds "/" and the text, with whatever could end or leave the segment escaped. Only before any parameter.
    ServiceUrl& segment(const QString& text);
    /// The same for a sid or uri, whose slashes stay. A "." or ".." segment spoils the address.
    ServiceUrl& segments(const QString& path);
    /// Adds text as it stands.
    ServiceUrl& literal(const QString& text);

    ServiceUrl& param(const QString& name, const QString& value);
    ServiceUrl& param(const QString& name, qint64 value);
    ServiceUrl& nonEmptyParam(const QString& name, const QString& value);
    /// Adds pairs that are encoded already.
    ServiceUrl& query(const QString& pairs);

    /// The parameters that whole families of calls share.
    ServiceUrl& appendSearchParams();
    ServiceUrl& appendMetaParams() { return appendSearchParams(); }
    ServiceUrl& appendXsltParams();
    ServiceUrl& appendStoreParams();

    /// Empty for a spoilt address, so that its call fails like any other with a bad URL.
    QString toString() const { return m_isSpoilt ? QString() : m_url; }
    operator QString() const { return toString(); }

private:
    ServiceUrl& appendAudienceParams();

    QString m_url;
    bool m_isSpoilt = false;
};

} // namespace vzt::radio
