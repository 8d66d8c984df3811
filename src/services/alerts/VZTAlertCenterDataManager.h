#pragma once

#include "content/model/VZTWKArticle.h"
#include "services/alerts/VZTAlertCenterItem.h"

#include <functional>

namespace vzt {

class InboxStorage;

/// The object of all three is the store. This one comes on the changing thread, with the entry's "guid" as a number.
inline const QString kVZTItemStarringDatabaseHasChangedNotification
    = QStringLiteral("kVZTItemStarringDatabaseHasChangedNotification");
/// With "unreadCount". Only changes made on the main thread post it.
inline const QString kVZTAlertCenterUnreadCountChangedNotification
    = QStringLiteral("kVZTAlertCenterUnreadCountChangedNotification");
/// At a later turn of the main loop, after the inbox file has been written.
inline const QString kVZTItemStarringDatabaseSavedNotification
    = QStringLiteral("kVZTItemStarringDatabaseSavedNotification");

/// The guid of an inbox entry. A number and its text name the same entry; an absent one names none.
struct VZTGuid {
    VZTGuid(qint64 number);
    VZTGuid(std::optional<qint64> number);
    VZTGuid(QString digits);

    QString text;
};

/// The inbox (saved stories and push messages) and the followed topics. Being stored here is what makes an item
/// starred. Safe on any thread, and a null item is ignored everywhere.
class VZTAlertCenterDataManager : public Object {
public:
    using Item = std::shared_ptr<VZTItemModel>;
    /// Chooses a store without the welcome entry and without observers.
    struct ForSynchronouslyAccessingItems { };

    /// The store of the home in use.
    static VZTAlertCenterDataManager& sharedManager();

    VZTAlertCenterDataManager();
    explicit VZTAlertCenterDataManager(ForSynchronouslyAccessingItems);

    /// Follows the slug of an item that is new. A new entry is unread, and so is `item` afterwards. Adding and removing
    /// leave the file alone: call `save`.
    void addItem(const Item& item, bool postNotification = true);
    void addItem(const Item& item, bool postNotification, bool shouldFollow);
    void removeItem(const Item& item);
    /// Whether the file has been written.
    bool save();
    /// Stars or unstars the item and writes the file. When the file does not take it, the entry goes back to what the
    /// file holds, so that every star shows what was kept, and the answer is false. A new star follows the item's slug
    /// once it is saved.
    bool saveStarring(const Item& item, bool isStarred);
    /// The entries of items as they are stored, to put back after a change that the file did not take.
    using StoredEntries = std::vector<std::pair<QString, QVariant>>;
    StoredEntries storedEntries(const std::vector<Item>& items) const;
    /// Announces each entry put back, and the unread count.
    void restoreEntries(const StoredEntries& entries);
    /// Reads both files anew.
    void loadData();

    /// The stored form of every entry, by `keyForGuid`.
    QVariantMap items() const;
    static QString keyForGuid(const VZTGuid& guid);
    /// Both decode afresh, and leave out what cannot be decoded.
    VZTAlertCenterItems allItems() const;
    Item itemForGuid(const VZTGuid& guid) const;
    bool itemIsStarred(const Item& item) const { return item && itemGuidIsStarred(item->guid()); }
    bool itemGuidIsStarred(const VZTGuid& guid) const;

    /// Saves, when the state changes.
    void setReadStateForItemWithGUID(const VZTGuid& guid, bool read, bool postNotification = true);
    /// The same with one write for all. A loop over the single form would write the whole file for each entry.
    void setReadStateForItemsWithGUIDs(const std::vector<VZTGuid>& guids, bool read, bool postNotification = true);
    int unreadCount() const;
    void postUnreadCountChangedNotification();
    void postDatabaseChangedNotificationWithItem(const Item& item);

    /// Both report to analytics, change the engagement profile and save the slugs. An empty slug is ignored.
    void followSlug(const QString& slug) { setFollowed(slug, true); }
    void unfollowSlug(const QString& slug) { setFollowed(slug, false); }
    /// The same for a change that the reader asked for: when the file does not take it, the slug goes back to what the
    /// file holds, nothing is reported, and the answer is false.
    bool saveFollowing(const QString& slug, bool isFollowed);
    bool slugIsFollowed(const QString& slug) const;
    /// For a pointer to anything with a slug.
    bool itemIsFollowed(const auto& item) const { return item && slugIsFollowed(item->slug()); }
    static void unfollowItem(const auto& item) { sharedManager().unfollowSlug(item ? item->slug() : QString()); }

    /// The followed slugs, among which other services keep tags of their own; each maps to true.
    QVariantMap slugs() const;
    /// Adds or removes a key of `slugs` and does nothing else, not even save.
    void setSlugsEntry(const QString& key, bool isPresent);
    bool saveSlugs();

    /// For work that starts in the background: these never create the shared store.
    static void backgroundSafeReadIsStarredForArticles(std::vector<VZTWKArticle>& articles);
    /// Both answer whether the file holds the item afterwards.
    static bool backgroundSafeAddAndSaveItem(const Item& item);
    static bool backgroundSafeRemoveAndSaveItem(const Item& item);

    /// Whether the previous version left saved stories, and moving them has not been tried yet.
    static bool dataAvailableForMigration();
    /// Fetches those stories into the inbox. One of the blocks runs later on the main thread; either may be empty.
    static void migratePreviousSavedItemsWithSuccessBlock(std::function<void()> success, std::function<void()> failure);

    static QString databaseFilePath();
    static QString slugsFilePath();
    static QString oldSavedArticlesFilePath();

protected:
    void setUp() override;

private:
    static std::shared_ptr<VZTAlertCenterDataManager> backgroundSafeStore();

    void generateWelcomeMessageIfNecessary();
    void setFollowed(const QString& slug, bool isFollowed);

    const std::shared_ptr<InboxStorage> m_storage;
    const bool m_isTransient = false;
    Subscription m_badgeSettingChanged;
};

} // namespace vzt
