#pragma once

#include "kit/screens/navigation/VZTNavigationController.h"
#include "kit/widgets/LiveTray.h"
#include "tests/support/Testing.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tests/support/ui/TestWindow.h"
#include "tools/drive/Driver.h"

#include <gtest/gtest.h>

namespace vzt::test {

/// What a screen finds in the application: a newsroom, its loaded configuration, the look, and a window whose
/// placeholder holds a navigation controller, on a home of the test's own.
///
///     class InboxTest : public test::ScreenFixture { };
///     TEST_F(InboxTest, Edits)
///     {
///         show(make<VZTAlertCenterViewController>());
///         EXPECT_EQ(driver.run("tap Edit\n wait '0 Selected'"), drive::kDone);
///         window.saveScreenshot("inbox");
///     }
class ScreenFixture : public testing::Test, private OwnHome {
protected:
    void SetUp() override;

    /// Makes the screen the only one on the stack, and lets it appear. The navigation controller's flags can be set
    /// until the first call.
    template <class Screen>
    std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen)
    {
        showInStack(screen);
        return screen;
    }

    /// Whether a picture's colour is the red band that the test clips carry across their top.
    static bool isRed(const QColor& color) { return color.red() > 150 && color.green() < 80 && color.blue() < 90; }
    /// After "Full screen" on a phone's portrait clip held upright: what fills the screen covers the whole window,
    /// unturned, with the clip's band across its top and black at its sides, saved as `shot`. Null when nothing does.
    std::shared_ptr<ui::View> portraitFullScreen(const QString& shot);

    TestNewsroom newsroom;
    TestWindow window;
    drive::Driver driver;
    std::shared_ptr<VZTNavigationController> navigation;

private:
    void showInStack(const std::shared_ptr<ui::ViewController>& screen);
};

/// A tray without a picture, for tests of the screens that make room for one.
class TestTray : public LiveTray {
public:
    static std::shared_ptr<TestTray> installed();

    State trayState() const override { return m_state; }
    void changePersistentVideoToFinalState(State state, bool animated) override;
    void closeTray(bool animated) override;
    void playVideoWithGuid(std::optional<qint64> guid) override { playedGuids.push_back(guid); }

    std::vector<std::optional<qint64>> playedGuids;

private:
    State m_state = State::Closed;
};

} // namespace vzt::test
