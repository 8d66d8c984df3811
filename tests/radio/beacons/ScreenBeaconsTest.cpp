/*
 * Checks that the screen in front is reported twice, as a page beacon to the registered modules
 * and as a readable line in the log, and that a screen's background can be drawn with a dark
 * effect. A recording module stands in for the beacon receiver. The first test passes containers,
 * named, titled and untitled screens through ScreenBeacons, then compares the complete list of
 * recorded pages, so an extra beacon fails it as much as a lost one.
 */
#include "radio/beacons/screens/ScreenBeacons.h"
#include "platform/foundation/Files.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/core/View.h"
#include "radio/base/device/RQStoragePaths.h"
#include "radio/beacons/BeaconManager.h"
#include "tests/support/Testing.h"

namespace vzt::radio {
namespace {

class Recorder : public RQKBeaconModuleProtocol {
public:
    bool handleBeacon(BeaconCode code, const QVariantMap& data) override
    {
        // Data is stored before the code is looked at, so a beacon of another kind would also land
        // in pages and upset the comparison.
        pages.push_back(data);
        return code == BeaconCode::Page;
    }

    std::vector<QVariantMap> pages;
};

class NowPlaying : public ui::ViewController, public RQKBeaconedScreen {
public:
    OptionalText viewControllerScreenName() const override { return "Now Playing"; }
    OptionalText viewControllerTabName() const override { return "Lyrics"; }
    OptionalText viewControllerScreenNameSecondary() const override { return "s1"; }
};

TEST(ScreenBeacons, TheFrontScreenReportsItsPageByNameTabAndSecondary)
{
    const auto recorder = std::make_shared<Recorder>();
    BeaconManager::defaultManager().setModules({recorder});

    const auto navigation = make<ui::NavigationController>();
    const auto nowPlaying = make<NowPlaying>();
    navigation->setViewControllers({nowPlaying});
    // A navigation container is not reported itself; the search goes down to the controller it
    // shows.
    EXPECT_EQ(ScreenBeacons::findScreenToBeacon(navigation), nowPlaying);
    ScreenBeacons::viewDidBecomeFrontAndCenter(navigation);

    const auto stations = make<ui::ViewController>();
    // This controller does not supply beacon names of its own, so its title serves as the page
    // name.
    stations->setTitle("Stations");
    ScreenBeacons::logAndBeaconPageView(stations);
    // Nothing names an untitled screen.
    ScreenBeacons::logAndBeaconPageView(make<ui::ViewController>());
    ScreenBeacons::logAndBeaconPageView(make<ui::NavigationController>());

    // Names are lowercased, blanks become underscores and the tab follows a double underscore, so
    // "Now Playing" with "Lyrics" gives now_playing__lyrics. The secondary name travels under its
    // own key.
    EXPECT_EQ(recorder->pages,
        (std::vector<QVariantMap>{{{"page", "now_playing__lyrics"}, {"secondary", "s1"}}, {{"page", "stations"}}}));
    const QByteArray log = files::read(RQStoragePaths::getLogFilenames().first()).value_or("");
    EXPECT_TRUE(log.contains("USER: User sees the screen: Now Playing  Lyrics (s1)\n")) << log.constData();
    EXPECT_TRUE(log.contains("USER: User sees the screen: Stations\n"));
}

TEST(ScreenBeacons, ADarkBackgroundIsTheScreenUnderItBlurred)
{
    const auto controller = make<ui::ViewController>();
    controller->view()->setFrame({0, 0, 40, 30});
    controller->view()->setBackgroundColor(Qt::white);
    const QImage plain = ScreenBeacons::backgroundImageWithNoEffect(*controller).pixels();
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain.pixelColor(plain.width() / 2, plain.height() / 2), QColor(Qt::white));
    const QImage dark = ScreenBeacons::backgroundImageWithDarkEffect(*controller).pixels();
    // Plain white has lightness 255, so a value under 200 shows darkening without fixing the exact
    // shade.
    EXPECT_LT(dark.pixelColor(dark.width() / 2, dark.height() / 2).lightness(), 200);

    ScreenBeacons::setBackgroundToDarkBlur(*controller, true);
    EXPECT_FALSE(controller->view()->contents().isNull());
    ScreenBeacons::setBackgroundToDarkBlur(*controller, false);
    EXPECT_TRUE(controller->view()->contents().isNull());
}

} // namespace
} // namespace vzt::radio
