#include "features/live/VZTPersistentLiveCollectionViewController.h"
#include "features/live/VZTPersistentLiveVideoController.h"
#include "features/live/VZTPersistentLiveViewController.h"
#include "kit/screens/RadioControl.h"
#include "tests/journeys/HeardAloud.h"
#include "tools/newsroom/ads/AdsDesk.h"

#include <ranges>

// The live tray's controls go round by keys in both directions: Shift+Tab meets every one that Tab meets, among them
// those that show only while the keyboard is on them.

namespace vzt {
namespace {

namespace news = newsroom::news;

class LiveTrayByKeys : public test::HeardAloud {
protected:
    static bool inTray()
    {
        const auto view = ui::keyboard::focusedView();
        const auto& tray = VZTPersistentLiveViewController::sharedInstance()->container();
        return view && tray && view->isDescendantOfView(tray.get());
    }

    /// The radio's entry is named after what it plays, which moves on by itself.
    static QString stopName()
    {
        const QString name = focused();
        return name.endsWith("VZT News Radio") ? QString("VZT News Radio") : name;
    }

    /// Presses `key` on from the element of the tray that the keyboard is on, whose name the reader said in `said`,
    /// until the keyboard leaves the tray, and answers the tray's elements on the way, each of which the reader must
    /// have heard as its own.
    QStringList onThroughTheTray(const QString& key, QStringList said)
    {
        QStringList stops;
        for (int stop = 0; stop < 12 && inTray(); ++stop) {
            const QString name = focused();
            if (!test::heard(said, name + " push button")) {
                EXPECT_TRUE(heard.waitFor(name, test::kSpeechPatience)) << name.toStdString();
                said << told(key + " to " + name);
            }
            EXPECT_TRUE(test::heard(said, name + " push button"));
            stops << stopName();
            heard.take();
            press(key);
            said.clear();
        }
        EXPECT_FALSE(inTray()) << "the keyboard never left the tray";
        return stops;
    }

    /// Goes back through the tray from the screen's menu below it, and then forward through it from its first element,
    /// and checks that both ways meet the same elements, among them `buttons`.
    void roundTheTray(const QStringList& buttons)
    {
        tabTo("Menu");
        heard.take();
        press("shift+Tab");
        EXPECT_TRUE(inTray()) << "Shift+Tab from the menu went to " << focused().toStdString();
        const QStringList back = onThroughTheTray("shift+Tab", {});
        ASSERT_FALSE(back.empty());
        QStringList forth = onThroughTheTray("Tab", tabTo(back.last(), "shift+Tab"));
        EXPECT_EQ(focused(), "Menu");
        std::ranges::reverse(forth);
        EXPECT_EQ(back, forth);
        for (const QString& button : buttons)
            EXPECT_TRUE(back.contains(button))
                << button.toStdString() << " is not among " << back.join(" | ").toStdString();
    }
};

TEST_F(LiveTrayByKeys, ShiftTabMeetsTheButtonsOfTheEntryThatPlaysAsTabDoes)
{
    if (!isApplication())
        return runOnDesktop();
    newsroom.setFault(newsroom::kAdServerPath, {.status = 500});
    ASSERT_NO_FATAL_FAILURE(openOnDesktop());
    ASSERT_EQ(driver.wait(news::kLiveEvent.headline, 40s), drive::kDone);
    tabTo(news::kLiveEvent.headline, "shift+Tab");
    afterPressing("Return", news::kLiveEvent.headline);
    const auto& entries = *VZTPersistentLiveViewController::sharedInstance()->persistentLiveCollectionViewController();
    ASSERT_TRUE(driver.waitUntil([&] { return entries.videoController()->isCurrentlyPlayingVideo(); }, 30s));

    // The stream that plays has its own buttons before it.
    roundTheTray({"Listen only", "Full screen", QString("LIVE, ") + news::kLiveEvent.headline, "VZT News Radio"});

    // The radio, the last entry, has its button before it too, and the radio's own controls within.
    tabTo("VZT News Radio", "shift+Tab");
    afterPressing("Return", "Playing");
    ASSERT_TRUE(driver.waitUntil([] { return radioControl().isPlaying(); }, 30s));
    roundTheTray({"Listen only", "VZT News Radio", QString("NOW, ") + news::kLiveChannel.headline});
}

} // namespace
} // namespace vzt
