/*
 * Compares the time the station list parser needs with that of a bare XML reader walking the same
 * document. The result is a ratio, so it depends less on the speed of the machine than a plain
 * time would.
 */
#include "radio/catalogue/stations/RQStation.h"
#include "radio/responses/UserContentParsers.h"
#include "tools/bench/Bench.h"

#include <QXmlStreamReader>

#include <limits>

using namespace vzt;

namespace {

constexpr int kStations = 5000;
constexpr int kRuns = 15;

/// One category that sorts itself, listed out of order, is the most work that a list can be.
QByteArray stationList()
{
    QString list = R"(<Stations><Category name="Custom" sid="customstations">)";
    // 7919 shares no factor with 5000, so each name number occurs once but out of order: id 1 is
    // named 2919 and id 2 is named 838.
    for (int id = 0; id < kStations; ++id) {
        list += QString(R"(<Station sid="stations/7/%1" name="Station %2" type="artist:%1" sequence="%1" custom="true")"
                        R"( cancache="true" basicRadio="1"><description>The best of station %1, all day.</description>)"
                        R"(<stationImage host="http://images.test" path="/isv1/station/%1"/></Station>)")
                    .arg(id)
                    .arg(id * 7919 % kStations);
    }
    return (list + "</Category></Stations>").toUtf8();
}

double parseOverBareReading()
{
    const QByteArray document = stationList();
    double bare = std::numeric_limits<double>::max();
    double parsing = bare;
    // The shortest time of all runs is kept on each side, which leaves out runs slowed by other
    // work.
    for (int run = 0; run < kRuns; ++run) {
        bare = std::min(bare, bench::secondsOf([&] {
            for (QXmlStreamReader reader(document); !reader.atEnd();)
                reader.readNext();
        }));

        // Without this, later runs would find the stations already registered and would no longer
        // measure their creation.
        radio::RQStation::wipeStationCache();
        radio::StationListXmlParser parser;
        parsing = std::min(parsing, bench::secondsOf([&] { parser.parseData(document); }));
        // A parse that loses stations gives infinity, so it cannot pass as a fast one.
        if (parser.stationListing->customStations()->itemCount() != kStations)
            return std::numeric_limits<double>::infinity();
    }
    return parsing / bare;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"radio-parse", 4, parseOverBareReading}});
}
