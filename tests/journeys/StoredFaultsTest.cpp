/*
 * Checks that the application still starts on a home whose stored files are damaged or cannot be
 * written. Each test body runs in two processes: the first saves a story and reorders the
 * sections, spoils or locks what was stored, and relaunches; the relaunched one enters the same
 * body, takes the branch at its top and checks what survived. They share the home on disk and
 * nothing in memory, so the first has to finish storing before it touches a file.
 */
#include "content/settings/VZTAppSettings.h"
#include "platform/foundation/Files.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "tests/support/application/Journey.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <ranges>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;

constexpr news::KnownItem kStarred = news::kPlainStory;
const QStringList kHomeFolders{"Documents", "Library", "Caches"};

/// Every file that the application keeps whose path below the home begins with `prefix`.
QStringList storedFiles(const QString& prefix)
{
    // The prefix is compared as plain text, not as a folder: "Library/Preferences/group." takes in
    // every file there whose name starts with "group.", hidden ones too.
    QStringList found;
    for (const QString& folder : kHomeFolders) {
        QDirIterator files(test::home() + '/' + folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.startsWith(test::home() + '/' + prefix))
                found << path;
        }
    }
    return found;
}

enum class Damage { Empty, Truncated, Random };

void damage(const QString& path, Damage kind)
{
    // ReadWrite keeps the contents on opening, so the size read next is the stored one. A file
    // that does not open fails the test but ends only this call, and the caller goes on to the
    // next path.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    const qint64 size = file.size();
    switch (kind) {
    case Damage::Empty: file.resize(0); break;
    case Damage::Truncated: file.resize(size / 2); break;
    case Damage::Random: {
        // Seeded by the path, so one path draws the same bytes each time. The noise covers the
        // whole file and is at least 64 bytes: a file of 1000 gets 1000, an empty one grows to 64.
        QRandomGenerator random(qHash(path));
        QByteArray noise(std::max<qint64>(size, 64), Qt::Uninitialized);
        for (char& byte : noise)
            byte = char(random.bounded(256));
        file.write(noise);
        break;
    }
    }
}

/// What the reader did before the damage: a saved story and an order of sections.
class StoredFaults : public test::Journey {
protected:
    void prepare()
    {
        ASSERT_EQ(open(), kDone);
        // The drag is by coordinates, 48 up at the same x, so it depends on where the menu's rows
        // lie. If it set no order, the check for an empty one below stops here, before two empty
        // maps could pass as equal.
        ASSERT_EQ(driver.run(QString("tap Menu\nwait Business\nskip 1\ntap Business\ntap '%1'\nwait Save\ntap Save\n"
                                     "wait Unsave\ntap Back\ntap Menu\nwait Business\nskip 1\n"
                                     "drag 308 218 308 170 800\ntap 'Top Stories'\nskip 1")
                                 .arg(kStarred.headline)),
            kDone);
        ASSERT_TRUE(store().itemGuidIsStarred(kStarred.id));
        ASSERT_FALSE(VZTAppSettings::sectionsOrdering().isEmpty());
        ASSERT_EQ(driver.run("event background"), kDone);
        test::settle();
        files::write(expectedOrderPath(), QJsonDocument::fromVariant(VZTAppSettings::sectionsOrdering()).toJson());
    }

    /// Opens on what was kept, and says what survived.
    void expectKept(bool story, bool order)
    {
        // False for either argument means that its loss is accepted, not that it is required.
        ASSERT_EQ(open(), kDone);
        if (story) {
            EXPECT_TRUE(store().itemGuidIsStarred(kStarred.id));
        }
        if (order) {
            const auto expected = QJsonDocument::fromJson(files::read(expectedOrderPath()).value_or(""));
            EXPECT_EQ(VZTAppSettings::sectionsOrdering(), expected.toVariant().toMap());
        }
        // And it still works: a section opens, and a story saves.
        EXPECT_EQ(
            driver.run(
                QString("tap Menu\nwait Business\nskip 1\ntap Local\nwait '%1'").arg(news::kLinkedStory.headline)),
            kDone);
    }

    static VZTAlertCenterDataManager& store() { return VZTAlertCenterDataManager::sharedManager(); }
    // Directly in the home and outside kHomeFolders, so neither the damage nor the lock reaches
    // it.
    static QString expectedOrderPath() { return test::home() + "/expected-order.json"; }
};

struct StoredFile {
    const char* name;
    /// The start of their paths below the home.
    const char* prefix;
    bool holdsTheStory = false;
    bool holdsTheOrder = false;
};

// Found by the test library through the namespace of StoredFile; without it a failing parameter
// would be printed as raw bytes.
void PrintTo(const StoredFile& file, std::ostream* out)
{
    *out << file.prefix;
}

class DamagedFile : public StoredFaults, public testing::WithParamInterface<StoredFile> { };

