#pragma once

#include "platform/foundation/Error.h"

#include <optional>

namespace vzt::radio {

class ObjectContext;

/// Stores one page of the discover feed, without saving. Newer cards go before the stored ones, and older ones after.
/// Advertisements are left out, as are cards without an id. It fails when the stored cards cannot be read.
std::optional<Error> writeCards(
    const QVariantList& page, bool areNewer, const QStringList& knownCardTypes, ObjectContext& context);

} // namespace vzt::radio
