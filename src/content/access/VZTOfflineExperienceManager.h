#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace vzt {

/// What the offline messages need of the screen and the process.
class VZTOfflineAlertPresenter {
public:
    virtual ~VZTOfflineAlertPresenter() = default;
    /// An alert whose one button is its cancel button. The action may be empty.
    virtual void showAlert(
        const QString& title, const QString& message, const QString& buttonTitle, std::function<void()> action)
        = 0;
    virtual void exitApplication(int status) = 0;
};

/// Tells the reader when the network or the configuration is missing. Main thread only.
class VZTOfflineExperienceManager {
public:
    /// Set once at start-up.
    static void setPresenter(std::shared_ptr<VZTOfflineAlertPresenter> presenter);

    /// The button of either alert ends the process.
    static void showConfigRetrievalErrorAndKillApp();
    static void showFirstLaunchOfflineMessageIfNecessary();

    /// Runs the block at once, unless the network is known to be unreachable: then it shows the message, or a default.
    static void runBlockIfNotInOffline(const std::function<void()>& block, const QString& offlineMessage = {});
};

} // namespace vzt
