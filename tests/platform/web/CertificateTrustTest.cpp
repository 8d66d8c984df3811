#include "platform/web/CertificateTrust.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "tests/support/Testing.h"
#include "tools/newsroom/Certificate.h"

namespace vzt::web {
namespace {

QSslCertificate certificateFor(const QStringList& hosts, const QString& trustedIn = {})
{
    const QByteArray pem = newsroom::Certificate(hosts).toPem();
    if (!trustedIn.isEmpty()) {
        EXPECT_TRUE(files::write(trustedIn, pem));
        configuration::setValue("network/certificate", trustedIn);
    }
    return QSslCertificate(pem, QSsl::Pem);
}

/// For www.town.test, with a key of 1024 bits, until 2126.
constexpr char kShortKeyCertificate[] = "-----BEGIN CERTIFICATE-----\n"
                                        "MIICJjCCAY+gAwIBAgIUHGuOTnzCR9j1aOtLQfpAuR2biucwDQYJKoZIhvcNAQEL\n"
                                        "BQAwFzEVMBMGA1UEAwwMVlpUIG5ld3Nyb29tMCAXDTI2MTIzMTEzMzk1NVoYDzIx\n"
                                        "MjYxMjA3MTMzOTU1WjAXMRUwEwYDVQQDDAxWWlQgbmV3c3Jvb20wgZ8wDQYJKoZI\n"
                                        "hvcNAQEBBQADgY0AMIGJAoGBAMY+lhrea7rD0eklUOZTJRgqp5uGZNTEqYnOCN+n\n"
                                        "MDfjbRg7gBKCFLUpbOscIjkQduOmCFCOiyr8wzKY5/WPwtGmaCPMhOuGgwzECXt7\n"
                                        "xK+IouCZQpMt/CbwwZdA1rVhm8fhXYTu4OY5+BrB8qQYXvjxEpEgZV/cpYcZgfgF\n"
                                        "UwYXAgMBAAGjbTBrMB0GA1UdDgQWBBRcPc5sg38r3f/rwT8YRJxM3WiEYTAfBgNV\n"
                                        "HSMEGDAWgBRcPc5sg38r3f/rwT8YRJxM3WiEYTAPBgNVHRMBAf8EBTADAQH/MBgG\n"
                                        "A1UdEQQRMA+CDXd3dy50b3duLnRlc3QwDQYJKoZIhvcNAQELBQADgYEADWIin/z+\n"
                                        "6QAVwYzYruKRNwa4dvWgxcnoHtrnQg0AXu8BgAmjTJef8fua0CNoZrgl/vfuIlpQ\n"
                                        "sKPwZet4H5oFEAQrbr80TgrRXO/KjOMKs4HihzpLEyT7321+xdaIcw7ZXmmqnp6Z\n"
                                        "Epv/AoH8SyTIMFeAaMbau/+8Oibp0+jfsnk=\n"
                                        "-----END CERTIFICATE-----\n";

TEST(CertificateTrust, OnlyTheConfiguredCertificateForAHostItNamesWhileInForce)
{
    const QSslCertificate trusted
        = certificateFor({"www.town.test", "*.ferries.town.test"}, test::home() + "/trusted.pem");
    const QSslCertificate other = certificateFor({"www.town.test"});
    const QDateTime now = QDateTime::currentDateTimeUtc();

    const struct {
        const char* url;
        QSslCertificate certificate;
        QDateTime at;
        bool isTrusted;
    } cases[] = {
        {"https://www.town.test/page", trusted, now, true},
        {"https://WWW.Town.Test/page", trusted, now, true},
        {"https://127.0.0.1:4443/page", trusted, now, true},
        {"https://times.ferries.town.test/", trusted, now, true},
        {"https://ferries.town.test/", trusted, now, false},
        {"https://a.times.ferries.town.test/", trusted, now, false},
        {"https://town.test/page", trusted, now, false},
        {"https://127.0.0.2/page", trusted, now, false},
        {"http://www.town.test/page", trusted, now, false},
        {"https://www.town.test/page", other, now, false},
        {"https://www.town.test/page", trusted, now.addDays(60), false},
        {"https://www.town.test/page", trusted, now.addDays(-2), false},
    };
    for (const auto& [url, certificate, at, isTrusted] : cases)
        EXPECT_EQ(trustsConfigured({certificate}, QUrl(url), at), isTrusted) << url;

    // The page's own certificate must be the trusted one: one further up its chain vouches for nothing here.
    EXPECT_FALSE(trustsConfigured({other, trusted}, QUrl("https://www.town.test/"), now));
    EXPECT_FALSE(trustsConfigured({}, QUrl("https://www.town.test/"), now));
    configuration::setValue("network/certificate", {});
    EXPECT_FALSE(trustsConfigured({trusted}, QUrl("https://www.town.test/"), now));

    // Nor is a key shorter than our own requests accept.
    const QSslCertificate shortKey(kShortKeyCertificate);
    ASSERT_TRUE(files::write(test::home() + "/short.pem", kShortKeyCertificate));
    configuration::setValue("network/certificate", test::home() + "/short.pem");
    EXPECT_FALSE(trustsConfigured({shortKey}, QUrl("https://www.town.test/"), shortKey.effectiveDate().addDays(1)));

    // A wildcard over a single label names no host.
    const QSslCertificate wide = certificateFor({"*.test"}, test::home() + "/wide.pem");
    EXPECT_FALSE(trustsConfigured({wide}, QUrl("https://town.test/"), now));
    configuration::setValue("network/certificate", {});
}

} // namespace
} // namespace vzt::web
