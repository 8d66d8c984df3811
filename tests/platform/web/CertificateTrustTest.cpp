/*
 * Checks when trustsConfigured accepts a site's certificate: it must be the one in the file that
 * the configuration names, fit the host and the time, and be meant for a site. Each case changes
 * one circumstance and keeps the others right, so that a refusal can be laid to that circumstance.
 * The configured path is shared state that the steps set in turn, so their order matters.
 */
#include "platform/web/CertificateTrust.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "tests/support/Testing.h"
#include "tools/newsroom/Certificate.h"

namespace vzt::web {
namespace {

// Makes a new certificate for the hosts. Given a path, it also writes the certificate there and
// configures it as the trusted one, in place of any configured before; without a path the
// configuration stays as it is.
QSslCertificate certificateFor(const QStringList& hosts, const QString& trustedIn = {})
{
    const QByteArray pem = newsroom::Certificate(hosts).toPem();
    if (!trustedIn.isEmpty()) {
        // EXPECT and not ASSERT, since GoogleTest's fatal assertions return without a value and so
        // need a void function.
        EXPECT_TRUE(files::write(trustedIn, pem));
        configuration::setValue("network/certificate", trustedIn);
    }
    // Read from the same bytes that went into the file, so the result matches the configured
    // certificate.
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

/// For www.town.test until 2126, for a client, not a site.
constexpr char kClientCertificate[] = "-----BEGIN CERTIFICATE-----\n"
                                      "MIIBtjCCAVygAwIBAgIUSnspUDupvpxxxe8yUs7hgfYzza8wCgYIKoZIzj0EAwIw\n"
                                      "FzEVMBMGA1UEAwwMVlpUIG5ld3Nyb29tMCAXDTI2MTIzMTEzNDEzOFoYDzIxMjYx\n"
                                      "MjA3MTM0MTM4WjAXMRUwEwYDVQQDDAxWWlQgbmV3c3Jvb20wWTATBgcqhkjOPQIB\n"
                                      "BggqhkjOPQMBBwNCAATil1Mjejd7xabFaQ5bu/m1wpEaHiGzXSy1VbBORB4tzSw4\n"
                                      "lI+OwAr+/xv7b2y5vm9vpGuStFRaq7ySlkhwMTvCo4GDMIGAMB0GA1UdDgQWBBSK\n"
                                      "uMP1HWdHRgxNXg+4TaNTRazTgTAfBgNVHSMEGDAWgBSKuMP1HWdHRgxNXg+4TaNT\n"
                                      "RazTgTAPBgNVHRMBAf8EBTADAQH/MBgGA1UdEQQRMA+CDXd3dy50b3duLnRlc3Qw\n"
                                      "EwYDVR0lBAwwCgYIKwYBBQUHAwIwCgYIKoZIzj0EAwIDSAAwRQIhAPLXOAt6Xg4m\n"
                                      "FnqBfGE3OHVZP1qANE9mGYTerRkoq4idAiAumpdsb2CMRlHHbuH77+HhIxJQFlAQ\n"
                                      "4637Pc/7icvmPw==\n"
                                      "-----END CERTIFICATE-----\n";

/// For www.town.test until 2126, only to sign other certificates.
constexpr char kAuthorityCertificate[] = "-----BEGIN CERTIFICATE-----\n"
                                         "MIIBqzCCAVKgAwIBAgIUHeXH+tPjVjuLINa6Ks8rRiK8SrMwCgYIKoZIzj0EAwIw\n"
                                         "FzEVMBMGA1UEAwwMVlpUIG5ld3Nyb29tMCAXDTI2MTIzMTEzNDEzOFoYDzIxMjYx\n"
                                         "MjA3MTM0MTM4WjAXMRUwEwYDVQQDDAxWWlQgbmV3c3Jvb20wWTATBgcqhkjOPQIB\n"
                                         "BggqhkjOPQMBBwNCAAQrNlB8S/jpBYQLOe0oEMYAFsn4BV/2wk1hOL6nM17Y2lIC\n"
                                         "tHSSa7ghv3y3QJi10KVjA+5reAqIJFS9/Jem1LDro3oweDAdBgNVHQ4EFgQUgHB7\n"
                                         "oAThSKpsqOD6Ii64vN439RIwHwYDVR0jBBgwFoAUgHB7oAThSKpsqOD6Ii64vN43\n"
                                         "9RIwDwYDVR0TAQH/BAUwAwEB/zAYBgNVHREEETAPgg13d3cudG93bi50ZXN0MAsG\n"
                                         "A1UdDwQEAwICBDAKBggqhkjOPQQDAgNHADBEAiBacpU0bUFHMF/GIXDivQwhrgTd\n"
                                         "zwxPEzES1NdhWAZE4AIgBhkMNxXTe5utuoAFVKqH9gn1Wm+QEWjeE6p3MUO3Yyk=\n"
                                         "-----END CERTIFICATE-----\n";

/// For www.town.test until 2126, listing the uses of a site's certificate, as authorities issue them.
constexpr char kSiteCertificate[] = "-----BEGIN CERTIFICATE-----\n"
                                    "MIIBzzCCAXagAwIBAgIUcj1nFbmql6nKJ7aFcZ95D5q7GLwwCgYIKoZIzj0EAwIw\n"
                                    "FzEVMBMGA1UEAwwMVlpUIG5ld3Nyb29tMCAXDTI2MTIzMTEzNDIwMVoYDzIxMjYx\n"
                                    "MjA3MTM0MjAxWjAXMRUwEwYDVQQDDAxWWlQgbmV3c3Jvb20wWTATBgcqhkjOPQIB\n"
                                    "BggqhkjOPQMBBwNCAAQT04fylMwHgqLN9ZZgdRG9uJZz+dfbeWU0iViH63LQ3bMf\n"
                                    "ss6K+C1etO2Y+27md8v5MwnE1XYb6n7nHvxNXKRTo4GdMIGaMB0GA1UdDgQWBBRL\n"
                                    "LIas0S/ERIojGcyZIR5Ia8pdBzAfBgNVHSMEGDAWgBRLLIas0S/ERIojGcyZIR5I\n"
                                    "a8pdBzAPBgNVHRMBAf8EBTADAQH/MBgGA1UdEQQRMA+CDXd3dy50b3duLnRlc3Qw\n"
                                    "DgYDVR0PAQH/BAQDAgeAMB0GA1UdJQQWMBQGCCsGAQUFBwMBBggrBgEFBQcDAjAK\n"
                                    "BggqhkjOPQQDAgNHADBEAiB4EfxNBxFbXsd+7UJDLzjP0iqdnwIOko1+dlrZwhEl\n"
                                    "TAIgcrnfsNukbeter7mtkL3IvSFeeYCtZNWDiJw7bLZCd8Q=\n"
                                    "-----END CERTIFICATE-----\n";

// Runs as one test because the steps build on each other: the table of cases needs the first
// certificate configured, and the later steps replace or clear that setting.
TEST(CertificateTrust, OnlyTheConfiguredCertificateForAHostItNamesWhileInForce)
{
    // Configured here, and stays so through the whole table of cases below.
    const QSslCertificate trusted
        = certificateFor({"www.town.test", "*.ferries.town.test"}, test::home() + "/trusted.pem");
    // Names the same host but is not configured, so a matching name alone can be seen not to be
    // enough.
    const QSslCertificate other = certificateFor({"www.town.test"});
    // Taken once, so that the cases are judged from the same moment.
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
    // The URL is printed on failure; where several cases share one, the expected value and the
    // order help to tell them apart.
    for (const auto& [url, certificate, at, isTrusted] : cases)
        EXPECT_EQ(trustsConfigured({certificate}, QUrl(url), at), isTrusted) << url;

    // The page's own certificate must be the trusted one: one further up its chain vouches for nothing here.
    EXPECT_FALSE(trustsConfigured({other, trusted}, QUrl("https://www.town.test/"), now));
    // A connection that presents no certificate gives an empty list, which must be refused and not
    // read from.
    EXPECT_FALSE(trustsConfigured({}, QUrl("https://www.town.test/"), now));
    // With no certificate configured, even the one accepted above is refused.
    configuration::setValue("network/certificate", {});
    EXPECT_FALSE(trustsConfigured({trusted}, QUrl("https://www.town.test/"), now));

    // Nor is a key shorter than our own requests accept.
    const QSslCertificate shortKey(kShortKeyCertificate);
    // The short key's certificate is itself made the configured one, so that it is not refused
    // merely for being a different certificate.
    ASSERT_TRUE(files::write(test::home() + "/short.pem", kShortKeyCertificate));
    configuration::setValue("network/certificate", test::home() + "/short.pem");
    // Judged one day after the certificate comes into force, so that the answer rests on the key
    // and not on today's date.
    EXPECT_FALSE(trustsConfigured({shortKey}, QUrl("https://www.town.test/"), shortKey.effectiveDate().addDays(1)));

    // One that lists its uses is trusted only when they include a site's.
    const std::pair<const char*, bool> listingUses[]
        = {{kSiteCertificate, true}, {kClientCertificate, false}, {kAuthorityCertificate, false}};
    for (const auto& [pem, isTrusted] : listingUses) {
        const QSslCertificate listing(pem);
        // Written over the file of the round before, so the certificate presented is also the
        // configured one each time.
        ASSERT_TRUE(files::write(test::home() + "/uses.pem", pem));
        configuration::setValue("network/certificate", test::home() + "/uses.pem");
        // Again a day into the certificate's own term, as these have fixed dates and the clock of
        // the machine must not decide.
        EXPECT_EQ(
            trustsConfigured({listing}, QUrl("https://www.town.test/"), listing.effectiveDate().addDays(1)), isTrusted);
    }

    // A wildcard over a single label names no host.
    const QSslCertificate wide = certificateFor({"*.test"}, test::home() + "/wide.pem");
    EXPECT_FALSE(trustsConfigured({wide}, QUrl("https://town.test/"), now));
    // The setting is kept outside the test, so it is cleared for whatever runs next in the same
    // process.
    configuration::setValue("network/certificate", {});
}

} // namespace
} // namespace vzt::web
