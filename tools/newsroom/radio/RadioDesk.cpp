/*
 * Sets up the radio service in a newsroom: it publishes the service's hosts and client key as
 * configuration, adopts the hosts and registers four groups of routes.
 */
#include "tools/newsroom/radio/RadioDesk.h"

#include "tools/newsroom/Newsroom.h"

namespace vzt::newsroom {

void openRadioDesk(Newsroom& newsroom)
{
    newsroom.configure("radio/domain", radio::kDomain);
    newsroom.configure("radio/stagingDomain", radio::kStagingDomain);
    newsroom.configure("radio/imagesHost", radio::kImagesHost);
    newsroom.configure("radio/supportEmail", QString("support@") + radio::kDomain);
    newsroom.configure("radio/audioAdHost", radio::kAudioAdHost);
    // Test ads and ordinary ones share a host, so it is adopted once below.
    newsroom.configure("radio/audioAdTestHost", radio::kAudioAdHost);
    newsroom.configure("radio/clientKey", radio::kClientKey);
    newsroom.configure("radio/facebookGraphHost", radio::kSocialGraphHost);

    for (const QString domain : {radio::kDomain, radio::kStagingDomain}) {
        // The empty prefix stands for the bare domain, so two domains with four prefixes give
        // eight hosts.
        for (const char* prefix : {"", "www.", "side.", "store."})
            newsroom.adoptHost(prefix + domain);
    }
    newsroom.adoptHost(radio::kImagesHost);
    newsroom.adoptHost(radio::kAudioAdHost);
    newsroom.adoptHost(radio::kSocialGraphHost);

    radio::serveAccounts(newsroom);
    radio::serveSessions(newsroom);
    radio::serveCatalogue(newsroom);
    radio::serveSync(newsroom);
}

} // namespace vzt::newsroom
