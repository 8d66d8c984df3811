/*
 * Joins the networking layer to the feed parsers and gives callers typed answers. Most requests
 * pick a network fetch and a parser, and parseAndAnswer ties them together: the network's answer
 * becomes a response without data, a worker parses the body into it, and the main queue runs the
 * caller's completion. The inbox migration stands apart, as it parses within the network's
 * completion. The provider holds no state of its own; the live blog request reads the shared
 * current configuration.
 */
#include "content/access/VZTDataProvider.h"

#include "content/access/FeedParsers.h"
#include "content/access/VZTNetworkingManager.h"
#include "content/config/VZTConfig.h"
#include "content/config/VZTRadioConfigResponse.h"
#include "content/model/VZTLiveBlog.h"
#include "content/model/VZTLocalVideoChannel.h"
#include "platform/foundation/Queue.h"
#include "platform/foundation/TaskTiming.h"

namespace vzt {

namespace {

using Completion = VZTDataProvider::Completion;
using Parser = std::function<void(const QByteArray& body, VZTDataProviderResponse& response)>;

VZTNetworkingManager& network()
{
    return VZTNetworkingManager::sharedInstance();
}

/// The network's completion that parses on a worker and then answers on the main thread.
VZTNetworkingManager::Completion parseAndAnswer(Parser parse, bool remote, Completion completion)
{
    // An empty completion stays empty on its way to the network, so no worker is started to parse
    // a body that nobody will read.
    if (!completion)
        return {};

    return [parse, remote, completion = std::move(completion)](const std::shared_ptr<KPNetworkResponse>& answer) {
        auto response = VZTDataProvider::dataProviderResponseWithNetworkResponse(answer.get());
        response.isRemote = remote;
        // A refused request answers null, yet its empty body still goes to the parser. That is how
        // a local news address without "http" ends as an empty channel with status 0 rather than
        // as no channel.
        const QByteArray body = answer ? answer->body() : QByteArray();
        // The enclosing lambda is not mutable, so its completion is const there. The explicit copy
        // gives the job a non-const one; a plain capture would keep the const, and the later move
        // would silently become a copy.
        globalQueue().post([parse, body, response, completion = Completion(completion)]() mutable {
            parse(body, response);
            // Moved on, so that whatever the completion holds is released on the main thread.
            mainQueue().post([response = std::move(response), completion = std::move(completion)] {
                // The reference to the type stays valid after the completion is gone, because type
                // information lives as long as the program.
                taskTiming::nameTask([&type = completion.target_type()] { return taskTiming::nameOfType(type); });
                completion(response);
            });
        });
    };
}

// Adapts a parser that returns a model to the form that fills a response. Only the data object is
// set, so a null model leaves any transfer error as it was and adds none.
template <class Model>
Parser into(std::shared_ptr<Model> (*parse)(const QByteArray&))
{
    return [parse](const QByteArray& body, VZTDataProviderResponse& response) { response.dataObject = parse(body); };
}

} // namespace

VZTDataProvider& VZTDataProvider::defaultProvider()
{
    return sharedInstanceOf<VZTDataProvider>();
}

VZTDataProviderResponse VZTDataProvider::dataProviderResponseWithNetworkResponse(const KPNetworkResponse* response)
{
    if (!response)
        return {};
    // The initializers have to follow the order of the fields. The two left out, isRemote and
    // dataObject, keep their defaults until the caller sets them.
    return {.isCachedResult = response->isCachedResult,
        .errorMessage = response->error ? response->error->localizedDescription : QString(),
        .error = response->error,
        .url = response->url,
        .httpHeaderFields = response->httpHeaderFields,
        .httpStatusCode = response->httpStatusCode};
}

void VZTDataProvider::remoteSectionAtURL(const QString& url, Completion completion)
{
    sectionAtURL(url, VZTNetworkingManager::remoteConfiguration(), true, std::move(completion));
}

void VZTDataProvider::localSectionAtURL(const QString& url, Completion completion)
{
    // The false only ends up in the response's isRemote. What makes the fetch prefer a stored
    // answer is the configuration.
    sectionAtURL(url, VZTNetworkingManager::localConfiguration(), false, std::move(completion));
}

void VZTDataProvider::lowPriorityRemoteSectionAtURL(const QString& url, Completion completion)
{
    sectionAtURL(url, VZTNetworkingManager::remoteConfigurationLowPriority(), true, std::move(completion));
}

// The flag and the configuration are independent here, so a caller that passes its own
// configuration must choose a flag that matches it.
void VZTDataProvider::sectionAtURL(
    const QString& url, const Configuration& configuration, bool remote, Completion completion)
{
    network().fetchSectionAtUrl(
        url, configuration, parseAndAnswer(into(feeds::parseSection), remote, std::move(completion)));
}

void VZTDataProvider::remoteItemWithID(const QString& itemID, Completion completion)
{
    itemWithID(itemID, VZTNetworkingManager::remoteConfiguration(), true, std::move(completion));
}

void VZTDataProvider::remoteItemAtExactURL(const QString& url, Completion completion)
{
    itemAtExactURL(url, VZTNetworkingManager::remoteConfiguration(), true, std::move(completion));
}

void VZTDataProvider::remoteLinkedUrl(const QString& link, Completion completion)
{
    linkedUrl(link, VZTNetworkingManager::remoteConfiguration(), true, std::move(completion));
}

void VZTDataProvider::itemWithID(
    const QString& itemID, const Configuration& configuration, bool remote, Completion completion)
{
    // The network layer builds the address from the current configuration. Without one, or with an
    // empty ID, the request is refused and the completion gets a response with neither data nor
    // error.
    network().fetchItemWithID(
        itemID, configuration, parseAndAnswer(into(feeds::parseItem), remote, std::move(completion)));
}

void VZTDataProvider::itemAtExactURL(
    const QString& url, const Configuration& configuration, bool remote, Completion completion)
{
    network().fetchItemWithExactURL(
        url, configuration, parseAndAnswer(into(feeds::parseItem), remote, std::move(completion)));
}

void VZTDataProvider::linkedUrl(
    const QString& link, const Configuration& configuration, bool remote, Completion completion)
{
    network().fetchLinkedUrl(
        link, configuration, parseAndAnswer(into(feeds::parseItem), remote, std::move(completion)));
}

void VZTDataProvider::remoteConfigWithCompletion(Completion completion)
{
    // Written out instead of using into(), because this parser also needs the response's error: an
    // unreadable body has to reach the configuration manager as a failure.
    const auto parse = [](const QByteArray& body, VZTDataProviderResponse& response) {
        response.dataObject = feeds::parseConfig(body, response.error);
    };
    network().fetchConfigWithConfiguration(
        VZTNetworkingManager::remoteConfiguration(), parseAndAnswer(parse, true, std::move(completion)));
}

void VZTDataProvider::radioStreamConfiguationAtUrl(const QString& url, Completion completion)
{
    // The section fetch serves for other feeds too, since it hands over the raw body and leaves
    // the meaning to the parser. Its refusal of addresses that do not start with "http" applies
    // here as well.
    network().fetchSectionAtUrl(url, VZTNetworkingManager::remoteConfiguration(),
        parseAndAnswer(into(feeds::parseRadioConfig), true, std::move(completion)));
}

void VZTDataProvider::liveBlogCompletion(Completion completion)
{
    const auto config = VZTConfig::current();
    // The address is checked before the fetch because the network layer drops the completion when
    // no live blog is configured, and the caller would then wait for ever.
    if (config && !config->liveBlogURL().isEmpty()) {
        network().fetchLiveBlogWithConfiguration(VZTNetworkingManager::remoteConfiguration(),
            parseAndAnswer(into(feeds::parseLiveBlog), false, std::move(completion)));
    } else if (completion) {
        // Posted rather than called directly, so that the completion runs after this method has
        // returned, as it does when there is a live blog.
        mainQueue().post([completion = std::move(completion)] { completion({}); });
    }
}

void VZTDataProvider::remoteLocalNewsAtUrl(const QString& url, Completion completion)
{
    newsAtURL(url, VZTNetworkingManager::remoteConfiguration(), true, std::move(completion));
}

void VZTDataProvider::newsAtURL(
    const QString& url, const Configuration& configuration, bool remote, Completion completion)
{
    network().fetchSectionAtUrl(
        url, configuration, parseAndAnswer(into(feeds::parseLocalNews), remote, std::move(completion)));
}

void VZTDataProvider::remoteStationChannelAtUrl(const QString& url, Completion completion)
{
    stationChannelAtURL(url, VZTNetworkingManager::remoteConfiguration(), true, std::move(completion));
}

void VZTDataProvider::stationChannelAtURL(
    const QString& url, const Configuration& configuration, bool remote, Completion completion)
{
    // The parser never returns null, so callers get a station channel even when the transfer
    // fails; they have to look at the error to tell a failure from an empty channel.
    network().fetchSectionAtUrl(
        url, configuration, parseAndAnswer(into(feeds::parseNewsStationChannel), remote, std::move(completion)));
}

void VZTDataProvider::migrateUAInboxItemForUser(
    const QString& pushToken, std::function<void(const VZTDataProviderResponse&, bool hasVisited)> completion)
{
    network().fetchUAInboxItemsForUser(
        pushToken, [completion = std::move(completion)](const std::shared_ptr<KPNetworkResponse>& answer) {
            if (!completion)
                return;
            // An unreadable answer counts as visited too, so the caller gets true and a response
            // without an inbox, status or error.
            if (feeds::hasVisitedUAMigrationEndpoint(answer->body()))
                return completion({}, true);

            const auto inbox = make<VZTMigratedInbox>();
            // When the answer says that the migration is still due but its items cannot be read,
            // the inbox is present and empty, not null.
            inbox->items = feeds::parseUAInboxData(answer->body()).value_or(VZTItemList());
            auto response = dataProviderResponseWithNetworkResponse(answer.get());
            response.dataObject = inbox;
            completion(response, false);
        });
}

} // namespace vzt
