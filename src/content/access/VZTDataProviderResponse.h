#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "platform/http/Message.h"

namespace vzt {

/// An answer of the data provider. A body that does not parse, or an address that is none, leaves it without a data
/// object and without an error.
struct VZTDataProviderResponse {
    /// Whether a fresh answer was asked for.
    bool isRemote = false;
    bool isCachedResult = false;
    std::shared_ptr<Object> dataObject;
    /// The description of the transfer's error.
    QString errorMessage;
    std::optional<Error> error;
    Url url;
    http::Headers httpHeaderFields;
    /// 0 when no answer arrived.
    int httpStatusCode = 0;

    bool hasError() const { return error.has_value(); }

    /// Null when the data object is absent or something else.
    template <class T>
    std::shared_ptr<T> dataObjectAs() const
    {
        return std::dynamic_pointer_cast<T>(dataObject);
    }
};

} // namespace vzt
