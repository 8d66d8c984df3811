/*
 * Exercises property lists, archives, user defaults, file access, configuration and the command
 * line, largely through real files in the test home. The map kEverything runs through the property
 * list, archive and defaults tests, so a kind of value that is lost on the way shows up as a
 * mismatch. Defaults are written to disk by a worker, so tests call waitUntilSaved before they
 * look at the file or at completion callbacks. Moving the home or changing the umask affects the
 * whole process, so the order of those calls matters.
 */
#include "platform/foundation/Archive.h"
#include "platform/foundation/CommandLine.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Queue.h"
#include "platform/foundation/Sql.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/Testing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QUrl>

#include <atomic>
#include <future>
#include <thread>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace vzt {
namespace {

// These are the kinds that must come back equal: text with markup characters and a character
// beyond 16 bits, an integer that needs more than 32 bits, an empty map, empty bytes and keys that
// begin with a dollar sign. The byte array is given its length of 2 because its first byte is NUL,
// where the literal would otherwise end. A kind added here is covered by every test that uses the
// map.
const QVariantMap kEverything{
    {"text", "Caf\u00e9 <&> \U0001F4F0"},
    {"empty", ""},
    {"negative", -32768},
    {"large", 1LL << 40},
    {"real", 0.1},
    {"flag", true},
    {"date", QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC)},
    {"bytes", QByteArray("\0\xff", 2)},
    {"$nested", QVariantList{QVariantMap{{"$object", QVariantMap{}}}, QByteArray()}},
};

// Children are shared pointers, so one node can appear twice in a tree and a test can tell whether
// it is still one instance after decoding. Both coder methods must use the same keys.
struct Node : Object, Archivable {
    QString archiveClassName() const override { return "Node"; }
    void encodeWithCoder(Coder& coder) const override
    {
        coder.encode("extras", extras);
        coder.encode("children", children);
    }
    void decodeWithCoder(const Coder& coder) override
    {
        extras = coder.value("extras");
        children = coder.objects<Node>("children");
    }

    QVariant extras;
    std::vector<std::shared_ptr<Node>> children;
};

TEST(PropertyLists, KeepEveryKindOfValueAndRefuseDamage)
{
    const QByteArray xml = plist::toXml(kEverything).value();
    EXPECT_EQ(plist::fromXml(xml), QVariant(kEverything));
    // An invalid QVariant has no property list form, so the whole conversion yields nothing
    // instead of dropping the item.
    EXPECT_FALSE(plist::toXml(QVariantList{QVariant()}));

    // Every proper prefix, the empty one included, must be refused. The length is taken from the
    // trimmed text because a document that lacks only its trailing whitespace is still complete.
    for (qsizetype length = 0; length < xml.trimmed().size(); ++length)
        EXPECT_FALSE(plist::fromXml(xml.left(length))) << length;
    // The tags balance, so depth is the only thing wrong with this document. A parser that
    // recursed once for each level could run out of stack here.
    const int depth = 200'000;
    EXPECT_FALSE(plist::fromXml(
        "<plist>" + QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth) + "</plist>"));
}

TEST(PropertyLists, RefuseABinaryKeyWithANulCharacter)
{
    const QByteArray binary = plist::toBinary(QVariantMap{{"ab", 1}, {"cd", QVariantMap{{"ef", 2}}}}).value();
    // The intact bytes must be readable first, or the refusals below would prove nothing.
    ASSERT_TRUE(plist::fromBinary(binary));
    // Both keys are two bytes long and so is their replacement, which leaves lengths and offsets
    // in the file correct. Only the NUL can cause the refusal, once in the outer map and once in
    // the nested one.
    for (const QByteArray key : {"ab", "ef"})
        EXPECT_FALSE(plist::fromBinary(QByteArray(binary).replace(key, QByteArray("a\0", 2)))) << key.constData();
    // As the fuzzer found it.
    const QByteArray damaged = QByteArray::fromHex(
        "62706c6973743030d401030a0c02040b0d55636f756e741003546c697374a5050607080910015374776f224060000009"
        "420102546e616d65534f6e65547768656e33c1cd27e440000000081117191e24262a2f3033383f410000000000000101"
        "000000000000000e0000000000000000000000000000004a");
    EXPECT_FALSE(plist::fromBinary(damaged));
}

