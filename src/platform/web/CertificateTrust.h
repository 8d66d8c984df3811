#pragma once

#include <QList>
#include <QSslCertificate>
#include <QUrl>
#include <QVariant>

// Nothing outside this folder includes this.

namespace vzt::web {

/// Whether a page may be shown under a certificate that the engine found no authority for: only when the page's own
/// certificate is one that the configuration trusts for our own requests ("network/certificate"), it names the page's
/// host, and it is in force at `now`. Any other fault of a certificate is never overlooked.
bool trustsConfigured(const QList<QSslCertificate>& chain, const QUrl& url, const QDateTime& now);

/// The same question about one of the engine's certificate errors, as its view hands it over: `engineError` holds the
/// error itself, `engineCode` its code.
bool trustsConfigured(const QVariant& engineError, const QUrl& url, int engineCode);

} // namespace vzt::web
