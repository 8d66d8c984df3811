/*
 * Builds search addresses, sends them and hands the parsed results to notifications or, for web
 * links, to a callback object. Each of the three searches packs the query and the caller's date
 * into a record that its handlers capture, so an answer is labelled with its own query however
 * late it comes. Requests differ in strictness: full search and link resolution fail on an
 * unreadable body, while incremental search and suggestions check for a refusal and then take what
 * they can read.
 */
#include "radio/service/calls/SearchCalls.h"

#include "radio/catalogue/items/SearchResult.h"
#include "radio/responses/ListParsers.h"
#include "radio/service/core/RQKWSAuthRetryCall.h"
#include "radio/service/core/ServiceUrl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vzt::radio {

namespace {

// "artist" and "song" give "artist,song". No words means no restriction, which is spelled out as
// "all".
QString joined(const QStringList& words)
{
    return words.isEmpty() ? QStringLiteral("all") : words.join(',');
}

QVariantMap searchDictionary(const QString& query, const QDateTime& at)
{
    return {{"requestDate", at}, {"searchTerm", query}};
}

QVariantMap inSearchDictionary(const QVariantMap& record)
{
    return {{"searchDictionary", record}};
}

// Tells an unreadable answer from one without hits: the first gives no value, the second an empty
// list. Callers must test the optional and not the list's size to detect a failure.
std::optional<ListOf<SearchResult>> resultsIn(const QByteArray& body, SearchResult::Source context)
{
    ArtistSearchXmlParser parser;
    parser.context = context;
    const bool isRead = parser.parseData(body);
    return isRead ? std::optional(parser.allResults) : std::nullopt;
}

} // namespace

QString SearchCalls::searchTypesStringFromSet(const QStringList& types)
{
    return joined(types);
}

QString SearchCalls::searchFilterStringFromSet(const QStringList& filter)
{
    return joined(filter);
}

// Lenient throughout: a body that is not JSON, or has no "results" array, gives an empty list and
// not an error.
QStringList SearchCalls::suggestionsIn(const QByteArray& body)
{
    QStringList texts;
    for (const QJsonValue& entry : QJsonDocument::fromJson(body).object().value("results").toArray()) {
        // An entry without "text", or one that is not an object, is skipped. Going through a
        // variant lets other plain values become text too, so a number 7 is listed as "7".
        if (const QJsonValue text = entry.toObject().value("text"); !text.isUndefined())
            texts.append(text.toVariant().toString());
    }
    return texts;
}

// Shared by the full search and the link resolution, which differ in path alone. An empty filter
// list has become "all" by the time it is tested for emptiness, so it is sent as that word.
QString SearchCalls::searchUrl(const char* path, const QString& query, const QStringList& types,
    const QStringList& filter, bool grouped, int maxResults)
{
    return ServiceUrl::www(path)
        .param("searchFor", searchTypesStringFromSet(types))
        .param("searchMode", grouped ? "grouped" : "merged")
        .param("maxResults", maxResults)
        .param("query", query)
        .nonEmptyParam("includeFilter", searchFilterStringFromSet(filter))
        .appendSearchParams();
}

// The token is looked up for this very address when the request is made. `onAnswer` receives the
// request rather than the body, so that a caller can check the status as well; nothing is checked
// here.
void SearchCalls::sendWithToken(
    const QString& url, std::function<void(const NetworkDelegate&)> onAnswer, std::function<void(const Error&)> onError)
{
    sendDirectly({.url = url,
        .as = ReturnType::Data,
        .token = RQKWSAuthRetryCall::tokenForUrl(url),
        .onSuccess = [onAnswer](const NetworkResult& result) { onAnswer(*result.request); },
        .onError = std::move(onError)});
}

