/*
 * Runs the application with its documents and preferences folders on tiny file systems, to see
 * what it shows and keeps when a write fails. The fixture mounts both before the application
 * opens, and the tests then fill them or turn them read-only, free them again, and save once more.
 * Messages on screen, values in memory and bytes in the inbox file are checked separately, as a
 * refused save may leave them different. The first test ends by relaunching itself, and the second
 * process checks what lasted.
 */
#include "content/settings/VZTAppSettings.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "tests/support/application/Journey.h"

#include <QDir>
#include <QDirIterator>

#include <sys/mount.h>

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;

constexpr news::KnownItem kStory = news::kPlainStory;
const QString kOpenSettings = "tap Menu\ntap Settings\nwait 'Story Font Size'\nskip 1\n";

/// A small file system of its own over one of the home's folders, holding what the folder held. It fills up and turns
/// read-only for real, even for the superuser.
class SmallStorage {
public:
    // A mount hides whatever the folder held, so the files are read into memory first and written
    // back on top of it afterwards. The folder has to exist before it can serve as a mount point.
    explicit SmallStorage(const QString& folder)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        std::map<QString, QByteArray> kept;
        for (QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             entries.hasNext();) {
            const QString path = entries.next();
            kept[path] = files::read(path).value_or(QByteArray());
        }
        m_isMounted = mount("tmpfs", path().constData(), "tmpfs", 0, kOptions) == 0;
        for (const auto& [path, contents] : kept)
            files::write(path, contents);
    }

    // MNT_DETACH takes the mount out of the tree at once, even while files on it are open, where a
    // plain unmount would fail as busy. The folder's earlier files then show again.
    ~SmallStorage()
    {
        if (m_isMounted)
            umount2(path().constData(), MNT_DETACH);
    }

    bool isMounted() const { return m_isMounted; }

    /// Takes every byte that is left.
    void fill()
    {
        QFile filler(fillerPath());
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append));
        // At 3 MiB, the storage takes fewer than 48 of these 64 KiB blocks, as it holds the
        // folder's files too. Each write is flushed because QFile buffers: without that, a write
        // could count as done before the file system refused it.
        const QByteArray block(64 * 1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) { }
        // What a partial block left.
        for (const QByteArray byte(1, 'x'); filler.write(byte) == 1 && filler.flush();) { }
    }

    void makeRoom() { QFile::remove(fillerPath()); }

    bool setReadOnly(bool isReadOnly)
    {
        // A remount changes the flags of the mount that is there and keeps its files. The same
        // options are passed again, so the size limit stays.
        const unsigned long flags = MS_REMOUNT | (isReadOnly ? MS_RDONLY : 0);
        return mount(nullptr, path().constData(), nullptr, flags, kOptions) == 0;
    }

private:
    static constexpr const char* kOptions = "size=3m,mode=0700";

    QByteArray path() const { return QFile::encodeName(m_folder); }
    QString fillerPath() const { return m_folder + "/.filler"; }

    QString m_folder;
    bool m_isMounted = false;
};

/// The folders that hold the inbox and the settings, each on storage of its own.
class FullStorage : public test::Journey {
protected:
    // In a relaunched process both storages stay unset, so `each`, which dereferences them, must
    // not be called there.
    void SetUp() override
    {
        // A relaunch finds the storage still mounted.
        if (test::isRelaunched())
            return;
        documents.emplace(test::home() + "/Documents");
        preferences.emplace(test::home() + "/Library/Preferences");
        if (!documents->isMounted() || !preferences->isMounted())
            GTEST_SKIP() << "mounting a file system needs the superuser";
    }

    // Waits for settings still being saved, so that an earlier change does not meet the storage in
    // its new state.
    void each(const std::function<void(SmallStorage&)>& change)
    {
        UserDefaults::waitUntilSaved();
        change(*documents);
        change(*preferences);
    }

    /// Answers whether the settings' file took a change.
    bool writeSetting(qint64 value)
    {
        // Shared with the callback, which may still run after the wait has given up and this
        // function has returned. No answer in time counts as false, like a refused write.
        const auto written = std::make_shared<std::optional<bool>>();
        UserDefaults::standard().setValue("written later", value, [written](bool isWritten) { *written = isWritten; });
        return driver.waitUntil([&] { return written->has_value(); }) && **written;
    }

    /// Opens a story that is not saved.
    drive::Outcome openStory()
    {
        return driver.run(
            QString("tap Menu\nwait Business\nskip 1\ntap Business\ntap '%1'\nwait Save").arg(kStory.headline));
    }

    // Reads the file itself, while `isStarred` asks the running manager. A missing file reads as
    // empty.
    static QByteArray storedInbox() { return files::read(VZTAlertCenterDataManager::databaseFilePath()).value_or(""); }
    static bool isStarred() { return VZTAlertCenterDataManager::sharedManager().itemGuidIsStarred(kStory.id); }

