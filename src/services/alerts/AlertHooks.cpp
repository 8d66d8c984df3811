/*
 * Plugs the alert services into three managers of the content layer, which then call them through
 * an interface or a function pointer.
 */
#include "services/alerts/AlertHooks.h"

#include "content/access/VZTConfigManager.h"
#include "content/access/VZTNetworkingManager.h"
#include "content/settings/VZTAppSettings.h"
#include "services/alerts/ReaderProfile.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/alerts/VZTBreakingNewsAgent.h"

namespace vzt {

namespace {

class InboxSubscriptionProfile : public VZTSubscriptionProfile {
public:
    void setTag(const QString& tag, bool isPresent) override
    {
        // Each tag goes to two places, the inbox's slugs and the reader's profile, so the two stay
        // in step.
        VZTAlertCenterDataManager::sharedManager().setSlugsEntry(tag, isPresent);
        readerProfile::setTag(tag, isPresent);
    }

    void setPushSubscribed(bool isSubscribed) override { readerProfile::setPushSubscribed(isSubscribed); }
};

} // namespace

void connectAlertsToContent()
{
    VZTAppSettings::setSubscriptionProfile(std::make_shared<InboxSubscriptionProfile>());
    // Both functions are handed over here, not called; they run when the content layer needs them.
    VZTNetworkingManager::sharedInstance().setStarredReader(
        VZTAlertCenterDataManager::backgroundSafeReadIsStarredForArticles);
    VZTConfigManager::sharedManager().setAlertsRecordHandler(VZTBreakingNewsAgent::sharedInstanceWithAlertsRecord);
}

} // namespace vzt
