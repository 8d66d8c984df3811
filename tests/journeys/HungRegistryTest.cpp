#include "platform/foundation/Files.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/ReaderKeys.h"
#include "tests/journeys/DesktopReader.h"
#include "tests/support/application/Journey.h"

#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <memory>

namespace vzt {
namespace {

using namespace std::chrono_literals;
using drive::kDone;
using test::kOnTheDesktop;

/// Said by the application once its window has the keyboard.
const QByteArray kReady = "keyboard ready";
/// A key that a reader's registry would let go at once, if it answered.
constexpr std::chrono::milliseconds kPrompt = 1s;
constexpr int kKeys = 4;

/// Counts the keys that reach the window.
class KeysThatArrive : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::KeyPress;
        return false;
    }

    int count = 0;
};

QString stoppedPath()
{
    return test::home() + "/registry stopped";
}

/// The registry of readers on the desktop's accessibility bus stops answering but stays on the bus, as a registry
/// that hangs does. The first key typed then waits out its limit, but those after it reach the window at once.
class HungRegistry : public test::Journey {
protected:
    /// In the relaunched process: types keys on the desktop's keyboard once the registry hangs.
    void typeWhileItHangs()
    {
        ASSERT_EQ(open(), kDone);
        QWindow& window = ui::desktop::window();
        window.requestActivate();
        ASSERT_TRUE(test::waitUntil([&] { return window.isActive(); }, 5s)) << "the window has no keyboard";
        KeysThatArrive arrived;
        window.installEventFilter(&arrived);
        std::printf("%s\n", kReady.constData());
        std::fflush(stdout);
        ASSERT_TRUE(test::waitUntil([] { return QFile::exists(stoppedPath()); }, 60s));

        for (int key = 0; key < kKeys; ++key) {
            QElapsedTimer waited;
            waited.start();
            ASSERT_EQ(test::execute("xdotool", {"key", "a"}), 0);
            ASSERT_TRUE(test::waitUntil([&] { return arrived.count > key; }, 20s)) << key;
            const auto lag = std::chrono::milliseconds(waited.elapsed());
            std::printf("key %d reached the window after %lld ms\n", key + 1, (long long)lag.count());
            std::fflush(stdout);
            if (key == 0)
                EXPECT_LT(lag, ui::ReaderKeys::kAnswerLimit + kPrompt);
            else
                EXPECT_LT(lag, kPrompt) << "key " << key + 1 << " waited for a registry that did not answer the first";
        }
    }
};

TEST_F(HungRegistry, OnlyTheFirstKeyWaitsForIt)
{
    if (test::relaunchStage() == kOnTheDesktop)
        return typeWhileItHangs();
    test::DesktopReader reader;
    ASSERT_EQ(reader.complaint(), "");
    const auto application = test::relaunchAlongside(kOnTheDesktop, reader.environment());
    QByteArray said;
    for (QByteArray line; !line.startsWith(kReady);) {
        line = application->readLine(120s);
        ASSERT_FALSE(line.isEmpty()) << "the application stopped short:\n" << said.constData();
        said += line;
    }

    const QString readerName = "keeper of the registry";
    QDBusConnection bus = reader.connectAnotherReader(readerName);
    const QDBusMessage owner = bus.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                            "org.freedesktop.DBus", "GetConnectionUnixProcessID")
        << test::atspi::kRegistry);
    QDBusConnection::disconnectFromBus(readerName);
    const pid_t registry = pid_t(owner.arguments().value(0).toUInt());
    ASSERT_GT(registry, 0) << owner.errorMessage().toStdString();
    ASSERT_EQ(::kill(registry, SIGSTOP), 0);
    // Stopped, it would outlive the desktop.
    const std::unique_ptr<const pid_t, void (*)(const pid_t*)> resumes(
        &registry, [](const pid_t* stopped) { ::kill(*stopped, SIGCONT); });
    files::write(stoppedPath(), {});
    const int status = application->wait(120s);
    std::printf("%s%s", said.constData(), application->readAllStandardOutput().constData());
    EXPECT_EQ(status, 0);
}

} // namespace
} // namespace vzt
