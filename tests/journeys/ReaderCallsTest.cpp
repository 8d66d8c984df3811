#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "tests/journeys/DesktopReader.h"
#include "tests/support/application/Journey.h"
#include "tools/newsroom/news/News.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QXmlStreamReader>

#include <limits>
#include <map>
#include <set>

namespace vzt {
namespace {

using drive::kDone;

using namespace test::atspi;
using test::kOnTheDesktop;
/// How the application tells the reader that a screen shows, on a line of its own.
const QByteArray kShowingMark = "showing ";
const QString kArticleBody = "The Marrow Bay cannery will take on forty";
/// What the reader finds in the search field: a word, a dash and a letter beyond ASCII.
const QString kTyped = "ferry \u2014 caf\u00e9";
/// A call with its own arguments answers within this, whatever its numbers.
constexpr qint64 kLongestAnswerMilliseconds = 1000;

/// One method as an element offers it: its interface, its name and the types of what it takes.
struct Method {
    QString interface;
    QString name;
    QStringList takes;
};

/// The methods that the element says it has, and its properties, as a reader learns them from the element itself.
std::pair<std::vector<Method>, std::vector<std::pair<QString, QString>>> methodsOf(const QString& introspection)
{
    std::vector<Method> methods;
    std::vector<std::pair<QString, QString>> properties;
    QXmlStreamReader xml(introspection);
    QString interface;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attribute = [&](const char* name) { return xml.attributes().value(name).toString(); };
        if (xml.name() == u"interface")
            interface = attribute("name");
        else if (xml.name() == u"method")
            methods.push_back({interface, attribute("name"), {}});
        else if (xml.name() == u"arg" && !methods.empty() && attribute("direction") != "out")
            methods.back().takes << attribute("type");
        else if (xml.name() == u"property")
            properties.emplace_back(interface, attribute("name"));
    }
    return {methods, properties};
}

/// A value of a type, at a number far out of any range that an element has.
QVariant valueOf(const QString& type, int number)
{
    if (type == "u")
        return uint(number);
    if (type == "b")
        return true;
    if (type == "d")
        return double(number) * 1e300;
    if (type == "s")
        return QString(64, u'x');
    if (type == "v")
        return QVariant::fromValue(QDBusVariant(number));
    return number;
}

/// A value of another type than the one given.
QVariant wrongValueFor(const QString& type)
{
    return type == "s" || type == "v" ? QVariant(7) : QVariant(QString("seven"));
}

/// The screens that the reader asks on in turn: the menu's search field with what was typed, a story, the settings,
/// and the feedback page, with their fields, texts, headings, pictures, buttons and choices, and the page's own
/// elements with its form.
const QStringList kScreens = {
    "tap Menu\nwait Settings\ntap Search\ntype '" + kTyped + "'",
    QString("open vztnewsiphone://link/story,%1\nwait '%2'").arg(newsroom::news::kPlainStory.id).arg(kArticleBody),
    "tap Done\ngone '" + kArticleBody + "'\ntap Cancel\nwait Settings\ntap Settings\nwait 'Story Font Size'",
    "tap 'Send Feedback'\nwait 'Spotted a mistake'",
};

class ReaderCalls : public test::Journey {
protected:
    /// In the relaunched process: shows each screen in turn, and holds still on it until the reader is done with it.
    void showScreens()
    {
        ASSERT_EQ(open(), kDone);
        for (qsizetype screen = 0; screen < kScreens.size(); ++screen) {
            ASSERT_EQ(driver.run(kScreens[screen]), kDone) << screen;
            driver.settle();
            std::printf("%s%lld\n", kShowingMark.constData(), (long long)screen);
            std::fflush(stdout);
            clock::setFrozen(true);
            ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(donePath(screen)); }, 600s)) << "never done";
            clock::setFrozen(false);
        }
    }

    /// Starts the application on the reader's desktop.
    void launchAlongside()
    {
        reader = std::make_unique<test::DesktopReader>();
        ASSERT_EQ(reader->complaint(), "");
        application = test::relaunchAlongside(kOnTheDesktop, reader->environment());
    }

    /// Waits until the application shows the next screen: false if it stopped short.
    bool nextScreen()
    {
        for (QByteArray line; !line.startsWith(kShowingMark);) {
            line = application->readLine(120s);
            if (line.isEmpty())
                return false;
            said += line;
        }
        return test::waitUntil([&] { return !reader->read().empty(); }, 10s);
    }

    /// Lets the application go on from the screen shown.
    void doneWith(qsizetype screen) { files::write(donePath(screen), {}); }

    /// The paths of the root, its window and one element of each role there is.
    QStringList elementsOfEveryRole()
    {
        QStringList paths{kRootPath};
        const auto window = reader->callElement(kRootPath, kAccessible, "GetChildAtIndex", {0}).arguments().value(0);
        paths << test::pathOfReference(window);
        QSet<QString> roles;
        for (const test::DesktopElement& element : reader->read()) {
            if (!roles.contains(element.role) || element.role == "text")
                paths << element.path;
            roles.insert(element.role);
        }
        return paths;
    }

    /// Calls every method that an element of the screen has on every kind of element there, with arguments that are
    /// not its own, and then with its own at numbers far out of range.
    void callEveryMethodWrongly();

    static QString donePath(qsizetype screen) { return test::home() + "/done" + QString::number(screen); }

    /// Only the test's own process has a desktop, which the application joins.
    std::unique_ptr<test::DesktopReader> reader;
    std::unique_ptr<test::ChildProcess> application;
    /// What the application printed, for a failure's message.
    QByteArray said;
};