TEST_P(DamagedFile, StillStartsAndKeepsTheRest)
{
    const StoredFile& stored = GetParam();
    if (test::isRelaunched())
        return expectKept(!stored.holdsTheStory, !stored.holdsTheOrder);

    prepare();
    // With no file to damage, the rounds below would pass without testing anything.
    ASSERT_FALSE(storedFiles(stored.prefix).isEmpty()) << "nothing was stored at " << stored.prefix;
    for (const auto& [kind, name] :
        {std::pair{Damage::Empty, "empty"}, {Damage::Truncated, "truncated"}, {Damage::Random, "random"}}) {
        // Listed anew for each kind, as the run before may have changed the files. Nothing is put
        // back between rounds: truncation halves whatever the run on emptied files left.
        for (const QString& path : storedFiles(stored.prefix))
            damage(path, kind);
        EXPECT_TRUE(test::relaunch(name)) << name;
    }
}

const StoredFile kStoredFiles[] = {
    {"Inbox", "Documents/message_center.plist", true},
    {"Configuration", "Documents/previousConfig"},
    {"Preferences", "Library/Preferences/com.vztnews.", false, true},
    {"SharedPreferences", "Library/Preferences/group."},
    {"Device", "Library/Preferences/device.plist"},
    {"RadioDatabase", "Library/DrovellModel.sqlite"},
    {"UsageReports", "Library/Private Documents/"},
    {"ResponseCache", "Caches/SharedKPHTTPCache/"},
    {"Pictures", "Caches/RemoteImages/"},
};

// The name ends up in the test's own name, so it must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Journeys, DamagedFile, testing::ValuesIn(kStoredFiles),
    [](const auto& info) { return std::string(info.param.name); });

/// Makes the application's folders unwritable while it lives, even for the superuser where the file system lets it.
class ReadOnlyFolders {
public:
    ReadOnlyFolders()
    {
        // Collected in full before the first lock. Prepending puts contents ahead of their folder:
        // Documents with a folder a holding b gives a/b, a, Documents. Locking thus works from the
        // inside out, and the destructor from the outside in.
        for (const QString& folder : kHomeFolders) {
            QDirIterator entries(test::home() + '/' + folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                QDirIterator::Subdirectories);
            while (entries.hasNext())
                m_paths.prepend(entries.next());
            m_paths.append(test::home() + '/' + folder);
        }
        for (const QString& path : m_paths)
            lock(path, true);
    }
    ~ReadOnlyFolders()
    {
        for (const QString& path : std::as_const(m_paths) | std::views::reverse)
            lock(path, false);
    }

    /// Whether a write into the folders now fails.
    static bool holds()
    {
        // Tries a real write, since the mode alone does not tell what the superuser can do.
        // Documents stands for all the folders.
        QFile probe(test::home() + "/Documents/probe");
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

    /// The superuser writes past the permissions, and not every file system can freeze a file. Without the power to
    /// override permissions, neither this process nor the program it starts can write where its mode says no; its
    /// owner may still give the folders their permissions back.
    static void giveUpOverridingPermissions()
    {
        // The bounding set goes first into account because a program started by the superuser
        // would otherwise regain the capability. Both changes hold for the calling thread and what
        // it starts, and cannot be undone.
        if (geteuid() != 0)
            return;
        (void)prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        // Setting replaces all three sets, so the present ones are read first and a single bit is
        // cleared. CAP_DAC_OVERRIDE is 1, below 32, so it lies in the first of the two words.
        if (syscall(SYS_capget, &header, data) != 0)
            return;
        for (__u32* set : {&data[0].effective, &data[0].permitted, &data[0].inheritable})
            *set &= ~(1u << CAP_DAC_OVERRIDE);
        (void)syscall(SYS_capset, &header, data);
    }

private:
    static void lock(const QString& path, bool locked)
    {
        QFile::setPermissions(path,
            locked ? QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                   : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Only a privileged process may set the immutable flag, and others are already bound by
        // the mode.
        if (geteuid() != 0)
            return;
        // O_NONBLOCK keeps a named pipe from holding up the open, and O_NOFOLLOW makes it fail on
        // a symbolic link instead of flagging its target.
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
        if (descriptor < 0)
            return;
        int flags = 0;
        // Setting writes the whole set of flags, so the others are read and carried over. A file
        // system without them leaves only the mode, which is why holds() is asked afterwards.
        if (ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = locked ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            (void)ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
        }
        ::close(descriptor);
    }

    QStringList m_paths;
};

TEST_F(StoredFaults, AReadOnlyHomeStillStartsOnWhatItHolds)
{
    if (test::isRelaunched())
        return expectKept(true, true);

    prepare();
    // Locked only once everything is stored, and released by the destructor even when an assertion
    // below returns early.
    const ReadOnlyFolders readOnly;
    if (!ReadOnlyFolders::holds())
        ReadOnlyFolders::giveUpOverridingPermissions();
    ASSERT_TRUE(ReadOnlyFolders::holds()) << "the home could not be made read-only";
    EXPECT_TRUE(test::relaunch());
}

} // namespace
} // namespace vzt
