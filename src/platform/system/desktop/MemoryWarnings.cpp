#include "platform/system/desktop/MemoryWarnings.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/Timer.h"
#include "platform/system/desktop/SessionBus.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRegularExpression>

#include <unistd.h>

namespace vzt::sys {
namespace {

/// Where the desktop says that memory runs low. Both send `LowMemoryWarning` with a level from 0 (none) to 255.
struct Source {
    const char* service;
    const char* path;
    const char* interface;
};

constexpr Source kPortal{
    "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.freedesktop.portal.MemoryMonitor"};
constexpr Source kMonitor{
    "org.freedesktop.LowMemoryMonitor", "/org/freedesktop/LowMemoryMonitor", "org.freedesktop.LowMemoryMonitor"};

constexpr qint64 kDefaultMegabytes = 700;
constexpr Seconds kGrowthInterval = 30s;

constexpr auto kDefaultPressureFile = "/proc/pressure/memory";
/// The kernel's average is over the last ten seconds, so looking more often would see the same stall again.
constexpr Seconds kPressureInterval = 10s;
/// The share of time in which some task waited for memory, in percent.
constexpr double kStalledPercent = 10;

qint64 residentMegabytes()
{
    const QString pages = QString::fromLatin1(files::read("/proc/self/statm").value_or("")).section(' ', 1, 1);
    return longLongValue(pages) * sysconf(_SC_PAGESIZE) >> 20;
}

/// The share of the last ten seconds in which some task waited for memory; nothing when the kernel keeps no figures.
std::optional<double> stalledPercent()
{
    static const QRegularExpression some(R"(^some avg10=([\d.]+))", QRegularExpression::MultilineOption);
    const QString path = configuration::value("system/memoryPressureFile");
    const auto text = files::read(path.isEmpty() ? kDefaultPressureFile : path);
    const auto match = some.match(QString::fromLatin1(text.value_or("")));
    return match.hasMatch() ? std::optional(doubleValue(match.captured(1))) : std::nullopt;
}

std::optional<QDBusConnection> systemBus()
{
    if (qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS").startsWith("disabled:")
        || !QDBusConnection::systemBus().isConnected())
        return std::nullopt;
    return QDBusConnection::systemBus();
}

class Watcher : public QObject {
    Q_OBJECT

public:
    void start()
    {
        const qint64 configured = longLongValue(configuration::value("system/memoryWarningMegabytes"));
        m_growth.startRepeating(kGrowthInterval, [this, limit = configured > 0 ? configured : kDefaultMegabytes] {
            const bool isOver = residentMegabytes() > limit;
            if (isOver && !m_wasOver)
                lifecycle::postMemoryWarning();
            m_wasOver = isOver;
        });

        // The kernel is asked until the desktop turns out to offer its signal.
        if (stalledPercent()) {
            m_pressure.startRepeating(kPressureInterval, [this] {
                const bool isStalled = stalledPercent().value_or(0) >= kStalledPercent;
                if (isStalled && !m_wasStalled)
                    lifecycle::postMemoryWarning();
                m_wasStalled = isStalled;
            });
        }
        if (const auto bus = sessionBus())
            listen(*bus, kPortal);
        if (const auto bus = systemBus())
            listen(*bus, kMonitor);
    }

private Q_SLOTS:
    void lowMemoryWarning(uchar level)
    {
        // A desktop that sends it keeps to it, even if it had no name on the bus when asked.
        m_pressure.stop();
        if (level > 0)
            lifecycle::postMemoryWarning();
    }

private:
    void listen(QDBusConnection bus, const Source& source)
    {
        // Asked before the signal is joined, so its answer comes before any signal does.
        auto* answer = new QDBusPendingCallWatcher(bus.interface()->asyncCall("NameHasOwner", source.service), this);
        connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            if (QDBusPendingReply<bool>(*call).value())
                m_pressure.stop();
            call->deleteLater();
        });
        bus.connect(
            source.service, source.path, source.interface, "LowMemoryWarning", this, SLOT(lowMemoryWarning(uchar)));
    }

    Timer m_growth;
    Timer m_pressure;
    bool m_wasOver = false;
    bool m_wasStalled = false;
};

} // namespace

void watchMemory()
{
    static auto& watcher = *new Watcher;
    watcher.start();
}

} // namespace vzt::sys

#include "MemoryWarnings.moc"
