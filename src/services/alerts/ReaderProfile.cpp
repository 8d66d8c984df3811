/*
 * Passes the reader's tags, push choice and followed slugs on to the engagement profile and
 * analytics. Each public function copies its arguments into a task and hands it to onMainThread,
 * which decides between running it now and queueing it.
 */
#include "services/alerts/ReaderProfile.h"

#include "clients/engagement/EngagementClient.h"
#include "platform/foundation/Queue.h"
#include "services/analytics/VZTAnalyticsManager.h"

namespace vzt::readerProfile {

namespace {

// On the main thread the task has finished when this returns; elsewhere it is only queued.
void onMainThread(Task task)
{
    if (isMainThread())
        task();
    else
        mainQueue().post(std::move(task));
}

} // namespace

void setTag(const QString& tag, bool isPresent)
{
    onMainThread([tag, isPresent] {
        EngagementUser& user = EngagementClient::shared().user();
        if (isPresent)
            user.addToCustomAttributeArray(kEngagementTagsKey, tag);
        else
            user.removeFromCustomAttributeArray(kEngagementTagsKey, tag);
    });
}

void setPushSubscribed(bool isSubscribed)
{
    onMainThread([isSubscribed] {
        EngagementClient::shared().user().setPushSubscriptionType(
            isSubscribed ? PushSubscriptionType::Subscribed : PushSubscriptionType::Unsubscribed);
    });
}

void reportFollowing(const QString& slug, bool isFollowed)
{
    onMainThread([slug, isFollowed] {
        if (isFollowed)
            VZTAnalyticsManager::sharedManager().trackSlugSubscription(slug);
        else
            VZTAnalyticsManager::sharedManager().trackSlugUnSubscription(slug);
        // This is already the main thread, so the tag changes within this same task.
        setTag(slug, isFollowed);
    });
}

} // namespace vzt::readerProfile
