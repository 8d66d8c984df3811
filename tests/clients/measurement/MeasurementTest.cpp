/*
 * Starts audience measurement, sends the launch reports, moves the application to the background
 * and waits for the newsroom to hold one event of each expected type.
 */
#include "clients/measurement/AudienceMeasurement.h"
#include "clients/measurement/LaunchReports.h"
#include "platform/foundation/LifeCycle.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/newsroom/services/ServicesDesk.h"

namespace vzt {
namespace {

using namespace newsroom::services;

TEST(Measurement, EachServiceHearsOfTheLaunch)
{
    test::TestNewsroom server;
    audience::start();
    launch_reports::reportApplicationOpened();
    launch_reports::registerForAppIndexing();
    lifecycle::moveTo(ApplicationState::Background);

    // Start and background share a path and differ by type. The count must be exactly one, so a
    // duplicate that is already there makes the wait fail.
    for (const auto& [path, type] : {std::pair<const char*, const char*>(kAudiencePath, "start"),
             {kAudiencePath, "background"}, {kAppEventsPath, "opened"}, {kIndexingPath, "register"}})
        EXPECT_TRUE(test::waitUntil([&] { return events(server, path, type).size() == 1; })) << type;
}

} // namespace
} // namespace vzt
