/*
 * Compares a URL's host with the configured domains, ignoring case and any port in the settings.
 */
#include "radio/base/http/ServiceHosts.h"

#include "radio/base/settings/Settings.h"

namespace vzt::radio {

bool isServiceUrl(const Url& url)
{
    const Settings& settings = Settings::sharedSettings();
    const QString host = url.host().toLower();
    const auto hostOf = [](const QString& authority) { return authority.section(':', 0, 0).toLower(); };
    const auto isIn = [&](const QString& domain) {
        return !domain.isEmpty() && (host == hostOf(domain) || host.endsWith('.' + hostOf(domain)));
    };
    return url.isWeb()
        && (isIn(settings.getDomain()) || isIn(settings.getProductionDomain())
            || host == hostOf(settings.getImagesDomain()));
}

} // namespace vzt::radio
