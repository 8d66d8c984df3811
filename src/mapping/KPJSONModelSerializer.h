#pragma once

#include "mapping/KPBaseModelSerializer.h"

namespace vzt {

/// Reads and writes models as JSON. Empty data gives neither a model nor an error; a key path that leads nowhere gives
/// a model with nothing set.
class KPJSONModelSerializer : public KPBaseModelSerializer {
public:
    using KPBaseModelSerializer::KPBaseModelSerializer;

    KPMapped<std::optional<QByteArray>> serializeToData(const QVariant& modelOrList) const override;
    KPMapped<QVariant> deserializeFromData(
        const QByteArray& data, const KPModelClass& rootClass, const QString& objectRootKeyPath = {}) const override;

private:
    KPMapped<QVariant> deserializeFromArray(const QJsonArray& array, const KPModelClass& rootClass) const;
};

} // namespace vzt
