/*
 * Gives the prefetch manager a callback that passes each address on to `remote_image::prefetch` as
 * a list of one.
 */
#include "services/tracking/ClientHooks.h"

#include "clients/images/RemoteImage.h"
#include "content/access/VZTPrefetchManager.h"

namespace vzt {

void connectClientsToContent()
{
    VZTPrefetchManager::sharedInstance().setImagePrefetcher([](const Url& url) { remote_image::prefetch({url}); });
}

} // namespace vzt
