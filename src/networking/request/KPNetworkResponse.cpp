/*
 * Copies responses, gives their data as bytes, and fills or clears the fields taken from an
 * answer's head.
 */
#include "networking/request/KPNetworkResponse.h"

namespace vzt {

std::shared_ptr<KPNetworkResponse> KPNetworkResponse::networkResponseWithResponse(const KPNetworkResponse& other)
{
    // The fields are copied one by one, so a new member of the class has to be added here or
    // copies will lack it.
    auto response = make<KPNetworkResponse>();
    response->url = other.url;
    response->error = other.error;
    response->data = other.data;
    response->isCachedResult = other.isCachedResult;
    response->httpHeaderFields = other.httpHeaderFields;
    response->httpStatusCode = other.httpStatusCode;
    response->urlResponse = other.urlResponse;
    return response;
}

QByteArray KPNetworkResponse::body() const
{
    // The exact type is tested because toByteArray also converts: a QString made by a transform
    // block would otherwise pass for the body.
    return data.typeId() == QMetaType::QByteArray ? data.toByteArray() : QByteArray();
}

void KPNetworkResponse::setHead(const std::optional<http::Response>& head)
{
    // Without a head all four fields are reset, so nothing from an earlier answer remains. The
    // data and the error are left alone.
    urlResponse = head;
    url = head ? head->url : Url();
    httpHeaderFields = head ? head->headers : http::Headers();
    httpStatusCode = head ? head->statusCode : 0;
}

} // namespace vzt
