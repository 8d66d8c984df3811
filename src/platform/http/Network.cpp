#include "platform/http/Network.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"
#include "platform/foundation/Url.h"

#include <QHostAddress>
#include <QNetworkInformation>

#include <atomic>

namespace vzt::http::network {
namespace {

std::atomic<bool> isSwitchedOff = false;
std::atomic<bool> isSystemDisconnected = false;

bool serverIsOnLoopback()
{
    return isLoopbackHost(Url(configuration::value(configuration::kServerUrl)).host());
}

void change(std::atomic<bool>& flag, bool value)
{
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

} // namespace

bool isLoopbackHost(const QString& host)
{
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
    if (serverIsOnLoopback() || std::exchange(isWatching, true))
        return;
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;

    const auto follow = [](QNetworkInformation::Reachability reachability) {
        change(isSystemDisconnected, reachability == QNetworkInformation::Reachability::Disconnected);
    };
    QObject::connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, follow);
    follow(QNetworkInformation::instance()->reachability());
}

} // namespace vzt::http::network
