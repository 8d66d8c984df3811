/*
 * Fetches pages of the discover feed, keeps the session and links that each readable page brings
 * for the next request, and has the cards written to the store. Requests come in through
 * fetchCardFeedURL with blocks of their own, or through fetchWithToken, which answers to the
 * blocks held from the latest fetchCardFeedURL. Both lead through readPage and
 * updateCardsWithFeedArray to the write queue and back. A reset empties the feed, and its flag and
 * counter together keep answers to earlier requests from filling it again.
 */
#include "radio/store/discover/DiscoverMusicFeedManager.h"

#include "platform/http/Connection.h"
#include "radio/base/log/RQLogger.h"
#include "radio/service/StreamingService.h"
#include "radio/service/User.h"
#include "radio/service/core/RQKWSAuthRetryCall.h"
#include "radio/service/core/ServiceUrl.h"
#include "radio/store/data/RQKCoreDataManager.h"
#include "radio/store/discover/CardWriter.h"
#include "radio/store/entities/RQKCard.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vzt::radio {
namespace {

constexpr int kPageSize = 50;
constexpr int kStatusOk = 200;

Error loggingOutError()
{
    return {kDiscoverErrorDomain, kDiscoverErrorLoggingOut, {}, {{"reason", "User is logging out"}}};
}

// Logs the reason and hands the error back, so that readPage can return it in one step.
Error unreadablePage(const QString& reason)
{
    const Error error{.domain = kDiscoverErrorDomain, .localizedDescription = reason};
    RQ_ERROR(DiscoverMusicFeedManager, "Error parsing discover feed  : %@", error);
    return error;
}

// Callers may leave out either block, so an empty one is skipped.
template <class Block, class Argument>
void tell(const Block& block, const Argument& argument)
{
    if (block)
        block(argument);
}

OptionalText cardIdOf(const QVariant& card)
{
    return textFormOf(card.toMap().value("cardId"));
}

} // namespace

DiscoverMusicFeedManager::~DiscoverMusicFeedManager()
{
    cancelFetch();
}

void DiscoverMusicFeedManager::getCards(SuccessBlock success, ErrorBlock failure)
{
    // Without a session this is a plain request for the first page. Once a page has brought one,
    // the session is posted instead, to ask for what is newer.
    if (userSession) {
        getNewerCards(std::move(success), std::move(failure));
        return;
    }
    const QString url = ServiceUrl::www("/discover/api/cards")
                            .param("accountId", orEmpty(User::sharedUser().accountID()))
                            .param("pageSize", kPageSize);
    fetchCardFeedURL({.url = Url(url)}, std::move(success), std::move(failure));
}

void DiscoverMusicFeedManager::getTopCards(SuccessBlock success, ErrorBlock failure)
{
    postSession(topLink, true, std::move(success), std::move(failure));
}

void DiscoverMusicFeedManager::getNewerCards(SuccessBlock success, ErrorBlock failure)
{
    postSession(newerLink, true, std::move(success), std::move(failure));
}

void DiscoverMusicFeedManager::getOlderCards(SuccessBlock success, ErrorBlock failure)
{
    postSession("discover/api/cards/older", false, std::move(success), std::move(failure));
}

void DiscoverMusicFeedManager::postSession(
    const OptionalText& link, bool fetchingNew, SuccessBlock success, ErrorBlock failure)
{
    // The service needs the session as the body, so there is nothing to send before the first page
    // has been read. The failure block then gets no error object.
    if (!userSession) {
        tell(failure, std::nullopt);
        return;
    }
    // Read again in updateCardsWithFeedArray, where it decides whether the page goes before or
    // after the stored cards.
    m_fetchingNew = fetchingNew;
    // The links come without a leading slash, like the fixed path in getOlderCards, so it is added
    // here.
    fetchCardFeedURL({.url = Url(ServiceUrl::www('/' + orEmpty(link)).toString()),
                         .method = "POST",
                         .headers = {{"Content-type", "application/json"}},
                         .body = userSession->toUtf8()},
        std::move(success), std::move(failure));
}

void DiscoverMusicFeedManager::fetchCardFeedURL(http::Request request, SuccessBlock success, ErrorBlock failure)
{
    if (m_resettingFeed) {
        tell(failure, loggingOutError());
        return;
    }
    // The callback below uses its own copies of the blocks. These members serve fetchWithToken and
    // cancelFetch.
    m_fetchSuccessBlock = success;
    m_fetchFailureBlock = m_feedFetchTaskFailure = failure;
    // The counter is copied when the request starts. If a reset has begun by the time the answer
    // arrives, the two differ, even if the purge is already finished and m_resettingFeed is false
    // again.
    m_feedFetchTask = http::fetch(
        std::move(request), guarded(this, [this, success, failure, resets = m_resetCount](const http::Result& result) {
            if (result.error) {
                RQ_ERROR(DiscoverMusicFeedManager, "error: %@", *result.error);
                tell(failure, result.error);
            } else if (resets != m_resetCount) {
                // Has to be decided before readPage, which stores the session and links and would
                // bring back the session that the reset cleared.
                tell(failure, loggingOutError());
            } else if (const Page page = readPage(result.response.statusCode, result.body); page.error) {
                tell(failure, page.error);
            } else {
                updateCardsWithFeedArray(page.cards, success, failure);
            }
        }));
}