/// Every method of every kind of element is called as a careless or hostile reader might: with too few arguments, with
/// each of the wrong type, and with one too many. Each call is answered with an error. Called with its own arguments
/// at numbers far beyond any text, list or screen, each is answered at once. The application lives through it all.
TEST_F(ReaderCalls, EveryCallIsAnsweredAndOneWithWrongArgumentsWithAnError)
{
    if (test::relaunchStage() == kOnTheDesktop)
        return showScreens();
    launchAlongside();
    for (qsizetype screen = 0; screen < kScreens.size(); ++screen) {
        ASSERT_TRUE(nextScreen()) << "the application stopped short before screen " << screen << ":\n"
                                  << said.constData();
        SCOPED_TRACE(screen);
        callEveryMethodWrongly();
        doneWith(screen);
    }
    EXPECT_EQ(application->wait(120s), 0);
}

/// The search field, asked over the bus as a reader asks, answers in characters: a dash and an accented letter by
/// their code points, the pieces within a box, and words by their ends. It cannot be edited by readers, and says so.
TEST_F(ReaderCalls, TheFieldAnswersInCharactersAndRefusesEdits)
{
    if (test::relaunchStage() == kOnTheDesktop)
        return showScreens();
    launchAlongside();
    ASSERT_TRUE(nextScreen()) << said.constData();

    const auto elements = reader->read();
    const auto field = std::ranges::find_if(
        elements, [](const auto& element) { return element.role == "text" && element.name == "Search"; });
    ASSERT_NE(field, elements.end());
    const auto ask = [&](const QString& interface, const QString& method, const QVariantList& arguments) {
        return reader->callElement(field->path, interface, method, arguments).arguments();
    };
    EXPECT_EQ(ask(kText, "GetText", {0, -1}).value(0), kTyped);
    const int length = int(kTyped.toUcs4().size());
    EXPECT_EQ(ask(kText, "GetCharacterAtOffset", {0}).value(0), int('f'));
    EXPECT_EQ(ask(kText, "GetCharacterAtOffset", {6}).value(0), 0x2014);
    EXPECT_EQ(ask(kText, "GetCharacterAtOffset", {length - 1}).value(0), 0xe9);
    for (const int outside : {-1, length, std::numeric_limits<int>::max()})
        EXPECT_EQ(ask(kText, "GetCharacterAtOffset", {outside}).value(0), 0) << outside;

    // By word ends: the word, then the spaces and the dash before the next one with it.
    constexpr uint kWordEnd = 2;
    EXPECT_EQ(ask(kText, "GetTextAtOffset", {0, kWordEnd}), (QVariantList{"ferry", 0, 5}));
    EXPECT_EQ(ask(kText, "GetTextAtOffset", {6, kWordEnd}), (QVariantList{" \u2014 caf\u00e9", 5, length}));

    // All of the field's box holds all of its text; a box beside it holds none.
    const QRect box = field->extents;
    constexpr uint kScreen = 0;
    constexpr uint kNoClip = 0;
    const auto ranges = [&](const QRect& within) {
        const QVariant answer = ask(kText, "GetBoundedRanges",
            {within.x(), within.y(), within.width(), within.height(), kScreen, kNoClip, kNoClip})
                                    .value(0);
        QStringList pieces;
        const auto list = answer.value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            int start = 0, end = 0;
            QString text;
            QDBusVariant value;
            list.beginStructure();
            list >> start >> end >> text >> value;
            list.endStructure();
            pieces << QString("%1-%2 %3").arg(start).arg(end).arg(text);
        }
        list.endArray();
        return pieces;
    };
    EXPECT_EQ(ranges(box.adjusted(-2, -2, 2, 2)), QStringList{QString("0-%1 %2").arg(length).arg(kTyped)});
    EXPECT_EQ(ranges(box.translated(box.width() + 10, 0)), QStringList());

    // Readers cannot edit it, however far the numbers run, and it keeps what was typed.
    const QString kEditable = "org.a11y.atspi.EditableText";
    EXPECT_EQ(ask(kEditable, "InsertText", {std::numeric_limits<int>::max(), "x", 1}), QVariantList{false});
    EXPECT_EQ(ask(kEditable, "DeleteText", {0, length}), QVariantList{false});
    EXPECT_EQ(ask(kEditable, "SetTextContents", {"harbour"}), QVariantList{false});
    EXPECT_EQ(ask(kText, "GetText", {0, -1}).value(0), kTyped);

    for (qsizetype screen = 0; screen < kScreens.size(); ++screen) {
        ASSERT_TRUE(screen == 0 || nextScreen()) << said.constData();
        doneWith(screen);
    }
    EXPECT_EQ(application->wait(120s), 0);
}

