/*
 * Exercises the inbox store against the property lists it keeps in the home directory: one holds
 * the entries, the other the followed slugs. Starring a story adds its entry and follows its slug,
 * and followed slugs also become tags of the engagement profile. The tests change the store from
 * the main thread, from workers, across restarts and with files that cannot be written, then
 * compare memory, files, notifications and profile. Announcements and profile updates may arrive
 * later, so settle() comes before checks that depend on them.
 */
#include "clients/engagement/EngagementClient.h"
#include "content/access/VZTNetworkingManager.h"
#include "content/settings/VZTAppSettings.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "services/alerts/AlertHooks.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "tests/content/access/AccessFixture.h"
#include "tests/support/Testing.h"

namespace vzt::test {
namespace {

using Store = VZTAlertCenterDataManager;

Store& store()
{
    return Store::sharedManager();
}

std::shared_ptr<VZTItemModel> story(qint64 guid, const QString& slug = {})
{
    auto item = make<VZTItemModel>();
    item->setGuid(guid);
    item->setTitle("Ferry & bus");
    item->setSlug(slug);
    return item;
}

QStringList keysInFile(const QString& path)
{
    // A file that is absent or unreadable counts as one without keys.
    return plist::readFile(path).value_or(QVariant()).toMap().keys();
}

/// The keys of the inbox file's entries.
QStringList entriesInFile()
{
    return plist::readFile(Store::databaseFilePath())
        .value_or(QVariant())
        .toMap()
        .value("VZTMessageCenterItemsKey")
        .toMap()
        .keys();
}

QStringList profileTags()
{
    return EngagementClient::shared().user().customAttributeArray(kEngagementTagsKey);
}

void blockInboxFile()
{
    QFile::remove(Store::databaseFilePath());
    // A directory that is not empty now stands where the file belongs, so saving fails until it is
    // removed recursively.
    ASSERT_TRUE(QDir().mkpath(Store::databaseFilePath() + "/in the way"));
}

/// Whether the migration reports success.
bool migrate()
{
    // An empty value means that neither block has run yet. The blocks refer to this local, so the
    // function has to wait for one of them before it returns.
    std::optional<bool> outcome;
    Store::migratePreviousSavedItemsWithSuccessBlock([&] { outcome = true; }, [&] { outcome = false; });
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    return outcome.value_or(false);
}

TEST(InboxStore, AStarredStoryIsFollowedAndSurvivesARestart)
{
    // Both processes run this body. The first builds the state, saves it and ends in relaunch();
    // the relaunched one takes this branch and sees just what the files kept.
    if (isRelaunched()) {
        EXPECT_EQ(store().items().keys(), QStringList{"-42-"});
        EXPECT_TRUE(store().itemGuidIsStarred(QString("42")) && store().slugIsFollowed("ferry"));
        EXPECT_EQ(store().unreadCount(), 0);
        return;
    }
    // A new store starts with the welcome message. Keys put the guid between hyphens, so -32768
    // gives "--32768-" and 42 gives "-42-".
    EXPECT_EQ(store().items().keys(), QStringList{"--32768-"});
    EXPECT_TRUE(store().allItems()[0]->isWelcomeMessage() && store().allItems()[0]->timestamp());
    store().addItem(story(42, "ferry"));
    ASSERT_TRUE(store().save());
    EXPECT_EQ(profileTags(), QStringList{"ferry"});

    // Python's own parsers read the files here, which shows that they are standard property lists,
    // that an entry is JSON text inside one, and that the ampersand survives both layers.
    const QString check = R"(import json, plistlib, sys
inbox, slugs = (plistlib.load(open(path, "rb")) for path in sys.argv[1:])
assert json.loads(inbox["VZTMessageCenterItemsKey"]["-42-"])["title"] == "Ferry & bus" and slugs == {"ferry": True})";
    EXPECT_EQ(execute("python3", {"-c", check, Store::databaseFilePath(), Store::slugsFilePath()}), 0);

