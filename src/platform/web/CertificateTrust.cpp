#include "platform/web/CertificateTrust.h"

#include "platform/foundation/Configuration.h"

#include <QHostAddress>
#include <QLibrary>
#include <QLibraryInfo>
#include <QSslCertificateExtension>
#include <QSslKey>

namespace vzt::web {
namespace {

/// The engine's code for a certificate that no trusted authority vouches for. It outranks the others, so a
/// certificate for another host, or one out of date, is reported with it too.
constexpr int kAuthorityInvalid = -202;

bool namesHost(const QString& pattern, const QString& host)
{
    if (pattern.compare(host, Qt::CaseInsensitive) == 0)
        return true;
    // A wildcard stands for the whole of one label, the leftmost, and only above a domain of two labels at least, as
    // for our own requests: "*.test" names no host.
    if (!pattern.startsWith("*.") || pattern.count('.') < 2)
        return false;
    const qsizetype dot = host.indexOf('.');
    return dot > 0 && QStringView(host).mid(dot).compare(QStringView(pattern).mid(1), Qt::CaseInsensitive) == 0;
}

bool namesHostOf(const QSslCertificate& certificate, const QUrl& url)
{
    const QString host = url.host();
    const auto names = certificate.subjectAlternativeNames();
    if (const QHostAddress address(host); !address.isNull()) {
        return std::ranges::any_of(
            names.values(QSsl::IpAddressEntry), [&](const QString& name) { return QHostAddress(name) == address; });
    }
    return std::ranges::any_of(
        names.values(QSsl::DnsEntry), [&](const QString& name) { return namesHost(name, host); });
}

/// Whether a server's key is as long as our own requests ask: the system's TLS library turns shorter ones away, whereas
/// the engine finds fault only with far shorter keys, and reports no authority first.
bool isLongEnough(const QSslKey& key)
{
    constexpr int kShortestFieldKey = 2048;
    constexpr int kShortestCurveKey = 224;
    switch (key.algorithm()) {
    case QSsl::Rsa:
    case QSsl::Dsa:
    case QSsl::Dh: return key.length() >= kShortestFieldKey;
    case QSsl::Ec: return key.length() >= kShortestCurveKey;
    case QSsl::Opaque: break;
    }
    return false;
}

/// Whether a certificate may serve a secure site, as our own requests ask of it: the uses that it lists, if it lists
/// any, include one that a site's certificate has. The engine reports no authority before such faults.
bool servesSites(const QSslCertificate& certificate)
{
    static const QString kKeyUsage = "2.5.29.15";
    static const QString kExtendedKeyUsage = "2.5.29.37";
    static const QStringList kSiteKeyUsages = {"Digital Signature", "Key Encipherment", "Key Agreement"};
    for (const QSslCertificateExtension& extension : certificate.extensions()) {
        const QStringList uses = extension.value().toStringList();
        if (extension.oid() == kExtendedKeyUsage && !uses.contains("TLS Web Server Authentication"))
            return false;
        if (extension.oid() == kKeyUsage
            && std::ranges::none_of(kSiteKeyUsages, [&](const QString& use) { return uses.contains(use); }))
            return false;
    }
    return true;
}

/// The chain that the engine received with the error: the page's own certificate first. The engine is not linked, and
/// its views hand the error over without the chain, so the error's own function is found in the loaded engine. It is
/// called as a function that takes the error for its object, which is how the system's calling convention passes it.
QList<QSslCertificate> chainOf(const QVariant& engineError)
{
    using ChainOf = QList<QSslCertificate> (*)(const void* error);
    static const auto chain = reinterpret_cast<ChainOf>(
        QLibrary(QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/libQt6WebEngineCore.so.6")
            .resolve("_ZNK26QWebEngineCertificateError16certificateChainEv"));
    if (!chain || qstrcmp(engineError.metaType().name(), "QWebEngineCertificateError") != 0)
        return {};
    return chain(engineError.constData());
}

} // namespace

bool trustsConfigured(const QList<QSslCertificate>& chain, const QUrl& url, const QDateTime& now)
{
    const QString path = configuration::value("network/certificate");
    if (chain.isEmpty() || path.isEmpty() || url.scheme() != "https")
        return false;
    // Read each time: the file may be renewed while the application runs.
    const QList<QSslCertificate> trusted
        = QSslCertificate::fromPath(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    const QSslCertificate& own = chain.first();
    return trusted.contains(own) && own.effectiveDate() <= now && now <= own.expiryDate() && namesHostOf(own, url)
        && isLongEnough(own.publicKey()) && servesSites(own);
}

bool trustsConfigured(const QVariant& engineError, const QUrl& url, int engineCode)
{
    // The engine checks certificates against the real time, whatever the application's clock says.
    return engineCode == kAuthorityInvalid
        && trustsConfigured(chainOf(engineError), url, QDateTime::currentDateTimeUtc());
}

} // namespace vzt::web
