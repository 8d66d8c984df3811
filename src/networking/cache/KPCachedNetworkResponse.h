#pragma once

#include "networking/request/KPNetworkResponse.h"
#include "platform/foundation/Archive.h"

namespace vzt {

/// An answer as the response cache stores it.
class KPCachedNetworkResponse : public KPNetworkResponse, public Archivable {
public:
    static std::shared_ptr<KPCachedNetworkResponse> cachedResponseWithResponse(const KPNetworkResponse& response);
    /// What a disk cache needs to read these back.
    static ArchiveClasses archiveClasses();

    KPCachedNetworkResponse() { isCachedResult = true; }

    QString archiveClassName() const override;
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;
};

} // namespace vzt
