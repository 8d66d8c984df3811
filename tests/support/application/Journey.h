#pragma once

#include "platform/system/launch/Delivery.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/drive/Driver.h"

namespace vzt {
class VZTAppDelegate;
}

namespace vzt::test {

/// The whole application on a newsroom of its own, on a weekday morning, worked through the driver. The reader has seen
/// the tutorial.
class Journey : public testing::Test, private OwnHome {
protected:
    Journey();
    /// Ends the application as the system ends it, and takes its windows and dialogs off the screen, which a journey
    /// after this one in the same process shares.
    ~Journey() override;

    /// Starts the application. Prepare the newsroom and the home first.
    void launch(const sys::Delivery& cause = {});
    /// Launches, and waits for the opening to end on the top stories.
    drive::Outcome open();
    /// Writes a push's payload to a file, and answers its path for the driver's `push`.
    QString pushFile(const QVariantMap& payload);
    /// Saves NAME.png in the folder that VZT_SHOTS names. Does nothing without that variable.
    void saveScreenshot(const QString& name);

    TestNewsroom newsroom;
    drive::Driver driver;
    std::shared_ptr<VZTAppDelegate> application;
    /// Set when the application has asked to end.
    std::optional<int> exitStatus;

private:
    int m_pushFiles = 0;
};

} // namespace vzt::test
