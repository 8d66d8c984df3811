#pragma once

#include <QDateTime>
#include <QVariantMap>

namespace vzt::radio {

class ObjectContext;

/// A category as the service lists it. The "id" of each station is its sid.
struct ListedCategory {
    QVariantMap entry;
    QList<QVariantMap> stations;
};

/// Makes `catalogue` the stored one, without saving. Categories that it does not list go, and so do such stations,
/// unless they have no stamp or one from after `start`.
void writeCatalogue(const QList<ListedCategory>& catalogue, const QDateTime& start, ObjectContext& context);

} // namespace vzt::radio
