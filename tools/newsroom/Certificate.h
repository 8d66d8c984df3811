#pragma once

#include <QByteArray>
#include <QStringList>

#include <openssl/types.h>

#include <memory>

namespace vzt::newsroom {

/// A self-signed certificate for the loopback address and some host names. Its key never leaves memory.
class Certificate {
public:
    explicit Certificate(const QStringList& hosts);

    QByteArray toPem() const;
    bool installIn(SSL_CTX& context) const;

private:
    std::shared_ptr<EVP_PKEY> m_key;
    std::shared_ptr<X509> m_certificate;
};

} // namespace vzt::newsroom
