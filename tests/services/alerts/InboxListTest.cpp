/*
 * Checks how inbox entries become the rows and sections of a list. Filters take entries, or groups
 * of them, and return groups sorted from newest to oldest; the backing data then divides groups
 * into sections by day. Both are compared as short text made by outline(), with entries named
 * after their times. The first test covers a single entry, whose type and read state follow the
 * shared store.
 */
#include "content/settings/VZTAppSettings.h"
#include "services/alerts/VZTAlertCenterBackingData.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/alerts/VZTAlertCenterItemFilter.h"
#include "tests/support/Testing.h"

namespace vzt {
namespace {

/// Its headline is its time, such as "7 10:30" for that day of March.
std::shared_ptr<VZTAlertCenterItem> entry(const QString& time, const QString& slug = {}, bool isPushed = true)
{
    const auto model = make<VZTItemModel>();
    model->setTitle(time);
    // "7 10:30" becomes "03/7/2016 10:30:00 GMT". A text without a space, such as "never", gives
    // no valid date, which makes an undated entry.
    model->setPubDate(QString("03/%1/2016 %2:00 GMT").arg(time.section(' ', 0, 0), time.section(' ', 1)));
    model->setSlug(slug);
    model->setIsRichMessage(isPushed);
    return make<VZTAlertCenterItem>(model);
}

// Commas separate the entries of a group, and bars separate the groups.
QString outline(const VZTAlertCenterGroups& groups)
{
    QStringList rows;
    for (const auto& group : groups) {
        QStringList headlines;
        for (const auto& item : group)
            headlines << item->headline();
        rows << headlines.join(',');
    }
    return rows.join('|');
}

TEST(InboxEntry, APushMessageFollowsTheStore)
{
    VZTAlertCenterDataManager& store = VZTAlertCenterDataManager::sharedManager();
    const auto message = entry("7 09:00", "ferry");
    // The message and the store's entry are matched by guid, and 0 has to work as a guid like any
    // other.
    message->model()->setGuid(0);
    store.addItem(message->model());
    EXPECT_EQ(message->itemType(), VZTAlertCenterItem::Type::FollowedMessage);
    // The type is worked out when asked for, so the same object changes once its slug is no longer
    // followed.
    VZTAlertCenterDataManager::unfollowItem(message);
    EXPECT_EQ(message->itemType(), VZTAlertCenterItem::Type::Message);

    message->markAsRead();
    EXPECT_TRUE(VZTAppSettings::isStoryRead("0"));
    EXPECT_TRUE(store.itemForGuid(0)->read() && store.itemForGuid(0)->isRichMessage());

    EXPECT_FALSE(message->deepLinkRequest());
    message->model()->setLink("video,12");
    EXPECT_EQ(message->deepLinkRequest()->guid(), "12");
}

TEST(InboxFilters, SelectGroupAndOrderNewestFirst)
{
    const VZTAlertCenterItems items{entry("7 09:00", "vote"), entry("never"), entry("7 11:00", "vote"),
        entry("7 10:30", {}, false), entry("7 08:00", "Vote"), entry("7 10:00", "vote", false)};
    items[2]->model()->setRead(true);

    const auto grouped = VZTAlertCenterRecentItemFilter().filterItems(items);
    // Groups share a slug, compared with case, so "vote" and "Vote" stay apart, and an entry
    // without a slug stands alone. The newest entry places its group, and undated ones come last.
    EXPECT_EQ(outline(grouped), "7 11:00,7 10:00,7 09:00|7 10:30|7 08:00|never");
    EXPECT_EQ(outline(VZTAlertCenterSavedItemFilter().filterItems(items)), "7 10:30|7 10:00");
    EXPECT_EQ(outline(VZTAlertCenterAlertsItemFilter().filterItems(grouped)), "7 11:00|7 08:00|never");
    // The "vote" group goes although two of its three entries are unread, since its newest, 11:00,
    // has been read.
    EXPECT_EQ(outline(VZTAlertCenterUnreadItemFilter().filterItems(grouped)), "7 10:30|7 08:00|never");
    EXPECT_EQ(outline(VZTAlertCenterItemFilter().filterItems(grouped[0])), "7 11:00|7 10:00|7 09:00");
}

TEST(InboxDays, MakeSectionsWithHeaders)
{
    clock::setNow(QDateTime({2016, 3, 7}, {12, 0}, Qt::UTC));
    const VZTAlertCenterBackingData days(
        {{entry("8 09:00")}, {entry("7 23:00")}, {entry("7 00:00")}, {entry("6 23:59")}, {entry("never")}});
    QStringList sections;
    for (int section = 0; section < days.numberOfSections(); ++section)
        sections << days.sectionNameForSection(section) + ": " + outline(days.groupedItems()[section]);
    // An entry dated tomorrow falls under OLDER, together with the undated one.
    EXPECT_EQ(sections, (QStringList{"TODAY: 7 23:00|7 00:00", "YESTERDAY: 6 23:59", "OLDER: 8 09:00|never"}));
    EXPECT_EQ(days.referenceSizeForHeaderInSection(nullptr, 2).height(), 30);
    // Both rows of section 0 are listed, so it goes as a whole; section 2 loses one of its two
    // rows and stays.
    EXPECT_EQ(days.sectionsToDeleteFromIndexPaths({{0, 0}, {0, 1}, {2, 1}}), std::set{0});

    const VZTAlertCenterBackingData old(VZTAlertCenterGroups{{entry("1 09:00")}});
    // When everything is old, the single section has no title and its header shrinks from 30 to 1.
    EXPECT_TRUE(old.sectionNameForSection(0).isNull());
    EXPECT_EQ(old.referenceSizeForHeaderInSection(nullptr, 0).height(), 1);
}

} // namespace
} // namespace vzt
