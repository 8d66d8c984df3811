/*
 * Publishes the newsroom's own address as the server URL, then lets the five desks register.
 * `Newsroom` prefers the route added last, so the order of the calls decides between overlapping
 * paths.
 */
#include "tools/newsroom/Desks.h"

#include "platform/foundation/Configuration.h"
#include "tools/newsroom/Newsroom.h"
#include "tools/newsroom/ads/AdsDesk.h"
#include "tools/newsroom/media/Media.h"
#include "tools/newsroom/news/News.h"
#include "tools/newsroom/radio/RadioDesk.h"
#include "tools/newsroom/services/ServicesDesk.h"

namespace vzt::newsroom {

void openDesks(Newsroom& newsroom)
{
    newsroom.configure(configuration::kServerUrl, newsroom.address());
    news::openDesk(newsroom);
    openAdsDesk(newsroom);
    services::openDesk(newsroom);
    openRadioDesk(newsroom);
    media::openDesk(newsroom);
}

} // namespace vzt::newsroom
