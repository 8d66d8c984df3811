#pragma once

#include "networking/request/KPNetworkResponse.h"
#include "platform/foundation/Files.h"

namespace vzt {

/// Stands in for the inbox migration's answer, with the sample file among the resources when there is one.
class VZTInboxItemMockResponse : public KPNetworkResponse {
public:
    VZTInboxItemMockResponse()
    {
        if (const auto sample = files::read(files::resourcePath(QStringLiteral("VZTUAInboxItemsSample.json"))))
            data = *sample;
    }
};

} // namespace vzt
