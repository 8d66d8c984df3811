#include "content/settings/VZTAppSettings.h"
#include "platform/foundation/Files.h"
#include "tests/journeys/DesktopReader.h"
#include "tests/support/application/Journey.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCall>

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;
using test::DesktopElement;

using namespace test::atspi;
using test::kOnTheDesktop;
/// How the application tells the reader that the story shows, on a line of its own.
const QByteArray kShowingMark = "showing";
/// At the story's top.
const QString kByline = "Pia Lindenmoor, Ilse Varrow and Tomas Quillane";
constexpr int kAnswerMilliseconds = 5000;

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

    /// In the relaunched process: opens stories and scrolls through them, as a reader's finger does, and says when it
    /// has done so, while readers ask about what shows.
    void workThroughStories()
    {
        ASSERT_EQ(open(), kDone);
        say(kShowingMark);
        constexpr int kDrags = 6;
        for (const newsroom::news::KnownItem& story : {news::kEmbedsStory, news::kPlainStory, news::kLeadStory}) {
            ASSERT_EQ(
                driver.run(QString("open vztnewsiphone://link/story,%1\nwait '%2'").arg(story.id).arg(story.headline)),
                kDone);
            for (int drag = 0; drag < kDrags; ++drag)
                ASSERT_EQ(driver.run("drag 187 520 187 160 250"), kDone);
            for (int drag = 0; drag < kDrags; ++drag)
                ASSERT_EQ(driver.run("drag 187 160 187 520 250"), kDone);
        }
        files::write(stepPath("worked"), {});
        ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(stepPath("done")); }, 120s)) << "never read";
    }

    /// In the first process: the application on the reader's desktop, with no earlier test's reading done.
    static std::unique_ptr<test::ChildProcess> launch(const test::DesktopReader& reader)
    {
        for (const QString step : {"worked", "done"})
            QFile::remove(stepPath(step));
        return test::relaunchAlongside(kOnTheDesktop, reader.environment());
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
    if (test::relaunchStage() == kOnTheDesktop)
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

/// A reader reads the story aloud as a screen reader does: line by line, bringing each into sight, and on to what each
/// part's reading flows to. Its speech runs behind its questions, so it comes back to the parts that it has just read,
/// as their lines are spoken, after the story has scrolled them away: each still answers as the part it was.
TEST_F(ReaderQuestions, APartJustReadAnswersAsItselfOnceTheStoryHasScrolledItAway)
{
    if (test::relaunchStage() == kOnTheDesktop)
        return showFestivalStory();

    test::DesktopReader reader;
    ASSERT_EQ(reader.complaint(), "");
    const auto application = launch(reader);
    ASSERT_TRUE(heardFrom(*application, kShowingMark)) << "the application stopped short";
    const std::optional<DesktopElement> byline = waitForElement(reader, "label", kByline);
    ASSERT_TRUE(byline) << "the story never showed";
    const auto textOf = [&](const QString& path) {
        const QDBusMessage reply = reader.callElement(path, kText, "GetText", {0, -1});
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString()
                                                          : "error: " + reply.errorMessage();
    };
    constexpr uint kLineStart = 5;
    constexpr int kSpokenBehind = 2;
    std::vector<std::pair<QString, QString>> read;
    QStringList faults;
    for (QString path = byline->path; !path.isEmpty() && read.size() < 200;) {
        read.emplace_back(path, textOf(path));
        const int length = int(read.back().second.toUcs4().size());
        for (int offset = 0; offset < length;) {
            const QDBusMessage line = reader.callElement(path, kText, "GetTextAtOffset", {offset, kLineStart});
            const int end = line.arguments().value(2).toInt();
            reader.callElement(path, kText, "ScrollSubstringTo", {offset, end, uint(0)});
            offset = std::max(end, offset + 1);
            // The lines spoken meanwhile, of the parts read before.
            for (size_t back = 1; back <= kSpokenBehind && back < read.size(); ++back) {
                const auto& [spoken, text] = read[read.size() - 1 - back];
                const QString now = textOf(spoken);
                if (const QString fault = QString("%1 as \"%2\"").arg(text.left(40), now.left(40));
                    now != text && !faults.contains(fault))
                    faults << fault;
            }
        }
        const QStringList to = flowOf(reader.callElement(path, kAccessible, "GetRelationSet")).to;
        path = to.value(0);
    }
    EXPECT_THAT(faults, testing::ElementsAre()) << "answered after reading on";
    EXPECT_TRUE(std::ranges::any_of(read,
        [](const auto& part) { return part.second.endsWith("Check the tide table before walking on the shore."); }))
        << "reading ended at " << (read.empty() ? "the start" : read.back().second.toStdString());

    files::write(stepPath("done"), {});
    EXPECT_EQ(application->wait(120s), 0);
}

/// What the element at `path` answers for where it stands on the screen, the interfaces that it offers and its states.
struct Standing {
    QRect box;
    QStringList interfaces;
    QList<uint> states;
};

Standing standingOf(test::DesktopReader& reader, const QString& path)
{
    Standing standing;
    constexpr uint kScreenCoordinates = 0;
    const QDBusMessage extents = reader.callElement(path, kComponent, "GetExtents", {kScreenCoordinates});
    if (const QVariant answer = extents.arguments().value(0);
        answer.metaType() == QMetaType::fromType<QDBusArgument>()) {
        int x = 0, y = 0, width = 0, height = 0;
        const auto box = answer.value<QDBusArgument>();
        box.beginStructure();
        box >> x >> y >> width >> height;
        box.endStructure();
        standing.box = QRect(x, y, width, height);
    }
    standing.interfaces = reader.callElement(path, kAccessible, "GetInterfaces").arguments().value(0).toStringList();
    const QVariant states = reader.callElement(path, kAccessible, "GetState").arguments().value(0);
    if (states.metaType() == QMetaType::fromType<QDBusArgument>())
        states.value<QDBusArgument>() >> standing.states;
    return standing;
}

bool isSet(const QList<uint>& states, uint state)
{
    return states.value(int(state / 32)) & (1u << (state % 32));
}

/// A part of a screen that a scroll took out of sight is still there for readers, as a desktop program's scrolled-away
/// widgets are: it says that it is not showing, keeps its size and its place beside the others, where the scroll took
/// it, and can be asked where it is and scrolled back into sight by it.
TEST_F(ReaderQuestions, APartScrolledOutOfSightKeepsItsPlaceAndIsScrolledBackByIt)
{
    if (test::relaunchStage() == kOnTheDesktop) {
        VZTAppSettings::setShouldPresentTutorial(true);
        test::Journey::launch();
        ASSERT_EQ(driver.wait("Skip", 40s), kDone);
        driver.settle();
        say(kShowingMark);
        ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(stepPath("worked")); }, 120s)) << "never asked";
        // The tutorial's first page goes out of sight to the side, where it waits for Back.
        ASSERT_EQ(driver.run("tap Next\nwait 'page 2 of 4'\ntap Next\nwait 'page 3 of 4'"), kDone);
        driver.settle();
        say("scrolled");
        ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(stepPath("done")); }, 120s)) << "never read";
        return;
    }

    test::DesktopReader reader;
    ASSERT_EQ(reader.complaint(), "");
    const auto application = launch(reader);
    ASSERT_TRUE(heardFrom(*application, kShowingMark)) << "the application stopped short";
    const std::optional<DesktopElement> title = waitForElement(reader, "heading", "top stories");
    ASSERT_TRUE(title) << "the tutorial never showed";
    const Standing inSight = standingOf(reader, title->path);
    ASSERT_FALSE(inSight.box.isEmpty());
    EXPECT_TRUE(inSight.interfaces.contains(kComponent));

    files::write(stepPath("worked"), {});
    ASSERT_TRUE(heardFrom(*application, "scrolled")) << "the application stopped short";
    const Standing away = standingOf(reader, title->path);
    EXPECT_TRUE(away.interfaces.contains(kComponent)) << away.interfaces.join(", ").toStdString();
    EXPECT_EQ(away.box.size(), inSight.box.size());
    EXPECT_EQ(away.box.top(), inSight.box.top());
    EXPECT_LE(away.box.right(), inSight.box.left()) << "to the side, where the page went";
    EXPECT_FALSE(isSet(away.states, test::desktop_state::kShowing));

    // Scrolled back by it, it shows again, whole.
    const QDBusMessage scrolled = reader.callElement(title->path, kComponent, "ScrollTo", {uint(0)});
    ASSERT_EQ(scrolled.type(), QDBusMessage::ReplyMessage) << scrolled.errorMessage().toStdString();
    EXPECT_EQ(scrolled.arguments().value(0), QVariant(true));
    EXPECT_TRUE(test::waitUntil(
        [&] { return isSet(standingOf(reader, title->path).states, test::desktop_state::kShowing); }, 5s));
    EXPECT_EQ(standingOf(reader, title->path).box.size(), inSight.box.size());

    files::write(stepPath("done"), {});
    EXPECT_EQ(application->wait(120s), 0);
}

