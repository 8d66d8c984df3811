#pragma once

#include "platform/foundation/Error.h"
#include "platform/http/Message.h"

#include <QJsonObject>

#include <functional>
#include <optional>

namespace vzt {

struct ServiceAnswer {
    QJsonObject document;
    std::optional<Error> error;
};

/// A request for `target` below the "url" of a section of the configuration, with that section's key. It has no address
/// while the service is off.
http::Request serviceRequest(const QString& section, const QString& target);

/// Asks for a JSON object. Always completes, and never before it returns.
void queryService(const http::Request& request, std::function<void(const ServiceAnswer&)> completion);

} // namespace vzt
