/*
 * Checks what the analytics manager sends, by calling its tracking methods and reading the events
 * that reach a test server. Each event is reduced to a name and its context data, so a test can
 * compare the whole list at once, including the calls that must send nothing. The ratings ping is
 * a plain request and is checked by its address. The last test covers the names derived from a
 * device's machine identifier.
 */
#include "content/model/VZTVideo.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/core/Screen.h"
#include "services/analytics/DeviceHardware.h"
#include "services/analytics/VZTAnalyticsManager.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/newsroom/services/ServicesDesk.h"

#include <QTimeZone>

namespace vzt {
namespace {

using namespace newsroom::services;

class AnalyticsTest : public testing::Test {
protected:
    using Report = std::pair<QString, QVariantMap>;

    std::vector<Report> reports(int total)
    {
        // Waits for at least this many events but returns all that have arrived, so one too many
        // makes the comparison fail. An event without a name is listed as "(none)".
        EXPECT_TRUE(test::waitUntil([&] { return events(server, kAnalyticsPath).size() >= total; }));
        std::vector<Report> found;
        for (const QJsonObject& event : events(server, kAnalyticsPath))
            found.emplace_back(event["name"].toString("(none)"), event["data"].toObject().toVariantMap());
        return found;
    }

    test::TestNewsroom server;
    VZTAnalyticsManager& manager = VZTAnalyticsManager::sharedManager();
};

TEST_F(AnalyticsTest, TheLaunchAndPageViewsArriveWithTheirContextData)
{
    // The zone's abbreviation ends up in a page name, and it depends on the date: January in New
    // York gives EST, where July would give EDT.
    clock::setTimeZone(QTimeZone("America/New_York"));
    clock::setNow(QDateTime({2026, 1, 10}, {12, 0}, Qt::UTC));
    manager.trackAppLaunch();
    // A missing dictionary sends nothing, and neither does a watch message whose page is no
    // dictionary, so the six calls make four reports.
    manager.trackPageViewWithAnalyticsDictionary(std::nullopt);
    manager.trackAppleWatch({{"page", "no dictionary"}});
    manager.trackPageViewWithAnalyticsDictionary(QVariantMap{{"pageName", "home"}, {"prop4", "index"}}, true);
    ui::screen::setOrientation(ui::DeviceOrientation::LandscapeLeft);
    // An empty dictionary, unlike a missing one, is sent. It has no page name for the time zone to
    // join, and the last argument adds the handoff referrer. The orientation is read at each call,
    // hence Landscape from here on.
    manager.trackPageViewWithAnalyticsDictionary(QVariantMap(), true, true);
    manager.trackAppleWatch({{"page", QVariantMap{{"pageName", "watch"}}}});

    const QString launch = "News/iOS/iPhone/iPhone7,2/9.0/" + bundle::shortVersion() + "/wifi";
    EXPECT_EQ(reports(4),
        std::vector<Report>({{launch, {{"pev2", launch}}}, {"home|EST", {{"prop4", "index"}, {"prop17", "Portrait"}}},
            {"(none)", {{"Referrer", "http://handoff.invalid/"}, {"prop17", "Landscape"}}},
            {"watch", {{"prop17", "Landscape"}}}}));
}

TEST_F(AnalyticsTest, VideoActionsAddOnlyToADictionaryThatExists)
{
    const auto video = make<VZTVideo>();
    video->setUrl("http://video.test/a.mp4");
    video->setVideoStartAnalytics(QVariantMap{{"pev2", "stale"}});
    manager.trackPreRollAdStartWithContext(*video);
    manager.trackVideoStartWithContext(*video, true, false);
    // A failure without an error sends nothing, so the four calls make three reports.
    manager.trackVideoFailedWithContext(*video, std::nullopt);
    manager.trackVideoFailedWithContext(*video, Error{.localizedDescription = "Broken"});
    EXPECT_EQ(reports(3),
        std::vector<Report>(
            {{"adStart", {{"pev2", "adStart"}}}, {"videoStart", {{"pev2", "videoStart"}, {"url", video->url()}}},
                {"videoDidFail", {{"pev2", "videoDidFail"}, {"videoDidFail", "Broken"}}}}));
}

TEST_F(AnalyticsTest, ThePingEscapesItsTitleTwice)
{
    const auto video = make<VZTVideo>();
    // Without a page name there is no ping; one sent here would come first in the list and fail
    // the match.
    manager.trackNeilsenVideoPlayed(*video);
    video->setAnalyticsPageName("news/sea wall");
    manager.trackNeilsenVideoPlayed(*video);
    ASSERT_TRUE(server.waitForRequests(kRatingsPath));
    EXPECT_THAT(server.requests(kRatingsPath).first().target.toStdString(),
        testing::MatchesRegex(
            R"(/cgi-bin/m\?ci=us-481001&cg=vztnews&tl=dav0-news%252Fsea%2520wall&c6=c07&cc=1&rnd=[0-9]{1,10})"));
}

TEST(DeviceHardware, NamesKnownMachinesAndPassesOthersOn)
{
    // A known family with an unknown model keeps the identifier as its version, as "iPad9,9" does.
    // An unknown machine passes it on as both type and version.
    const std::array<QString, 3> rows[] = {{"iPhone4,1", "iPhone", "4S"}, {"iPod4,1", "iPod-Touch", "4G"},
        {"iPad9,9", "iPad", "iPad9,9"}, {"x86_64", "Simulator", "Xcode-64bit"}, {"Box1,1", "Box1,1", "Box1,1"}};
    for (const auto& [machine, type, version] : rows) {
        EXPECT_EQ(DeviceHardware(machine).platformType(), type);
        EXPECT_EQ(DeviceHardware(machine).platformVersion(), version);
    }
}

} // namespace
} // namespace vzt