/// One of many readers on the bus at once, as a screen reader, a magnifier and a braille display are, each asking about
/// every element of the window in turn without waiting for the answers.
class ManyReaders {
public:
    static constexpr int kReaders = 20;

    explicit ManyReaders(test::DesktopReader& reader)
        : m_service(reader.applicationService())
    {
        for (int index = 0; index < kReaders; ++index)
            m_buses.push_back(reader.connectAnotherReader(QString("reader %1 of many").arg(index)));
    }

    ~ManyReaders()
    {
        for (const QDBusConnection& bus : m_buses)
            QDBusConnection::disconnectFromBus(bus.name());
    }

    ManyReaders(const ManyReaders&) = delete;
    ManyReaders& operator=(const ManyReaders&) = delete;

    /// Each asks for the window's elements, then all of them for their roles, names and states at once.
    void askRound(const QString& window)
    {
        std::vector<QDBusPendingCall> children;
        for (QDBusConnection& bus : m_buses)
            children.push_back(ask(bus, window, kAccessible, "GetChildren"));
        std::vector<std::tuple<QString, QDBusPendingCall, QDBusPendingCall, QDBusPendingCall>> questions;
        for (size_t index = 0; index < children.size(); ++index) {
            children[index].waitForFinished();
            for (const QString& path : pathsIn(children[index].reply())) {
                QDBusConnection& bus = m_buses[index];
                questions.emplace_back(path, ask(bus, path, kAccessible, "GetRoleName"),
                    ask(bus, path, kProperties, "Get", {kAccessible, "Name"}), ask(bus, path, kAccessible, "GetState"));
            }
        }
        for (auto& [path, role, name, state] : questions) {
            for (QDBusPendingCall* answer : {&role, &name, &state}) {
                answer->waitForFinished();
                ++m_asked;
                // An element that went before its question came is no longer there, or no longer offers what it did:
                // any other failure is a fault.
                const QDBusError::ErrorType error = answer->isError() ? answer->error().type() : QDBusError::NoError;
                if (answer->reply().type() == QDBusMessage::InvalidMessage)
                    ++m_unanswered;
                else if (error != QDBusError::NoError && error != QDBusError::UnknownObject
                    && error != QDBusError::UnknownInterface)
                    m_faults << answer->error().message();
            }
            if (!role.isError())
                m_roles[path].insert(role.reply().arguments().value(0).toString());
        }
    }

