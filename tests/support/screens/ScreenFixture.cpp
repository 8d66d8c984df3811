/*
 * Prepares the application for screen tests, shows screens in a navigation stack and checks what a
 * full-screen clip looks like. `SetUp` must have loaded the configuration and made the navigation
 * controller before a screen is shown. `TestTray` stands in for the live tray by storing a state
 * and announcing its changes.
 */
#include "tests/support/screens/ScreenFixture.h"

#include "content/access/VZTConfigManager.h"
#include "kit/screens/ScreenHooks.h"
#include "kit/screens/VZTFullscreenManager.h"
#include "kit/screens/VZTMainPlaceHolderViewController.h"
#include "kit/theme/VZTAppAppearance.h"

namespace vzt::test {

using namespace std::chrono_literals;

void ScreenFixture::SetUp()
{
    connectScreensToServices();
    VZTAppAppearance::setup();

    const NotificationLog loaded(VZTConfigManagerConfigurationLoadedNotification);
    VZTConfigManager::sharedManager().fetchConfigWithCompletion({});
    // A failure here leaves `navigation` null, and GoogleTest then skips the test's body.
    ASSERT_TRUE(loaded.waitFor());
    navigation = make<VZTNavigationController>();
}

void ScreenFixture::showInStack(const std::shared_ptr<ui::ViewController>& screen)
{
    navigation->setViewControllers({screen});
    // Only the first call finds no parent and builds the root around the controller; later calls
    // just replace the stack.
    if (!navigation->parentViewController()) {
        const auto root = VZTMainPlaceHolderViewController::around(navigation);
        statusBarRequests::setStatusBarDelegate(root);
        window->setRootViewController(root);
    }
    window.advance(0s);
}

std::shared_ptr<TestTray> TestTray::installed()
{
    auto tray = std::make_shared<TestTray>();
    install(tray);
    return tray;
}

void TestTray::changePersistentVideoToFinalState(State state, bool)
{
    // Stored before the post, so observers that ask for `trayState()` get the new state.
    m_state = state;
    notifications().post(kPersistentLiveVideoHeightChangedNotification);
}

void TestTray::closeTray(bool animated)
{
    if (isTrayOpen())
        changePersistentVideoToFinalState(State::Closed, animated);
}

// Only a missing host gives null; failed checks of size or colour are recorded and the host is
// still returned.
std::shared_ptr<ui::View> ScreenFixture::portraitFullScreen(const QString& shot)
{
    auto host = window->viewWithTag(kFullscreenHostViewTag);
    if (!host) {
        ADD_FAILURE() << "nothing fills the screen";
        return nullptr;
    }
    EXPECT_EQ(host->bounds().size(), QSizeF(375, 667));
    EXPECT_TRUE(host->transform().isIdentity());
    driver.sleep(300ms);
    window.saveScreenshot(shot);
    EXPECT_TRUE(isRed(window.colorAt({330, 60})));
    EXPECT_TRUE(isRed(window.colorAt({5, 60})));
    // Halfway down the 667-high window at its left edge, well below the band.
    EXPECT_FALSE(isRed(window.colorAt({5, 333})));
    return host;
}

} // namespace vzt::test
