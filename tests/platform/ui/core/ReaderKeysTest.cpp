#include "platform/ui/core/ReaderKeys.h"

#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Input.h"
#include "tests/support/Testing.h"
#include "tests/support/ui/TestWindow.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

namespace vzt::ui {
namespace {

using namespace std::chrono_literals;

/// A key as the registry is told of it.
struct ToldKey {
    uint type = 0;
    QString name;
    bool isText = false;

    bool operator==(const ToldKey&) const = default;
};

void PrintTo(const ToldKey& key, std::ostream* out)
{
    *out << key.type << ' ' << key.name.toStdString() << (key.isText ? " text" : "");
}

/// Stands in for the desktop's registry of readers, whose reader keeps the keypad's Enter. It answers once `held`
/// keys have come, the last first, and leaves unanswered the ones that `ignored` names.
class Registry : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override
    {
        const QDBusArgument argument = call.arguments().value(0).value<QDBusArgument>();
        signatures.insert(argument.currentSignature());
        ToldKey key;
        int id = 0, code = 0, modifiers = 0, time = 0;
        argument.beginStructure();
        argument >> key.type >> id >> code >> modifiers >> time >> key.name >> key.isText;
        argument.endStructure();
        told.push_back(key);
        if (ignored.contains(key.name))
            return true;
        call.setDelayedReply(true);
        waiting.push_back(call.createReply(key.name == "KP_Enter"));
        if (int(waiting.size()) >= held) {
            for (auto reply = waiting.rbegin(); reply != waiting.rend(); ++reply)
                bus.send(*reply);
            waiting.clear();
        }
        return true;
    }

    int held = 1;
    QStringList ignored;
    QSet<QString> signatures;
    std::vector<ToldKey> told;
    std::vector<QDBusMessage> waiting;
};

/// What the application has of the keys.
class Target : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return QObject::event(event);
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const QString text = key.text().trimmed();
        had << (event->type() == QEvent::KeyPress ? "+" : "-") + (text.isEmpty() ? "?" : text);
        return true;
    }

    QStringList had;
};

/// A bus of the test's own, with the registry on it.
class ReaderKeysTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_daemon.isStarted());
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        ASSERT_FALSE(m_address.isEmpty());
        m_registryConnection = QDBusConnection::connectToBus(m_address, "registry");
        ASSERT_TRUE(
            m_registryConnection.registerVirtualObject("/org/a11y/atspi/registry/deviceeventcontroller", &registry));
        ASSERT_TRUE(m_registryConnection.registerService(kRegistry));
        application = QDBusConnection::connectToBus(m_address, "application");
        ASSERT_TRUE(application.isConnected());
    }

    void TearDown() override
    {
        QDBusConnection::disconnectFromBus("application");
        QDBusConnection::disconnectFromBus("registry");
    }

    /// Hands `keys` a key on its way to the target, as the window system delivers one.
    bool type(ReaderKeys& keys, QEvent::Type type, Qt::Key code, const QString& text, Qt::KeyboardModifiers held = {})
    {
        const QKeyEvent key(type, code, held, text);
        return keys.take(target, key);
    }

    const QString kRegistry = "org.a11y.atspi.Registry";
    Registry registry;
    QDBusConnection application{"none"};
    Target target;

private:
    test::ChildProcess m_daemon{
        "dbus-daemon", {"--session", "--nofork", "--print-address", "--address=unix:dir=" + test::home()}};
    QString m_address;
    QDBusConnection m_registryConnection{"none"};
};

TEST_F(ReaderKeysTest, AKeyThatAReaderKeepsNeverArrivesAndTheOthersComeInTheOrderTyped)
{
    ReaderKeys keys(application, kRegistry);
    registry.held = 5;
    EXPECT_TRUE(type(keys, QEvent::KeyPress, Qt::Key_F, "f"));
    EXPECT_TRUE(type(keys, QEvent::KeyRelease, Qt::Key_F, "f"));
    EXPECT_TRUE(type(keys, QEvent::KeyPress, Qt::Key_Enter, "\r", Qt::KeypadModifier));
    EXPECT_TRUE(type(keys, QEvent::KeyRelease, Qt::Key_Enter, "\r", Qt::KeypadModifier));
    EXPECT_TRUE(type(keys, QEvent::KeyPress, Qt::Key_E, "e"));

    // Nothing goes on before its answer, though the answers come last first.
    ASSERT_TRUE(test::waitUntil([&] { return registry.told.size() == 5 && keys.waiting() == 0; }));
    test::settle();
    EXPECT_THAT(target.had, testing::ElementsAre("+f", "-f", "+e"));
    EXPECT_THAT(registry.told,
        testing::ElementsAre(ToldKey{0, "f", true}, ToldKey{1, "f", true}, ToldKey{0, "KP_Enter", false},
            ToldKey{1, "KP_Enter", false}, ToldKey{0, "e", true}));
    // As the registry takes a key from the toolkit's own bridge, and hands it to the readers.
    EXPECT_THAT(registry.signatures, testing::ElementsAre("(uiiiisb)"));
}

