/*
 * Exercises the data manager on a real SQLite file, including restarts, concurrent writes, damage
 * and imports. Several cases run their body twice: relaunch() enters the same test in another
 * process, where isRelaunched() is true and the preparation is skipped. Checks placed after that
 * branch therefore run in both processes, once on live objects and once on what the file gave
 * back.
 */
#include "platform/foundation/Files.h"
#include "radio/base/text/Lmtime.h"
#include "radio/store/entities/RQKHistory.h"
#include "radio/store/entities/RQKStation.h"
#include "tests/radio/store/StoreFixture.h"

#include <csignal>
#include <semaphore>

namespace vzt::radio {
namespace {

class StoredDataTest : public StoreFixture {
protected:
    static QString path() { return files::libraryDirectory() + "/DrovellModel.sqlite"; }

    // Sets the id even on an object that was found. Setting an equal value must not count as a
    // change, since a case below calls this and then expects a context without changes.
    static std::shared_ptr<RQKStation> stationIn(ObjectContext& context, const QString& id)
    {
        const auto found = RQKStation::findOrCreateWithIdentifier(id, context);
        found->remoteID = id;
        return found;
    }

    // Joins the ids without a separator, so it reads clearly only with ids of one letter.
    static QString idsIn(const RQKCategory& category)
    {
        QString ids;
        for (const auto& each : category.stations())
            ids += each->remoteID.value();
        return ids;
    }
};

TEST_F(StoredDataTest, RelationshipsKeepBothSidesAndTheirOrderAcrossARestart)
{
    ObjectContext& context = data().managedObjectContext();
    const QString hostile = "x'); DROP TABLE RQKStation; --";
    if (!isRelaunched()) {
        const auto category = context.insert<RQKCategory>();
        // The second "a" must not add or move anything. The list goes a,b,c, then d,a,b,c after
        // the insert at 0, then d,a,b,c,e through the station's side, and without b it reads
        // "dace".
        for (const char* id : {"a", "b", "c", "a"})
            category->stations.add(*stationIn(context, id));
        category->stations.insert(*stationIn(context, "d"), 0);
        stationIn(context, "e")->categories.add(*category);
        stationIn(context, "a")->name = hostile;
        // An empty text has to come back as empty and not as null. The field sig, which is not set
        // here, shows the other case.
        stationIn(context, "a")->tagline = "";
        data().saveMainContext();
        context.deleteObject(*stationIn(context, "b"));
        // Five stations less the deleted one make four, although the deletion is not saved yet:
        // the count includes pending changes.
        EXPECT_EQ(data().countForClass<RQKStation>(), 4u);
        data().saveMainContext();
        ASSERT_TRUE(relaunch());
    }
    EXPECT_EQ(idsIn(*stored<RQKCategory>().at(0)), "dace");
    const auto first = stationIn(context, "a");
    EXPECT_EQ(first->categories(), stored<RQKCategory>());
    EXPECT_EQ(first->name(), hostile);
    EXPECT_EQ(first->tagline(), "");
    EXPECT_FALSE(first->sig());
    EXPECT_EQ(data().existingObjectAtURI(first->uri()), first);
    EXPECT_FALSE(context.hasChanges());
}

TEST_F(StoredDataTest, EverySaveOfAWriteIsMergedBeforeItsCompletion)
{
    const auto kept = stationIn(data().managedObjectContext(), "kept");
    const auto dropped = stationIn(data().managedObjectContext(), "dropped");
    data().saveMainContext();

    bool completed = false;
    // The block runs off the main thread with a context of its own, so it looks its stations up
    // again by id instead of using kept and dropped, which belong to the main context.
    data().writeToTemporaryContext(
        [](ObjectContext& context) {
            EXPECT_FALSE(isMainThread());
            stationIn(context, "kept")->name = "Early";
            context.save();
            // Nothing in the block saves this insert and the deletion, yet the completion expects
            // both, so the write itself has to save what the block leaves pending.
            context.insert<RQKCategory>()->stations.add(*stationIn(context, "kept"));
            context.deleteObject(*stationIn(context, "dropped"));
        },
        [&] {
            // These are the main context's own objects, read without a new fetch or a wait. They
            // are right only if both saves were merged before the completion was called.
            EXPECT_EQ(kept->name(), "Early");
            EXPECT_EQ(kept->categories.count(), 1);
            EXPECT_TRUE(dropped->isDeleted());
            completed = true;
        });
    EXPECT_TRUE(waitUntil([&] { return completed; }));
}

TEST_F(StoredDataTest, TheMainContextWorksOnDuringAWriteAndEndsUpAgreeingWithTheStore)
{
    const auto shared = stationIn(data().managedObjectContext(), "s");
    if (!isRelaunched()) {
        data().saveMainContext();
        // Holds the write open after its change, so that the main context's save is certain to
        // fall in the middle of it.
        std::binary_semaphore mayFinish(0);
        data().writeToTemporaryContext([&](ObjectContext& context) {
            stationIn(context, "s")->name = "Writer";
            mayFinish.acquire();
        });
        shared->name = "Main";
        shared->tagline = "Main";
        data().saveMainContext();
        // The writer is still held here. If the save or this count waited for it, the release
        // below would never be reached and the test would hang.
        EXPECT_EQ(data().countForClass<RQKHistory>(), 0u);
        mayFinish.release();
        ASSERT_TRUE(relaunch());
    }
    // The two sides merge field by field. Both set the name and the writer saves last, so "Writer"
    // stays; only the main context set the tagline, so "Main" stays.
    EXPECT_EQ(shared->name(), "Writer");
    EXPECT_EQ(shared->tagline(), "Main");
}

TEST_F(StoredDataTest, ADamagedOrForeignStoreIsRebuilt)
{
    if (isRelaunched()) {
        // In the "rebuild" stage the damaged store must have been replaced by an empty one, hence
        // 0. The station saved below is what the "reopen" stage then counts as 1, so "reopen" has
        // to follow a "rebuild" directly.
        EXPECT_EQ(data().countForClass<RQKStation>(), test::relaunchStage() == "reopen" ? 1u : 0u);
        stationIn(data().managedObjectContext(), "new");
        data().saveMainContext();
        settle();
        return;
    }
    files::write(path(), QByteArray(8192, 'x'));
    EXPECT_TRUE(relaunch("rebuild"));
    EXPECT_TRUE(relaunch("reopen"));

    sql::Database database;
    // The file remains a sound database here, but its table no longer has the expected columns.
    ASSERT_TRUE(database.open(path()) && database.execute("ALTER TABLE RQKStation ADD extra"));
    database.close();
    EXPECT_TRUE(relaunch("rebuild"));

    // Closing the last connection moves the journal into the file.
    database.open(path());
    database.close();
    QByteArray bytes = files::read(path()).value();
    // Overwrites bytes 4096 to 8191 only. The SQLite header at the start stays intact, so the file
    // still looks like a database and the damage shows only on reading further.
    files::write(path(), bytes.replace(4096, 4096, QByteArray(4096, '\xff')));
    EXPECT_TRUE(relaunch("rebuild"));
}

TEST_F(StoredDataTest, AKillInsideATransactionLeavesWhatWasSaved)
{
    if (isRelaunched()) {
        stationIn(data().managedObjectContext(), "saved");
        data().saveMainContext();
        settle();
        sql::Database database;
        database.open(path());
        // With room for a single page in the cache, SQLite has to write changed pages out before
        // the commit. The kill then leaves an unfinished transaction on disk for the next opening
        // to roll back.
        database.execute("PRAGMA cache_size = 1");
        database.transaction([&] {
            database.execute("DELETE FROM RQKStation");
            for (int row = 0; row < 2000; ++row)
                database.execute("INSERT INTO RQKStation (name) VALUES (?)", {QString(200, 'n')});
            // The signal ends the process at once, so the transaction is neither committed nor
            // rolled back by this code.
            return raise(SIGKILL) == 0;
        });
    }
    // False is the expected answer, because the other process dies by the signal. This process
    // then opens the file that was left behind.
    EXPECT_FALSE(relaunch());
    ASSERT_EQ(stored<RQKStation>().size(), 1u);
    EXPECT_EQ(stored<RQKStation>()[0]->remoteID(), "saved");
}

TEST_F(StoredDataTest, AResetEmptiesTheStoreAndAStoreThatStaysShutKeepsChangesUnsaved)
{
    const auto old = stationIn(data().managedObjectContext(), "old");
    data().saveMainContext();
    // Optional, so that a completion that was not called differs from a count of 0.
    std::optional<size_t> count;
    data().deleteFullContextWithCompletion([&] { count = data().countForClass<RQKStation>(); });
    settle();
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(old->isDeleted());

    const auto shut = make<RQKCoreDataManager>();
    // The folder does not exist, so the store cannot be opened, and with no failure options set
    // nothing is rebuilt either.
    shut->databaseFilename = "missing/folder.sqlite";
    shut->migrationFailureOptions = RQKCoreDataManager::MigrationFailureOption::None;
    // A store that is shut gives no count at all, not a count of 0.
    EXPECT_FALSE(shut->countForClass<RQKStation>());
    shut->writeToTemporaryContext([](ObjectContext& context) {
        context.insert<RQKStation>();
        // Here save() returns true although nothing could be written; the changes staying pending
        // is what tells the difference.
        EXPECT_TRUE(context.save());
        EXPECT_TRUE(context.hasChanges());
    });
    // Lets the block run before the test ends, as its expectations would otherwise not be checked.
    settle();
}

TEST_F(StoredDataTest, ImportsMatchByKeyAndDropWhatDoesNotFit)
{
    RQKStation::setupMaps();
    RQKCategory::setupMaps();
    const auto first = data().addWithDictionary<RQKStation>(
        json(R"({"id": 42, "name": "A", "stationName": "B", "link": "l", "description": {"value": "x"}})"));
    // The text "42" matches the number 42 stored above. The name that reads as a date and the null
    // link leave "B" and "l" as they were, and newsType does not appear in the result. Four
    // entries yield two objects, so "rubbish" costs one valid entry besides itself.
    const auto imported
        = data().importArray({json(R"({"id": "42", "name": "2014-01-02T03:04:05Z", "link": null, "newsType": 7})"),
                                 json(R"({"id": 43})"), "rubbish", json(R"({"id": 44})")},
            RQKStation::kEntityName);
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(imported[0], first);
    // Objects of one import carry the same fetch date, whether they were found or newly made.
    EXPECT_EQ(imported[1]->valueForKey("dateFetchMatched"), first->dateFetchMatched.variant());
    EXPECT_EQ(data().dictionaryRepresentationOfManagedObject(*first, true),
        json(R"({"id": "42", "name": "B", "stationName": "B", "link": "l", "stationDescription": "x",
                 "description": {"value": "x"}})"));
    // With false the nested map is flattened, and its value is found under the key path
    // "description.value".
    EXPECT_EQ(data().dictionaryRepresentationOfManagedObject(*first, false)["description.value"], "x");

    const auto category = data().addWithDictionary<RQKCategory>(json(R"({"id": 1, "count": 3, "iconPath": "i"})"));
    EXPECT_EQ(category->count(), "3");
    data().addWithDictionary<RQKCategory>(json(R"({"id": 1, "count": "4"})"));
    // Unlike the station's link, these fields do not keep their old values: a count given as text
    // and a missing iconPath both end up empty.
    EXPECT_FALSE(category->count() || category->iconPath());

    const std::shared_ptr<StoredObject> playedFrom = data().managedObjectContext().insert<RQKHistoryContext>();
    // A relationship is set by wrapping the stored object in a variant, and the unknown key is
    // passed over. 86400 seconds are one day, hence 1970-01-02 below, where the relationship is
    // left out.
    const auto row = data().addWithDictionary<RQKHistory>({{"context", QVariant::fromValue(playedFrom)},
        {"startDate", QDateTime::fromSecsSinceEpoch(86400)}, {"unknown", 1}});
    EXPECT_EQ(row->context(), playedFrom);
    EXPECT_EQ(
        data().dictionaryRepresentationOfManagedObject(*row, true), json(R"({"startDate": "1970-01-02T00:00:00Z"})"));
}

TEST(LmtimeTest, TheZoneDecidesHowTheFieldsCount)
{
    qputenv("TZ", "PST8PDT");
    const qint64 noon = QDateTime(QDate(2014, 7, 2), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
    // The number is how many hours later than noon UTC the same fields fall: noon PDT is 19:00
    // UTC. PST and CET both give 8, even though the July date lies in daylight time in the zone
    // set above.
    for (const auto& [zone, hours] : {std::pair("GMT", 0), {"UTC", 0}, {"PDT", 7}, {"PST", 8}, {"CET", 8}})
        EXPECT_EQ(dateFromLmtime(QString("Wed, 02 Jul 2014 12:00:00 ") + zone).toSecsSinceEpoch(), noon + hours * 3600);
    // Text that is no date gives a time before 1970 and not the epoch itself.
    EXPECT_LT(dateFromLmtime("rubbish").toSecsSinceEpoch(), 0);
}

} // namespace
} // namespace vzt::radio
