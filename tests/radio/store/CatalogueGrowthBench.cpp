/*
 * Measures how the time to turn a station map into a listing grows with the number of stations.
 * categoryMap builds the answer, syncSeconds times two syncs of it through the parser and the
 * category store, and catalogueGrowth divides the best time for 5000 stations by the best for 500.
 * Linear growth would give about 10.
 */
#include "radio/catalogue/stations/RQStation.h"
#include "radio/store/categories/RQKCategoryStore.h"
#include "radio/store/data/RQKCoreDataManager.h"
#include "radio/store/sync/StationTreeParser.h"
#include "tools/bench/Bench.h"

namespace {

using namespace vzt;
using namespace vzt::radio;

constexpr int kRuns = 9;
constexpr int kStationsPerGenre = 50;

/// Genres of a fixed size, and one category that lists every station again.
QByteArray categoryMap(int stationCount)
{
    QJsonArray categories, all, genre;
    for (int id = 1; id <= stationCount; ++id) {
        const QJsonObject station{{"id", id}, {"name", "Station " + QString::number(id)},
            {"description", QJsonObject{{"value", "Music and talk, all day long."}}}};
        all.append(station);
        genre.append(station);
        // Both sizes used are multiples of 50, so no station is left without a genre: 500 stations
        // make ten genres.
        if (genre.size() == kStationsPerGenre)
            categories.append(QJsonObject{{"id", id}, {"name", "Genre"}, {"station", std::exchange(genre, {})}});
    }
    categories.append(QJsonObject{{"id", 0}, {"sid", "topstations"}, {"name", "All"}, {"station", all}});
    return QJsonDocument(QJsonObject{{"result", QJsonObject{{"category", categories}}}}).toJson();
}

/// From the answer's bytes to the category store's new listing: once into an empty store, and once over the result.
double syncSeconds(const QByteArray& answer, int stationCount)
{
    RQKCategoryStore& store = RQKCategoryStore::sharedStore();
    RQKCoreDataManager::sharedInstance().resetCoreData();
    RQStation::wipeStationCache();
    // The store reloads last, once the rows and cached stations of the previous run are gone.
    store.populateFromCoreData();

    const double seconds = bench::secondsOf([&] {
        for (int round = 0; round < 2; ++round) {
            const auto before = store.listing();
            StationTreeParser::parseCategoryMap(answer);
            bench::runUntil([&] { return store.listing() != before; });
        }
    });
    // A sync that lost stations counts as infinitely slow, so it cannot be the best run.
    return store.topStations() && store.topStations()->itemCount() == stationCount ? seconds : qInf();
}

double catalogueGrowth()
{
    const QByteArray smallAnswer = categoryMap(500);
    const QByteArray largeAnswer = categoryMap(5000);
    // A finite start keeps the ratio infinite, not NaN, if both sizes fail in all runs.
    double small = std::numeric_limits<double>::max();
    double large = qInf();
    for (int run = 0; run < kRuns; ++run) {
        small = std::min(small, syncSeconds(smallAnswer, 500));
        large = std::min(large, syncSeconds(largeAnswer, 5000));
    }
    return large / small;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"catalogue-growth", 12, catalogueGrowth}});
}
