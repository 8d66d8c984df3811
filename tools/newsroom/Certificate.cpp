/*
 * Builds a key pair and a certificate signed with it, ready for a TLS context or for export as
 * PEM. The constructor does all the building, and signing has to come last because the signature
 * covers the fields set before. `toPem` gives out the certificate alone, without the key.
 */
#include "tools/newsroom/Certificate.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace vzt::newsroom {

Certificate::Certificate(const QStringList& hosts)
    : m_key(EVP_EC_gen("P-256"), EVP_PKEY_free)
    , m_certificate(X509_new(), X509_free)
{
    constexpr long kDay = 24 * 60 * 60;

    X509* certificate = m_certificate.get();
    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starting a day back keeps it valid for a client whose clock is behind.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -kDay);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 30 * kDay);
    X509_set_pubkey(certificate, m_key.get());

    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const uchar*>("VZT newsroom"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);

    QByteArray names = "IP:127.0.0.1,DNS:localhost";
    for (const QString& host : hosts)
        names += ",DNS:" + host.toLatin1();
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, names.constData());
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);

    X509_sign(certificate, m_key.get(), EVP_sha256());
}

QByteArray Certificate::toPem() const
{
    const std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(memory.get(), m_certificate.get());
    char* text = nullptr;
    const long length = BIO_get_mem_data(memory.get(), &text);
    // The text lies in the BIO's memory and is copied before that is freed.
    return {text, length};
}

bool Certificate::installIn(SSL_CTX& context) const
{
    // The last argument allows replacing a certificate and key that the context already has.
    return SSL_CTX_use_cert_and_key(&context, m_certificate.get(), m_key.get(), nullptr, 1) == 1;
}

} // namespace vzt::newsroom
