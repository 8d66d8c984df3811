#pragma once

#include <QMap>
#include <QString>

#include <optional>

/// A stable identifier of the device, derived from its hardware address. Safe on any thread.
namespace vzt::radio::RQDeviceUniqueIdentifier {

/// By interface name. These are the platform's stand-ins, never the real machine's.
QMap<QString, QString> getMacAddresses();
std::optional<QString> getBestMacAddress(const QMap<QString, QString>& addresses = getMacAddresses());
/// 32 hexadecimal digits, or without an address the semi-permanent identifier.
QString getUniqueIdentifier(const std::optional<QString>& address = getBestMacAddress());
/// A random UUID, made on first use and stored. It lives here because `Settings` needs it while being made.
QString semiPermanentId();

} // namespace vzt::radio::RQDeviceUniqueIdentifier
