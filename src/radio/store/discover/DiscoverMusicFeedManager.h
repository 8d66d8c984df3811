#pragma once

#include "platform/http/Message.h"
#include "radio/catalogue/items/RQActivities.h"

namespace vzt {
struct Notification;
namespace http {
class Connection;
}
} // namespace vzt

namespace vzt::radio {

class NetworkDelegate;

inline constexpr QLatin1String kDiscoverErrorDomain("DiscoverMusicFeedManager");
inline constexpr int kDiscoverErrorLoggingOut = 1227;

/// Fetches the discover feed page by page, and stores its cards in display order. Main thread only.
class DiscoverMusicFeedManager : public Object {
public:
    /// Is given the page's card ids.
    using SuccessBlock = std::function<void(const QStringList&)>;
    using ErrorBlock = std::function<void(const std::optional<Error>&)>;

    static DiscoverMusicFeedManager& sharedInstance() { return sharedInstanceOf<DiscoverMusicFeedManager>(); }

    ~DiscoverMusicFeedManager() override;

    /// The first page of 50, or the newer cards once there is a session.
    void getCards(SuccessBlock success, ErrorBlock failure);
    /// Without a session these three fail at once, with no error.
    void getTopCards(SuccessBlock success, ErrorBlock failure);
    void getNewerCards(SuccessBlock success, ErrorBlock failure);
    void getOlderCards(SuccessBlock success, ErrorBlock failure);

    void fetchCardFeedURL(http::Request request, SuccessBlock success, ErrorBlock failure);
    /// Fetches a page on behalf of the account, and reports to the blocks of the pending fetch.
    void fetchWithToken(const Url& url);
    void cancelFetch();

    void updateCardsWithFeedArray(const std::optional<QVariantList>& cards, SuccessBlock success, ErrorBlock failure);
    /// Keeps the first card of each id, and every card without one.
    static QVariantList checkAndFilterDuplicates(const QVariantList& cards);

    /// Fills `activityArray`, unless `currentActivities` is set.
    void fetchActivities();
    /// Finds the first part of a day that has activities.
    static bool getActiveDay(int& day, int& part, const RQActivities& activities);

    /// Forgets the session and deletes every card. Fetches fail until that is done.
    void resetFeed();
    bool resettingFeed() const { return m_resettingFeed; }

    QStringList knownCardTypes
        = {"INTRO", "UPGRADE", "TWITTER", "STATION", "FRANCHISE", "RECOMMENDATION", "FEATURED_STATION"};
    QVariantMap lastResponse;
    OptionalText topLink, newerLink, olderLink;
    /// JSON that the service wants back with the next request.
    OptionalText userSession;
    std::shared_ptr<RQActivities> currentActivities;
    std::vector<RQActivity> activityArray;

    struct Page {
        std::optional<QVariantList> cards;
        std::optional<Error> error;
    };
    /// Reads an answer of the feed: keeps its links, its response and its session, and gives its distinct cards.
    Page readPage(int status, const QByteArray& body);

private:
    void postSession(const OptionalText& link, bool fetchingNew, SuccessBlock success, ErrorBlock failure);
    void fetchSuccess(const NetworkDelegate& request);
    void fetchFailure(const Error& error);
    void dropHeldBlocks();
    void onFetchActivities(const Notification& notification);

    SuccessBlock m_fetchSuccessBlock;
    ErrorBlock m_fetchFailureBlock;
    std::weak_ptr<http::Connection> m_feedFetchTask;
    /// What the running fetch is told when it is cancelled.
    ErrorBlock m_feedFetchTaskFailure;
    bool m_fetchingNew = false;
    bool m_resettingFeed = false;
    /// Tells a page that was asked for before a reset.
    int m_resetCount = 0;
};

} // namespace vzt::radio
