#include "tests/support/screens/ScreenFixture.h"

#include "content/access/VZTConfigManager.h"
#include "kit/screens/ScreenHooks.h"
#include "kit/screens/VZTMainPlaceHolderViewController.h"
#include "kit/theme/VZTAppAppearance.h"

namespace vzt::test {

void ScreenFixture::SetUp()
{
    connectScreensToServices();
    VZTAppAppearance::setup();

    const NotificationLog loaded(VZTConfigManagerConfigurationLoadedNotification);
    VZTConfigManager::sharedManager().fetchConfigWithCompletion({});
    ASSERT_TRUE(loaded.waitFor());
    navigation = make<VZTNavigationController>();
}

void ScreenFixture::showInStack(const std::shared_ptr<ui::ViewController>& screen)
{
    navigation->setViewControllers({screen});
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
    m_state = state;
    notifications().post(kPersistentLiveVideoHeightChangedNotification);
}

void TestTray::closeTray(bool animated)
{
    if (isTrayOpen())
        changePersistentVideoToFinalState(State::Closed, animated);
}

} // namespace vzt::test
