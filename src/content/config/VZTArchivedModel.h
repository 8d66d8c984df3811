#pragma once

#include "mapping/KPModel.h"
#include "platform/foundation/Archive.h"

namespace vzt {

/// A model that is archived by a table of keys. The keys are part of the saved configuration's file format.
class VZTArchivedModel : public KPModel, public Archivable {
public:
    QString archiveClassName() const override;
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

protected:
    struct ArchiveKey {
        const char* key;
        /// Only where it differs from the key.
        const char* property = key;
    };

    virtual std::vector<ArchiveKey> archiveKeys() const = 0;
};

} // namespace vzt
