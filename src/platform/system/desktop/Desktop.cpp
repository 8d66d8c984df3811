/*
 * Opens addresses, shows a badge and reports a position, each with an answer for when the desktop
 * offers no help. Without a display, addresses go into a list; without a session bus, the badge
 * number is only remembered; the position comes from the configuration alone. The list and the
 * number are plain globals without a lock.
 */
#include "platform/system/desktop/Desktop.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Headless.h"
#include "platform/system/desktop/SessionBus.h"

#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace vzt::sys {
namespace {

QList<Url> recordedUrls;
int currentBadge = 0;

std::optional<Location> configuredLocation()
{
    bool hasLatitude = false;
    bool hasLongitude = false;
    const Location location{configuration::value("location/latitude").toDouble(&hasLatitude),
        configuration::value("location/longitude").toDouble(&hasLongitude)};
    // Both values must parse as numbers; one alone, or an empty entry, gives no position.
    return hasLatitude && hasLongitude ? std::optional(location) : std::nullopt;
}

} // namespace

std::optional<QDBusConnection> sessionBus()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    // Looked up before Qt is asked to connect. With no address set, the socket in the runtime
    // directory decides.
    const bool exists = address.isEmpty() ? QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus")
                                          : !address.startsWith("disabled:");
    if (!exists || !QDBusConnection::sessionBus().isConnected())
        return std::nullopt;
    return QDBusConnection::sessionBus();
}

bool canOpenUrl(const Url& url)
{
    return url.isWeb() || QStringList{"mailto", "sms", "tel"}.contains(url.scheme(), Qt::CaseInsensitive);
}

bool openUrl(const Url& url)
{
    if (!canOpenUrl(url))
        return false;
    if (!isHeadless()) {
        bool opened = false;
        files::withReadersOwnMask(
            [&] { opened = QDesktopServices::openUrl(QUrl::fromEncoded(url.toString().toLatin1())); });
        return opened;
    }
    recordedUrls.append(url);
    return true;
}

const QList<Url>& openedUrls()
{
    return recordedUrls;
}

int badgeNumber()
{
    return currentBadge;
}

void setBadgeNumber(int number)
{
    // The number is stored even if no bus can be reached. Repeating it sends nothing, and neither
    // does a first call with 0.
    if (std::exchange(currentBadge, number) == number)
        return;
    if (const auto bus = sessionBus()) {
        auto update
            = QDBusMessage::createSignal("/com/vztnews/Launcher", "com.canonical.Unity.LauncherEntry", "Update");
        // The count goes out as a 64-bit integer, since D-Bus values carry their exact type. Zero
        // hides the badge.
        update << "application://" + bundle::identifier() + ".desktop"
               << QVariantMap{{"count", qint64(number)}, {"count-visible", number > 0}};
        bus->send(update);
    }
}

bool LocationManager::isAuthorized() const
{
    return configuredLocation().has_value();
}

std::optional<Location> LocationManager::location() const
{
    return m_isUpdating ? configuredLocation() : std::nullopt;
}

} // namespace vzt::sys
