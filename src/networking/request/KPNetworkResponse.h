#pragma once

#include "platform/foundation/Object.h"
#include "platform/http/Message.h"

#include <QVariant>

namespace vzt {

/// What a completion receives.
class KPNetworkResponse : public Object {
public:
    static std::shared_ptr<KPNetworkResponse> networkResponseWithResponse(const KPNetworkResponse& other);

    /// `data` as bytes. Empty when it is absent or a transform block has made something else of it.
    QByteArray body() const;
    /// Takes the URL, the status and the header fields from the head of an answer.
    void setHead(const std::optional<http::Response>& head);

    /// After redirects.
    Url url;
    std::optional<Error> error;
    /// The body as a `QByteArray`, or whatever the transform block answered. Invalid when there is none.
    QVariant data;
    bool isCachedResult = false;
    http::Headers httpHeaderFields;
    /// 0 when no answer arrived.
    int httpStatusCode = 0;
    std::optional<http::Response> urlResponse;
};

} // namespace vzt
