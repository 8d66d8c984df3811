#pragma once

#include "networking/request/KPHTTPOperationConfiguration.h"
#include "networking/request/KPNetworkCallback.h"
#include "networking/request/KPRequestHelpers.h"

namespace vzt {

class KPNetworkingAuthentication;

/// One HTTP request with its settings and its callback. It is executed once, and not changed afterwards.
class KPNetworkRequest : public Object {
public:
    using Callback = std::shared_ptr<KPNetworkCallback>;

    static std::shared_ptr<KPNetworkRequest> requestWithURL(const Url& url, Callback callback);
    static std::shared_ptr<KPNetworkRequest> requestWithURL(const Url& url, KPRequestType type, Callback callback);
    static std::shared_ptr<KPNetworkRequest> requestWithURL(
        const Url& url, KPRequestType type, const KPRequestParameters& parameters, Callback callback);
    static std::shared_ptr<KPNetworkRequest> requestForMultiPartFormPost(
        const Url& url, const KPRequestParameters& parameters, const KPMultipartFormData& formData, Callback callback);
    /// Sends `urlRequest` as it is, without the library's user agent.
    static std::shared_ptr<KPNetworkRequest> requestWithURLRequest(http::Request urlRequest, Callback callback);

    explicit KPNetworkRequest(http::Request request, Callback requestCallback = nullptr);

    KPRequestType requestType() const;
    /// Requests with the same id share a transfer, under the first one's configuration.
    QString uniqueId() const;

    /// The request's URL unless another was set.
    Url cacheURL() const;
    void setCacheURL(const Url& url) { m_cacheURL = url; }
    /// The text of `cacheURL` unless another was set.
    QString cacheKey() const;
    void setCacheKey(const QString& key) { m_cacheKey = key; }

    http::Request urlRequest;
    /// The manager fills in its default when there is none.
    std::optional<KPHTTPOperationConfiguration> configuration;
    bool cachesResponse = true;
    std::shared_ptr<KPNetworkingAuthentication> httpAuthentication;
    Callback callback;

protected:
    /// Part of the unique id: a subclass that answers its own name never joins plain requests.
    virtual QString className() const { return QStringLiteral("KPNetworkRequest"); }

private:
    Url m_cacheURL;
    std::optional<QString> m_cacheKey;
};

} // namespace vzt
