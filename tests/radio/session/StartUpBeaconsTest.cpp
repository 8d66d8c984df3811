/*
 * Follows what the start-up sequence reports and stores: the beacons it sends, the links it
 * accepts and the settings it fetches. Each test starts the machine and waits for the start-up to
 * complete before relying on its results. Beacons are seen in two ways, as single requests and as
 * lines in files posted in bulk, and the settings test goes through a relaunch to see what was
 * kept.
 */
#include "radio/base/device/RQStoragePaths.h"
#include "radio/base/settings/Settings.h"
#include "radio/beacons/bulk/RQBulkBeaconUploader.h"
#include "radio/session/AppStateMachine.h"
#include "radio/store/Stores.h"
#include "tests/support/radio/RadioFixture.h"

#include <QDir>

namespace vzt::radio {
namespace {

constexpr char kBulkPath[] = "/bbu/post";

class StartUpBeacons : public test::RadioFixture {
protected:
    // The machine is a member and so is already built at this point; the stores have to be in
    // place before it is started.
    void SetUp() override { installStores(); }

    std::shared_ptr<AppStateMachine> machine = make<AppStateMachine>();
};

TEST_F(StartUpBeacons, AFirstStartReportsItselfAndPostsTheBeaconFileWhichGoesOnSuccess)
{
    machine->startupSequence_start();
    ASSERT_TRUE(newsroom.waitForRequests("/beacon/clientStart"));
    EXPECT_EQ(lastRequest("/beacon/clientStart").query.value("status"), "install");
    ASSERT_TRUE(newsroom.waitForRequests(kBulkPath));
    EXPECT_TRUE(newsroom.requests(kBulkPath).first().body.contains("|/clientStart?"));
    ASSERT_TRUE(test::waitUntil([&] { return machine->isStartupComplete(); }));
    // The file may still be in use while the uploader has an action, so the directory is looked at
    // once that is gone.
    ASSERT_TRUE(test::waitUntil([] { return !RQBulkBeaconUploader::defaultUploader().currentAction(); }));
    EXPECT_TRUE(QDir(RQStoragePaths::getBulkBeaconUploadDirectory()).isEmpty());

    // The beacons written since go half a minute after start-up has finished.
    clock::advance(AppStateMachine::kBeaconFlushDelay);
    ASSERT_TRUE(newsroom.waitForRequests(kBulkPath, 2));
    // The second post is at index 1, since the log still holds the first.
    EXPECT_TRUE(newsroom.requests(kBulkPath).at(1).body.contains("|/userSettings?"));
}

TEST_F(StartUpBeacons, OnlyALinkThatOpensThePackageIsReported)
{
    machine->startupSequence_start();
    ASSERT_TRUE(test::waitUntil([&] { return machine->isStartupComplete(); }));
    // A foreign scheme is turned down, and so is the right scheme without the two slashes. Neither
    // may leave a beacon, hence the count of one below.
    EXPECT_FALSE(machine->handleURL(Url("vztnewsiphone://link/story,1")));
    EXPECT_FALSE(machine->handleURL(Url("drovell:play")));
    const QString link = "drovell://play?sid=stations/1/2";
    EXPECT_TRUE(machine->handleURL(Url(link)));
    ASSERT_TRUE(newsroom.waitForRequests("/beacon/openedURL"));
    EXPECT_EQ(newsroom.requests("/beacon/openedURL").size(), 1);
    EXPECT_EQ(lastRequest("/beacon/openedURL").query.value("url"), link);
}

TEST_F(StartUpBeacons, TheServiceSettingsAreAppliedAndReusedAtTheNextStart)
{
    // Held by reference, so the checks after start-up see the values that have been applied since.
    const Settings& settings = Settings::sharedSettings();
    // Until a document arrives, the client's own defaults hold.
    EXPECT_FALSE(settings.canShowWelcomeTour);
    // This holds in the relaunched run too: stored settings take effect during start-up and not
    // before it.
    EXPECT_TRUE(settings.helpStationId);

    machine->startupSequence_start();
    ASSERT_TRUE(test::waitUntil([&] { return machine->isStartupComplete(); }));
    EXPECT_TRUE(settings.anonymousLoginAllowed);
    EXPECT_TRUE(settings.canShowWelcomeTour);
    EXPECT_FALSE(settings.helpStationId);
    // The relaunched run goes through the same body. It must find the settings without a request,
    // and it returns here so that it does not relaunch again.
    if (test::isRelaunched()) {
        EXPECT_TRUE(newsroom.requests("/wsv1/player/simplesettings").isEmpty());
        return;
    }
    EXPECT_FALSE(newsroom.requests("/wsv1/player/simplesettings").isEmpty());
    ASSERT_TRUE(test::relaunch());
}

} // namespace
} // namespace vzt::radio
