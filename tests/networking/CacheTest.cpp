/*
 * Checks the memory cache, the disk cache and the aggregate of both, first against one shared
 * contract and then for what is particular to each. The aggregate is built on the very memory and
 * disk objects that the fixture exposes, so a test can act through one and look at the others.
 * Expiry is tested by moving the test clock, while the age of files on disk is set through their
 * modification times.
 */
#include "networking/cache/KPAggregateCache.h"
#include "networking/cache/KPDiskCache.h"
#include "networking/cache/KPMemoryCache.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/LifeCycle.h"
#include "tests/support/Testing.h"

#include <QDir>

#include <thread>

namespace vzt::test {
namespace {

KPCache::Item item(const QVariant& object, Seconds lifetime = 1h)
{
    return make<KPCacheItem>(object, expirationDateIn(lifetime));
}

class Caches : public testing::Test {
protected:
    const QString folder = home() + "/deep/cache";
    const std::shared_ptr<KPDiskCache> disk = KPDiskCache::withDiskPath(folder);
    const std::shared_ptr<KPMemoryCache> memory = make<KPMemoryCache>();
    const std::shared_ptr<KPAggregateCache> both = make<KPAggregateCache>(memory, disk);
};

TEST_F(Caches, AllKeepTheSameContract)
{
    // The aggregate comes last and shares its storage with the first two, so each pass must leave
    // the caches empty for the next.
    for (KPCache* cache : std::initializer_list<KPCache*>{memory.get(), disk.get(), both.get()}) {
        const auto refusal = [&](const KPCache::Item& refused, const QString& key) {
            std::optional<Error> error;
            EXPECT_FALSE(cache->addObject(refused, key, &error));
            return error.value_or(Error()).localizedDescription;
        };
        EXPECT_EQ(refusal(nullptr, "key"), "Cannot cache nil item");
        EXPECT_EQ(refusal(item({}), "key"), "Cache item must have an object");
        EXPECT_EQ(refusal(item("text"), ""), "Must have non-zero length key");
        EXPECT_FALSE(cache->hasObjectForKey(""));

        ASSERT_TRUE(cache->addObject(item("text"), "key"));
        EXPECT_TRUE(cache->isObjectCurrentForKey("key"));
        EXPECT_EQ(cache->objectForKey("key", false), "text");
        // One minute more than the item's lifetime of one hour.
        clock::advance(61min);
        EXPECT_FALSE(cache->isObjectCurrentForKey("key"));
        // Asking for expired objects as well must come first, because the next call, which does
        // not want them, also removes the expired entry.
        EXPECT_EQ(cache->objectForKey("key", true), "text");
        EXPECT_FALSE(cache->objectForKey("key", false).isValid());
        EXPECT_FALSE(cache->hasObjectForKey("key"));

        cache->addObject(item("text"), "key");
        EXPECT_FALSE(cache->clear());
        EXPECT_FALSE(cache->hasObjectForKey("key"));
        EXPECT_EQ(disk->currentDiskUsage(), 0);
    }
}

TEST_F(Caches, FilesAreNamedByHashAndCarryTheirExpiry)
{
    disk->addObject(make<KPCacheItem>("text", QDateTime::fromString("2001-01-01T00:00:02Z", Qt::ISODate)), "key");
    // The expiry is stored as seconds since the start of 2001 in UTC, in a little-endian double:
    // two seconds are 2.0, whose only non-zero byte, 0x40, comes last.
    EXPECT_EQ(
        files::attribute(folder + "/193496974", "com.kpdiskcache.expiration"), QByteArray::fromHex("0000000000000040"));

    // Only the first 256 characters of a key count, so keys that differ after them share a file,
    // and "a" finds what "b" stored. The limit is in characters: é takes two bytes in UTF-8, and a
    // limit of 256 bytes would make the key of 255 characters match too.
    const QString stem(256, u'é');
    disk->addObject(item("later"), stem + "b");
    EXPECT_EQ(disk->objectForKey(stem + "a", false), "later");
    EXPECT_FALSE(disk->hasObjectForKey(stem.chopped(1)));
}

TEST_F(Caches, AFileCopiedInIsExpiredAndItsRemovalHarmsNoOther)
{
    // The file name is the hash of "k", which starts at 5381 and takes hash * 33 + code for each
    // character: 5381 * 33 + 107 = 177680. Two more steps for "e" and "y" give the 193496974 of
    // the test above.
    files::write(folder + "/177680", QByteArray(5000, 'x'));
    EXPECT_TRUE(disk->hasObjectForKey("k"));
    EXPECT_FALSE(disk->isObjectCurrentForKey("k"));
    // A file without an expiry counts as expired, so this lookup deletes it.
    disk->objectForKey("k", false);
    EXPECT_FALSE(disk->hasObjectForKey("k"));
    EXPECT_TRUE(disk->addObject(item("text"), "key"));
}

TEST_F(Caches, OverTwentyMebibytesTheOldestFilesGo)
{
    files::write(folder + "/notes.txt", "kept");
    const QByteArray block(3 << 20, 'x');
    // Files written in quick succession could carry equal times, so each gets its own second. All
    // lie a day back, which makes the file just being added the newest.
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    for (int index = 0; index < 8; ++index) {
        ASSERT_TRUE(disk->addObject(item(block), QString::number(index)));
        QFile file(disk->diskPathForKey(QString::number(index)));
        file.open(QIODevice::ReadWrite);
        file.setFileTime(start.addSecs(index), QFileDevice::FileModificationTime);
    }
    // Six blocks take 18 MiB and a seventh would make 21, so adding block 6 drives out block 0,
    // and adding block 7 drives out block 1.
    for (int index = 0; index < 8; ++index)
        EXPECT_EQ(disk->hasObjectForKey(QString::number(index)), index >= 2) << index;

    const auto reopened = KPDiskCache::withDiskPath(folder, {}, 1);
    // The four bytes of notes.txt were written after the first cache was opened, and only the
    // reopened one has counted them.
    EXPECT_EQ(reopened->currentDiskUsage(), disk->currentDiskUsage() + 4);
    reopened->setDiskCapacity(4 << 20);
    EXPECT_FALSE(reopened->hasObjectForKey("6"));
    EXPECT_TRUE(reopened->hasObjectForKey("7"));
    // An item of 6 MiB cannot fit into 4. It is refused, and block 7 is gone afterwards as well,
    // while the foreign file stays although it counts towards the usage.
    EXPECT_FALSE(reopened->addObject(item(block + block), "too large"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"notes.txt"});
}

TEST_F(Caches, ThreadsShareADiskCache)
{
    disk->addObject(item("steady"), "read");
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&] {
            for (int round = 0; round < 15; ++round) {
                disk->addObject(item("steady"), "read");
                // No thread removes this key, so a reader must find it whole even while another
                // thread is replacing it.
                EXPECT_EQ(disk->objectForKey("read", false), "steady");
                disk->addObject(item(QByteArray(round * 100, 'x')), QString::number(round % 3));
                disk->removeObjectForKey(QString::number(round % 2));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // A newly opened cache measures the folder afresh, which shows whether the running total
    // drifted under the concurrent writes and removals.
    EXPECT_EQ(disk->currentDiskUsage(), KPDiskCache::withDiskPath(folder)->currentDiskUsage());
}

TEST_F(Caches, TheAggregatePromotesAndAWarningEmptiesMemoryAlone)
{
    // Persistent puts the item on disk alone; the lookup through the aggregate then copies it into
    // memory, together with its expiry.
    both->addObject(item("text"), "key", nullptr, KPAggregateCache::Persistent);
    EXPECT_FALSE(memory->hasObjectForKey("key"));
    EXPECT_EQ(both->objectForKey("key", false), "text");
    EXPECT_TRUE(memory->isObjectCurrentForKey("key"));

    lifecycle::postMemoryWarning();
    EXPECT_FALSE(memory->hasObjectForKey("key"));
    EXPECT_TRUE(both->hasObjectForKey("key"));
}

} // namespace
} // namespace vzt::test
