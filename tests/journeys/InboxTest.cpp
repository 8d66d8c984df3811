/*
 * Fills the inbox with pushes and a saved story, then reads, filters, follows and deletes its
 * entries by touch. Results are checked on the screen, in the shared alert store, in the file the
 * store keeps and on the application's badge. Pushes that carry the same slug form one row, which
 * shows the newest title. The welcome entry is there from the start, so it counts in the totals
 * expected.
 */
#include "platform/foundation/PropertyList.h"
#include "platform/system/desktop/Desktop.h"
#include "platform/ui/core/Input.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "tests/support/application/Journey.h"
#include "tools/drive/Sight.h"

namespace vzt {
namespace {

namespace news = newsroom::news;

constexpr news::KnownItem kStory = news::kBestRead;

// The store lives in the test's own process, so its state can be asked directly as well as read
// off the screen.
VZTAlertCenterDataManager& store()
{
    return VZTAlertCenterDataManager::sharedManager();
}

class Inbox : public test::Journey {
protected:
    /// A silent push that goes straight to the inbox.
    void receive(const QString& title, const QString& link, const QString& slug = {})
    {
        const QVariantMap payload{
            {"messageType", "inbox"}, {"inboxTitle", title}, {"link", link}, {"customAttribute", slug}};
        // The skip gives the application time to take the push in before the caller goes on.
        ASSERT_EQ(driver.run("push " + pushFile(payload) + "\nskip 2"), drive::kDone);
    }

    // The order matters: "Dogs come home" arrives last, so it is the title on the thread's row,
    // and the other two are seen only inside the thread.
    void receiveAThread()
    {
        for (const char* title : {"Dogs head out", "Dogs find the boat", "Dogs come home"})
            receive(title, QString("story,%1").arg(kStory.id), "rescue");
    }

    drive::Outcome openInbox() { return driver.run("tap Inbox\nwait 'Filter: All'\nwait 'Welcome to your inbox!'"); }

    // Reads the file on disk, not the store's memory. A file that cannot be read counts as 0
    // entries. Callers poll for the number, since writing may come after the change on screen.
    static qsizetype storedEntries()
    {
        return plist::readFile(store().databaseFilePath())
            .value_or(QVariant())
            .toMap()["VZTMessageCenterItemsKey"]
            .toMap()
            .size();
    }

