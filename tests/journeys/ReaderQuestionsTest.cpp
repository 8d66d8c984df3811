#include "platform/foundation/Files.h"
#include "tests/journeys/DesktopReader.h"
#include "tests/support/application/Journey.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;
using test::DesktopElement;

/// The relaunched process: the application on the test's own display.
const QString kApplicationStage = "on the desktop";
/// How the application tells the reader that the story shows, on a line of its own.
const QByteArray kShowingMark = "showing";
/// At the story's top.
const QString kByline = "Pia Lindenmoor, Ilse Varrow and Tomas Quillane";
const QString kAccessible = "org.a11y.atspi.Accessible";
const QString kText = "org.a11y.atspi.Text";
const QString kProperties = "org.freedesktop.DBus.Properties";

class ReaderQuestions : public test::Journey {
protected:
    /// In the relaunched process: opens the story of embeds, and keeps it open until the reader is done.
    void showFestivalStory()
    {
        ASSERT_EQ(open(), kDone);
        ASSERT_EQ(driver.run(QString("open vztnewsiphone://link/story,%1\nwait '%2'")
                                 .arg(news::kEmbedsStory.id)
                                 .arg(news::kEmbedsStory.headline)),
            kDone);
        driver.settle();
        say(kShowingMark);
        ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(stepPath("done")); }, 120s)) << "never read";
    }

    static void say(const QByteArray& mark)
    {
        std::printf("%s\n", mark.constData());
        std::fflush(stdout);
    }

    static QString stepPath(const QString& step) { return test::home() + "/read-" + step; }

    /// In the first process: the application on the reader's desktop, with no earlier test's reading done.
    static std::unique_ptr<test::ChildProcess> launch(const test::DesktopReader& reader)
    {
        QFile::remove(stepPath("done"));
        return test::relaunchAlongside(kApplicationStage, reader.environment());
    }

    /// In the first process: waits until the application says the mark, passing on what else it says.
    static bool heardFrom(test::ChildProcess& application, const QByteArray& mark)
    {
        for (QByteArray line; !line.startsWith(mark);) {
            line = application.readLine(120s);
            if (line.isEmpty())
                return false;
        }
        return true;
    }

    /// Reads until an element of that role and name shows.
    static std::optional<DesktopElement> waitForElement(
        test::DesktopReader& reader, const QString& role, const QString& name)
    {
        std::optional<DesktopElement> found;
        (void)test::waitUntil(
            [&] {
                std::vector<DesktopElement> elements = reader.read();
                const auto at = std::ranges::find_if(elements, [&](const DesktopElement& element) {
                    return element.role == role && element.name.startsWith(name);
                });
                if (at != elements.end())
                    found = *at;
                return found.has_value();
            },
            30s);
        return found;
    }
};

/// The relations that an element answers, as the paths of the elements that its reading flows to and, by the only
/// other relation that our elements have, from.
struct Flow {
    QStringList to;
    QStringList from;
};

Flow flowOf(const QDBusMessage& reply)
{
    constexpr uint kFlowsTo = 10;
    Flow flow;
    const QVariant answer = reply.arguments().value(0);
    if (reply.type() != QDBusMessage::ReplyMessage || answer.metaType() != QMetaType::fromType<QDBusArgument>())
        return flow;
    const auto relations = answer.value<QDBusArgument>();
    relations.beginArray();
    while (!relations.atEnd()) {
        uint type = 0;
        relations.beginStructure();
        relations >> type;
        relations.beginArray();
        while (!relations.atEnd()) {
            QString service;
            QDBusObjectPath path;
            relations.beginStructure();
            relations >> service >> path;
            relations.endStructure();
            (type == kFlowsTo ? flow.to : flow.from) << path.path();
        }
        relations.endArray();
        relations.endStructure();
    }
    relations.endArray();
    return flow;
}

/// What stands before the toolkit's bridge answers the relations of reading and bringing into sight itself: a reader
/// that asks where reading goes on moves nothing, and one that brings in the last line in sight has what follows come.
TEST_F(ReaderQuestions, TheRelationsOfReadingMoveNothingAndBringingInALineBringsInWhatFollows)
{
    if (test::relaunchStage() == kApplicationStage)
        return showFestivalStory();

    test::DesktopReader reader;
    ASSERT_EQ(reader.complaint(), "");
    const auto application = launch(reader);
    ASSERT_TRUE(heardFrom(*application, kShowingMark)) << "the application stopped short";
    ASSERT_TRUE(waitForElement(reader, "label", kByline)) << "the story never showed";
    const std::vector<DesktopElement> before = reader.read();
    // The story's last text in sight, which nothing that shows follows.
    const auto last = std::ranges::find_if(before.rbegin(), before.rend(), [](const DesktopElement& element) {
        return element.role == "label" && element.name.startsWith("The cannery will be lit");
    });
    ASSERT_NE(last, before.rend());
    const auto relations = [&](const QString& path) {
        const QDBusMessage reply = reader.callElement(path, kAccessible, "GetRelationSet");
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return flowOf(reply);
    };

    // Asked again and again, the relations move nothing.
    for (int ask = 0; ask < 3; ++ask)
        EXPECT_TRUE(relations(last->path).to.isEmpty());
    const QStringList from = relations(last->path).from;
    ASSERT_EQ(from.size(), 1);
    EXPECT_EQ(relations(from.front()).to, QStringList{last->path});
    EXPECT_EQ(reader.read(), before) << "a question moved what shows";

    // Bringing in its last line brings in what follows, and reading flows on to it at once.
    const QDBusMessage count = reader.callElement(last->path, kProperties, "Get", {kText, "CharacterCount"});
    const int length = count.arguments().value(0).value<QDBusVariant>().variant().toInt();
    ASSERT_GT(length, 0);
    const QDBusMessage scrolled = reader.callElement(last->path, kText, "ScrollSubstringTo", {0, length, uint(0)});
    ASSERT_EQ(scrolled.type(), QDBusMessage::ReplyMessage) << scrolled.errorMessage().toStdString();
    EXPECT_EQ(scrolled.arguments().value(0), QVariant(true));
    const QStringList to = relations(last->path).to;
    ASSERT_EQ(to.size(), 1);
    EXPECT_EQ(relations(to.front()).from, QStringList{last->path});
    const std::vector<DesktopElement> after = reader.read();
    const auto next
        = std::ranges::find_if(after, [&](const DesktopElement& element) { return element.path == to.front(); });
    ASSERT_NE(next, after.end());
    EXPECT_EQ(next->role + " " + next->name, "heading Watch the preparations");
    EXPECT_TRUE(next->states.contains(test::desktop_state::kShowing));

    // An element that readers were never given has no relations to answer.
    const QDBusMessage unknown = reader.callElement("/org/a11y/atspi/accessible/7", kAccessible, "GetRelationSet");
    EXPECT_NE(unknown.type(), QDBusMessage::InvalidMessage) << "no answer";
    EXPECT_TRUE(flowOf(unknown).to.isEmpty());

    files::write(stepPath("done"), {});
    EXPECT_EQ(application->wait(120s), 0);
}

} // namespace
} // namespace vzt
