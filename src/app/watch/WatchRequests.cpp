/*
 * Answers the requests that the watch sends to the phone, from starring a story to steering the
 * radio and fetching pictures. handleWatchKitExtensionRequest wraps the reply together with a
 * background task, reads the request type, and either answers at once or hands the wrapped reply
 * to an asynchronous call. Each path has to call that wrapped reply once, since it also ends the
 * task. Pictures do not travel in the reply: they are stored in the app group's defaults, and the
 * reply carries only their name.
 */
#include "app/watch/WatchRequests.h"

#include "app/push/PushRegistration.h"
#include "content/access/VZTConfigManager.h"
#include "content/access/VZTDataProvider.h"
#include "content/access/VZTNetworkingManager.h"
#include "content/model/VZTChannel.h"
#include "content/settings/VZTBundleIDHelper.h"
#include "content/text/VZTUtil.h"
#include "kit/screens/RadioControl.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/http/Connection.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/analytics/VZTAnalyticsManager.h"

namespace vzt {
namespace {

using Reply = sys::ApplicationDelegate::WatchReply;

// These numbers arrive from the watch as `requestType`, so an existing value must keep its
// meaning.
enum class RequestType : qint64 {
    Star = 0,
    Unstar = 1,
    CachedArticles = 2,
    RadioState = 3,
    PlayOrPause = 4,
    Skip = 5,
    Analytics = 6,
    Image = 7,
};

/// How long a request's background task outlasts its reply.
constexpr Seconds kTaskAfterglow = 2s;

void registerIfFirstUse()
{
    if (UserDefaults::standard().contains(pushRegistration::kIsWatchRegistered))
        return;
    UserDefaults::standard().setValue(pushRegistration::kIsWatchRegistered, true);
    pushRegistration::enablePushNotifications();
}

/// Whether the story is starred afterwards.
bool handleStarring(const QString& guid, const VZTDataProviderResponse& response, bool star)
{
    auto item = response.dataObjectAs<VZTItemModel>();
    // A guid may lead to a gallery instead of an article. It is wrapped in an item under the same
    // guid, so that both are saved alike.
    if (const auto gallery = response.dataObjectAs<VZTChannel>())
        item = VZTItemModel::dummySlideshowModelWithSlideshowChannel(gallery, guid);
    if (!item)
        return VZTAlertCenterDataManager::sharedManager().itemGuidIsStarred(guid);

    // Reached only with an item to save; a story that could not be loaded changes nothing, counts
    // as no follow or unfollow, and reports its present state.
    auto& analytics = VZTAnalyticsManager::sharedManager();
    const bool isStarred = star ? VZTAlertCenterDataManager::backgroundSafeAddAndSaveItem(item)
                                : VZTAlertCenterDataManager::backgroundSafeRemoveAndSaveItem(item);
    star ? analytics.trackWatchFollow() : analytics.trackWatchUnfollow();
    return isStarred;
}

void setStarred(const QString& guid, bool star, const Reply& reply, const std::function<void()>& didChangeInbox)
{
    // A failed config fetch is ignored and the story is requested anyway.
    VZTConfigManager::sharedManager().fetchConfigIfNeededBeforeCompletion([=](const std::optional<Error>&) {
        VZTDataProvider::defaultProvider().remoteItemWithID(guid, [=](const VZTDataProviderResponse& response) {
            const bool isStarred = handleStarring(guid, response, star);
            didChangeInbox();
            reply(QVariantMap{{"isStarred", isStarred}});
        });
    });
}

void playOrPauseRadio()
{
    auto& analytics = VZTAnalyticsManager::sharedManager();
    // The state has to be read before the toggle below, which changes it: a radio that is playing
    // now is about to be paused.
    radioControl().isPlaying() ? analytics.trackWatchRadioPause() : analytics.trackWatchRadioStart();
    radioControl().playPauseFromWatch(true);
}

QStringList cachedImageNames()
{
    return UserDefaults::standard().value(kCachedImageNamesKey).toStringList();
}

/// Tells `done` on the main thread whether the watch can now read the picture under `name`.
void storeImage(const QString& name, const QByteArray& bytes, const std::function<void(bool)>& done)
{
    const auto archived = archive::toData(bytes);
    // The name is listed only after a successful write, so fetchImage can take a listed name as
    // stored. The check for the name avoids a duplicate when two requests have fetched the same
    // picture.
    const auto stored = [name, done](bool isWritten) {
        if (isWritten && !cachedImageNames().contains(name))
            UserDefaults::standard().setValue(kCachedImageNamesKey, cachedImageNames() << name);
        done(isWritten);
    };
    // `done` is called here only if archiving fails or the write is refused at once; otherwise
    // `stored` calls it.
    if (!archived || !UserDefaults::group(VZTBundleIDHelper::appGroupName()).setValue(name, *archived, stored))
        done(false);
}

void fetchImage(const QString& address, const Reply& reply)
{
    const auto answer = [reply](const QString& name) { reply(QVariantMap{{"imagekey", name}}); };
    const QString name = VZTUtil::imageNameFromURL(address);
    // A listed picture is answered without a download. An empty name tells the watch that there is
    // no picture.
    if (name.isEmpty() || cachedImageNames().contains(name))
        return answer(name);

    http::fetch({Url(address)}, [name, answer](const http::Result& result) {
        if (!result.isSuccess() || result.body.isEmpty())
            return answer(QString());
        storeImage(name, result.body, [name, answer](bool isStored) { answer(isStored ? name : QString()); });
    });
}

} // namespace

void handleWatchKitExtensionRequest(const QVariantMap& request, Reply reply, std::function<void()> didChangeInbox)
{
    // The background task begins here, as the lambda is created, and so covers the whole request,
    // including asynchronous work. It ends two seconds after the reply.
    const Reply finish = [reply, task = lifecycle::beginBackgroundTask()](std::optional<QVariantMap> result) {
        reply(std::move(result));
        after(kTaskAfterglow, [task] { lifecycle::endBackgroundTask(task); });
    };
    registerIfFirstUse();

    // Anything but a number would read as 0, which stars a story.
    bool isNumber = false;
    const auto type = RequestType(request.value("requestType").toLongLong(&isNumber));
    if (!isNumber)
        return finish(std::nullopt);

    switch (type) {
    case RequestType::Star:
    case RequestType::Unstar:
        // The guid arrives as a number and is turned into decimal text, which the lookups use:
        // 12345 becomes "12345".
        return setStarred(
            QString::number(integerOf(request["guid"])), type == RequestType::Star, finish, didChangeInbox);
    case RequestType::CachedArticles: return VZTNetworkingManager::sharedInstance().fetchCachedArticlesResponse(finish);
    case RequestType::RadioState: return finish(radioControl().watchkitRadioStateDictionary());
    // The state is read after the toggle, so the watch gets the new one.
    case RequestType::PlayOrPause: playOrPauseRadio(); return finish(radioControl().watchkitRadioStateDictionary());
    case RequestType::Skip:
        VZTAnalyticsManager::sharedManager().trackWatchRadioSkip();
        radioControl().skipTrack();
        return finish(radioControl().watchkitRadioStateDictionary());
    case RequestType::Analytics:
        VZTAnalyticsManager::sharedManager().trackAppleWatch(request);
        return finish(std::nullopt);
    case RequestType::Image: return fetchImage(request["imageUrl"].toString(), finish);
    }
    // Reached by a number without a case, such as 8; the cases above all return.
    qWarning("application:handleWatchKitExtensionRequest:reply: called with unknown requestType");
    finish(std::nullopt);
}

} // namespace vzt
