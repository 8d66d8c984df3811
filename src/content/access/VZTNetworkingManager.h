#pragma once

#include "content/model/VZTWKArticle.h"
#include "networking/KPNetworkManager.h"
#include "platform/foundation/LifeCycle.h"

namespace vzt {

/// In the standard defaults: the names of the images that the application group's defaults hold for the watch.
inline constexpr QLatin1String kCachedImageNamesKey("cachedImageNames");

enum class VZTFetchResult { NewData = 0, NoData = 1, Failed = 2 };

QString VZTWatchKitDataFeedURL();

/// Turns what the application wants into requests, and keeps the watch's feed. Screens use `VZTDataProvider` instead.
///
/// Main thread only. A fetch that cannot even be formed answers null, at once and to its completion as well. Without a
/// completion the answer is only stored in the response cache.
class VZTNetworkingManager : public KPNetworkManager {
public:
    using Configuration = KPHTTPOperationConfiguration;
    using Completion = KPNetworkCallback::CompletionBlock;
    using Operation = std::shared_ptr<KPCancellableOperation>;

    static VZTNetworkingManager& sharedInstance();

    /// Revalidates, and falls back on the stored answer when the connection fails.
    static Configuration defaultConfiguration();
    static Configuration remoteConfiguration();
    static Configuration remoteConfigurationLowPriority();
    /// Takes the stored answer without asking the server.
    static Configuration localConfiguration();
    static QString configEndpoint();

    Operation fetchConfigWithConfiguration(const Configuration& configuration, Completion completion);
    Operation fetchSectionAtUrl(const QString& url, const Configuration& configuration, Completion completion);
    Operation fetchItemWithExactURL(const QString& url, const Configuration& configuration, Completion completion);
    Operation fetchItemWithID(const QString& itemID, const Configuration& configuration, Completion completion);
    /// For a link in an article's text.
    Operation fetchLinkedUrl(const QString& link, const Configuration& configuration, Completion completion);
    /// The query is plain text: it is escaped here.
    Operation fetchSearchResultsWithQuery(const QString& query, Completion completion);
    /// Without a live blog in the configuration the completion is not called.
    Operation fetchLiveBlogWithConfiguration(const Configuration& configuration, Completion completion);
    /// The response's data is a `QImage`.
    Operation fetchImageAtUrl(const QString& url, Completion completion);
    /// Posts the token to the setting "inbox/migrationUrl". Without either, nothing happens.
    void fetchUAInboxItemsForUser(const QString& pushToken, Completion completion);

    /// Turns a relative link that a web view has resolved against its local page back into a path.
    static QString urlMinusAutomaticallyAddedAppleHost(const QString& link);

    /// Gets a dictionary of "articles" and "analytics".
    using WatchReply = std::function<void(const QVariantMap&)>;
    using StarredReader = std::function<void(std::vector<VZTWKArticle>&)>;

    /// Sets `isStarred` of the watch's articles. The inbox supplies it at start-up.
    void setStarredReader(StarredReader reader) { m_starredReader = std::move(reader); }
    /// Refreshes the stored watch feed, ends the task and then calls the completion, which may be empty.
    void cacheWatchkitData(std::function<void(VZTFetchResult)> completion, bool isHighPriority,
        lifecycle::BackgroundTask taskId = lifecycle::BackgroundTask::Invalid);
    /// Whether the stored feed has articles and is at most an hour old.
    bool isWatchFeedCached() const;
    void getWatchArticlesWithIsStarredInPlistFormat(const WatchReply& completion) const;
    /// Refreshes a stale feed first, and answers from the store whatever came of that.
    void fetchCachedArticlesResponse(WatchReply completion);

protected:
    void setUp() override;

private:
    Operation get(const Url& url, const Configuration& configuration, Completion completion,
        KPNetworkCallback::TransformBlock transform = {});

    StarredReader m_starredReader;
};

} // namespace vzt
