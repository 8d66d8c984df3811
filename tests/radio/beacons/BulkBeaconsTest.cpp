#include "platform/foundation/Files.h"
#include "platform/foundation/LifeCycle.h"
#include "radio/base/bus/Notifications.h"
#include "radio/base/device/RQStoragePaths.h"
#include "radio/base/settings/Prefs.h"
#include "radio/beacons/BeaconManager.h"
#include "radio/beacons/BeaconPlayback.h"
#include "radio/beacons/bulk/RQBulkBeaconLogger.h"
#include "radio/beacons/bulk/RQBulkBeaconUploader.h"
#include "radio/service/core/ServiceCookies.h"
#include "tests/support/radio/RadioFixture.h"

#include <QDir>
#include <QFileInfo>

namespace vzt::radio {
namespace {

constexpr char kBulkPath[] = "/bbu/post";
constexpr int kAttempts = RQAction_BulkBeaconUploader::kMaximumAttempts;

class BulkBeacons : public test::RadioFixture {
protected:
    static QStringList waitingFiles()
    {
        return QDir(RQStoragePaths::getBulkBeaconUploadDirectory()).entryList(QDir::Files, QDir::Name);
    }

    static QByteArray logText()
    {
        return files::read(RQStoragePaths::getLogFilenames().first()).value_or(QByteArray());
    }

    /// Lets the retries of a refused upload run out, after `earlier` posts.
    void refuseEveryAttempt(int earlier = 0)
    {
        for (int attempt = 1; attempt < kAttempts; ++attempt) {
            ASSERT_TRUE(newsroom.waitForRequests(kBulkPath, earlier + attempt));
            clock::advance(attempt * RQAction_BulkBeaconUploader::kRetryStep);
        }
        ASSERT_TRUE(newsroom.waitForRequests(kBulkPath, earlier + kAttempts));
        waitForUploader();
    }

    static void waitForUploader()
    {
        ASSERT_TRUE(test::waitUntil([] { return !RQBulkBeaconUploader::defaultUploader().currentAction(); }));
    }

    BeaconManager& manager = BeaconManager::defaultManager();
};

TEST_F(BulkBeacons, AFirstStartSendsTheLiveBeaconAndThenPostsTheFileWhichGoesOnSuccess)
{
    signIn();
    const QString account = ServiceCookies::getACookie()->value;
    manager.beaconClientStart();

    ASSERT_TRUE(newsroom.waitForRequests("/beacon/clientStart"));
    const auto live = lastRequest("/beacon/clientStart");
    EXPECT_THAT(live.target.toStdString(),
        testing::MatchesRegex(R"(/beacon/clientStart\?[^?]*status=crash.*&s=[0-9]+&n=0&e=[0-9]+)"));
    EXPECT_EQ(live.query.value("mln_wmh").size(), 32);
    EXPECT_EQ(live.query.value("mln_aih").size(), 32);
    EXPECT_FALSE(live.query.contains("A"));

    ASSERT_TRUE(newsroom.waitForRequests(kBulkPath));
    const QString posted = QString::fromLatin1(lastRequest(kBulkPath).body);
    EXPECT_EQ(posted.count('\n'), 1);
    EXPECT_THAT(posted.trimmed().toStdString(),
        testing::MatchesRegex(R"([0-9]{13}\|0\|/clientStart\?.*status=crash.*&A=[^&]+&B=[-0-9a-fA-F]+&UA=[^&]+)"
                              R"(&s=[0-9]+&n=1&e=[0-9]+)"));
    EXPECT_TRUE(posted.contains("&A=" + DrovellMiscUtil::urlEncode(account) + "&"));

    // The line written after the flush waits in the active file for the next one.
    waitForUploader();
    EXPECT_EQ(waitingFiles(), QStringList());
    const QByteArray active = *files::read(RQStoragePaths::getBulkBeaconActiveFilename());
    EXPECT_TRUE(active.contains("|/userSettings?")) << active.constData();
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFileInfo(RQStoragePaths::getBulkBeaconActiveFilename()).permissions() & others);

