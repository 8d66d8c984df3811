#include "app/VZTAppDelegate.h"
#include "app/shell/VZTViewDeckController.h"
#include "kit/screens/RadioControl.h"
#include "tests/support/application/Journey.h"
#include "tools/newsroom/media/Media.h"

#include <QRandomGenerator>

namespace vzt {
namespace {

namespace news = newsroom::news;
namespace media = newsroom::media;
using drive::kDone;

/// Longer than any request may stay silent, on the platform clock.
constexpr Seconds kPastTimeout = 65s;

struct Failure {
    const char* name;
    newsroom::Fault fault;
};

QByteArray garbage()
{
    QRandomGenerator random(22);
    QByteArray bytes(3000, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

const Failure kFailures[] = {
    {"an error status", {.status = 500}},
    {"a cut connection", {.cutAfter = 40}},
    {"a stall", {.stall = true}},
    {"a garbage body", {.body = garbage()}},
};

/// Where the reader is when the request fails, and how they try again.
enum class Step { Return, Section, Article, Video, Radio };

struct Road {
    const char* name;
    /// The requests that fail.
    const char* path;
    Step step;
    /// The failures that it tries, from `kFailures`; the slow steps share them out between rows.
    std::pair<int, int> failures{0, int(std::size(kFailures))};
};

void PrintTo(const Road& road, std::ostream* out)
{
    *out << road.name;
}

class RequestFaults : public test::Journey, public testing::WithParamInterface<Road> {
protected:
    /// Takes the step, and answers what the reader sees.
    drive::Outcome take(Step step)
    {
        switch (step) {
        case Step::Return: return comeBackNextDay();
        case Step::Section: return openBusiness();
        case Step::Article: return openArticle();
        case Step::Video: return playVideo();
        case Step::Radio:
            if (auto outcome = driver.run("tap Menu\nwait Business\nskip 1\ntap Radio\nwait Skip"); !outcome)
                return outcome;
            return playOrSkip();
        }
        return {"no such step"};
    }

    /// What a reader does once the server works again, and what they then see.
    drive::Outcome retry(Step step)
    {
        switch (step) {
        case Step::Return:
            if (auto outcome = comeBackNextDay(); !outcome)
                return outcome;
            return pullToRefresh(news::kLeadStory.headline);
        case Step::Section:
            if (auto outcome = openBusiness(); !outcome)
                return outcome;
            return pullToRefresh(news::kPlainStory.headline);
        case Step::Article: return openArticle();
        case Step::Video:
            if (auto outcome = playVideo(); !outcome)
                return outcome;
            return driver.waitUntil([&] { return !newsroom.requests(media::kVideos[0].path).isEmpty(); }, 30s)
                ? kDone
                : drive::Outcome{"the video was never fetched"};
        case Step::Radio:
            // The next bulletin may have been fetched ahead, before the failure, so playing is all that shows.
            if (auto outcome = playOrSkip(); !outcome)
                return outcome;
            return driver.waitUntil([&] { return radioControl().isPlaying(); }, 40s)
                ? kDone
                : drive::Outcome{"the radio never played"};
        }
        return {"no such step"};
    }

    /// Leaves whatever covers the lists (an alert, a player, an article), so that the next step starts from the menu.
    void leave()
    {
        constexpr int kLayers = 4;
        for (int layer = 0; layer < kLayers; ++layer) {
            driver.sleep(300ms);
            const QStringList texts = driver.texts();
            const auto cover = std::ranges::find_if(kCovers, [&](const char* text) { return texts.contains(text); });
            if (cover == std::end(kCovers))
                return;
            // A player's controls hide until the picture is touched.
            if (!driver.tap(*cover, 2s) && driver.tap(kPicture))
                (void)driver.tap(*cover, 2s);
        }
    }

    static constexpr QPointF kPicture{187, 150};
    static constexpr const char* kCovers[] = {"OK", "Dismiss", "Close video", "Back"};

    /// Back on the top stories, with the menu closed. An alert of what failed may come late, over the way back.
    drive::Outcome backHome()
    {
        constexpr int kAttempts = 3;
        auto& drawer = *application->viewDeckController();
        drive::Outcome outcome;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            leave();
            // The radio's tab of the menu names no section.
            const QString way = !drawer.isLeftSideOpen() ? "tap Menu\n"
                : driver.sees("Top Stories")             ? ""
                                                         : "tap Sections\n";
            outcome = driver.run(way + "wait Business\nskip 1\ntap 'Top Stories'");
            if (outcome && driver.waitUntil([&] { return !drawer.isLeftSideOpen(); }))
                return kDone;
        }
        return outcome ? drive::Outcome{"the menu stayed"} : outcome;
    }

    /// Plays the radio, or moves on to its next bulletin when it already plays.
    drive::Outcome playOrSkip() { return driver.run(driver.sees("Pause") ? "tap Skip" : "tap Play"); }

    drive::Outcome comeBackNextDay()
    {
        if (auto outcome = driver.run("event background"); !outcome)
            return outcome;
        clock::setNow(clock::now().addDays(1));
        if (auto outcome = driver.run("event foreground"); !outcome)
            return outcome;
        const bool opened
            = driver.waitUntil([this] { return !application->viewDeckController()->isPresentingSplash(); }, 40s);
        return opened ? driver.wait(news::kLeadStory.headline, 20s) : drive::Outcome{"the splash never went away"};
    }

    drive::Outcome openBusiness() { return driver.run("tap Menu\nwait Business\nskip 1\ntap Business\nskip 1"); }

    drive::Outcome openArticle()
    {
        if (auto outcome = openBusiness(); !outcome)
            return outcome;
        return driver.run(
            QString("tap '%1'\nwait Back\nwait 'sardines doubled in a year'").arg(news::kPlainStory.headline));
    }

    drive::Outcome playVideo()
    {
        return driver.run(QString("tap 'Primary navigation'\nwait Close\ntap 'Daily Rewind'\nwait '%1'\nsleep 0.5\n"
                                  "tap '%1'\nwait 'Close video' 30")
                              .arg(news::kVideo.headline));
    }

    drive::Outcome pullToRefresh(const QString& expected)
    {
        const auto before = newsroom.requests().size();
        if (auto outcome = driver.run("drag 180 150 180 450 600\nskip 1"); !outcome)
            return outcome;
        if (!driver.waitUntil([&] { return newsroom.requests().size() > before; }))
            return {"pulling asked for nothing"};
        return driver.wait(expected, 20s);
    }
};

TEST_P(RequestFaults, TheApplicationStaysUsableAndRecoversWhenTheServerDoes)
{
    const Road& road = GetParam();
    ASSERT_EQ(open(), kDone);
    for (int index = road.failures.first; index < road.failures.second; ++index) {
        const auto& [name, fault] = kFailures[index];
        SCOPED_TRACE(name);
        newsroom.setFault(road.path, fault);
        (void)take(road.step);
        // Whatever stalls gives up in time, and nothing it left behind stops the reader.
        driver.skip(kPastTimeout);
        ASSERT_EQ(backHome(), kDone);

        newsroom.clearFaults();
        EXPECT_EQ(retry(road.step), kDone);
        ASSERT_EQ(backHome(), kDone);
    }
}

const Road kRoads[] = {
    {"Configuration", news::kConfigurationPath, Step::Return},
    {"TopStoriesFailedOrCut", "/xmldata/feed/top-stories", Step::Return, {0, 2}},
    {"TopStoriesStalledOrGarbled", "/xmldata/feed/top-stories", Step::Return, {2, 4}},
    {"LiveBlog", news::kLiveBlogPath, Step::Return},
    {"Pictures", "/pictures/*", Step::Section},
    {"SectionFeed", "/xmldata/feed/business", Step::Section},
    {"Advertisements", "/ads*", Step::Article},
    {"Recommendations", "/recommendations", Step::Article},
    {"VideoFeedFailedOrCut", news::kDailyRewindPath, Step::Video, {0, 2}},
    {"VideoFeedStalledOrGarbled", news::kDailyRewindPath, Step::Video, {2, 4}},
    {"VideosFailedOrCut", "/media/*", Step::Video, {0, 2}},
    {"VideosStalledOrGarbled", "/media/*", Step::Video, {2, 4}},
    {"RadioService", "/wsv1/*", Step::Radio},
    {"RadioStream", "/media/bulletin-*", Step::Radio},
};

INSTANTIATE_TEST_SUITE_P(
    Journeys, RequestFaults, testing::ValuesIn(kRoads), [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vzt
