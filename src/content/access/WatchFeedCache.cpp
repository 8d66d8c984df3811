// The networking manager's stored copy of the watch's feed, from which the watch is answered at once.

#include "content/access/VZTDataProvider.h"
#include "content/access/VZTNetworkingManager.h"
#include "content/settings/VZTAppSettings.h"
#include "content/settings/VZTBundleIDHelper.h"
#include "platform/foundation/UserDefaults.h"

namespace vzt {

namespace {

// These names are where the feed lives between launches; the reader and the writer below must
// agree on them.
constexpr QLatin1String kFeedKey("WatchkitFeed");
constexpr QLatin1String kCacheTimeKey("WatchkitFeedCacheTime");
constexpr QLatin1String kAnalyticsKey("WatchkitFeedAnalytics");
constexpr Seconds kFreshness = 1h;

// The list of names is kept in the standard defaults, but the entries that it names are in the
// application group's, so both stores have to be cleared. The list goes last, since it is needed
// to find the entries.
void discardWatchImages()
{
    UserDefaults& defaults = UserDefaults::standard();
    const QStringList names = defaults.value(kCachedImageNamesKey).toStringList();
    for (const QString& name : names)
        UserDefaults::group(VZTBundleIDHelper::appGroupName()).remove(name);
    defaults.remove(kCachedImageNamesKey);
}

/// The watch expects an empty list, not an empty dictionary, where there is nothing to report.
QVariant analyticsOrEmptyList(const QVariantMap& analytics)
{
    return analytics.isEmpty() ? QVariant(QVariantList()) : QVariant(analytics);
}

// Replaces the stored feed with the first channel's items. On an error, a response of another type
// or a section without channels it returns before any write, so the previous feed and its time
// survive.
VZTFetchResult storeWatchFeed(const VZTDataProviderResponse& response)
{
    const auto section = response.dataObjectAs<VZTSectionResponse>();
    if (response.hasError() || !section || section->channels().empty())
        return VZTFetchResult::Failed;

    QVariantList articles;
    for (const auto& item : section->channels().front()->items())
        articles.append(item->serializeToDictionaryForWatch());

    UserDefaults& defaults = UserDefaults::standard();
    defaults.setValue(kFeedKey, articles);
    defaults.setValue(kCacheTimeKey, clock::now());
    defaults.setValue(kAnalyticsKey, analyticsOrEmptyList(section->analytics().value_or(QVariantMap())));
    discardWatchImages();
    // An empty list has been stored by now, with a new time. `isWatchFeedCached` still rejects it,
    // so the next request fetches again.
    return articles.isEmpty() ? VZTFetchResult::NoData : VZTFetchResult::NewData;
}

} // namespace

QString VZTWatchKitDataFeedURL()
{
    return VZTAppSettings::baseServerURL() + "/xmldata/feed/applewatch";
}

void VZTNetworkingManager::cacheWatchkitData(
    std::function<void(VZTFetchResult)> completion, bool isHighPriority, lifecycle::BackgroundTask taskId)
{
    // Runs for failures too, so the background task is ended whatever the result and even without
    // a completion. The feed is stored before the completion runs, which lets the completion read
    // it back.
    auto store = [completion = std::move(completion), taskId](const VZTDataProviderResponse& response) {
        const VZTFetchResult result = storeWatchFeed(response);
        lifecycle::endBackgroundTask(taskId);
        if (completion)
            completion(result);
    };
    if (isHighPriority)
        VZTDataProvider::defaultProvider().remoteSectionAtURL(VZTWatchKitDataFeedURL(), std::move(store));
    else
        VZTDataProvider::defaultProvider().lowPriorityRemoteSectionAtURL(VZTWatchKitDataFeedURL(), std::move(store));
}

bool VZTNetworkingManager::isWatchFeedCached() const
{
    const UserDefaults& defaults = UserDefaults::standard();
    const auto stored = defaults.date(kCacheTimeKey);
    // An age of exactly one hour still counts: a feed stored at 9:00 is fresh up to and including
    // 10:00. A missing time or an empty list means that there is no usable copy.
    return !defaults.value(kFeedKey).toList().isEmpty() && stored && clock::since(*stored) <= kFreshness;
}

void VZTNetworkingManager::getWatchArticlesWithIsStarredInPlistFormat(const WatchReply& completion) const
{
    const UserDefaults& defaults = UserDefaults::standard();
    const QVariantList stored = defaults.value(kFeedKey).toList();
    std::vector<VZTWKArticle> articles;
    for (const QVariant& dictionary : stored)
        articles.emplace_back().populateArticleFromDictionary(dictionary.toMap());
    // The reader is handed the decoded articles for each reply, so whatever it changes in them
    // reaches the watch but not the stored feed.
    if (m_starredReader)
        m_starredReader(articles);

    QVariantList dictionaries;
    for (const VZTWKArticle& article : articles)
        dictionaries.append(article.dictionaryFromArticle());
    // Empty analytics were stored as a list, which toMap() turns into an empty map, so the
    // conversion to a list is repeated here.
    if (completion)
        completion(
            {{"articles", dictionaries}, {"analytics", analyticsOrEmptyList(defaults.value(kAnalyticsKey).toMap())}});
}

void VZTNetworkingManager::fetchCachedArticlesResponse(WatchReply completion)
{
    // With a fresh copy the answer is given before this method returns, and no request is made.
    if (isWatchFeedCached())
        return getWatchArticlesWithIsStarredInPlistFormat(completion);

    // The fetch result is ignored on purpose of always replying: after a failure the watch gets
    // the older stored feed, or an empty list if there is none.
    auto answer = [this, completion = std::move(completion)](
                      VZTFetchResult) { getWatchArticlesWithIsStarredInPlistFormat(completion); };
    cacheWatchkitData(guarded(this, std::move(answer)), true);
}

} // namespace vzt
