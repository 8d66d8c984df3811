#pragma once

#include "platform/foundation/Url.h"

#include <QVariant>

namespace vzt::radio {

/// A URL that another application asked the radio to open.
struct RQKDeepLink {
    Url url;
    QString sourceApplication;
    QVariant annotation;
};

} // namespace vzt::radio
