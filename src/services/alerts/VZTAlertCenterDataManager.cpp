/*
 * Keeps starred items and followed slugs in a shared InboxStorage, and tells observers, the
 * engagement profile and analytics of changes. addItem and removeItem alter memory and post
 * notifications, and save writes the file; saveStarring and saveFollowing join these steps and
 * undo the change when the write fails. The backgroundSafe functions use the shared manager if it
 * has been made, or else a transient one.
 */
#include "services/alerts/VZTAlertCenterDataManager.h"

#include "content/settings/VZTAppSettings.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/HomeInstance.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"
#include "services/alerts/InboxStorage.h"
#include "services/alerts/ReaderProfile.h"
#include "services/alerts/SavedArticlesMigration.h"

#include <QFile>

namespace vzt {

namespace {

std::shared_ptr<VZTItemModel> welcomeMessage()
{
    const DateFormat format{"MM/d/yyyy HH:mm:ss 'GMT'", "en_US", QTimeZone::utc()};
    auto item = make<VZTItemModel>();
    item->setGuid(VZTAlertCenterItem::kWelcomeGuid);
    item->setTitle(QStringLiteral("Welcome to your inbox!"));
    item->setPubDate(format.format(clock::now()));
    return item;
}

} // namespace

VZTGuid::VZTGuid(qint64 number)
    : text(QString::number(number))
{
}

// An absent number becomes a null text, from which keyForGuid makes "--", a key that no number
// yields.
VZTGuid::VZTGuid(std::optional<qint64> number)
    : text(number ? QString::number(*number) : QString())
{
}

VZTGuid::VZTGuid(QString digits)
    : text(std::move(digits))
{
}

VZTAlertCenterDataManager& VZTAlertCenterDataManager::sharedManager()
{
    return homeInstanceOf<VZTAlertCenterDataManager>();
}

VZTAlertCenterDataManager::VZTAlertCenterDataManager()
    : m_storage(InboxStorage::open())
{
}

VZTAlertCenterDataManager::VZTAlertCenterDataManager(ForSynchronouslyAccessingItems)
    : m_storage(InboxStorage::open())
    , m_isTransient(true)
{
}

void VZTAlertCenterDataManager::setUp()
{
    if (m_isTransient)
        return;
    generateWelcomeMessageIfNecessary();
    m_badgeSettingChanged = notifications().observe(VZTAppSettingsHideUnreadBadgesDidChangeNotification,
        [this](const Notification&) { postUnreadCountChangedNotification(); });
}

// The flag outlasts the entry, so the message does not return after the reader has removed it.
void VZTAlertCenterDataManager::generateWelcomeMessageIfNecessary()
{
    if (VZTAppSettings::welcomeMessageHasBeenGenerated())
        return;
    addItem(welcomeMessage());
    save();
    VZTAppSettings::setWelcomeMessageHasBeenGenerated(true);
}

void VZTAlertCenterDataManager::addItem(const Item& item, bool postNotification)
{
    // An item that is stored already does not follow its slug again, so a slug unfollowed since
    // then stays unfollowed.
    addItem(item, postNotification, !itemIsStarred(item));
}

void VZTAlertCenterDataManager::addItem(const Item& item, bool postNotification, bool shouldFollow)
{
    if (!item)
        return;
    // Asked before the store call, after which the item would count as known.
    const bool isNew = !itemIsStarred(item);
    if (isNew)
        item->setRead(false);
    if (shouldFollow && !itemIsFollowed(item))
        followSlug(item->slug());
    // The slug has been dealt with by now, so an item without a guid can still add a topic, though
    // it gets no entry.
    if (!item->guid())
        return;

    m_storage->store(keyForGuid(item->guid()), *item);
    if (!postNotification)
        return;
    postDatabaseChangedNotificationWithItem(item);
    if (isNew)
        postUnreadCountChangedNotification();
}

void VZTAlertCenterDataManager::removeItem(const Item& item)
{
    if (!item || !item->guid())
        return;
    m_storage->remove(keyForGuid(item->guid()));
    postDatabaseChangedNotificationWithItem(item);
    if (!item->read())
        postUnreadCountChangedNotification();
}

bool VZTAlertCenterDataManager::save()
{
    if (!m_storage->saveInbox())
        return false;
    // The captured pointer keeps a transient store alive until its notification has gone out, as
    // its creator may have released it by then.
    mainQueue().post([self = shared(this)] { notifications().post(kVZTItemStarringDatabaseSavedNotification, self); });
    return true;
}

VZTAlertCenterDataManager::StoredEntries VZTAlertCenterDataManager::storedEntries(const std::vector<Item>& items) const
{
    StoredEntries entries;
    for (const Item& item : items) {
        if (item && item->guid())
            entries.emplace_back(keyForGuid(item->guid()), m_storage->storedForm(keyForGuid(item->guid())));
    }
    return entries;
}

void VZTAlertCenterDataManager::restoreEntries(const StoredEntries& entries)
{
    for (const auto& [key, storedForm] : entries) {
        m_storage->restore(key, storedForm);
        // Only the key was kept, so the item is read back from storage; where that yields null,
        // nothing is posted.
        postDatabaseChangedNotificationWithItem(m_storage->item(key));
    }
    postUnreadCountChangedNotification();
}

bool VZTAlertCenterDataManager::saveStarring(const Item& item, bool isStarred)
{
    if (!item)
        return true;
    // These are read before the change, since addItem marks a new item unread and replaces its
    // entry.
    const bool wasStarred = itemIsStarred(item);
    const bool wasRead = item->read();
    const QString key = keyForGuid(item->guid());
    const QVariant kept = m_storage->storedForm(key);
    // Following is held back here, so that a write that fails leaves no new slug followed and
    // nothing reported.
    if (isStarred)
        addItem(item, true, false);
    else
        removeItem(item);

    if (save()) {
        if (isStarred && !wasStarred && !itemIsFollowed(item))
            followSlug(item->slug());
        return true;
    }
    // The change has been announced already, so after the undo observers are told again, to show
    // the entry as it was.
    m_storage->restore(key, kept);
    item->setRead(wasRead);
    postDatabaseChangedNotificationWithItem(item);
    postUnreadCountChangedNotification();
    return false;
}

void VZTAlertCenterDataManager::loadData()
{
    m_storage->load();
}

QVariantMap VZTAlertCenterDataManager::items() const
{
    return m_storage->entries();
}

// The number 42 becomes "-42-", and the welcome entry's -32768 becomes "--32768-".
QString VZTAlertCenterDataManager::keyForGuid(const VZTGuid& guid)
{
    return "-" + guid.text + "-";
}

VZTAlertCenterItems VZTAlertCenterDataManager::allItems() const
{
    VZTAlertCenterItems all;
    // The keys are a snapshot, so an entry that another thread removes meanwhile comes back null
    // and is skipped.
    const QStringList keys = items().keys();
    for (const QString& key : keys) {
        if (auto model = m_storage->item(key))
            all.push_back(make<VZTAlertCenterItem>(std::move(model)));
    }
    return all;
}

VZTAlertCenterDataManager::Item VZTAlertCenterDataManager::itemForGuid(const VZTGuid& guid) const
{
    return m_storage->item(keyForGuid(guid));
}

bool VZTAlertCenterDataManager::itemGuidIsStarred(const VZTGuid& guid) const
{
    return m_storage->contains(keyForGuid(guid));
}

void VZTAlertCenterDataManager::setReadStateForItemWithGUID(const VZTGuid& guid, bool read, bool postNotification)
{
    setReadStateForItemsWithGUIDs({guid}, read, postNotification);
}

void VZTAlertCenterDataManager::setReadStateForItemsWithGUIDs(
    const std::vector<VZTGuid>& guids, bool read, bool postNotification)
{
    bool hasChanged = false;
    for (const VZTGuid& guid : guids) {
        // Null when the state was already right, and the post below then does nothing. Marking
        // three entries read, one of which is read already, posts two changes, then saves once and
        // posts one count.
        const Item changed = m_storage->setRead(keyForGuid(guid), read);
        hasChanged = hasChanged || changed;
        if (postNotification)
            postDatabaseChangedNotificationWithItem(changed);
    }
    if (!hasChanged)
        return;
    save();
    if (postNotification)
        postUnreadCountChangedNotification();
}

int VZTAlertCenterDataManager::unreadCount() const
{
    return m_storage->unreadCount();
}

void VZTAlertCenterDataManager::postUnreadCountChangedNotification()
{
    if (isMainThread())
        notifications().post(
            kVZTAlertCenterUnreadCountChangedNotification, shared(this), {{"unreadCount", unreadCount()}});
}

void VZTAlertCenterDataManager::postDatabaseChangedNotificationWithItem(const Item& item)
{
    if (item && item->guid())
        notifications().post(kVZTItemStarringDatabaseHasChangedNotification, shared(this), {{"guid", *item->guid()}});
}

void VZTAlertCenterDataManager::setFollowed(const QString& slug, bool isFollowed)
{
    if (slug.isEmpty())
        return;
    // Reports at once and gives no answer about the write; saveFollowing is for callers that must
    // know.
    readerProfile::reportFollowing(slug, isFollowed);
    setSlugsEntry(slug, isFollowed);
    saveSlugs();
}

bool VZTAlertCenterDataManager::saveFollowing(const QString& slug, bool isFollowed)
{
    if (slug.isEmpty())
        return true;
    const bool wasFollowed = slugIsFollowed(slug);
    setSlugsEntry(slug, isFollowed);
    if (!saveSlugs()) {
        setSlugsEntry(slug, wasFollowed);
        return false;
    }
    // Reported only after the write, since an undo here would not reach analytics or the profile.
    readerProfile::reportFollowing(slug, isFollowed);
    return true;
}

bool VZTAlertCenterDataManager::slugIsFollowed(const QString& slug) const
{
    return slugs().contains(slug);
}

QVariantMap VZTAlertCenterDataManager::slugs() const
{
    return m_storage->slugs();
}

void VZTAlertCenterDataManager::setSlugsEntry(const QString& key, bool isPresent)
{
    m_storage->setSlug(key, isPresent);
}

bool VZTAlertCenterDataManager::saveSlugs()
{
    return m_storage->saveSlugs();
}

std::shared_ptr<VZTAlertCenterDataManager> VZTAlertCenterDataManager::backgroundSafeStore()
{
    // Both kinds of store get their InboxStorage from open, so a transient one sees and changes
    // the same entries as the shared manager.
    VZTAlertCenterDataManager* const manager = madeHomeInstanceOf<VZTAlertCenterDataManager>();
    return manager ? shared(manager) : make<VZTAlertCenterDataManager>(ForSynchronouslyAccessingItems());
}

void VZTAlertCenterDataManager::backgroundSafeReadIsStarredForArticles(std::vector<VZTWKArticle>& articles)
{
    const auto store = backgroundSafeStore();
    for (VZTWKArticle& article : articles)
        article.isStarred = store->itemGuidIsStarred(article.articleId);
}

bool VZTAlertCenterDataManager::backgroundSafeAddAndSaveItem(const Item& item)
{
    if (!item)
        return false;
    const auto store = backgroundSafeStore();
    store->saveStarring(item, true);
    // The entry is looked up instead of using saveStarring's answer, because a failed write puts
    // the old entry back: an item starred before is still starred.
    return store->itemIsStarred(item);
}

bool VZTAlertCenterDataManager::backgroundSafeRemoveAndSaveItem(const Item& item)
{
    const auto store = backgroundSafeStore();
    store->saveStarring(item, false);
    // True means that the item is still there, as after a removal that could not be saved.
    return store->itemIsStarred(item);
}

bool VZTAlertCenterDataManager::dataAvailableForMigration()
{
    // After one attempt the count is 1, so this answers false even while failed stories remain in
    // the old file.
    return VZTAppSettings::numberOfAttemptsToMigrateStories() <= 0 && QFile::exists(oldSavedArticlesFilePath());
}

void VZTAlertCenterDataManager::migratePreviousSavedItemsWithSuccessBlock(
    std::function<void()> success, std::function<void()> failure)
{
    // Counted before any fetch, so an attempt that is cut short counts too.
    VZTAppSettings::setNumberOfAttemptsToMigrateStories(VZTAppSettings::numberOfAttemptsToMigrateStories() + 1);
    const auto migration = make<SavedArticlesMigration>(std::move(success), std::move(failure));
    // Called on the main thread, this returns before either block runs. The task's copy keeps the
    // migration alive until it starts.
    mainQueue().post([migration] { migration->start(); });
}

QString VZTAlertCenterDataManager::databaseFilePath()
{
    return InboxStorage::inboxPath();
}

QString VZTAlertCenterDataManager::slugsFilePath()
{
    return InboxStorage::slugsPath();
}

QString VZTAlertCenterDataManager::oldSavedArticlesFilePath()
{
    return files::documentsDirectory() + "/saved_articles.plist";
}

} // namespace vzt