    // Drags 280 points to the left at the height of the first row, which opens its drawer. It ends
    // in a line break so that a command can follow.
    const QString kSwipeFirstRow = "drag 340 170 60 170\n";
};

TEST_F(Inbox, WelcomesTheReaderAndOpensASavedStory)
{
    ASSERT_EQ(open(), drive::kDone);
    // The saved story joins the welcome entry, which makes the 2 in the title below. Opening the
    // welcome leaves 1, and opening the story leaves a badge of 0.
    ASSERT_EQ(driver.run(QString(R"(watch '{"requestType": 0, "guid": %1}')").arg(kStory.id)), drive::kDone);
    ASSERT_EQ(openInbox(), drive::kDone);
    ASSERT_EQ(
        driver.run("wait 'VZT News Inbox (2)'\ntap 'Welcome to your'\nwait 'tap the star to save it'"), drive::kDone);
    saveScreenshot("inbox-welcome");

    ASSERT_EQ(driver.run("tap Back\nwait 'VZT News Inbox (1)'\ntap 'Lifeboat shed'\ngone 'Filter: All'"), drive::kDone);
    EXPECT_EQ(driver.wait(kStory.headline), drive::kDone);
    EXPECT_EQ(driver.run("tap Back\ntap Close\ngone 'Filter: All'"), drive::kDone);
    EXPECT_EQ(sys::badgeNumber(), 0);
}

TEST_F(Inbox, PushesOfOneTopicFormOneRowAlsoAfterARestart)
{
    ASSERT_EQ(open(), drive::kDone);
    // The first process only receives the pushes. The rows are checked in the relaunched one, so
    // they have to come from what was stored.
    if (!test::isRelaunched()) {
        receiveAThread();
        EXPECT_TRUE(test::relaunch());
        return;
    }

    ASSERT_EQ(openInbox(), drive::kDone);
    EXPECT_TRUE(driver.texts().contains("3"));
    EXPECT_FALSE(driver.sees("Dogs head out"));
    saveScreenshot("inbox");
    ASSERT_EQ(driver.run("tap 'Dogs come home'\nwait 'Dogs head out'\ndrag 60 170 300 170\nwait 'Welcome to your'"),
        drive::kDone);

    // Deleting a thread's last entry leaves its screen.
    EXPECT_EQ(driver.run("tap 'Dogs come home'\nwait 'Dogs head out'\ntap Edit\ntap 'Select All'\nwait '3 Selected'\n"
                         "tap Delete\nwait 'Welcome to your'\ngone Dogs"),
        drive::kDone);
    // Of four entries, the thread's three are gone and the welcome remains.
    EXPECT_TRUE(driver.waitUntil([] { return storedEntries() == 1; }));
}

TEST_F(Inbox, APressOnATopicsRowOutlastsAPushToThatTopic)
{
    ASSERT_EQ(open(), drive::kDone);
    const QString link = QString("story,%1").arg(kStory.id);
    receive("Dogs head out", link, "rescue");
    receive("Dogs find the boat", link, "rescue");
    ASSERT_EQ(openInbox(), drive::kDone);
    ASSERT_EQ(driver.run("wait 'Dogs find the boat'\nskip 1"), drive::kDone);
    driver.settle();
    // The point is kept for both the press and the release, and is looked up only once the list is
    // at rest.
    const auto row = drive::sight::touchPointFor("Dogs find the boat");
    ASSERT_TRUE(row);

    // The row now shows the newest entry, and is still the topic's row.
    ui::input::mousePress(*row);
    const QVariantMap payload{
        {"messageType", "inbox"}, {"inboxTitle", "Dogs come home"}, {"link", link}, {"customAttribute", "rescue"}};
    // The push arrives while the button is still held down, which is the case under test.
    ASSERT_EQ(driver.run("push " + pushFile(payload) + "\nwait 'Dogs come home'"), drive::kDone);
    driver.settle();
    // The new title has to stand exactly where the old one stood, or the release would land on
    // another row.
    ASSERT_EQ(drive::sight::touchPointFor("Dogs come home"), row);
    ui::input::mouseRelease(*row);
    // The row shows only its newest title, so this older one appears only if the topic's own
    // screen has opened.
    EXPECT_EQ(driver.wait("Dogs head out", 3s), drive::kDone) << "the topic pressed opens";
}

TEST_F(Inbox, ARowsDrawerFollowsSharesAndDeletes)
{
    ASSERT_EQ(open(), drive::kDone);
    receiveAThread();
    ASSERT_EQ(openInbox(), drive::kDone);

    ASSERT_EQ(driver.run(kSwipeFirstRow + "wait 'Stop Alerts'"), drive::kDone);
    saveScreenshot("inbox-drawer");
    // Waiting for Share to go makes sure that the drawer has closed before the next swipe on the
    // same row.
    ASSERT_EQ(driver.run("tap 'Stop Alerts'\nwait 'VZT News Alert'\ngone Share"), drive::kDone);
    EXPECT_FALSE(store().slugIsFollowed("rescue"));
    // With alerts stopped, the same drawer offers Follow in place of Stop Alerts.
    ASSERT_EQ(driver.run(kSwipeFirstRow + "tap Follow\nwait 'Follow Up'\ngone Share"), drive::kDone);

    ASSERT_EQ(driver.run(kSwipeFirstRow + "tap Share\nwait Copy\ntap Cancel\ngone Copy"), drive::kDone);
    // Deleting the row deletes the whole thread, not just the entry it shows.
    ASSERT_EQ(driver.run(kSwipeFirstRow + "tap Delete\ngone Dogs"), drive::kDone);
    EXPECT_TRUE(driver.waitUntil([] { return storedEntries() == 1; }));
}

TEST_F(Inbox, FiltersMarksAndEmpties)
{
    ASSERT_EQ(open(), drive::kDone);
    driver.skip(1s);
    // The welcome entry was stored before the clock moved on a day, so it falls under YESTERDAY
    // and the two pushes under TODAY.
    clock::setNow(clock::now().addDays(1));
    receive("Read the timetable", "url," + newsroom.address() + "/terms");
    receive("Only a notice", "message,hello");
    ASSERT_EQ(openInbox(), drive::kDone);

    // A push without an item must not fetch the item that happens to have its number.
    newsroom.clearRequests();
    // Three entries are unread, the welcome and the two pushes, and opening one leaves 2.
    ASSERT_EQ(driver.run("tap 'Only a notice'\nwait 'VZT News Inbox (2)'"), drive::kDone);
    EXPECT_TRUE(newsroom.requests(news::kItemPath).isEmpty());

    // Marking all as read under a filter touches only the entries it shows. The one unread alert
    // is marked, and the welcome stays unread, which gives the badge of 1 and the "All (1)" below.
    ASSERT_EQ(
        driver.run("tap 'Filter: All'\ntap 'Alerts (1)'\ngone Welcome\ntap 'Mark All Read'\ntap Yes"), drive::kDone);
    EXPECT_TRUE(driver.waitUntil([] { return sys::badgeNumber() == 1; }));
    ASSERT_EQ(
        driver.run(
            "tap 'Filter: Alerts'\ntap 'All (1)'\nwait YESTERDAY\ntap Edit\ntap 'Welcome to your'\nwait '1 Selected'"),
        drive::kDone);
    saveScreenshot("inbox-editing");
    // The welcome was the only entry of its day, so its heading goes with it. Edit goes too once
    // nothing is left to select.
    ASSERT_EQ(driver.run("tap Delete\ngone YESTERDAY\nwait TODAY\ntap Edit\ntap 'Select All'\ntap Delete\n"
                         "wait 'No stories have been saved to your inbox'\ngone Edit"),
        drive::kDone);
    saveScreenshot("inbox-empty");
    // The welcome was deleted without being opened, so deleting an unread entry has to take it off
    // the badge as well.
    EXPECT_EQ(sys::badgeNumber(), 0);
}

} // namespace
} // namespace vzt
