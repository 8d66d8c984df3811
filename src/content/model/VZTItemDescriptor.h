#pragma once

#include "mapping/KPJSONModelSerializer.h"

namespace vzt {

/// The JSON form of an item and of the records that hang off it, in feeds and in the inbox's store.
class VZTItemDescriptor : public KPModelDescriptor {
public:
    void describeModelSchema(KPModelSchema& schema) const override;
};

/// Input transformers that the application's descriptors share.
namespace readers {

/// Null for an element to be left out.
using ElementReader = std::function<std::shared_ptr<KPModel>(const KPJSONModelSerializer&, const QJsonValue& element)>;

/// Reads an array element by element, for a field of `schema`. Anything else is an empty list.
KPModelField::InputTransformer listOf(const KPModelSchema& schema, ElementReader readElement);
/// For texts where a number does not count.
QVariant textOnly(const QJsonValue& value);
QVariant cleanedAnalytics(const QJsonValue& value);

} // namespace readers
} // namespace vzt
