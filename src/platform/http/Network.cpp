/*
 * Tells whether the network can be used and estimates what the link carries. Two flags, the switch
 * and the system's report, are set through `change`, which posts the notification only when their
 * combined answer turns. Apart from that, `noteThroughput` blends figures into one average under a
 * mutex, and `recentBitsPerSecond` gives it out until it is stale.
 */
#include "platform/http/Network.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"
#include "platform/foundation/Url.h"

#include <QHostAddress>
#include <QNetworkInformation>

#include <atomic>
#include <mutex>

namespace vzt::http::network {
namespace {

/// Smaller bodies come in a few packets, whose timing tells of the latency more than of the link.
constexpr qint64 kSmallestTellingBody = 32 * 1024;
/// A link changes, as the reader moves from one network to another, and an old figure says little of the new one.
constexpr Seconds kThroughputFreshness = 120s;
/// How much each new figure counts against those before it.
constexpr double kNewestWeight = 0.5;

// This one holds even for a loopback server; the system's report does not.
std::atomic<bool> isSwitchedOff = false;
std::atomic<bool> isSystemDisconnected = false;

bool serverIsOnLoopback()
{
    return isLoopbackHost(Url(configuration::value(configuration::kServerUrl)).host());
}

void change(std::atomic<bool>& flag, bool value)
{
    // Compares the combined answer, not the flag: a lost link while already switched off announces
    // nothing.
    const bool wasReachable = isReachable();
    flag = value;
    if (isReachable() == wasReachable)
        return;

    const auto announce = [] { notifications().post(kReachabilityChangedNotification); };
    if (isMainThread())
        announce();
    else
        mainQueue().post(announce);
}

struct Throughput {
    std::mutex mutex;
    std::optional<double> bitsPerSecond;
    Seconds notedAt{};
};

Throughput& throughput()
{
    static Throughput shared;
    return shared;
}

} // namespace

void noteDownload(qint64 bytes, Seconds span)
{
    // 65536 bytes in 0.5 s note 1048576 bits per second. The check of `span` also keeps the
    // division from zero.
    if (bytes >= kSmallestTellingBody && span > 0s)
        noteThroughput(double(bytes) * 8 / span.count());
}

void noteThroughput(double bitsPerSecond)
{
    // Written as a negation so that NaN is turned away too.
    if (!(bitsPerSecond > 0))
        return;
    Throughput& shared = throughput();
    const Seconds now = clock::uptime();
    const std::lock_guard lock(shared.mutex);
    // With 8 Mbit/s held, a fresh 4 gives 6; after 120 s of silence the 4 stands alone.
    const bool isFresh = shared.bitsPerSecond && now - shared.notedAt < kThroughputFreshness;
    shared.bitsPerSecond
        = isFresh ? kNewestWeight * bitsPerSecond + (1 - kNewestWeight) * *shared.bitsPerSecond : bitsPerSecond;
    shared.notedAt = now;
}

std::optional<double> recentBitsPerSecond()
{
    Throughput& shared = throughput();
    const Seconds now = clock::uptime();
    const std::lock_guard lock(shared.mutex);
    if (!shared.bitsPerSecond || now - shared.notedAt >= kThroughputFreshness)
        return std::nullopt;
    return shared.bitsPerSecond;
}

bool isLoopbackHost(const QString& host)
{
    // Names are not looked up: other than "localhost", only a literal address can match.
    return host.compare("localhost", Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

bool isReachable()
{
    return !isSwitchedOff && (!isSystemDisconnected || serverIsOnLoopback());
}

void setOffline(bool offline)
{
    change(isSwitchedOff, offline);
}

bool isOffline()
{
    return isSwitchedOff;
}

void watchSystem()
{
    static bool isWatching = false;
    // The loopback test comes first, so a call made then does not use up the single start.
    if (serverIsOnLoopback() || std::exchange(isWatching, true))
        return;
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;

    const auto follow = [](QNetworkInformation::Reachability reachability) {
        // Unknown or limited reachability counts as connected.
        change(isSystemDisconnected, reachability == QNetworkInformation::Reachability::Disconnected);
    };
    QObject::connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, follow);
    // The signal tells only of changes, so the present state is read once.
    follow(QNetworkInformation::instance()->reachability());
}

} // namespace vzt::http::network