    int asked() const { return m_asked; }
    int unanswered() const { return m_unanswered; }
    const QStringList& faults() const { return m_faults; }
    /// The elements that were answered for with more than one role, as another element's answers would be.
    QStringList recast() const
    {
        QStringList paths;
        for (const auto& [path, roles] : m_roles) {
            if (roles.size() > 1)
                paths << path + ": " + QStringList(roles.begin(), roles.end()).join(", ");
        }
        return paths;
    }

private:
    QDBusPendingCall ask(QDBusConnection& bus, const QString& path, const QString& interface, const QString& method,
        const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(m_service, path, interface, method);
        message.setArguments(arguments);
        return bus.asyncCall(message, kAnswerMilliseconds);
    }

    static QStringList pathsIn(const QDBusMessage& reply)
    {
        const QVariant answer = reply.arguments().value(0);
        if (reply.type() != QDBusMessage::ReplyMessage || answer.metaType() != QMetaType::fromType<QDBusArgument>())
            return {};
        return test::pathsOfReferences(answer);
    }

    QString m_service;
    std::vector<QDBusConnection> m_buses;
    std::map<QString, QSet<QString>> m_roles;
    int m_asked = 0;
    int m_unanswered = 0;
    QStringList m_faults;
};

/// Twenty readers ask about every element at once while stories open and scroll: every question is answered, no
/// element is answered for as another, and the application lives on.
TEST_F(ReaderQuestions, TwentyReadersAskTogetherWhileStoriesOpenAndScroll)
{
    if (test::relaunchStage() == kOnTheDesktop)
        return workThroughStories();

    test::DesktopReader reader;
    ASSERT_EQ(reader.complaint(), "");
    const auto application = launch(reader);
    ASSERT_TRUE(heardFrom(*application, kShowingMark)) << "the application stopped short";
    QString window;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const QDBusMessage windows = reader.callElement(kRootPath, kAccessible, "GetChildren");
            const auto list = windows.arguments().value(0).value<QDBusArgument>();
            if (windows.type() != QDBusMessage::ReplyMessage)
                return false;
            list.beginArray();
            if (!list.atEnd()) {
                QString service;
                QDBusObjectPath path;
                list.beginStructure();
                list >> service >> path;
                list.endStructure();
                window = path.path();
            }
            return !window.isEmpty();
        },
        30s));

    ManyReaders readers(reader);
    int rounds = 0;
    // Between rounds the readers wait as long as a round took, as readers that ask in bursts do.
    const bool worked = test::waitUntil(
        [&] {
            readers.askRound(window);
            ++rounds;
            return QFile::exists(stepPath("worked")) || !readers.faults().isEmpty();
        },
        240s);
    ASSERT_TRUE(readers.faults().isEmpty()) << readers.faults().join("\n").toStdString();
    ASSERT_TRUE(worked) << "the stories never ended: " << readers.asked() << " questions";
    std::printf("%d rounds, %d questions\n", rounds, readers.asked());
    EXPECT_GT(rounds, 1);
    EXPECT_EQ(readers.unanswered(), 0);
    EXPECT_TRUE(readers.recast().isEmpty()) << readers.recast().join("\n").toStdString();

    files::write(stepPath("done"), {});
    EXPECT_EQ(application->wait(120s), 0);
}

} // namespace
} // namespace vzt