void SearchCalls::fullSearch(const QString& query, const QStringList& types, const QStringList& filter, bool grouped,
    int maxResults, const QDateTime& at)
{
    // Fails before the record is built, so this notification carries no "searchDictionary" and a
    // listener can't match it to a query by that.
    if (query.isEmpty())
        return post(kNotifyFullSearchFailure);
    const QVariantMap record = searchDictionary(query, at);
    sendWithToken(
        searchUrl("/search/search.do", query, types, filter, grouped, maxResults),
        [this, record](const NetworkDelegate& request) {
            // No separate test for a refusal: an answer counts as a failure when its body can't be
            // parsed.
            const auto results = resultsIn(request.recvData(), SearchResult::Source::Search);
            if (!results)
                return post(kNotifyFullSearchFailure);
            post(kNotifyFullSearchSuccess, {{"comps", QVariant::fromValue(*results)}, {"searchDictionary", record}});
        },
        [this, record](const Error& error) {
            logError("onFullSearchError", error);
            post(kNotifyFullSearchFailure, inSearchDictionary(record));
        });
}

// Meant for partial input, so unlike `fullSearch` it sends an empty query as well.
void SearchCalls::incrementalSearch(
    const QString& query, const QStringList& types, const QStringList& filter, int maxResults, const QDateTime& at)
{
    const QString url = ServiceUrl::www("/search/complete.do")
                            .param("searchFor", searchTypesStringFromSet(types))
                            .param("maxResults", maxResults)
                            .param("query", query)
                            .nonEmptyParam("includeFilter", searchFilterStringFromSet(filter))
                            .appendSearchParams();
    const QVariantMap record = searchDictionary(query, at);
    sendWithToken(
        url,
        [this, record](const NetworkDelegate& request) {
            // Tested before parsing, because the result of the parse is not looked at below and a
            // refusal would otherwise pass for an empty success.
            if (isRefused(request))
                return post(kNotifyIncrementalSearchFailure, inSearchDictionary(record));
            ArtistSearchXmlParser parser;
            parser.context = SearchResult::Source::Search;
            // The result is left unused on purpose: whatever was collected before a parse error is
            // still posted as a success.
            parser.parseData(request.recvData());
            post(kNotifyIncrementalSearchSuccess,
                {{"comps", QVariant::fromValue(parser.allResults)}, {"searchDictionary", record}});
        },
        [this, record](const Error& error) {
            logError("onIncrementalSearchError", error);
            post(kNotifyIncrementalSearchFailure, inSearchDictionary(record));
        });
}

// Goes through `send` and not `sendWithToken`, and sets no token of its own. A body that can't be
// read ends as a success with an empty list, since `suggestionsIn` reports no errors.
void SearchCalls::suggestionsSearch(const QString& query, int maxResults, const QDateTime& at)
{
    const QVariantMap record = searchDictionary(query, at);
    const auto onSuccess = [this, record](const NetworkResult& result) {
        if (isRefused(*result.request))
            return post(kNotifySuggestionsSearchFailure, inSearchDictionary(record));
        post(kNotifySuggestionsSearchSuccess,
            {{"results", suggestionsIn(result.request->recvData())}, {"searchDictionary", record}});
    };
    send({.url
        = ServiceUrl::www("/search/suggest").param("maxResults", maxResults).param("query", query).appendSearchParams(),
        .as = ReturnType::Data,
        .onSuccess = onSuccess,
        .onError = [this, record](const Error& error) {
            logError("onSuggestionsSearchError", error);
            post(kNotifySuggestionsSearchFailure, inSearchDictionary(record));
        }});
}

// Reports to `action` alone and posts nothing. The handlers share ownership of it, so the caller
// may let go of its pointer before the answer comes.
void SearchCalls::resolveSEO(const QString& query, const QStringList& types, const QStringList& filter, bool grouped,
    int maxResults, const std::shared_ptr<SeoResolutionAction>& action)
{
    // With nobody to tell, there is no point in asking the service.
    if (!action)
        return;
    // Runs the callback before this method returns, so a caller must be ready for it at that
    // moment.
    if (query.isEmpty())
        return action->onFailure();
    sendWithToken(
        searchUrl("/search/seo.do", query, types, filter, grouped, maxResults),
        [action](const NetworkDelegate& request) {
            const auto results = resultsIn(request.recvData(), SearchResult::Source::SEO);
            // A readable answer without hits is a success with an empty list.
            results ? action->onSuccess(*results) : action->onFailure();
        },
        [action](const Error& error) {
            logError("onResolveSEOError", error);
            action->onFailure();
        });
}

} // namespace vzt::radio
