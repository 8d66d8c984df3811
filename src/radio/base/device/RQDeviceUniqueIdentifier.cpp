#include "radio/base/device/RQDeviceUniqueIdentifier.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Device.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/text/DrovellMiscUtil.h"

#include <QUuid>

#include <mutex>

namespace vzt::radio::RQDeviceUniqueIdentifier {
namespace {

// Not secrets. Changing one would give every device a new identity.
constexpr char kFirstSalt[] = "q7vd";
constexpr char kSecondSalt[] = "m2x9rk";
constexpr char kThirdSalt[] = "b4t8zw1hn6c";

} // namespace

QMap<QString, QString> getMacAddresses()
{
    return {{"en0", device::hardwareAddress()}};
}

std::optional<QString> getBestMacAddress(const QMap<QString, QString>& addresses)
{
    if (addresses.isEmpty())
        return std::nullopt;
    return addresses.value("en0", addresses.value("en1", addresses.first()));
}

QString getUniqueIdentifier(const std::optional<QString>& address)
{
    if (!address || address->isEmpty())
        return semiPermanentId();
    return DrovellMiscUtil::md5LowerHexFromUTF8String(
        stringWithFormat("%@-%@-%@-%@-%@", {kFirstSalt, *address, kSecondSalt, bundle::identifier(), kThirdSalt}));
}

QString semiPermanentId()
{
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (const auto stored = Prefs::getStringPrefForKey(kPrefSemiPermanentUUID))
        return *stored;

    const QString identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    Prefs::setPref(identifier, kPrefSemiPermanentUUID);
    RQ_INFO(Settings, "Setting new semi permanent ID (%@)", identifier);
    return identifier;
}

} // namespace vzt::radio::RQDeviceUniqueIdentifier
