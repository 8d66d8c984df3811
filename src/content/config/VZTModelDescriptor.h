#pragma once

#include "mapping/KPModelSchema.h"

namespace vzt {

/// Every JSON document of the news servers: sections and their items (root `VZTSectionResponse`), the configuration
/// (`VZTStartupResponse`), live blogs (`VZTLiveBlog`) and the radio configuration (`VZTRadioConfigResponse`).
class VZTModelDescriptor : public KPModelDescriptor {
public:
    /// The schema "VZTNewsSchema", described on first use. Safe on any thread.
    static std::shared_ptr<KPModelSchema> newsSchema();

    void describeModelSchema(KPModelSchema& schema) const override;
};

} // namespace vzt
