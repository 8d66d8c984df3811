/*
 * Carries the application through a test from launch to shutdown. Construction sets the clock, the
 * settings and the exit handler before anything starts; launching creates the delegate, and
 * destruction winds it down only if there is one.
 */
#include "tests/support/application/Journey.h"

#include "app/VZTAppDelegate.h"
#include "app/shell/VZTViewDeckController.h"
#include "content/settings/VZTAppSettings.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/system/launch/Application.h"
#include "platform/ui/core/Window.h"
#include "tests/support/ui/TestWindow.h"

#include <QJsonDocument>

namespace vzt::test {

Journey::Journey()
{
    clock::setNow(QDateTime(QDate(2026, 6, 10), QTime(9, 30), Qt::UTC));
    VZTAppSettings::setShouldPresentTutorial(false);
    // Keeps the status for the test to read, where a real exit would end the test process too.
    sys::setExitHandler([this](int status) { exitStatus = status; });
}

Journey::~Journey()
{
    // A relaunched process takes one journey and ends with it.
    if (!application || isRelaunched())
        return;
    sys::shutDown();
    // As the system does in the background: what still runs there has its time, and then ends.
    clock::advance(lifecycle::kBackgroundTime);
    // Runs what the clock's advance has made due while the windows still exist; the second
    // settling, after they close, handles the deletions put off until the loop runs.
    settle();
    dismissDialogs();
    for (const auto& window : ui::Window::all())
        window->close();
    settle();
}

void Journey::launch(const sys::Delivery& cause)
{
    application = make<VZTAppDelegate>();
    sys::launch(application, cause);
}

drive::Outcome Journey::open()
{
    constexpr Seconds kOpeningPatience = 40s;

    launch();
    // The splash and the headline each get the full patience, so opening can take up to 80 seconds
    // before it fails.
    if (!driver.waitUntil(
            [this] { return !application->viewDeckController()->isPresentingSplash(); }, kOpeningPatience))
        return {"the splash never went away"};
    return driver.wait(newsroom::news::kLeadStory.headline, kOpeningPatience);
}

QString Journey::pushFile(const QVariantMap& payload)
{
    // The counter goes up first, giving push-1.json, then push-2.json, so a later payload never
    // overwrites an earlier one.
    const QString path = home() + QString("/push-%1.json").arg(++m_pushFiles);
    files::write(path, QJsonDocument::fromVariant(payload).toJson());
    return path;
}

void Journey::saveScreenshot(const QString& name)
{
    if (const QString folder = qEnvironmentVariable("VZT_SHOTS"); !folder.isEmpty()) {
        EXPECT_EQ(driver.shot(folder + '/' + name + ".png"), drive::kDone);
    }
}

} // namespace vzt::test