void ReaderCalls::callEveryMethodWrongly()
{
    // What any element offers, every element is asked, as a reader that does not look first might; the field is
    // asked to edit its text too.
    const QStringList paths = elementsOfEveryRole();
    std::map<std::pair<QString, QString>, Method> methods{
        {{"org.a11y.atspi.EditableText", "InsertText"}, {"org.a11y.atspi.EditableText", "InsertText", {"i", "s", "i"}}},
        {{"org.a11y.atspi.EditableText", "DeleteText"}, {"org.a11y.atspi.EditableText", "DeleteText", {"i", "i"}}}};
    std::set<std::pair<QString, QString>> properties;
    for (const QString& path : paths) {
        const QDBusMessage introspection
            = reader->callElement(path, "org.freedesktop.DBus.Introspectable", "Introspect");
        ASSERT_EQ(introspection.type(), QDBusMessage::ReplyMessage) << qPrintable(path);
        const auto [offered, itsProperties] = methodsOf(introspection.arguments().value(0).toString());
        EXPECT_FALSE(offered.empty()) << qPrintable(path);
        for (const Method& method : offered) {
            // The bus's own library answers these for every process, whatever they carry.
            if (method.interface != "org.freedesktop.DBus.Peer")
                methods[{method.interface, method.name}] = method;
        }
        properties.insert(itsProperties.begin(), itsProperties.end());
    }
    // Those of the elements, their texts, actions and values, and of the application.
    EXPECT_GT(methods.size(), 50);

    for (const QString& path : paths) {
        for (const auto& [key, method] : methods) {
            const std::string where = (path + ' ' + method.interface + '.' + method.name).toStdString();
            std::vector<QVariantList> wrong;
            QVariantList own;
            for (const QString& type : method.takes)
                own << valueOf(type, 0);
            if (!own.isEmpty())
                wrong.push_back(own.mid(0, own.size() - 1));
            for (qsizetype index = 0; index < own.size(); ++index) {
                QVariantList mistyped = own;
                mistyped[index] = wrongValueFor(method.takes[index]);
                wrong.push_back(mistyped);
            }
            wrong.push_back(own + QVariantList{1});
            for (const QVariantList& arguments : wrong) {
                const QDBusMessage reply = reader->callElement(path, method.interface, method.name, arguments);
                EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << where << " with " << arguments.size();
            }
            // Properties are called one by one below.
            if (method.interface == "org.freedesktop.DBus.Properties")
                continue;
            for (const int number : {std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::max()}) {
                QVariantList arguments;
                for (const QString& type : method.takes)
                    arguments << valueOf(type, number);
                QElapsedTimer answering;
                answering.start();
                const QDBusMessage reply = reader->callElement(path, method.interface, method.name, arguments);
                EXPECT_NE(reply.type(), QDBusMessage::InvalidMessage) << where << " at " << number << ": no answer";
                EXPECT_LT(answering.elapsed(), kLongestAnswerMilliseconds) << where << " at " << number;
            }
        }
        for (const auto& [interface, name] : properties) {
            const QDBusMessage reply
                = reader->callElement(path, "org.freedesktop.DBus.Properties", "Get", {interface, name});
            EXPECT_NE(reply.type(), QDBusMessage::InvalidMessage) << qPrintable(path + ' ' + interface + name);
        }
    }

    EXPECT_EQ(reader->callElement(kRootPath, kAccessible, "GetRoleName").arguments().value(0), "application");
}

} // namespace
} // namespace vzt
