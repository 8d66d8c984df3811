/*
 * Builds the application's requests: it forms an address from the settings or the current
 * configuration, picks a timeout, cache policy and priority, and hands the request to the base
 * network manager. Most fetches pass through get(), while the inbox migration makes its own POST
 * request. Several fetches check their input first and go through refuse() when no address can be
 * formed. Addresses from the configuration are read at each call, so a newly installed one takes
 * effect with the next fetch.
 */
#include "content/access/VZTNetworkingManager.h"

#include "content/config/VZTConfig.h"
#include "content/config/VZTModelDescriptor.h"
#include "content/settings/VZTAppSettings.h"
#include "content/text/Strings.h"
#include "platform/foundation/Configuration.h"

#include <QImage>
#include <QRegularExpression>

namespace vzt {

namespace {

constexpr Seconds kStoredAnswerLifetime = std::chrono::days(30);
constexpr Seconds kTimeout = 30s;

/// One of the current configuration's addresses; empty while there is no configuration.
QString configured(QString (VZTConfig::*address)() const)
{
    // The shared pointer is held for the whole call, so the configuration stays alive even if the
    // current one is replaced.
    const auto config = VZTConfig::current();
    return config ? std::invoke(address, *config) : QString();
}

Url escapedUrl(const QString& text)
{
    return Url(percentEscape(text));
}

// The completion runs before the fetch returns its null operation, so a caller must be ready for
// the answer before it has the return value.
VZTNetworkingManager::Operation refuse(const VZTNetworkingManager::Completion& completion)
{
    if (completion)
        completion(nullptr);
    return nullptr;
}

QVariant unchangedBody(const QByteArray& body, const KPNetworkResponse&, std::optional<Error>&)
{
    return body;
}

QVariant imageFromBody(const QByteArray& body, const KPNetworkResponse&, std::optional<Error>&)
{
    const QImage image = QImage::fromData(body);
    // A body that is no image gives an invalid variant instead of a null QImage, so receivers can
    // test the data itself. The error is left untouched.
    return image.isNull() ? QVariant() : QVariant::fromValue(image);
}

} // namespace

VZTNetworkingManager& VZTNetworkingManager::sharedInstance()
{
    return sharedInstanceOf<VZTNetworkingManager>();
}

void VZTNetworkingManager::setUp()
{
    KPNetworkManager::setUp();
    // Registers the schema under its name.
    VZTModelDescriptor::newsSchema();
}

KPHTTPOperationConfiguration VZTNetworkingManager::defaultConfiguration()
{
    return {.timeout = kTimeout,
        .expirationTimeInterval = kStoredAnswerLifetime,
        .cachePolicy = KPHTTPCachePolicyLoadIfNotModified | KPHTTPCachePolicyLoadOnError};
}

KPHTTPOperationConfiguration VZTNetworkingManager::remoteConfiguration()
{
    Configuration configuration = defaultConfiguration();
    configuration.priority = QueuePriority::VeryHigh;
    return configuration;
}

KPHTTPOperationConfiguration VZTNetworkingManager::remoteConfigurationLowPriority()
{
    Configuration configuration = defaultConfiguration();
    configuration.priority = QueuePriority::Low;
    return configuration;
}

KPHTTPOperationConfiguration VZTNetworkingManager::localConfiguration()
{
    Configuration configuration = remoteConfiguration();
    // Replaces the policy instead of adding to it, so the flags for revalidating and for falling
    // back on errors are gone. The very high priority, the 30 second timeout and the 30 day
    // lifetime carry over.
    configuration.cachePolicy = KPHTTPCachePolicyPreloadIfCurrent | KPHTTPCachePolicyPreloadAvailable;
    return configuration;
}

QString VZTNetworkingManager::configEndpoint()
{
    return QStringLiteral("iphonev21");
}

VZTNetworkingManager::Operation VZTNetworkingManager::get(const Url& url, const Configuration& configuration,
    Completion completion, KPNetworkCallback::TransformBlock transform)
{
    const auto request = KPNetworkRequest::requestWithURL(
        url, KPNetworkCallback::callbackWithTransformBlock(std::move(transform), std::move(completion)));
    // Has to be set before the request is executed below.
    request->configuration = configuration;
    return executeRequest(request);
}

VZTNetworkingManager::Operation VZTNetworkingManager::fetchConfigWithConfiguration(
    const Configuration& configuration, Completion completion)
{
    // The base comes from the application settings and not from VZTConfig, as there may be no
    // configuration yet when this runs. The result is that base followed by
    // /xmldata/config/iphonev21.
    const QString url = VZTAppSettings::baseServerURL() + "/xmldata/config/" + configEndpoint();
    return get(escapedUrl(url), configuration, std::move(completion));
}

VZTNetworkingManager::Operation VZTNetworkingManager::fetchSectionAtUrl(
    const QString& url, const Configuration& configuration, Completion completion)
{
    const Url escaped = escapedUrl(url);
    // The prefix is tested on the text as given, in any case: "HTTPS" passes, while a bare path
    // such as /news/a or a text with a leading space is refused.
    if (!escaped || !url.startsWith(u"http", Qt::CaseInsensitive))
        return refuse(completion);
    return get(escaped, configuration, std::move(completion), unchangedBody);
}

VZTNetworkingManager::Operation VZTNetworkingManager::fetchItemWithExactURL(
    const QString& url, const Configuration& configuration, Completion completion)
{
    return get(escapedUrl(url), configuration, std::move(completion));
}

VZTNetworkingManager::Operation VZTNetworkingManager::fetchItemWithID(
    const QString& itemID, const Configuration& configuration, Completion completion)
{
    const QString base = configured(&VZTConfig::itemFullText);
    // Without this check an empty base would leave only the ID as address, and an empty ID would
    // request the base alone.
    if (base.isEmpty() || itemID.isEmpty())
        return refuse(completion);
    return fetchItemWithExactURL(base + urlEncode(itemID), configuration, std::move(completion));
}

VZTNetworkingManager::Operation VZTNetworkingManager::fetchLinkedUrl(
    const QString& link, const Configuration& configuration, Completion completion)
{
    const QString rule = configured(&VZTConfig::storyInlineLinkRule);
    if (rule.isEmpty() || link.isEmpty())
        return refuse(completion);

    // The web view's own host has to go before the host is checked, or it would pass for a real
    // one. A link that the web view resolved to its local page becomes /news/a, has no host, gets
    // the base URL in front, and the link rule then goes before the whole. A link with a host of
    // its own skips the base URL.
    QString address = urlMinusAutomaticallyAddedAppleHost(link);
    if (escapedUrl(address).host().isEmpty())
        address.prepend(configured(&VZTConfig::baseurl));
    return fetchItemWithExactURL(rule + address, configuration, std::move(completion));
}

QString VZTNetworkingManager::urlMinusAutomaticallyAddedAppleHost(const QString& link)
{
    // The lazy part stops at the first slash after the host, and the group takes the rest. With
    // AB12/news/a after the scheme it captures news/a, and the slash is put back below. A link
    // that does not match, or has nothing after that slash, captures nothing and is returned
    // unchanged.
    static const QRegularExpression localPage(QStringLiteral(R"(applewebdata:\/\/.+?\/(.+))"));
    const QString path = localPage.match(link).captured(1);
    return path.isEmpty() ? link : "/" + path;
}

VZTNetworkingManager::Operation VZTNetworkingManager::fetchSearchResultsWithQuery(
    const QString& query, Completion completion)
{
    const QString url = configured(&VZTConfig::searchAPIBaseURL) + urlEncode(query);
    // Uses the default configuration, so unlike the remote fetches a search does not ask for very
    // high priority.
    return get(escapedUrl(url), defaultConfiguration(), std::move(completion));
}

VZTNetworkingManager::Operation VZTNetworkingManager::fetchLiveBlogWithConfiguration(
    const Configuration& configuration, Completion completion)
{
    const QString url = configured(&VZTConfig::liveBlogURL);
    return url.isEmpty() ? nullptr : get(escapedUrl(url), configuration, std::move(completion));
}

VZTNetworkingManager::Operation VZTNetworkingManager::fetchImageAtUrl(const QString& url, Completion completion)
{
    return get(Url(urlEncode2(url)), defaultConfiguration(), std::move(completion), imageFromBody);
}

void VZTNetworkingManager::fetchUAInboxItemsForUser(const QString& pushToken, Completion completion)
{
    const QString endpoint = configuration::value(QStringLiteral("inbox/migrationUrl"));
    const Url url(urlEncode2(endpoint + "?userpushtoken=" + pushToken));
    // A missing setting needs no test of its own: the address then starts with the question mark
    // and has neither scheme nor host. The completion is not called on this path, unlike in
    // refuse().
    if (pushToken.isEmpty() || !completion || url.scheme().isEmpty() || url.host().isEmpty())
        return;

    // Built here because get() takes only an address and cannot set the method.
    const auto request = KPNetworkRequest::requestWithURLRequest({.url = url, .method = QStringLiteral("POST")},
        KPNetworkCallback::callbackWithTransformBlock({}, std::move(completion)));
    // A replayed answer would bring back the entries that the reader has deleted since.
    request->cachesResponse = false;
    executeRequest(request);
}

} // namespace vzt