void DiscoverMusicFeedManager::cancelFetch()
{
    // The task is held weakly, so when it no longer exists there is nothing to cancel and no
    // failure to report.
    const auto task = std::exchange(m_feedFetchTask, {}).lock();
    if (!task)
        return;
    task->cancel();
    // The failure is told in a later turn of the main queue, not inside this call. The posted task
    // holds just the block and not this object, so it also works when the destructor cancels.
    mainQueue().post(
        [failure = std::exchange(m_feedFetchTaskFailure, {})] { tell(failure, http::makeError(http::Cancelled)); });
}

void DiscoverMusicFeedManager::fetchWithToken(const Url& url)
{
    if (m_resettingFeed) {
        fetchFailure(loggingOutError());
        return;
    }
    RQKWSAuthRetryCall::fetchURLString({.url = url.toString(),
        .target = shared(this),
        .onSuccess =
            [this, resets = m_resetCount](const NetworkResult& result) {
                // The same test as in fetchCardFeedURL: an answer from before a reset must not
                // reach readPage.
                resets == m_resetCount ? fetchSuccess(*result.request) : fetchFailure(loggingOutError());
            },
        .onError = [this](const Error& error) { fetchFailure(error); }});
}

void DiscoverMusicFeedManager::fetchSuccess(const NetworkDelegate& request)
{
    if (const Page page = readPage(request.statusCode(), request.recvData()); page.error)
        fetchFailure(*page.error);
    else
        updateCardsWithFeedArray(page.cards, m_fetchSuccessBlock, m_fetchFailureBlock);
}

void DiscoverMusicFeedManager::fetchFailure(const Error& error)
{
    RQ_ERROR(DiscoverMusicFeedManager, "Call failed: %@", error);
    // Copied and dropped before it is called, so that a block which starts a new fetch does not
    // have its newly held blocks cleared afterwards.
    const ErrorBlock failure = m_fetchFailureBlock;
    dropHeldBlocks();
    tell(failure, error);
}

void DiscoverMusicFeedManager::dropHeldBlocks()
{
    m_fetchSuccessBlock = nullptr;
    m_fetchFailureBlock = nullptr;
}

DiscoverMusicFeedManager::Page DiscoverMusicFeedManager::readPage(int status, const QByteArray& body)
{
    // Nothing is stored from an answer with another status, so the session and links of the last
    // good page stay in use.
    if (status != kStatusOk) {
        RQ_ERROR(DiscoverMusicFeedManager, "Status code: %@", status);
        return {.error = Error{"", status, {}, {{"reason", "Discover HTTP status code failure"}}}};
    }
    const auto document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return {.error = unreadablePage("The page is no JSON object.")};

    // The links are taken before the session is checked. A page without a session therefore fails
    // but still replaces them, while the old session remains.
    lastResponse = document.object().toVariantMap();
    topLink = textFormOf(lastResponse.value("topLink"));
    newerLink = textFormOf(lastResponse.value("newerLink"));
    olderLink = textFormOf(lastResponse.value("olderLink"));
    const QJsonValue session = document[u"userSession"];
    if (!session.isObject())
        return {.error = unreadablePage("The page has no user session.")};
    userSession = QString::fromUtf8(QJsonDocument(session.toObject()).toJson(QJsonDocument::Compact));

    // Neither cards nor an error: updateCardsWithFeedArray turns this into a failure without an
    // error object. An empty array is different and counts as success.
    if (!document[u"cards"].isArray())
        return {};
    return {.cards = checkAndFilterDuplicates(lastResponse.value("cards").toList())};
}

QVariantList DiscoverMusicFeedManager::checkAndFilterDuplicates(const QVariantList& cards)
{
    QVariantList distinct;
    QSet<QString> seen;
    // The first card with an id is kept, so ids a, b, a leave a, b. Cards without an id cannot be
    // compared and all stay in the list.
    for (const QVariant& card : cards) {
        const auto id = cardIdOf(card);
        if (!id || !seen.contains(*id))
            distinct.append(card);
        if (id)
            seen.insert(*id);
    }
    if (distinct.size() < cards.size())
        RQ_WARN(DiscoverMusicFeedManager, "Duplicate IDs in Discover feed");
    return distinct;
}