/// A binary list of `depth` arrays, each holding the next, around the number 1; with `looped`, the innermost holds the
/// outermost instead.
QByteArray nestedBinaryList(int depth, bool looped = false)
{
    // The format is a header, the objects, a table of their offsets and a trailer. With depth 1
    // the array starts at byte 8 and takes 5 bytes, the number starts at 13 and takes 2, and the
    // table starts at 15.
    QByteArray bytes("bplist00");
    QByteArray offsets;
    // Writes a number in `width` bytes with the highest byte first, as the format wants: 258 in
    // four bytes becomes 0, 0, 1, 2.
    const auto append = [](QByteArray& to, quint64 value, int width) {
        for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
            to.append(char(value >> shift));
    };
    // There are depth + 1 objects, and each offset is noted before the object's own bytes are
    // added.
    for (int object = 0; object <= depth; ++object) {
        append(offsets, bytes.size(), 4);
        // An array of one item is its marker followed by a four-byte reference to the next object.
        // The last object is the number, or, when looped, another array that refers back to object
        // 0.
        if (object < depth || looped)
            append(bytes.append(char(0xa1)), looped && object == depth ? 0 : object + 1, 4);
        else
            bytes.append("\x10\x01", 2);
    }
    // The table's position has to be taken before the table itself is appended.
    const quint64 table = bytes.size();
    // The trailer is 32 bytes: six of padding, the widths of an offset and of a reference, then
    // the number of objects, the index of the top object and the position of the table.
    bytes += offsets + QByteArray(6, 0);
    bytes.append(char(4)).append(char(4));
    append(bytes, depth + 1, 8);
    append(bytes, 0, 8);
    append(bytes, table, 8);
    return bytes;
}

