#include "services/alerts/VZTAlertCenterDataManager.h"
#include "tests/journeys/HeardAloud.h"

// An alert asked by keys, answered by keys: the reader hears the question, then the button that the keys are on.

namespace vzt {
namespace {

class AlertsByEar : public test::HeardAloud { };

/// How often the reader said exactly `words`.
qsizetype timesHeard(const QStringList& said, const QString& words)
{
    return std::ranges::count_if(said, [&](const QString& each) { return bool(test::heard({each}, words)); });
}

/// Where in `said` the reader first said something holding `words`; -1 if never.
qsizetype whereHeard(const QStringList& said, const QString& words)
{
    const auto found = std::ranges::find_if(said, [&](const QString& each) { return each.contains(words); });
    return found == said.end() ? -1 : found - said.begin();
}

TEST_F(AlertsByEar, TheMarkAllQuestionHasTheKeysOnNoWhichReturnAnswersAndGivesThemBack)
{
    if (!isApplication())
        return runOnDesktop();
    openOnDesktop();
    tabTo("Inbox");
    ASSERT_TRUE(test::heard(afterPressing("Return", "Inbox (1) label"), "VZT News Inbox (1) label"));
    const int unread = VZTAlertCenterDataManager::sharedManager().unreadCount();
    ASSERT_GT(unread, 0);
    tabTo("Mark All Read");

    // The question as a whole, and then the button that the keys are on, which only dismisses it, once.
    const QString question = "Are you sure you want to mark all as read?";
    const QString choices = "2 choices: Yes. No. The keys are on No.";
    QStringList asked = afterPressing("Return", choices);
    EXPECT_FALSE(heard.waitFor("No", test::kKeyPatience)) << "the button told again";
    asked << told("then");
    EXPECT_TRUE(test::heard(asked, "alert " + question));
    EXPECT_EQ(timesHeard(asked, choices), 1) << asked.join(" | ").toStdString();
    EXPECT_LT(whereHeard(asked, question), whereHeard(asked, choices)) << asked.join(" | ").toStdString();
    EXPECT_EQ(focused(), "No");

    // Return answers it at once, and the keys are back on the button that asked, with nothing marked.
    EXPECT_TRUE(test::heard(afterPressing("Return", "Mark All Read"), "Mark All Read push button"));
    EXPECT_EQ(driver.run("gone '" + question + "'"), drive::kDone);
    EXPECT_EQ(focused(), "Mark All Read");
    EXPECT_EQ(VZTAlertCenterDataManager::sharedManager().unreadCount(), unread);
}

} // namespace
} // namespace vzt