TEST_F(ReaderKeysTest, AReaderThatDoesNotAnswerKeepsNothingAndHoldsTheKeysBehindItOnlySoLong)
{
    ReaderKeys keys(application, kRegistry, 300ms);
    registry.ignored = {"Tab"};
    EXPECT_TRUE(type(keys, QEvent::KeyPress, Qt::Key_Tab, "\t"));
    EXPECT_TRUE(type(keys, QEvent::KeyPress, Qt::Key_A, "a"));
    ASSERT_TRUE(test::waitUntil([&] { return registry.told.size() == 2; }));
    test::settle();
    EXPECT_THAT(target.had, testing::ElementsAre()) << "the answered key waits behind the one that was not";

    ASSERT_TRUE(test::waitUntil([&] { return keys.waiting() == 0; }, 5s));
    test::settle();
    EXPECT_THAT(target.had, testing::ElementsAre("+?", "+a"));
}

TEST_F(ReaderKeysTest, ARegistryThatStopsAnsweringHoldsNoKeysUntilItAnswersAgain)
{
    constexpr auto kLimit = 600ms;
    ReaderKeys keys(application, kRegistry, kLimit);
    registry.ignored = {"a", "b", "c"};
    EXPECT_TRUE(type(keys, QEvent::KeyPress, Qt::Key_A, "a"));
    // Typed halfway through the first key's wait, so that its own would end well after that one's.
    QTimer::singleShot(kLimit / 2, [&] { type(keys, QEvent::KeyPress, Qt::Key_B, "b"); });
    ASSERT_TRUE(test::waitUntil([&] { return registry.told.size() == 2; }));
    ASSERT_TRUE(test::waitUntil([&] { return !target.had.isEmpty(); }, 5s));
    test::settle();
    EXPECT_TRUE(keys.hangs());
    EXPECT_THAT(target.had, testing::ElementsAre("+a", "+b")) << "the key behind the one that had no answer";

    // Told to the registry still, but no longer held for it.
    EXPECT_TRUE(type(keys, QEvent::KeyPress, Qt::Key_C, "c"));
    EXPECT_TRUE(type(keys, QEvent::KeyRelease, Qt::Key_C, "c"));
    test::settle();
    EXPECT_THAT(target.had, testing::ElementsAre("+a", "+b", "+c", "-c"));
    ASSERT_TRUE(test::waitUntil([&] { return registry.told.size() == 4; }));

    // Once it answers a key again, the keys wait for its answers again, and what a reader keeps stays away.
    registry.ignored.clear();
    EXPECT_TRUE(type(keys, QEvent::KeyPress, Qt::Key_F, "f"));
    ASSERT_TRUE(test::waitUntil([&] { return !keys.hangs(); }));
    test::settle();
    registry.held = 2;
    EXPECT_TRUE(type(keys, QEvent::KeyPress, Qt::Key_Enter, "\r", Qt::KeypadModifier));
    ASSERT_TRUE(test::waitUntil([&] { return registry.told.size() == 6; }));
    test::settle();
    EXPECT_EQ(keys.waiting(), 1);
    EXPECT_TRUE(type(keys, QEvent::KeyPress, Qt::Key_G, "g"));
    ASSERT_TRUE(test::waitUntil([&] { return keys.waiting() == 0; }));
    test::settle();
    EXPECT_THAT(target.had, testing::ElementsAre("+a", "+b", "+c", "-c", "+f", "+g"));
}

/// Counts the keys that reach the window.
class KeysThatArrive : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        return false;
    }

    int count = 0;
};

TEST_F(ReaderKeysTest, AKeyThatTheWindowSystemDeliversReachesTheWindowOnlyPastTheReaders)
{
    const test::TestWindow window;
    KeysThatArrive arrived;
    desktop::window().installEventFilter(&arrived);
    showKeysToReadersFirst(application);
    registry.held = 2;

    input::key(Qt::Key_A, {}, "a");
    EXPECT_EQ(arrived.count, 0) << "before the readers have answered";
    ASSERT_TRUE(test::waitUntil([&] { return arrived.count == 2; }));
    input::key(Qt::Key_Enter, Qt::KeypadModifier, "\r");
    ASSERT_TRUE(test::waitUntil([&] { return registry.told.size() == 4 && registry.waiting.empty(); }));
    test::settle();
    EXPECT_EQ(arrived.count, 2) << "the key that a reader kept";
}

} // namespace
} // namespace vzt::ui