TEST(PropertyLists, RefuseABinaryListNestedTooDeepWithoutRunningOutOfStack)
{
    // Wraps the number in 256 lists, the deepest nesting that is still accepted.
    QVariant deepest = 1;
    for (int depth = 0; depth < 256; ++depth)
        deepest = QVariantList{deepest};
    EXPECT_EQ(plist::fromBinary(plist::toBinary(deepest).value()), deepest);
    // Equality with the value built in memory also shows that the handmade bytes are well formed,
    // so the refusals below come from depth or looping alone.
    EXPECT_EQ(plist::fromBinary(nestedBinaryList(256)), deepest);

    // 257 is one level past the limit, and 300'000 would overflow the stack if the limit were
    // checked only after descending.
    for (const int depth : {257, 300'000})
        EXPECT_FALSE(plist::fromBinary(nestedBinaryList(depth))) << depth;
    // Objects 0 to 3 are all arrays and the last refers to the first, so following the references
    // would never end.
    EXPECT_FALSE(plist::fromBinary(nestedBinaryList(3, true)));
}

TEST(Archives, KeepSharedInstancesAndDecodeOnlyKnownClasses)
{
    const auto leaf = make<Node>();
    // The null and the date with a fraction of a second, 1.234 s, go beyond what kEverything
    // covers.
    leaf->extras
        = QVariantList{kEverything, QVariant::fromValue(nullptr), QDateTime::fromMSecsSinceEpoch(1234, Qt::UTC)};
    const auto root = make<Node>();
    root->children = {leaf, leaf};
    const QByteArray data = archive::toData(archived(root)).value();

    ArchiveClasses classes;
    // Without a registered class the archive must not decode, however well formed it is.
    EXPECT_FALSE(archive::fromData(data, classes).isValid());
    // The name registered here has to equal what archiveClassName() returns.
    const auto copy = unarchived<Node>(archive::fromData(data, classes.add<Node>("Node")));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->children.size(), 2u);
    // This compares pointers, not contents: the leaf that was stored twice must come back as one
    // object.
    EXPECT_EQ(copy->children[0], copy->children[1]);
    EXPECT_EQ(copy->children[0]->extras, leaf->extras);

    // Flips one bit in each byte in turn, and also cuts the data at each length. A syntax check
    // alone would not do, because a flipped bit inside a piece of text can still leave a readable
    // archive.
    for (qsizetype at = 0; at < data.size(); ++at) {
        QByteArray damaged = data;
        damaged[at] = char(damaged[at] ^ 0x10);
        EXPECT_FALSE(archive::fromData(damaged, classes).isValid());
        EXPECT_FALSE(archive::fromData(data.left(at), classes).isValid());
    }
}

TEST(Defaults, SurviveARestartLikeTheDevicesIdentifiers)
{
    UserDefaults& defaults = UserDefaults::standard();
    // The body runs in two processes. The first skips this branch, stores the values and
    // relaunches; the second only checks what the first left behind.
    if (test::isRelaunched()) {
        EXPECT_EQ(defaults.value("all"), QVariant(kEverything));
        EXPECT_EQ(defaults.string("vendor"), device::vendorIdentifier());
        // Registered defaults are fallbacks held in memory, so they must not have been saved with
        // the stored values.
        EXPECT_FALSE(defaults.contains("registered"));
        EXPECT_FALSE(UserDefaults::group("group.other").contains("all"));
        return;
    }

    defaults.registerDefaults({{"registered", "12 points"}});
    // An integer is read from the leading digits of a text, so "12 points" gives 12.
    EXPECT_EQ(defaults.integer("registered"), 12);
    EXPECT_FALSE(defaults.setValue("unstorable", QVariantList{QVariant()}));
    EXPECT_TRUE(defaults.setValue("all", kEverything));
    EXPECT_TRUE(defaults.setValue("vendor", device::vendorIdentifier()));
    EXPECT_TRUE(test::relaunch());
}

// A process that moves to another home, as one journey after another does, finds that home's defaults.
TEST(Defaults, EachHomeHasItsOwn)
{
    const QString first = test::home();
    UserDefaults::standard().setValue("font size", 3);
    UserDefaults::group("group.shared").setValue("feed", "first");

    // Nothing waits for a save before the move, so changes still pending for the first home must
    // neither be lost nor end up in the new one.
    test::setHome(first + "/another home");
    EXPECT_FALSE(UserDefaults::standard().contains("font size"));
    EXPECT_FALSE(UserDefaults::group("group.shared").contains("feed"));
    EXPECT_TRUE(UserDefaults::standard().path().startsWith(first + "/another home/"));
    UserDefaults::standard().setValue("font size", 1);

    test::setHome(first);
    // The 1 that was set in the other home must not have replaced the 3.
    EXPECT_EQ(UserDefaults::standard().integer("font size"), 3);
    EXPECT_EQ(UserDefaults::group("group.shared").string("feed"), "first");
}

/// What the calling thread alone has spent, however busy the machine and the workers are.
std::chrono::nanoseconds threadTime()
{
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

TEST(Defaults, RefuseWhatNoPropertyListHoldsAndLeaveTheTextToTheWorker)
{
    UserDefaults defaults(test::home() + "/checked.plist");
    // The last value hides its URL inside a list, a map, another list and another map, so the
    // check has to descend through containers. A refused value must also leave no key behind.
    for (const QVariant& unstorable : {QVariant(QPoint(1, 2)), QVariant(QVariantList{QVariant()}),
             QVariant(QVariantMap{{"a", QVariantList{1, QVariantMap{{"b", QUrl("news://a")}}}}})}) {
        EXPECT_FALSE(defaults.setValue("unstorable", unstorable)) << unstorable.typeName();
        EXPECT_FALSE(defaults.contains("unstorable"));
    }
    EXPECT_TRUE(defaults.setValue("everything", kEverything));

    QVariantMap profile;
    for (int entry = 0; entry < 20'000; ++entry)
        profile.insert(QString("entry %1").arg(entry), QVariantList{entry, QString(40, 'x'), entry % 2 == 0});
    // The cost of a full conversion on this thread is the yardstick, which makes the limit a ratio
    // that holds on slow machines too. If writing takes 40 ms, setValue must stay below 10 ms.
    auto started = threadTime();
    ASSERT_TRUE(plist::toXml(profile));
    const auto writing = threadTime() - started;
    started = threadTime();
    ASSERT_TRUE(defaults.setValue("profile", profile));
    // The caller checks the kinds of the values; only the worker writes them out.
    EXPECT_LT(threadTime() - started, writing / 4);
    UserDefaults::waitUntilSaved();
    // A second instance on the same path reads what the worker wrote, not the first instance's
    // memory.
    EXPECT_EQ(UserDefaults(test::home() + "/checked.plist").value("profile"), QVariant(profile));
}

TEST(Defaults, StartEmptyFromADamagedFileAndWriteOnlyChangesPrivately)
{
    const QString path = test::home() + "/defaults.plist";
    // The property list breaks off in the middle, and the defaults must start empty instead of
    // failing.
    files::write(path, "<plist><dict><key>a");
    UserDefaults defaults(path);
    EXPECT_TRUE(defaults.keys().isEmpty());

    int changes = 0;
    const auto observation = defaults.observe("list", [&](const QVariant&) { ++changes; });
    defaults.setValue("list", QStringList{"a"});
    UserDefaults::waitUntilSaved();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));

    // With the file gone, any later write would show by bringing it back.
    QFile::remove(path);
    // A QVariantList with the same item counts as equal to the stored QStringList, so nothing is
    // written and the observer is not called.
    defaults.setValue("list", QVariantList{"a"});
    UserDefaults::waitUntilSaved();
    EXPECT_FALSE(QFile::exists(path));
    defaults.remove("list");
    // The first set and the removal count; the equal value in between does not.
    EXPECT_EQ(changes, 2);
}

TEST(Defaults, ReadBackAtOnceWhileAWorkerKeepsTheFileWholeWithTheNewestLast)
{
    const QString folder = test::home() + "/saves";
    const QString path = folder + "/defaults.plist";
    constexpr int kSaves = 300;
    {
        // The block ends the life of this instance before the file is read again below, so its
        // destructor has to finish the last save.
        UserDefaults defaults(path);
        std::atomic<bool> isDone = false;
        std::atomic<int> partial = 0;
        // Reads the file again and again during the saves. A missing file is fine, but contents
        // that do not parse as a map mean that a half-written file was visible.
        std::thread reader([&] {
            while (!isDone) {
                const auto contents = files::read(path);
                if (contents && plist::fromXml(*contents).value_or(QVariant()).typeId() != QMetaType::QVariantMap)
                    ++partial;
            }
        });
        std::thread other([&] {
            for (int save = 1; save <= kSaves; ++save)
                defaults.setValue("other", save);
        });
        // Each value must be readable at once, whether or not the worker has saved it yet.
        for (int save = 1; save <= kSaves; ++save) {
            ASSERT_TRUE(defaults.setValue("main", save));
            ASSERT_EQ(defaults.integer("main"), save);
        }
        // The other thread has to finish first, or waitUntilSaved could return before its last
        // values were set. The reader runs on until the saves are over, and is joined before its
        // count is read.
        other.join();
        UserDefaults::waitUntilSaved();
        isDone = true;
        reader.join();
        EXPECT_EQ(partial, 0);
        EXPECT_EQ(UserDefaults(path).integer("main"), kSaves);
        EXPECT_EQ(UserDefaults(path).integer("other"), kSaves);

        // Its end leaves the file complete as well.
        defaults.setValue("last", true);
    }
    EXPECT_TRUE(UserDefaults(path).boolean("last"));
    EXPECT_FALSE(
        QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
    // Hidden files are listed as well, so a temporary file left over from saving would be noticed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"defaults.plist"});
}

TEST(Defaults, EachChangeHearsOfItsOwnWriteAndTheFirstThatSucceedsWritesAll)
{
    // A file where the folder should be stops every write until it goes.
    const QString blocker = test::home() + "/blocked";
    const QString path = blocker + "/defaults.plist";
    ASSERT_TRUE(files::write(blocker, "in the way"));
    UserDefaults defaults(path);
    std::vector<std::pair<QString, bool>> heard;
    // Makes a completion callback that records its name and result. The name is copied because the
    // callback runs after this call has returned.
    const auto hear
        = [&](const QString& name) { return [&, name](bool isWritten) { heard.emplace_back(name, isWritten); }; };
    // Callbacks arrive on the main queue, so it is drained once the worker is done. Taking the
    // list and leaving an empty one makes each check see only what came since the one before.
    const auto written = [&] {
        UserDefaults::waitUntilSaved();
        mainQueue().drain();
        return std::exchange(heard, {});
    };
    using Heard = std::vector<std::pair<QString, bool>>;

    // Both changes are made before any waiting, and each callback must still be called once, in
    // order.
    EXPECT_TRUE(defaults.setValue("kept", 1, hear("first")));
    EXPECT_TRUE(defaults.setValue("kept", 2, hear("second")));
    EXPECT_EQ(written(), (Heard{{"first", false}, {"second", false}}));
    EXPECT_EQ(defaults.integer("kept"), 2);
    // No change, but the file still lacks it.
    EXPECT_TRUE(defaults.setValue("kept", 2, hear("again")));
    EXPECT_EQ(written(), (Heard{{"again", false}}));
    // A refused value must not call back at all; "never" would otherwise turn up in the next list.
    EXPECT_FALSE(defaults.setValue("unstorable", QVariantList{QVariant()}, hear("never")));

    ASSERT_TRUE(QFile::remove(blocker));
    // The write for "later" must also carry the 2 for "kept" that could not be saved before.
    EXPECT_TRUE(defaults.setValue("later", true, hear("later")));
    EXPECT_EQ(written(), (Heard{{"later", true}}));
    const UserDefaults reread(path);
    EXPECT_EQ(reread.integer("kept"), 2);
    EXPECT_TRUE(reread.boolean("later"));
    // The file now holds this value, so a set that changes nothing reports success.
    EXPECT_TRUE(defaults.setValue("kept", 2, hear("unchanged")));
    EXPECT_EQ(written(), (Heard{{"unchanged", true}}));
}

/// Runs `work` on a thread of its own that obeys the files' permissions even when the process is the superuser's.
bool withinPermissions(const std::function<bool()>& work)
{
    // The launch policy forces a new thread, and get() waits for it, so `work` and the other
    // captured references stay valid.
    return std::async(std::launch::async, [&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3]{};
        if (syscall(SYS_capget, &header, capabilities) == 0) {
            // Both capabilities have numbers below 32, so their bits are in the first element.
            // Clearing them makes the kernel apply the permission bits even to the superuser.
            capabilities[0].effective &= ~(1U << CAP_DAC_OVERRIDE | 1U << CAP_DAC_READ_SEARCH);
            // Capabilities belong to each thread, so this one alone gives them up, and they end with it.
            syscall(SYS_capset, &header, capabilities);
        }
        return work();
    }).get();
}

TEST(Files, ReportAFailedWriteWithItsReasonAndCarryAttributes)
{
    const QString path = files::cachesDirectory() + "/folder/entry";
    ASSERT_TRUE(files::write(path, "old"));
    // The entry is a file, so nothing can be created below it. This is neither a full nor a
    // read-only storage, hence Unknown.
    EXPECT_FALSE(files::write(path + "/below", "new"));
    EXPECT_EQ(files::writeProblemAt(path + "/below"), files::WriteProblem::Unknown);

    // A folder that its owner may not write to, on storage that has room and takes writes.
    const QString locked = files::cachesDirectory() + "/locked/entry";
    ASSERT_TRUE(files::write(locked, "old"));
    ASSERT_TRUE(QFile::setPermissions(QFileInfo(locked).path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_FALSE(withinPermissions([&] { return files::write(locked, "new"); }));
    // The reason is asked for outside withinPermissions, so it must be ReadOnly even where this
    // process could write there itself.
    EXPECT_EQ(files::writeProblemAt(locked), files::WriteProblem::ReadOnly);
    // The failed write must leave the old contents whole.
    EXPECT_EQ(files::read(locked), "old");
    ASSERT_TRUE(
        QFile::setPermissions(QFileInfo(locked).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_TRUE(withinPermissions([&] { return files::write(locked, "new"); }));
    EXPECT_EQ(files::writeProblemAt(locked), files::WriteProblem::Unknown);

    EXPECT_FALSE(files::attribute(path, "expiry"));
    EXPECT_TRUE(files::setAttribute(path, "expiry", "soon"));
    EXPECT_EQ(files::attribute(path, "expiry"), "soon");
    // Writing the file anew drops its attributes, so an expiry cannot outlive the contents it was
    // set for.
    files::write(path, "new");
    EXPECT_FALSE(files::attribute(path, "expiry"));
}

TEST(Files, TheApplicationsFoldersAndDatabasesAreTheOwnersAlone)
{
    constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // The file must exist, because a missing one has no permissions at all and would pass the
    // second test.
    const auto isOwnersAlone
        = [&](const QString& path) { return QFile::exists(path) && !(QFile::permissions(path) & kOthers); };
    // This mask still lets others read new files, so the privacy checked below has to come from
    // the code and not from the mask.
    umask(S_IWGRP | S_IWOTH);
    const QString home = test::home() + "/fresh/home";
    files::setHome(home);
    const QStringList folders{
        files::documentsDirectory(), files::libraryDirectory(), files::cachesDirectory(), files::temporaryDirectory()};
    for (const QString& path : folders + QStringList{home})
        EXPECT_TRUE(isOwnersAlone(path)) << qPrintable(path);
    // As an earlier version left it.
    QFile::setPermissions(files::libraryDirectory(), QFile::permissions(home) | QFile::ReadOther | QFile::ExeOther);
    // Asking for the folder again is what tightens its permissions, so the call comes before the
    // check.
    EXPECT_TRUE(isOwnersAlone(files::libraryDirectory()));

    const QString path = files::libraryDirectory() + "/store.sqlite";
    // SQLite keeps recent changes and shared state in these two companions of the database, so
    // they need the same protection. The writer stays open because closing the last connection
    // removes them.
    const QStringList databaseFiles{path, path + "-wal", path + "-shm"};
    sql::Database writer;
    ASSERT_TRUE(
        writer.open(path) && writer.execute("CREATE TABLE a (b)") && writer.execute("INSERT INTO a VALUES (1)"));
    for (const QString& file : databaseFiles)
        EXPECT_TRUE(isOwnersAlone(file)) << qPrintable(file);

    // Loosens all three files so that opening a second connection has to restrict them again.
    for (const QString& file : databaseFiles)
        QFile::setPermissions(file, QFile::permissions(file) | QFile::ReadOther);
    sql::Database reader;
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.value("SELECT b FROM a"), 1);
    for (const QString& file : databaseFiles)
        EXPECT_TRUE(isOwnersAlone(file)) << qPrintable(file);
}

TEST(Files, WhatTheProgramMakesIsItsOwnersAlone)
{
    // Gives the permission bits alone, or 0 when the path cannot be read, which equals none of the
    // expected modes.
    const auto modeOf = [](const QString& path) {
        struct stat status { };
        return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
    };
    const mode_t shells = umask(S_IWGRP | S_IWOTH);
    files::keepNewFilesToTheirOwner();
    const QString folder = files::libraryDirectory() + "/Private/radio";
    // QDir knows nothing of the files helpers, so the modes of these folders show what the
    // process's mask does.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(files::write(folder + "/index.dat", "stations/1/a"));
    ASSERT_TRUE(archive::writeFile(folder + "/presets", QVariantList{1}));
    // A program that it starts makes its files as the reader's shell would.
    mode_t launched = 0;
    files::withReadersOwnMask([&] {
        // The mask can only be read by setting another, so it is put back at once.
        launched = umask(0);
        umask(launched);
    });
    EXPECT_EQ(launched, mode_t(S_IWGRP | S_IWOTH));
    // The mask belongs to the process and would otherwise leak into later tests. Modes are fixed
    // at creation, so the checks below are not affected.
    umask(shells);

    for (const QString& path : {files::libraryDirectory() + "/Private", folder})
        EXPECT_EQ(modeOf(path), 0700u) << qPrintable(path);
    for (const QString& path : {folder + "/index.dat", folder + "/presets"})
        EXPECT_EQ(modeOf(path), 0600u) << qPrintable(path);
}

TEST(Configuration, ReadsValuesAsWritten)
{
    // The value contains characters that INI readers often treat as separators or comments, and
    // the second key has a colon after its section.
    const QMap<QString, QString> entries{{"SERVER_URL", "http://a.test/?x=1,2;3"}, {"hosts/a.test:80", "127.0.0.1:9"}};
    const QString path = test::home() + "/test.conf";
    files::write(path, "# A comment\n" + configuration::toIni(entries));
    // The result describes a problem, so false means that the file was loaded.
    EXPECT_FALSE(configuration::load(path));
    EXPECT_EQ(configuration::all(), entries);
    EXPECT_EQ(configuration::section("hosts").keys(), QStringList{"a.test:80"});
    // A text without a translation comes back as it is.
    EXPECT_EQ(bundle::localizedString("No such text"), "No such text");
}

TEST(CommandLineDeathTest, RefusesMistakesWithOneLine)
{
    // Puts the program's path in front, as the system would. The messages must name it without its
    // folder.
    const auto run = [](std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "bin/program");
        CommandLine(int(arguments.size()), arguments.data(), {"config"}, "usage").applyEnvironmentOptions();
    };
    // Each statement runs in a child process, since a mistake ends the program with code 2. The
    // pattern spans all of the error output, so a second line would fail it.
    EXPECT_EXIT(run({"--colour"}), testing::ExitedWithCode(2), "^program: unknown option --colour[^\n]*\n$");
    EXPECT_EXIT(run({"--config"}), testing::ExitedWithCode(2), "needs a value");
    EXPECT_EXIT(run({"--config=/no/such/file"}), testing::ExitedWithCode(2), "cannot read");
}

} // namespace
} // namespace vzt