    EXPECT_TRUE(logText().contains("Bulk beacon: /clientStart?"));
    EXPECT_TRUE(logText().contains("&A=[REDACTED]&"));
    EXPECT_FALSE(logText().contains(DrovellMiscUtil::urlEncode(account).toLatin1()));
}

TEST_F(BulkBeacons, ARefusedFileWaitsAndGoesFirstAfterARestart)
{
    if (test::isRelaunched()) {
        const QStringList waiting = waitingFiles();
        ASSERT_EQ(waiting.size(), 1);
        const QString refused = QDir(RQStoragePaths::getBulkBeaconUploadDirectory()).filePath(waiting.first());
        const QByteArray earlier = *files::read(refused);

        manager.beaconLoadingComplete();
        ASSERT_TRUE(newsroom.waitForRequests(kBulkPath));
        EXPECT_EQ(newsroom.requests(kBulkPath).first().body, earlier);
        ASSERT_TRUE(test::waitUntil([&] { return !QFileInfo::exists(refused); }));
        waitForUploader();

        // The next file follows a while after a success.
        clock::advance(RQBulkBeaconUploader::kNextUploadDelay);
        manager.beaconFirstTrackStarted();
        ASSERT_TRUE(newsroom.waitForRequests(kBulkPath, 2));
        const QByteArray later = newsroom.requests(kBulkPath).at(1).body;
        EXPECT_TRUE(later.contains("|/loadingComplete?status=unknown&B="));
        EXPECT_TRUE(later.contains("|/firstTrackStarted?status=install&B="));
        return;
    }

    newsroom.setFault(kBulkPath, {.status = 500});
    manager.beaconLoginPageForReason("cookies");
    manager.beaconLoadingComplete();
    refuseEveryAttempt();
    const QStringList waiting = waitingFiles();
    ASSERT_EQ(waiting.size(), 1);
    const QByteArray refused = *files::read(RQStoragePaths::getBulkBeaconUploadDirectory() + '/' + waiting.first());
    EXPECT_TRUE(refused.contains("|/pages/login?source=cookies&B="));
    EXPECT_TRUE(refused.contains("|/loadingComplete?status=unknown&B="));
    for (const auto& request : newsroom.requests(kBulkPath))
        EXPECT_EQ(request.body, refused);

    // Nothing more goes until the next flush, and a flush while a file waits moves nothing.
    clock::advance(60s);
    test::settle();
    EXPECT_EQ(newsroom.requests(kBulkPath).size(), kAttempts);
    manager.beaconLoginPageForReason("anonlogin");
    RQBulkBeaconLogger::defaultLogger().flush();
    ASSERT_TRUE(newsroom.waitForRequests(kBulkPath, kAttempts + 1));
    EXPECT_EQ(newsroom.requests(kBulkPath).last().body, refused);
    refuseEveryAttempt(kAttempts);
    EXPECT_EQ(waitingFiles().size(), 1);

    ASSERT_TRUE(test::relaunch());
}

TEST_F(BulkBeacons, AnUnwritableBeaconFolderLosesOnlyTheBulkLines)
{
    // A file where the folder should be, which stops its owner as well.
    ASSERT_TRUE(files::write(RQStoragePaths::getBulkBeaconDirectory(), "in the way"));
    manager.beaconClientStart();
    manager.beaconLoadingComplete();
    RQBulkBeaconLogger::defaultLogger().flush();
    ASSERT_TRUE(newsroom.waitForRequests("/beacon/loadingComplete"));
    test::settle();
    EXPECT_TRUE(newsroom.requests(kBulkPath).isEmpty());
    EXPECT_EQ(*files::read(RQStoragePaths::getBulkBeaconDirectory()), "in the way");
}

/// A play manager as the beacons see it.
class Player : public Object, public BeaconPlayback {
public:
    bool isPlaying() const override { return playing; }
    bool isStalled() const override { return stalled; }
    std::shared_ptr<RQTrack> theCurrentTrack() const override { return nullptr; }
    std::shared_ptr<RQStation> theCurrentStation() const override { return nullptr; }

    void post() { Notifications::postNotification(kNotifyPlayStateChanged, shared(this)); }

    bool playing = false;
    bool stalled = false;
};

TEST_F(BulkBeacons, TheNextStartTellsHowThisRunEnded)
{
    const auto status = [&] {
        manager.beaconClientStart();
        EXPECT_TRUE(newsroom.waitForRequests("/beacon/clientStart"));
        return lastRequest("/beacon/clientStart").query.value("status");
    };
    const QString stage = test::relaunchStage();
    if (stage.isEmpty()) {
        // Dies in the foreground.
        EXPECT_TRUE(test::relaunch("crash"));
    } else if (stage == "crash") {
        EXPECT_EQ(status(), "crash");
        const auto player = make<Player>();
        player->playing = true;
        player->post();
        lifecycle::moveTo(ApplicationState::Background);
        EXPECT_TRUE(test::relaunch("dirty"));
    } else if (stage == "dirty") {
        EXPECT_EQ(status(), "dirty");
        lifecycle::moveTo(ApplicationState::Background);
        EXPECT_TRUE(test::relaunch("idle"));
    } else if (stage == "idle") {
        EXPECT_EQ(status(), "clean");
        lifecycle::postWillTerminate();
        EXPECT_TRUE(test::relaunch("terminated"));
    } else {
        EXPECT_EQ(status(), "clean");
    }
}

} // namespace
} // namespace vzt::radio
