/*
 * Signs a URL's query: it appends the stamp, hashes the key together with the result, and appends
 * the digest.
 */
#include "radio/service/core/Signing.h"

#include "radio/base/device/ServerTime.h"
#include "radio/base/settings/RadioConfiguration.h"
#include "radio/base/text/Format.h"

#include <QCryptographicHash>

namespace vzt::radio {

namespace {

constexpr int kKeyNumber = 4;
constexpr int kKeySize = 16;

/// The service reads the key as a C string, so a zero byte ends it.
QByteArray clientKey()
{
    return QByteArray::fromHex(configuredValue("clientKey").toLatin1()).left(kKeySize).constData();
}

} // namespace

QString signClientRequest(const QString& url)
{
    // A missing "?" gives -1 + 1 = 0. For "a?b=1" the start is 2, which splits it into "a?" and
    // "b=1".
    const qsizetype queryStart = url.indexOf('?') + 1;
    return queryStart == 0 ? url : url.left(queryStart) + signClientRequestParams(url.mid(queryStart));
}

QString signClientRequestParams(const QString& query)
{
    const QString stamped
        = stringWithFormat("%s&ts=%lu&ki=%d&si=1", {query, serverDate().toSecsSinceEpoch(), kKeyNumber});
    // The key goes in front of the stamped query, so the digest covers the time and key number
    // too.
    const QByteArray digest = QCryptographicHash::hash(clientKey() + stamped.toLatin1(), QCryptographicHash::Sha1);
    return stringWithFormat("%@&sh=%@", {stamped, digest.toHex()});
}

} // namespace vzt::radio
