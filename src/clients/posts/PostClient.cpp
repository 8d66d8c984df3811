/*
 * Loads single posts under a guest token that is obtained once and reused. Callers log in first,
 * then load; log-ins asked for while one is under way join a waiting list and share its answer. A
 * failed load drops the token, so that the next log-in asks the server again instead of answering
 * at once.
 */
#include "clients/posts/PostClient.h"

#include "clients/reporting/ServiceQuery.h"
#include "platform/foundation/Queue.h"

namespace vzt {
namespace {

const QString kService = "posts";
constexpr int kLongestText = 1000;

std::optional<Post> postOf(const QString& id, const QJsonObject& document)
{
    const Post post{.id = id,
        .text = document["text"].toString().left(kLongestText),
        .authorName = document["name"].toString().left(kLongestText),
        .authorHandle = document["handle"].toString().left(kLongestText),
        .avatarUrl = Url(document["avatar"].toString()),
        .date = QDateTime::fromString(document["date"].toString(), Qt::ISODate),
        .permalink = Url(document["permalink"].toString())};
    // A post needs text and a web link; the other fields may be missing.
    if (post.text.isEmpty() || !post.permalink.isWeb())
        return std::nullopt;
    return post;
}

} // namespace

PostClient& PostClient::shared()
{
    return sharedInstanceOf<PostClient>();
}

void PostClient::logInGuest(LogInCompletion completion)
{
    if (!m_guestToken.isEmpty()) {
        mainQueue().post([completion] { completion(std::nullopt); });
        return;
    }
    m_awaitingLogIn.push_back(std::move(completion));
    if (m_awaitingLogIn.size() > 1)
        return;

    http::Request request = serviceRequest(kService, "/guest");
    request.method = "POST";
    queryService(request, guarded(this, [this](const ServiceAnswer& answer) {
        m_guestToken = answer.document["token"].toString();
        std::optional<Error> error = answer.error;
        if (!error && m_guestToken.isEmpty())
            error = http::makeError(http::BadServerResponse);
        // The list is emptied before the calls, so a waiter that logs in again after a failure is
        // the first of a new list and sends a new request. Otherwise it would wait behind a log-in
        // that is already over.
        for (const LogInCompletion& waiter : std::exchange(m_awaitingLogIn, {}))
            waiter(error);
    }));
}

void PostClient::loadPost(const QString& id, std::function<void(const std::optional<Post>&)> completion)
{
    http::Request request = serviceRequest(kService, "/post?id=" + id.toUtf8().toPercentEncoding());
    // The token is read here, so a load before the first log-in has finished sends an empty one.
    request.headers.set("X-Guest-Token", m_guestToken);
    queryService(request, guarded(this, [this, id, completion](const ServiceAnswer& answer) {
        // The session may have run out, so the next post asks for a new one.
        if (answer.error)
            m_guestToken.clear();
        completion(postOf(id, answer.document));
    }));
}

} // namespace vzt
