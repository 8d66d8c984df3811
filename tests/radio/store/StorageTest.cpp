/*
 * Checks how the radio's files are converted, backed up, wiped and moved, using real files. Each
 * case writes short texts that tell their origin, calls the storage and then reads the texts at
 * their new places. Old layouts are spelled out as paths, while new places are asked from the
 * storage, so the cases hold wherever it keeps its directories.
 */
#include "platform/foundation/Files.h"
#include "radio/base/bus/RQActionCenter.h"
#include "radio/store/files/RQStorage.h"
#include "tests/support/Testing.h"

namespace vzt::radio {
namespace {

// A file that cannot be read gives "(none)", so one comparison covers both the content and the
// absence of a file.
QString contentsOf(const QString& path)
{
    return files::read(path).value_or("(none)");
}

TEST(StorageTest, OldLayoutsAreConvertedInTwoSteps)
{
    const QString caches = files::cachesDirectory();
    files::write(caches + "/drovell/categorylisting", "older");
    files::write(caches + "/categorylisting", "newer");
    files::write(caches + "/drovell/devicepresets", "presets");
    files::write(caches + "/logfile.txt", "log");
    files::write(caches + "/drovell/media/cache/stations/1", "image");
    files::write(caches + "/drovell/media/track", "audio");
    files::write(files::documentsDirectory() + "/drovell/playeventlog.txt", "events");

    // The old files must exist before this, because the listing and the presets are expected in
    // place before any action has run. Only the media and the event log wait for the second step.
    // Of the two listings, the one directly under the caches wins.
    RQStorage& storage = RQStorage::sharedStorage();
    EXPECT_EQ(contentsOf(storage.getStationListingFilename()), "newer");
    EXPECT_EQ(contentsOf(storage.getDevicePresetsFilename()), "presets");
    EXPECT_FALSE(storage.needsHighPriorityConversion());
    EXPECT_TRUE(storage.needsConversion());

    bool converted = false;
    RQActionCenter::defaultCenter().performAction(
        RQAction_StorageConvert::actionWithStorage(storage), shared(&storage), [&](const auto&) { converted = true; });
    ASSERT_TRUE(test::waitUntil([&] { return converted; }));
    EXPECT_FALSE(storage.needsConversion());
    EXPECT_EQ(contentsOf(storage.getCachedRadioBaseDirectory() + "/media/track"), "audio");
    EXPECT_EQ(contentsOf(storage.getCachedRadioBackupDirectory() + "/playeventlog.txt"), "events");
    EXPECT_TRUE(QDir(storage.getCachedRadioBaseDirectory()).exists("user"));
}

TEST(StorageTest, AWipeKeepsTheFirstBackupAndAResetKeepsNothing)
{
    RQStorage& storage = RQStorage::sharedStorage();
    const QString base = storage.getCachedRadioBaseDirectory();
    files::write(base + "/user/profiles.xml", "first");
    storage.backupCachedRadioDirectory();
    files::write(base + "/user/profiles.xml", "second");
    files::write(base + "/media/track", "audio");
    storage.deleteCachedRadioContentAsync();
    EXPECT_EQ(contentsOf(base + "/user/profiles.xml"), "first");
    EXPECT_EQ(contentsOf(base + "/media/track"), "(none)");

    // A leftover under the name used for deletion must neither stop the reset nor outlive it. The
    // restore that follows finds no backup, so "first" does not come back.
    files::write(base + ".DeleteMe/left", "over");
    storage.deleteFilesForAccountReset();
    storage.restoreCachedRadioDirectory();
    EXPECT_EQ(contentsOf(base + "/user/profiles.xml"), "(none)");
    test::settle();
    EXPECT_EQ(QDir(storage.getPrivateDocumentDirectory()).entryList({"*DeleteMe*"}), QStringList());
}

TEST(StorageTest, MovesMergeAndAFailedOneLosesNothing)
{
    const QString home = test::home();
    // Each file holds its own old path, so after the move "/to/a/2" shows which of the two
    // candidates won.
    for (const char* name : {"/from/a/1", "/from/a/2", "/to/a/2", "/to/3"})
        files::write(home + name, name);
    RQStorage::moveDataFrom(home + "/from", home + "/to");
    EXPECT_EQ(contentsOf(home + "/to/a/2"), "/from/a/2");
    EXPECT_EQ(contentsOf(home + "/to/3"), "/to/3");
    EXPECT_FALSE(QFile::exists(home + "/from"));

    // Nothing can move into itself, or beneath a file.
    RQStorage::migratePathsFromArray({home + "/to"}, home + "/to/a");
    // "/to/3" is a file, so no folder can be made beneath it and the source has to stay whole.
    RQStorage::moveDataFrom(home + "/to/a", home + "/to/3/deeper");
    EXPECT_EQ(contentsOf(home + "/to/a/1"), "/from/a/1");
    EXPECT_EQ(contentsOf(home + "/to/3"), "/to/3");
}

} // namespace
} // namespace vzt::radio
