#include "platform/ui/scrolling/ScrollView.h"
#include "tests/journeys/HeardAloud.h"

// A section's stories by Tab alone, from its title to its end: as a desktop's list, the list is gone through before
// what floats over it, such as the navigation disc.

namespace vzt {
namespace {

class SectionByEar : public test::HeardAloud {
protected:
    /// Whether the keyboard is on an element of a list that scrolls up and down.
    static bool isInList()
    {
        const auto view = ui::keyboard::focusedView();
        for (auto* list = view ? view->ancestor<ui::ScrollView>() : nullptr; list;
             list = list->ancestor<ui::ScrollView>()) {
            if (list->canScroll(Qt::Vertical))
                return true;
        }
        return false;
    }
};

TEST_F(SectionByEar, TabGoesThroughEveryStoryBeforeTheNavigationDisc)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openOnDesktop());
    ASSERT_NO_FATAL_FAILURE(openSectionFromMenu("Local"));

    constexpr int kMostStops = 80;
    QStringList stops;
    bool metList = false;
    for (int stop = 0; stop < kMostStops && focused() != "Primary navigation"; ++stop) {
        press("Tab");
        stops << focused().left(30);
        if (focused() == "Primary navigation")
            break;
        EXPECT_TRUE(isInList() || !metList) << "Tab left the stories amid them: " << stops.join(" | ").toStdString();
        metList = metList || isInList();
    }
    ASSERT_EQ(focused(), "Primary navigation") << stops.join(" | ").toStdString();
    EXPECT_TRUE(metList);
    // Past the disc the round begins again, above the stories.
    press("Tab");
    EXPECT_FALSE(isInList()) << "back among the stories at " << focused().toStdString();

    // And back: Shift+Tab from the disc comes to the last story, and goes on up through the list.
    press("shift+Tab");
    EXPECT_EQ(focused(), "Primary navigation");
    press("shift+Tab");
    EXPECT_TRUE(isInList()) << focused().toStdString();
    EXPECT_TRUE(test::heardWithin(told("back from the disc"), "push button"));
}

} // namespace
} // namespace vzt
