#include "radio/store/sync/CatalogueWriter.h"

#include "radio/store/data/RQKCoreDataManager.h"
#include "radio/store/entities/RQKStation.h"

namespace vzt::radio {
namespace {

QString idOf(const QVariantMap& entry)
{
    return orEmpty(textFormOf(entry["id"]));
}

/// One import serves the whole list, which keeps the work linear. An entry whose id came before updates that object.
template <class T>
QHash<QString, T*> importById(const QList<QVariantMap>& entries, ObjectContext& context)
{
    QHash<QString, T*> objects;
    QVariantList firsts;
    QList<QVariantMap> repeats;
    for (const QVariantMap& entry : entries) {
        if (objects.contains(idOf(entry))) {
            repeats.append(entry);
        } else {
            objects.insert(idOf(entry), nullptr);
            firsts.append(entry);
        }
    }

    RQKCoreDataManager& data = RQKCoreDataManager::sharedInstance();
    const auto imported = data.importArray(firsts, T::kEntityName, &context);
    for (int index = 0; index < firsts.size(); ++index)
        objects[idOf(firsts[index].toMap())] = static_cast<T*>(imported[index].get());
    for (const QVariantMap& entry : repeats)
        data.setInformationFromDictionary(entry, *objects[idOf(entry)]);
    return objects;
}

template <class T, class Predicate>
void deleteUnlisted(const QHash<QString, T*>& listed, ObjectContext& context, Predicate mayGo)
{
    const QSet<const T*> kept(listed.begin(), listed.end());
    const auto unlisted = context.fetch<T>({[&](const T& object) { return !kept.contains(&object) && mayGo(object); }});
    for (const auto& object : unlisted.value_or(ListOf<T>()))
        context.deleteObject(*object);
}

} // namespace

void writeCatalogue(const QList<ListedCategory>& catalogue, const QDateTime& start, ObjectContext& context)
{
    // Importing beside rows that cannot be read would double them.
    if (!RQKCoreDataManager::sharedInstance().arrayForClass<RQKCategory>({}, &context))
        return;

    QList<QVariantMap> categoryEntries, stationEntries;
    for (const ListedCategory& listed : catalogue) {
        categoryEntries.append(listed.entry);
        stationEntries.append(listed.stations);
    }
    const auto categories = importById<RQKCategory>(categoryEntries, context);
    const auto stations = importById<RQKStation>(stationEntries, context);

    for (const ListedCategory& listed : catalogue) {
        RQKCategory& category = *categories[idOf(listed.entry)];
        category.dateFetchMatched = start;
        category.stations.clear();
        for (const QVariantMap& entry : listed.stations)
            category.stations.add(*stations[idOf(entry)]);
    }

    deleteUnlisted(categories, context, [](const RQKCategory&) { return true; });
    deleteUnlisted(stations, context, [&](const RQKStation& station) {
        return station.dateFetchMatched() && station.dateFetchMatched.value() <= start;
    });
}

} // namespace vzt::radio