void DiscoverMusicFeedManager::updateCardsWithFeedArray(
    const std::optional<QVariantList>& cards, SuccessBlock success, ErrorBlock failure)
{
    // The flag is checked here as well, since this is the last point before a write is queued.
    // Pages queued before a reset need no check, because the purge runs after them on the same
    // queue.
    if (!cards || m_resettingFeed) {
        tell(failure, cards ? std::optional(loggingOutError()) : std::nullopt);
        return;
    }
    if (cards->isEmpty()) {
        tell(success, QStringList());
        return;
    }

    QStringList ids;
    for (const QVariant& card : *cards) {
        if (const auto id = cardIdOf(card))
            ids.append(*id);
    }
    RQKCard::setupMaps();
    // Shared by both blocks: the write sets it on the write queue, and the completion reads it on
    // the main thread once the write is over.
    const auto error = std::make_shared<std::optional<Error>>();
    // The page, the direction and the card types are copied into the block, because it runs on
    // another thread while the members can change on this one.
    RQKCoreDataManager::sharedInstance().writeToTemporaryContext(
        [error, page = *cards, areNewer = m_fetchingNew, types = knownCardTypes](ObjectContext& context) {
            *error = writeCards(page, areNewer, types, context);
            // Saved here, ahead of the save that the data manager does itself, so that a failure
            // reaches the caller's block.
            if (!*error)
                *error = context.save();
        },
        guarded(this, [this, error, ids, success, failure] {
            dropHeldBlocks();
            if (*error) {
                RQ_ERROR(DiscoverMusicFeedManager, "%@", **error);
                tell(failure, *error);
            } else {
                tell(success, ids);
            }
        }));
}

void DiscoverMusicFeedManager::fetchActivities()
{
    if (currentActivities)
        return;
    // Both outcomes go to one handler, which tells them apart by whether the notification carries
    // activities.
    for (const QString name : {kNotifyFetchActivitiesSuccess, kNotifyFetchActivitiesFailure})
        Notifications::registerForNotification(
            name, this, [this](const Notification& answer) { onFetchActivities(answer); });
    StreamingService::streamingService().fetchActivitiesForCurrentTime();
}

void DiscoverMusicFeedManager::onFetchActivities(const Notification& notification)
{
    // Drops both registrations, so one call of fetchActivities is answered once.
    Notifications::unregisterForAllNotifications(this);
    const auto tree = notification.userInfo["activities"].value<std::shared_ptr<RQActivities>>();
    int day = 0;
    int part = 0;
    // Cleared first, so an answer without activities leaves an empty list and not the previous
    // one.
    activityArray.clear();
    if (tree && getActiveDay(day, part, *tree))
        activityArray = tree->daysOfWeek[day].dayParts[part].activities;
}

bool DiscoverMusicFeedManager::getActiveDay(int& day, int& part, const RQActivities& activities)
{
    // Finds the first part of the first day that has activities. If day 0 has only empty parts and
    // day 1 has an empty part before a filled one, the result is day 1, part 1. If nothing is
    // found, day and part are left as they were.
    for (int index = 0; index < std::ssize(activities.daysOfWeek); ++index) {
        const auto& parts = activities.daysOfWeek[index].dayParts;
        const auto found = std::ranges::find_if(parts, [](const auto& each) { return !each.activities.empty(); });
        if (found != parts.end()) {
            day = index;
            part = int(found - parts.begin());
            return true;
        }
    }
    return false;
}

void DiscoverMusicFeedManager::resetFeed()
{
    // Set before anything else, so that new requests are refused until the purge is done.
    m_resettingFeed = true;
    userSession.reset();
    activityArray.clear();
    currentActivities = nullptr;
    RQ_INFO(DiscoverMusicFeedManager, "Resetting music feed manager");
    cancelFetch();

    RQKCoreDataManager& data = RQKCoreDataManager::sharedInstance();
    // The deletions are saved by writeToTemporaryContext when the block returns. Running on the
    // write queue, they also remove cards from pages that were queued earlier.
    data.writeToTemporaryContext(
        [&data](ObjectContext& context) { data.deleteAllObjectsOfClass(RQKCard::kEntityName, &context); },
        guarded(this, [this, &data, reset = ++m_resetCount] {
            RQ_DEBUG(DiscoverMusicFeedManager, "After purge, card count : %lu", data.countForClass<RQKCard>());
            dropHeldBlocks();
            // With two resets in a row, the first completion compares 1 with 2 and keeps the flag
            // set. Only the completion of the latest reset opens the feed again.
            m_resettingFeed = reset != m_resetCount;
        }));
}

} // namespace vzt::radio
