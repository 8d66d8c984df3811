#include "radio/store/sync/CatalogueWriter.h"

#include "radio/store/data/RQKCoreDataManager.h"
#include "radio/store/entities/RQKStation.h"

#include <numeric>

namespace vzt::radio {
namespace {

QString idOf(const QVariantMap& entry)
{
    return orEmpty(textFormOf(entry["id"]));
}

/// The object of each entry, in order. One import serves the whole list, which keeps the work linear. An entry whose id
/// came before updates that object, unless it is the very entry that the object was last given: the same entry twice
/// changes nothing, and a category that lists every station again would otherwise map each of them twice.
template <class T>
std::vector<T*> importById(const QList<QVariantMap>& entries, ObjectContext& context)
{
    struct Seen {
        qsizetype first;
        QVariantMap last;
    };
    QHash<QString, Seen> seen;
    seen.reserve(entries.size());
    std::vector<qsizetype> places;
    places.reserve(entries.size());
    QVariantList firsts;
    firsts.reserve(entries.size());
    QList<std::pair<qsizetype, QVariantMap>> repeats;
    for (const QVariantMap& entry : entries) {
        const QString id = idOf(entry);
        auto found = seen.find(id);
        if (found == seen.end()) {
            found = seen.insert(id, {firsts.size(), entry});
            firsts.append(entry);
        } else if (found->last != entry) {
            found->last = entry;
            repeats.append({found->first, entry});
        }
        places.push_back(found->first);
    }

    RQKCoreDataManager& data = RQKCoreDataManager::sharedInstance();
    const auto imported = data.importArray(firsts, T::kEntityName, &context);
    for (const auto& [first, entry] : repeats)
        data.setInformationFromDictionary(entry, *imported[first]);

    std::vector<T*> objects;
    objects.reserve(places.size());
    for (const qsizetype first : places)
        objects.push_back(static_cast<T*>(imported[first].get()));
    return objects;
}

template <class T, class Predicate>
void deleteUnlisted(const std::vector<T*>& listed, ObjectContext& context, Predicate mayGo)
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
    categoryEntries.reserve(catalogue.size());
    stationEntries.reserve(std::accumulate(catalogue.begin(), catalogue.end(), qsizetype(0),
        [](qsizetype count, const ListedCategory& listed) { return count + listed.stations.size(); }));
    for (const ListedCategory& listed : catalogue) {
        categoryEntries.append(listed.entry);
        stationEntries.append(listed.stations);
    }
    const auto categories = importById<RQKCategory>(categoryEntries, context);
    const auto stations = importById<RQKStation>(stationEntries, context);

    // A category that lists its stations as before keeps its links, which are then neither written nor merged again.
    auto station = stations.begin();
    for (qsizetype index = 0; index < catalogue.size(); ++index) {
        RQKCategory& category = *categories[index];
        category.dateFetchMatched = start;
        const auto last = station + catalogue[index].stations.size();
        category.stations.assign({station, last});
        station = last;
    }

    deleteUnlisted(categories, context, [](const RQKCategory&) { return true; });
    deleteUnlisted(stations, context, [&](const RQKStation& station) {
        return station.dateFetchMatched() && station.dateFetchMatched.value() <= start;
    });
}

} // namespace vzt::radio