    std::optional<SmallStorage> documents;
    std::optional<SmallStorage> preferences;
};

TEST_F(FullStorage, ASaveWithoutRoomSaysWhyKeepsWhatWasSavedAndTheNextSaveWritesAll)
{
    if (test::isRelaunched()) {
        EXPECT_TRUE(isStarred());
        EXPECT_FALSE(VZTAppSettings::isAutoplayEnabled());
        EXPECT_EQ(UserDefaults::standard().integer("written later"), 2);
        return;
    }
    ASSERT_EQ(open(), kDone);
    ASSERT_TRUE(VZTAppSettings::isAutoplayEnabled());
    const QByteArray inbox = storedInbox();
    // Two empty readings would be equal too, and the comparison after the failed save would then
    // prove nothing.
    ASSERT_FALSE(inbox.isEmpty());
    each(&SmallStorage::fill);

    ASSERT_EQ(driver.run(kOpenSettings + "tap 'Autoplay Videos Off'\nwait 'The setting could not be saved'"), kDone);
    saveScreenshot("setting-without-room");
    ASSERT_EQ(driver.run("tap OK\ngone 'could not be saved'\nskip 1"), kDone);
    saveScreenshot("setting-kept");
    ASSERT_EQ(driver.run("tap Close\ngone 'Story Font Size'\ntap 'Close menu'\ngone Settings"), kDone);
    EXPECT_TRUE(VZTAppSettings::isAutoplayEnabled());

    ASSERT_EQ(openStory(), kDone);
    ASSERT_EQ(driver.run("tap Save\nwait 'could not be saved'\nwait 'no room left'"), kDone);
    saveScreenshot("save-without-room");
    ASSERT_EQ(driver.run("tap OK\ngone 'could not be saved'\nwait Save"), kDone);
    EXPECT_FALSE(driver.sees("Unsave"));
    EXPECT_FALSE(isStarred());
    EXPECT_EQ(storedInbox(), inbox);

    // A change hears of its own write, and keeps its value in memory for the next one.
    EXPECT_FALSE(writeSetting(2));
    EXPECT_EQ(UserDefaults::standard().integer("written later"), 2);

    each(&SmallStorage::makeRoom);
    ASSERT_EQ(driver.run("tap Save\nwait Unsave"), kDone);
    EXPECT_TRUE(isStarred());
    EXPECT_TRUE(storedInbox().contains(QString::number(kStory.id).toUtf8()));
    // The 2 that was refused above is not set again, yet the relaunched process expects it: the
    // write for this change has to carry it along.
    ASSERT_EQ(driver.run("tap Back\n" + kOpenSettings + "tap 'Autoplay Videos Off'\nskip 1"), kDone);
    EXPECT_FALSE(VZTAppSettings::isAutoplayEnabled());
    EXPECT_FALSE(driver.sees("could not be saved"));
    UserDefaults::waitUntilSaved();
    EXPECT_TRUE(test::relaunch());
}

TEST_F(FullStorage, ASaveOnReadOnlyStorageSaysSoAndWorksOnceItIsWritable)
{
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(openStory(), kDone);
    each([](SmallStorage& storage) { ASSERT_TRUE(storage.setReadOnly(true)); });

    ASSERT_EQ(driver.run("tap Save\nwait 'cannot be written'"), kDone);
    saveScreenshot("save-read-only");
    ASSERT_EQ(driver.run("tap OK\ngone 'could not be saved'\nwait Save"), kDone);
    EXPECT_FALSE(isStarred());

    EXPECT_FALSE(writeSetting(2));

    each([](SmallStorage& storage) { ASSERT_TRUE(storage.setReadOnly(false)); });
    ASSERT_EQ(driver.run("tap Save\nwait Unsave"), kDone);
    EXPECT_TRUE(storedInbox().contains(QString::number(kStory.id).toUtf8()));
    EXPECT_TRUE(writeSetting(3));
}

TEST_F(FullStorage, AnInboxRowRemovedWithoutRoomComesBack)
{
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(driver.run("tap Inbox\nwait 'Filter: All'\nwait 'Welcome to your inbox!'"), kDone);
    const QByteArray inbox = storedInbox();
    each(&SmallStorage::fill);

    // The drag goes 280 to the left, from 340 to 60 at a height of 170, and uncovers the row's
    // Delete.
    ASSERT_EQ(driver.run("drag 340 170 60 170\ntap Delete\nwait 'could not be saved'\ntap OK\n"
                         "gone 'could not be saved'\nwait 'Welcome to your inbox!'"),
        kDone);
    EXPECT_EQ(storedInbox(), inbox);
    EXPECT_TRUE(VZTAlertCenterDataManager::sharedManager().itemGuidIsStarred(VZTAlertCenterItem::kWelcomeGuid));
}

} // namespace
} // namespace vzt