    // Neither change is followed by save(): marking an entry read saves the store by itself. The
    // removal has to come first to be part of that write.
    store().removeItem(store().itemForGuid(VZTAlertCenterItem::kWelcomeGuid));
    store().setReadStateForItemWithGUID(42, true);
    EXPECT_TRUE(relaunch());
}

// A process that moves to another home, as one journey after another does, finds that home's inbox, and the store of
// the home it left keeps to that home's files.
TEST(InboxStore, EachHomeHasAStoreOfItsOwn)
{
    const QString first = home();
    const QString second = first + "/another home";
    store().addItem(story(42, "ferry"));
    ASSERT_TRUE(store().save());
    Store& firstStore = store();

    setHome(second);
    EXPECT_NE(&store(), &firstStore);
    EXPECT_EQ(store().items().keys(), QStringList{"--32768-"});
    EXPECT_FALSE(store().slugIsFollowed("ferry"));
    store().addItem(story(43, "gulls"));
    ASSERT_TRUE(store().save());
    // The first store is written to while the second home is current. Entry 44 must not show up in
    // the files read next, since those belong to the current home.
    firstStore.addItem(story(44));
    ASSERT_TRUE(firstStore.save());
    EXPECT_EQ(entriesInFile(), (QStringList{"--32768-", "-43-"}));
    EXPECT_EQ(keysInFile(Store::slugsFilePath()), QStringList{"gulls"});

    setHome(first);
    // The store of a home is kept and found again, so references to it stay valid across moves.
    EXPECT_EQ(&store(), &firstStore);
    EXPECT_EQ(entriesInFile(), (QStringList{"--32768-", "-42-", "-44-"}));
    EXPECT_FALSE(store().itemGuidIsStarred(43));
}

TEST(InboxStore, AnnouncesOnlyWhatChanges)
{
    // The store is created, and its own announcements delivered, before anything listens;
    // otherwise they would appear in the first result.
    store();
    settle();
    QStringList events;
    const auto log = [&](const QString& name, const QString& key) {
        // An event is logged as its key followed by its value, such as "guid7"; a notification
        // without a value leaves the bare key, as "saved" does.
        return notifications().observe(
            name, [&, key](const Notification& posted) { events << key + posted.userInfo[key].toString(); });
    };
    const Subscription logs[] = {log(kVZTItemStarringDatabaseHasChangedNotification, "guid"),
        log(kVZTAlertCenterUnreadCountChangedNotification, "unreadCount"),
        log(kVZTItemStarringDatabaseSavedNotification, "saved")};
    const auto eventsOf = [&](const Task& change) {
        change();
        settle();
        // The log is emptied with each reading, so every change is judged by its own events.
        return std::exchange(events, {}).join(' ');
    };

    const auto item = story(7, "ferry");
    item->setRead(true);
    // Starring makes an entry unread even if the story had been read: the welcome message and
    // story 7 make 2.
    EXPECT_EQ(eventsOf([&] { store().addItem(item); }), "guid7 unreadCount2");
    store().unfollowSlug("ferry");
    // Adding a story that is already there changes neither the count nor the slugs, so the topic
    // just unfollowed stays unfollowed.
    EXPECT_EQ(eventsOf([&] { store().addItem(item); }), "guid7");
    EXPECT_TRUE(store().slugs().isEmpty() && profileTags().isEmpty());
    // A story without a guid cannot be keyed and is ignored.
    EXPECT_EQ(eventsOf([] { store().addItem(make<VZTItemModel>()); }), "");
    EXPECT_EQ(eventsOf([] { store().setReadStateForItemWithGUID(7, true); }), "guid7 unreadCount1 saved");
    // Entry 7 is read already and 8 does not exist, so there is nothing to announce or save.
    EXPECT_EQ(eventsOf([] { store().setReadStateForItemsWithGUIDs({7, 8}, true); }), "");
    EXPECT_EQ(eventsOf([] { store().removeItem(store().itemForGuid(7)); }), "guid7");
    EXPECT_EQ(eventsOf([] { globalQueue().post([] { store().postUnreadCountChangedNotification(); }); }), "");
    // The count is still 1, but hiding the badges announces it again so that whatever shows it can
    // update.
    EXPECT_EQ(eventsOf([] { VZTAppSettings::setShouldHideUnreadBadges(true); }), "unreadCount1");

    // A star that the file does not take goes back, and says so.
    blockInboxFile();
    EXPECT_EQ(eventsOf([] { EXPECT_FALSE(Store::backgroundSafeAddAndSaveItem(story(9))); }),
        "guid9 unreadCount2 guid9 unreadCount1");
    EXPECT_FALSE(store().itemGuidIsStarred(9));
}

TEST(InboxStore, AStarTheFileDoesNotTakeLeavesTheStoreAsTheFileHoldsIt)
{
    const auto kept = story(5);
    const auto unsaved = story(6, "ferry");
    ASSERT_TRUE(store().saveStarring(kept, true));
    // The entry is read before it is starred a second time, so the failed removal below has to
    // bring back a read entry. Adding it anew would not do, since that makes it unread.
    kept->setRead(true);
    ASSERT_TRUE(store().saveStarring(kept, true));

    blockInboxFile();
    EXPECT_FALSE(store().saveStarring(kept, false));
    EXPECT_TRUE(store().itemGuidIsStarred(5));
    EXPECT_TRUE(store().itemForGuid(5)->read());
    // The entry and the follow of its slug come from one change and have to go back together.
    EXPECT_FALSE(store().saveStarring(unsaved, true));
    EXPECT_FALSE(store().itemGuidIsStarred(6));
    EXPECT_FALSE(store().slugIsFollowed("ferry"));

    // A follow that the slugs' file does not take goes back without telling the engagement profile.
    QFile::remove(Store::slugsFilePath());
    ASSERT_TRUE(QDir().mkpath(Store::slugsFilePath() + "/in the way"));
    EXPECT_FALSE(store().saveFollowing("tides", true));
    EXPECT_FALSE(store().slugIsFollowed("tides"));
    settle();
    EXPECT_FALSE(profileTags().contains("tides"));

    // With the way clear, starring the same story again works, so the failed attempt has left
    // nothing behind. This save writes the whole inbox, which is why entry 5 is back in the file
    // too.
    ASSERT_TRUE(QDir(Store::databaseFilePath()).removeRecursively());
    ASSERT_TRUE(QDir(Store::slugsFilePath()).removeRecursively());
    EXPECT_TRUE(store().saveStarring(unsaved, true));
    EXPECT_TRUE(store().slugIsFollowed("ferry"));
    const QVariantMap file = plist::readFile(Store::databaseFilePath()).value_or(QVariant()).toMap();
    const QVariantMap stored = file.value("VZTMessageCenterItemsKey").toMap();
    EXPECT_TRUE(stored.contains(Store::keyForGuid(5)) && stored.contains(Store::keyForGuid(6)));
}

TEST(InboxStore, SetsDamagedFilesAsideAndKeepsWhatItDoesNotKnow)
{
    // One file is cut off and the other is well formed but holds a list where a dictionary
    // belongs. Both are moved to a name ending in ".bad", and the store starts anew with its
    // unread welcome message.
    files::write(Store::databaseFilePath(), "<plist><dict><key>half");
    plist::writeFile(Store::slugsFilePath(), QStringList{"no dictionary"});
    EXPECT_EQ(store().unreadCount(), 1);
    EXPECT_EQ(files::read(Store::databaseFilePath() + ".bad"), "<plist><dict><key>half");
    EXPECT_TRUE(QFile::exists(Store::slugsFilePath() + ".bad"));

    // Neither entry can be used, as one is incomplete JSON and the other a number. The store does
    // not show them, but saving has to write them back unchanged, along with the key it does not
    // know.
    const QVariantMap root{
        {"Other", 1}, {"VZTMessageCenterItemsKey", QVariantMap{{"-1-", QByteArray("{")}, {"-2-", 2}}}};
    plist::writeFile(Store::databaseFilePath(), root);
    store().loadData();
    EXPECT_TRUE(store().allItems().empty() && store().unreadCount() == 0 && !store().itemGuidIsStarred(1));
    store().save();
    EXPECT_EQ(plist::readFile(Store::databaseFilePath()), root);
}

TEST(InboxStore, BackgroundWorkKeepsOtherTopicsAndStarsTheWatchsFeed)
{
    const TestNewsroom newsroom;
    connectAlertsToContent();
    // This topic is in the file before any store exists, so background work has to add to it and
    // not replace it.
    plist::writeFile(Store::slugsFilePath(), QVariantMap{{"gulls", true}});
    const auto firstArticle = [] {
        std::optional<QVariantMap> reply;
        VZTNetworkingManager::sharedInstance().fetchCachedArticlesResponse([&](const auto& answer) { reply = answer; });
        EXPECT_TRUE(waitUntil([&] { return reply.has_value(); }));
        return reply->value("articles").toList().value(0).toMap();
    };
    // The story takes the guid of the first article in the watch's feed, so that starring it shows
    // in the next reply.
    const auto item = story(firstArticle()["id"].toLongLong(), "ferry");

    EXPECT_TRUE(Store::backgroundSafeAddAndSaveItem(item));
    EXPECT_EQ(keysInFile(Store::slugsFilePath()), (QStringList{"ferry", "gulls"}));
    EXPECT_EQ(firstArticle()["isStarred"], true);
    // The result tells whether the story is starred afterwards, not whether the work succeeded:
    // here false goes with a removal that worked.
    EXPECT_FALSE(Store::backgroundSafeRemoveAndSaveItem(item));
    EXPECT_EQ(firstArticle()["isStarred"], false);
    // Background work has done without the shared store, whose creation would have generated the
    // welcome message.
    EXPECT_FALSE(VZTAppSettings::welcomeMessageHasBeenGenerated());

    // An observer may bring the shared store to life in the middle of the work.
    const auto observer
        = notifications().observe(kVZTItemStarringDatabaseHasChangedNotification, [](const Notification&) { store(); });
    Store::backgroundSafeAddAndSaveItem(item);
    store().save();
    store().loadData();
    // The welcome message and the story are both there, so neither the background work nor the new
    // store has overwritten the other's entry.
    EXPECT_EQ(store().unreadCount(), 2);
}

TEST(InboxStore, AWorkerMarkingEntriesDoesNotBringDeletedOnesBack)
{
    std::vector<VZTGuid> guids;
    for (int guid = 1; guid <= 200; ++guid) {
        store().addItem(story(guid));
        guids.emplace_back(guid);
    }
    // The worker marks entries while this thread deletes them, so it will meet guids that are gone
    // and must not create entries for them. It holds the list by reference, which therefore has to
    // last until settle() is done.
    globalQueue().post([&] { store().setReadStateForItemsWithGUIDs(guids, true, false); });
    for (int guid = 1; guid <= 200; ++guid)
        store().removeItem(story(guid));
    store().save();
    settle();
    store().loadData();
    // Just the welcome message is left.
    EXPECT_EQ(store().items().size(), 1);
}

TEST(InboxStore, MigrationKeepsTheStoriesThatFailed)
{
    const TestNewsroom newsroom;
    ASSERT_FALSE(fetchConfig());
    const QString legacy = Store::oldSavedArticlesFilePath();
    const auto saved = [](int guid) { return QVariantMap{{"guid", QString::number(guid)}}; };
    // The newsroom has no story 404, so that one fails while the other two are fetched and
    // starred. The old file is then rewritten with what failed, keyed by guid and no longer by
    // "b".
    plist::writeFile(
        legacy, QVariantMap{{"a", saved(news::kLeadStory.id)}, {"b", saved(404)}, {"c", saved(news::kVideo.id)}});

    ASSERT_TRUE(Store::dataAvailableForMigration());
    EXPECT_FALSE(migrate());
    EXPECT_EQ(keysInFile(legacy), QStringList{"404"});
    // The welcome message and the two migrated stories.
    EXPECT_EQ(store().unreadCount(), 3);
    EXPECT_TRUE(store().itemIsFollowed(store().itemForGuid(news::kLeadStory.id)));
    // What is left in the file does not count as data to migrate again.
    EXPECT_FALSE(Store::dataAvailableForMigration());

    // This time the story can be fetched but not stored, so it has to stay in the old file. The
    // value that is no dictionary has no story to fetch and is dropped.
    plist::writeFile(legacy, QVariantMap{{"a", saved(news::kPlainStory.id)}, {"b", "no entry"}});
    blockInboxFile();
    EXPECT_FALSE(migrate());
    EXPECT_EQ(keysInFile(legacy), QStringList{QString::number(news::kPlainStory.id)});

    QDir(Store::databaseFilePath()).removeRecursively();
    EXPECT_TRUE(migrate());
    EXPECT_FALSE(QFile::exists(legacy));
}

TEST(InboxStore, SettingsReachTheTopicsAndTheProfile)
{
    connectAlertsToContent();
    const EngagementUser& user = EngagementClient::shared().user();
    EXPECT_TRUE(VZTAppSettings::isNotificationsEnabled());
    EXPECT_EQ(user.pushSubscriptionType(), PushSubscriptionType::Subscribed);

    VZTAppSettings::setShouldHideUnreadBadges(true);
    // The setting is changed on a worker, and settle() gives the change time to reach the topics
    // and the profile.
    globalQueue().post([] { VZTAppSettings::setIsNotificationsEnabled(false); });
    settle();
    EXPECT_EQ(user.pushSubscriptionType(), PushSubscriptionType::Unsubscribed);
    EXPECT_EQ(profileTags(), (QStringList{"no-badge", "no-rich-alerts"}));
    VZTAppSettings::setShouldHideUnreadBadges(false);
    // These settings are kept as slugs among the followed topics. Showing badges again takes away
    // its own and leaves the one for notifications.
    EXPECT_EQ(store().slugs().keys(), QStringList{"no-rich-alerts"});
}

} // namespace
} // namespace vzt::test
