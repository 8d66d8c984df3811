#include "platform/foundation/Files.h"
#include "radio/base/device/RQStoragePaths.h"
#include "radio/beacons/BeaconManager.h"
#include "radio/beacons/bulk/RQBulkBeaconLogger.h"
#include "radio/beacons/bulk/RQBulkBeaconUploader.h"
#include "radio/catalogue/items/RQArtist.h"
#include "tests/support/radio/RadioFixture.h"

#include <QDir>

#include <algorithm>

namespace vzt::radio {
namespace {

class BeaconModules : public test::RadioFixture {
protected:
    /// The path and query of the one request for `path`, once it came.
    QString liveTarget(const QString& path)
    {
        EXPECT_TRUE(newsroom.waitForRequests(path));
        return lastTarget(path);
    }

    /// The messages of the active file's lines, without their times.
    static QStringList bulkMessages()
    {
        const QString text
            = QString::fromLatin1(files::read(RQStoragePaths::getBulkBeaconActiveFilename()).value_or(""));
        QStringList messages;
        for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
            messages.append(line.section('|', 2));
        return messages;
    }

    BeaconManager& manager = BeaconManager::defaultManager();
};

TEST_F(BeaconModules, LiveBeaconsGoAtOnceWithSessionCountAndTime)
{
    manager.beaconLoginPageForReason("cookies");
    EXPECT_THAT(liveTarget("/beacon/pages/login").toStdString(),
        testing::MatchesRegex(R"(/beacon/pages/login\?source=cookies&s=[0-9]+&n=0&e=[0-9]+)"));
    manager.beaconAction(0, "Next", "Onboarding");
    EXPECT_THAT(liveTarget("/beacon/action/onboarding").toStdString(),
        testing::MatchesRegex(R"(/beacon/action/onboarding\?action=select&area=next&s=[0-9]+&n=2&e=[0-9]+)"));
    manager.beaconAccountCreationFailedInServer(409);
    EXPECT_THAT(liveTarget("/beacon/createAccountAttempt").toStdString(),
        testing::MatchesRegex(R"(/beacon/createAccountAttempt\?sstatus=409&s=[0-9]+&n=4&e=[0-9]+)"));
    manager.beaconAccountCreationFailedInClient("no name");
    manager.fireBeacon(BeaconCode::CreateAccountFailed, {{"error", "x"}, {"from", "elsewhere"}});
    ASSERT_TRUE(newsroom.waitForRequests("/beacon/createAccountAttempt", 3));
    // Live beacons are separate fire-and-forget requests, so the newsroom may log them in any order: their count
    // tells which was sent first.
    auto attempts = newsroom.requests("/beacon/createAccountAttempt");
    std::ranges::sort(attempts, {}, [](const newsroom::Request& request) { return request.query["n"].toInt(); });
    EXPECT_EQ(attempts[1].query,
        (QMap<QString, QString>{
            {"cstatus", "no name"}, {"s", attempts[1].query["s"]}, {"n", "6"}, {"e", attempts[1].query["e"]}}));
    EXPECT_FALSE(attempts[2].query.contains("sstatus") || attempts[2].query.contains("cstatus"));
    manager.fireBeacon(BeaconCode::FirstTrackStarted);
    EXPECT_THAT(liveTarget("/beacon/firstTrackStarted").toStdString(),
        testing::MatchesRegex(R"(/beacon/firstTrackStarted\?s=[0-9]+&n=10&e=[0-9]+)"));

    // Pages and actions outside signing in are only written.
    manager.beaconPage("My Music");
    manager.beaconAction(0, "Next", "Home");
    manager.fireBeacon(BeaconCode::OpenedUrl, {{"url", "drovell://x"}});
    ASSERT_TRUE(newsroom.waitForRequests("/beacon/openedURL"));
    EXPECT_TRUE(newsroom.requests("/beacon/pages/my_music").isEmpty());
    EXPECT_TRUE(newsroom.requests("/beacon/action/home").isEmpty());
}

TEST_F(BeaconModules, BulkLinesNameTheirKindAndCarryTheDevice)
{
    const auto artist = make<RQArtist>("a1", "Band");
    for (const int rating : {0, -1, 5})
        manager.beaconRating(rating, artist.get(), nullptr);
    manager.fireBeacon(BeaconCode::Dialog, {{"name", "Rate Us"}, {"option", "Later"}});
    manager.beaconDialogShow(1);
    manager.fireBeacon(BeaconCode::Dialog, {{"option", "OK"}});
    manager.beaconUserSettings();
    manager.fireBeacon(BeaconCode::Exception, {{"crash", QVariant::fromValue(RQCrashRecord{"out of memory"})}});
    manager.fireBeacon(BeaconCode::Skip);

    const QStringList messages = bulkMessages();
    ASSERT_EQ(messages.size(), 8);
    const QString device = messages.last().section("?", 1).section("&s=", 0, 0);
    EXPECT_THAT(device.toStdString(), testing::MatchesRegex("B=[-0-9A-F]+&UA=[^&]+"));
    const QStringList expected = {
        "/unrate?artist=Band&rating=0&type=artist&",
        "/ban?artist=Band&rating=-1&type=artist&",
        "/heart?artist=Band&rating=5&type=artist&",
        "/dialog/Rate Us?option=Later&",
        "/dialog?dialogId=ENJOYING_DROVELL&testGroup=&",
        "/userSettings?audioQuality=",
        "/exception?message=out%20of%20memory&",
        "/skip?",
    };
    for (int index = 0; index < expected.size(); ++index)
        EXPECT_TRUE(messages[index].startsWith(expected[index])) << messages[index].toStdString();
    EXPECT_TRUE(messages[5].contains("&presetLocks=&")) << messages[5].toStdString();
    EXPECT_TRUE(messages.last().startsWith("/skip?" + device + "&s="));
    for (int index = 0; index < messages.size(); ++index)
        EXPECT_TRUE(messages[index].contains(QString("&n=%1&").arg(index))) << messages[index].toStdString();
}

TEST_F(BeaconModules, AFileLeavesWhenALinePassesTheLimit)
{
    clock::setFrozen(true);
    const QString active = RQStoragePaths::getBulkBeaconActiveFilename();
    manager.fireBeacon(BeaconCode::Skip);
    const qint64 line = QFileInfo(active).size();
    // The next line is as long, since nothing in it changes length.
    QFile padding(active);
    ASSERT_TRUE(padding.open(QIODevice::Append));
    padding.write(QByteArray(RQBulkBeaconAppender::kMaximumFileSize - 2 * line, '#'));
    padding.close();

    manager.fireBeacon(BeaconCode::Skip);
    EXPECT_EQ(QFileInfo(active).size(), RQBulkBeaconAppender::kMaximumFileSize);
    EXPECT_FALSE(RQBulkBeaconUploader::defaultUploader().pendingUploads());
    manager.fireBeacon(BeaconCode::Skip);
    EXPECT_EQ(QFileInfo(active).size(), 0);
    ASSERT_TRUE(newsroom.waitForRequests("/bbu/post"));
    EXPECT_EQ(lastRequest("/bbu/post").body.size(), RQBulkBeaconAppender::kMaximumFileSize + line);
}

} // namespace
} // namespace vzt::radio
