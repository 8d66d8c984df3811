/*
 * Runs the system layer against real sockets, files, processes and D-Bus buses, and checks what
 * reaches the application and what is refused. Most delivery tests launch a Diary as the
 * application delegate and compare its entries, so both the order of calls and the state during
 * each count. The Instance tests let one InstanceSocket claim and serve on the main loop while
 * messages come from another thread or over a non-blocking connection, as a blocking send on the
 * main thread would stop the loop that has to answer it. Tests of time limits and memory warnings
 * move the clock by hand.
 */
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/system/desktop/Desktop.h"
#include "platform/system/desktop/MemoryWarnings.h"
#include "platform/system/desktop/NowPlaying.h"
#include "platform/system/launch/InstanceSocket.h"
#include "platform/system/sharing/ActivityViewController.h"
#include "platform/system/sharing/MailComposeViewController.h"
#include "tests/support/Testing.h"
#include "tests/support/ui/TestWindow.h"
#include "tools/drive/Driver.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QGuiApplication>
#include <QLocalSocket>

#include <future>
#include <thread>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vzt::sys {
namespace {

using Kind = Delivery::Kind;

/// Writes down each call with the state that it came in: Active, Inactive or Background.
struct Diary : ApplicationDelegate {
    // The state's number picks the letter, so this relies on Active, Inactive and Background being
    // 0, 1 and 2. A push that arrives while active is noted as "push@A".
    void note(const QString& call) { entries.append(call + '@' + "AIB"[int(lifecycle::state())]); }
    // Empties the diary as it answers, so a second call tells only what came since the first.
    QString take() { return std::exchange(entries, {}).join(' '); }

    void didFinishLaunching(const LaunchOptions& options) override
    {
        // A launch that carries a push is told apart from a plain one here; the push itself is
        // still expected as an entry of its own after it.
        note(options.remoteNotification ? "launch+push" : "launch");
    }
    void applicationWillTerminate() override { note("end"); }
    bool openURL(const Url& url) override { return note(url.toString()), true; }
    bool continueUserActivity(const UserActivity& activity) override
    {
        // The comma operator notes the call first and then answers true, which reports the
        // activity as handled.
        return note("web:" + activity.webpageUrl.path()), true;
    }
    // Echoes the request as the reply, so a test can recognise what it sent in what the driver
    // prints.
    void handleWatchRequest(const QVariantMap& request, WatchReply reply) override { note("watch"), reply(request); }
    void didRegisterForRemoteNotifications(const QByteArray& token) override { note(token.toHex()); }
    void didReceiveRemoteNotification(const QVariantMap&, Completion) override { note("push"); }
    void handleActionWithIdentifier(const QString& action, const QVariantMap&, Completion) override { note(action); }
    std::vector<NotificationCategory> notificationCategories() const override
    {
        // FOLLOW alone is marked as a Background action. The launch cases, the driver's script and
        // the notification test all depend on that difference from SHARE.
        return {{"NEWS", {{"SHARE", "Share"}, {"FOLLOW", "Follow", NotificationAction::Activation::Background}}}};
    }

    QStringList entries;
};

TEST(Deliveries, LaunchInTheStateThatTheirCauseAsksFor)
{
    // Each row holds a cause, the entries it must leave and the state afterwards. An opened push
    // launches as "launch+push", while an action chosen on a push launches as plain "launch" and
    // then arrives under its own name. FOLLOW and the watch request never bring the application
    // out of the background.
    const std::tuple<Delivery, const char*, ApplicationState> cases[] = {
        {{}, "launch@I", ApplicationState::Active},
        {{Kind::Url, "news://a"}, "launch@I news://a@I", ApplicationState::Active},
        {{Kind::Push}, "launch+push@I push@I", ApplicationState::Active},
        {{Kind::Push, "SHARE"}, "launch@I SHARE@I", ApplicationState::Active},
        {{Kind::Push, "FOLLOW"}, "launch@B FOLLOW@B", ApplicationState::Background},
        {{Kind::Watch}, "launch@B watch@B", ApplicationState::Background},
    };
    for (const auto& [cause, calls, state] : cases) {
        const auto diary = std::make_shared<Diary>();
        launch(diary, cause);
        EXPECT_EQ(diary->take(), calls);
        EXPECT_EQ(lifecycle::state(), state) << calls;
    }
}

TEST(Deliveries, ReachARunningApplicationThroughTheDriver)
{
    const auto diary = std::make_shared<Diary>();
    launch(diary);
    const QString push = test::home() + "/push.json";
    files::write(push, R"({"aps": {"alert": "Bridge closed"}})");

    QString printed;
    drive::Driver driver;
    driver.setPrinter([&](const QString& text) { printed += text; });
    EXPECT_EQ(driver.run(QString("push %1\npush %1 OPEN\npush %1 FOLLOW\nevent background\npush %1\n"
                                 "watch '{\"a\":1}'\nopen https://town.test/story")
                             .arg(push)),
        drive::kDone);
    shutDown();
    // Shutting down comes last and is noted in the background, although the link had just brought
    // the application forward.
    EXPECT_EQ(diary->take(), "launch@I push@A push@I FOLLOW@B push@B watch@B web:/story@I end@B");
    EXPECT_EQ(printed, R"({"a":1})");

    // A script with an unknown event, broken JSON, a missing file or a malformed URL has to fail,
    // not pass as done.
    for (const char* mistake : {"event earthquake", "watch '['", "push /no/such/file", "open nonsense"})
        EXPECT_FALSE(driver.run(mistake)) << mistake;
}

TEST(Deliveries, OversizedOnesAreRefusedWithoutReadingThemWhole)
{
    // 300 MB against a ceiling of 150 MB for the whole process: reading the file into memory even
    // once would break the ceiling.
    constexpr qint64 kHuge = 300 << 20;
    constexpr long kMostKilobytes = 150 << 10;
    // Sparse, so that making it costs nothing.
    const QString huge = test::home() + "/huge.json";
    QFile making(huge);
    ASSERT_TRUE(making.open(QIODevice::WriteOnly) && making.resize(kHuge));
    making.close();
    const QString fits = test::home() + "/fits.json";
    // The JSON around the text takes 22 bytes, 19 before it and 3 after, so the file ends 8 bytes
    // short of the limit and must be accepted.
    files::write(fits, R"({"aps": {"alert": ")" + QByteArray(Delivery::kLargestSize - 30, 'x') + R"("}})");

    // Answers the refusal's text, or an empty string when the parse gave a delivery. Comparing
    // with "" therefore checks for acceptance.
    const auto complaint = [](const Delivery::Parsed& parsed) {
        const auto* text = std::get_if<QString>(&parsed);
        return text ? *text : QString();
    };
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(complaint(Delivery::push(huge)), huge + " is larger than 4 MB");
    // This device reports a size of 0 and never ends, so a check of the file's size cannot catch
    // it; the reading itself has to stop at the limit.
    EXPECT_EQ(complaint(Delivery::push("/dev/zero")), "/dev/zero is larger than 4 MB");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes and as the highest value so far, so memory that was taken
    // and already freed still shows.
    EXPECT_LT(usage.ru_maxrss, kMostKilobytes);

    EXPECT_EQ(complaint(Delivery::push(fits)), "");
    // The text alone fills the limit, and the 9 characters of JSON around it push the whole over.
    const QString longJson = R"({"a": ")" + QString(Delivery::kLargestSize, 'x') + R"("})";
    EXPECT_EQ(complaint(Delivery::watch(longJson)), "the watch request is larger than 4 MB");
    EXPECT_EQ(complaint(Delivery::activity(longJson)), "the activity is larger than 4 MB");

    // Written straight to the running instance's socket, the same payloads meet the same limit.
    const QVariantMap longPayload{{"a", QString(Delivery::kLargestSize, 'x')}};
    for (const auto& [kind, what] :
        {std::pair{Kind::Push, "the push"}, {Kind::Watch, "the watch request"}, {Kind::Activity, "the activity"}}) {
        EXPECT_EQ(complaint(Delivery::fromMessage(Delivery{kind, {}, longPayload}.toMessage())),
            QString(what) + " is larger than 4 MB");
    }
    // The limit covers the action's text as well as the payload, here with no payload and one
    // character too many.
    EXPECT_EQ(
        complaint(Delivery::fromMessage(Delivery{Kind::Push, QString(Delivery::kLargestSize + 1, 'x')}.toMessage())),
        "the push is larger than 4 MB");
    // A message of ordinary size survives the way out and back with its payload whole.
    const auto fitting = Delivery::fromMessage(Delivery{Kind::Push, "OPEN", {{"a", QString(1000, 'x')}}}.toMessage());
    ASSERT_TRUE(std::holds_alternative<Delivery>(fitting));
    EXPECT_EQ(std::get<Delivery>(fitting).payload.value("a").toString().size(), 1000);
}

TEST(Deliveries, ThePushTokenIsKept)
{
    const auto diary = std::make_shared<Diary>();
    launch(diary);
    registerForRemoteNotifications();
    test::settle();

    const QString path = test::home() + "/token";
    // The test runs twice. The first run stores its entry and relaunches; the second comes through
    // here, compares its own entry with the stored one and returns before it could relaunch again.
    if (test::isRelaunched()) {
        EXPECT_EQ(files::read(path), diary->entries.last().toLatin1());
        return;
    }
    // The token is noted in hex, so an @ at position 64 means 64 digits, or 32 bytes.
    EXPECT_EQ(diary->entries.last().indexOf('@'), 64);
    files::write(path, diary->entries.last().toLatin1());
    EXPECT_TRUE(test::relaunch());
}

TEST(Instance, ASecondOneHandsOverAndGarbageIsRefused)
{
    // The last folder's 150 letters alone exceed the 108 bytes that Linux gives the path in a
    // socket address, so claiming and sending must also work under a home this deep.
    files::setHome(test::home() + '/' + QString(150, 'h'));
    // Held by pointer so that the test can destroy it midway and see its claim pass on.
    auto first = std::make_unique<InstanceSocket>();
    ASSERT_TRUE(first->claim());
    first->serve([](const Delivery& delivery, DeliveryReply reply) { reply("got " + delivery.text); });

    InstanceSocket second;
    EXPECT_FALSE(second.claim());
    const auto send = [&](const QByteArray& message) {
        // The first instance answers on this thread's loop, so the sending runs on another thread
        // while waitUntil keeps the loop turning.
        auto answer = std::async(std::launch::async, [&] { return second.send(message); });
        EXPECT_TRUE(test::waitUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }));
        return answer.get().value();
    };
    EXPECT_EQ(send(Delivery{Kind::Url, "news://a"}.toMessage()).text, "got news://a");
    const auto refusal = send("\x01garbage\n");
    EXPECT_FALSE(refusal.isAccepted);
    EXPECT_EQ(refusal.text, "the message is not a delivery");

    // The claim lasts as long as the object: once the first is gone, the one that was turned away
    // before succeeds.
    first.reset();
    EXPECT_TRUE(second.claim());
}

/// A connection to the running instance that bypasses the Qt socket, which would drop the answer once its writes fail.
int rawConnection(int flags = 0)
{
    // Answers a descriptor that the caller must close, or -1. The flags join the socket's type, so
    // SOCK_NONBLOCK applies from the start.
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    sockaddr_un address{.sun_family = AF_UNIX};
    const QByteArray path = QFile::encodeName(files::libraryDirectory() + "/Instance/socket");
    // A path that exactly fills sun_path is turned away too, since the address needs a zero after
    // it. The initialiser has zeroed the rest, so the copy below need not add one.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return close(connection), -1;
    std::memcpy(address.sun_path, path.constData(), path.size());
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return close(connection), -1;
    return connection;
}

/// The processor time that the main thread, and so every handler on its loop, has used, however busy the machine is.
std::chrono::nanoseconds mainThreadTime()
{
    // This clock counts the calling thread only, so the function must be called on the main
    // thread.
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

struct Exchange {
    // The raw answer: a + before the text of an accepted delivery, a - before a refusal.
    QByteArray reply;
    // Includes the main thread's own waiting loop, not the work of the sending thread.
    std::chrono::nanoseconds busy;
};

/// Sends `message` in pieces of a kilobyte, each only once the instance has taken the one before, and answers the
/// reply with what serving it cost the main thread.
Exchange sendInPieces(const QByteArray& message)
{
    constexpr qsizetype kPiece = 1024;
    const int connection = rawConnection();
    EXPECT_GE(connection, 0);
    const auto started = mainThreadTime();
    // Sending and receiving happen off the main thread, whose time is being measured and whose
    // loop must stay free to serve.
    auto reply = std::async(std::launch::async, [&] {
        for (qsizetype sent = 0; sent < message.size(); sent += kPiece) {
            const auto piece = message.mid(sent, kPiece);
            // The instance may hang up before everything is sent, as it does on a message that is
            // too large. MSG_NOSIGNAL turns that into a failed call instead of a signal that ends
            // the process, and the loop goes on to read the refusal.
            if (::send(connection, piece.constData(), piece.size(), MSG_NOSIGNAL) != piece.size())
                break;
            // SIOCOUTQ stays above zero until the other side has read what was sent. Without this
            // wait the kernel would gather many pieces into one read, and the cost for each piece
            // would not show.
            for (int unread = 1; ioctl(connection, SIOCOUTQ, &unread) == 0 && unread > 0;)
                std::this_thread::yield();
        }
        QByteArray answer;
        char buffer[256];
        // Reads until the instance closes the connection, so a reply split over several reads
        // arrives whole.
        for (ssize_t count; (count = recv(connection, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, count);
        return answer;
    });
    EXPECT_TRUE(test::waitUntil([&] { return reply.wait_for(0s) == std::future_status::ready; }, 120s));
    // Taken once the reply is complete, so the interval covers all the reading, parsing and
    // answering.
    const auto busy = mainThreadTime() - started;
    close(connection);
    return {reply.get(), busy};
}

TEST(Instance, AMessageInSmallPiecesCostsTheMainThreadInProportionToItsSize)
{
    // Sent piece by piece, a message takes longer than its time limit under a sanitizer.
    clock::setFrozen(true);
    InstanceSocket first;
    ASSERT_TRUE(first.claim());
    first.serve([](const Delivery& delivery, DeliveryReply reply) { reply("got " + delivery.text); });
    const auto push = [](qsizetype size) {
        const QVariantMap alert{{"alert", QString(size, 'x')}};
        return Delivery{Kind::Push, "OPEN", {{"aps", alert}}}.toMessage();
    };

    const Exchange small = sendInPieces(push(1 << 20));
    // The 100 bytes left free make room for the JSON around the text, so this is nearly the
    // largest push that is accepted.
    const Exchange large = sendInPieces(push(Delivery::kLargestSize - 100));
    // Nothing in these 9 MB ends a message, so the instance must give up on size alone.
    const Exchange endless = sendInPieces(QByteArray(9 << 20, 'x'));
    EXPECT_EQ(small.reply, "+got OPEN");
    EXPECT_EQ(large.reply, "+got OPEN");
    EXPECT_EQ(endless.reply, "-the message is larger than 8 MB");
    // Linear work grows with the bytes, four and eight times; searching all that came before at each piece would
    // make it sixteen and sixty-four.
    EXPECT_LT(large.busy, 6 * small.busy);
    // Twelve leaves half as much again over the eightfold growth of linear work, and stays far
    // below sixty-four.
    EXPECT_LT(endless.busy, 12 * small.busy);
}

TEST(Instance, AMessageOverTheLimitIsRefusedAndTheNextIsTaken)
{
    InstanceSocket first;
    ASSERT_TRUE(first.claim());
    first.serve([](const Delivery& delivery, DeliveryReply reply) { reply("got " + delivery.text); });
    InstanceSocket second;
    const auto send = [&](const QByteArray& message) {
        auto answer = std::async(std::launch::async, [&] { return second.send(message); });
        EXPECT_TRUE(test::waitUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }));
        return answer.get().value();
    };

    // Written straight to the socket, since the sender checks its own messages.
    constexpr qint64 kEndless = 64 << 20;
    // Non-blocking, because this test writes on the same thread that serves: a full buffer must
    // hand control back to the loop.
    const int endless = rawConnection(SOCK_NONBLOCK);
    ASSERT_GE(endless, 0);
    const QByteArray block(1 << 20, 'x');
    qint64 sent = 0;
    QByteArray reply;
    ASSERT_TRUE(test::waitUntil([&] {
        // Each round writes until the buffer is full or the total is reached. A refused write
        // gives -1, which ends the loop and adds nothing to the sum.
        for (ssize_t count = 1; count > 0 && sent < kEndless; sent += std::max<ssize_t>(count, 0))
            count = ::send(endless, block.constData(), block.size(), MSG_NOSIGNAL);
        char buffer[256];
        const ssize_t count = recv(endless, buffer, sizeof buffer, 0);
        reply.append(buffer, std::max<ssize_t>(count, 0));
        // Zero means that the instance has closed the connection; -1, when nothing has come yet,
        // lets the loop run and tries again.
        return count == 0;
    }));
    close(endless);
    EXPECT_EQ(reply, "-the message is larger than 8 MB");
    // Had the instance gone on reading, all 64 MB would have been taken.
    EXPECT_LT(sent, kEndless);

    const QByteArray oversized = Delivery{Kind::Url, QString(9 << 20, 'x')}.toMessage();
    // The sender's own check says "delivery" where the instance says "message", which shows which
    // of the two refused.
    EXPECT_EQ(send(oversized).text, "the delivery is larger than 8 MB");
    EXPECT_EQ(send(Delivery{Kind::Url, "news://a"}.toMessage()).text, "got news://a");
}

TEST(Instance, AMessageThatNeverEndsIsRefusedInTime)
{
    clock::setFrozen(true);
    InstanceSocket first;
    ASSERT_TRUE(first.claim());
    first.serve([](const Delivery& delivery, DeliveryReply reply) { reply("got " + delivery.text); });
    QLocalSocket unending;
    unending.connectToServer(files::libraryDirectory() + "/Instance/socket");
    ASSERT_TRUE(unending.waitForConnected());
    // Without its last byte the message stays open, and the instance has to keep waiting for more.
    unending.write(Delivery{Kind::Url, "news://a"}.toMessage().chopped(1));

    // Connections are taken in turn, so the first has been taken once the second has its answer.
    InstanceSocket second;
    auto answer = std::async(std::launch::async, [&] {
        return second.send(Delivery{Kind::Url, "news://b"}.toMessage());
    });
    ASSERT_TRUE(test::waitUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }));
    EXPECT_EQ(answer.get().value().text, "got news://b");

    // With the clock frozen only these steps count: still connected after 9 seconds and cut off
    // after 11, so the limit lies between.
    clock::advance(9s);
    test::settle();
    EXPECT_EQ(unending.state(), QLocalSocket::ConnectedState);
    clock::advance(2s);
    ASSERT_TRUE(test::waitUntil([&] { return unending.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(unending.readAll(), "-the message did not end in time");
}

struct Headline : ActivityItemProvider {
    Headline()
        : ActivityItemProvider(QString())
    {
    }
    // Notes the type it was asked for and puts it into the text. The & is there to show whether
    // links escape it.
    ActivityItem item(const QString& type) const override { return asked.append(type), "R&D for " + type; }

    mutable QStringList asked;
};

TEST(ShareSheet, AsksProvidersAfterTheChoiceAndSendsEachWay)
{
    configuration::setValue("share/message", "sms:?body={text}");
    test::TestWindow window;
    const auto screen = make<ui::ViewController>();
    window->setRootViewController(screen);
    drive::Driver driver;
    const auto headline = make<Headline>();
    const auto share = [&] {
        screen->presentViewController(
            make<ActivityViewController>(ActivityItems{headline, Url("http://town.test/1")}), true);
        ASSERT_EQ(driver.wait("Copy"), drive::kDone);
        driver.settle();
    };

    share();
    window.saveScreenshot("share-sheet");
    EXPECT_FALSE(driver.sees("Twitter"));
    // Showing the sheet must not ask the provider for anything; the content is made only once a
    // way to share has been chosen.
    EXPECT_TRUE(headline->asked.isEmpty());
    ASSERT_EQ(driver.run("tap Copy\ngone Cancel"), drive::kDone);
    EXPECT_TRUE(
        driver.waitUntil([] { return qGuiApp->clipboard()->text() == "R&D for CopyToPasteboard http://town.test/1"; }));

    share();
    ASSERT_EQ(driver.run("tap Message\ngone Cancel"), drive::kDone);
    share();
    // The tap by position puts the cursor in the field whose text becomes the recipient in the
    // link below.
    ASSERT_EQ(driver.run("tap Mail\nwait 'New Message'\ntap 200 86\ntype ann@town.test"), drive::kDone);
    window.saveScreenshot("mail");
    ASSERT_EQ(driver.run("tap Send\ngone 'New Message'"), drive::kDone);
    // Were & not written as %26, everything after the R would be read as another parameter of the
    // link.
    EXPECT_EQ(openedUrls(),
        QList({Url("sms:?body=R%26D%20for%20Message%20http%3A%2F%2Ftown.test%2F1"),
            Url("mailto:ann@town.test?subject=&body=R%26D%20for%20Mail%20http%3A%2F%2Ftown.test%2F1")}));
    EXPECT_FALSE(openUrl(Url("file:///etc/passwd")));
}

TEST(ShareSheet, EscapeInTheMailComposerCancelsAsItsCancelButtonDoes)
{
    test::TestWindow window;
    const auto screen = make<ui::ViewController>();
    window->setRootViewController(screen);
    drive::Driver driver;
    std::vector<MailComposeViewController::Result> results;
    // The handler both records the result and takes the composer down. One entry in the list at
    // the end shows that Escape reported exactly once.
    screen->presentViewController(make<MailComposeViewController>(MailMessage{.body = "Ferry returns"},
                                      [&](MailComposeViewController::Result result) {
                                          results.push_back(result);
                                          screen->dismissViewController(true);
                                      }),
        true);
    ASSERT_EQ(driver.run("wait 'New Message'\nkey Escape\ngone 'New Message'"), drive::kDone);
    EXPECT_EQ(results, std::vector{MailComposeViewController::Result::Cancelled});
}

/// Stands in for the kernel's memory pressure figures.
class Pressure {
public:
    // m_path has its value by now, since member initialisers run before the constructor's body.
    Pressure() { configuration::setValue("system/memoryPressureFile", m_path); }

    void set(double stalledPercent)
    {
        // Written in the kernel's own layout. Only the ten-second average of the "some" line
        // changes, so 25 becomes "avg10=25.00".
        ASSERT_TRUE(files::write(m_path,
            QString("some avg10=%1 avg60=0.00 avg300=0.00 total=1\n"
                    "full avg10=0.00 avg60=0.00 avg300=0.00 total=0\n")
                .arg(stalledPercent, 0, 'f', 2)
                .toLatin1()));
    }

private:
    QString m_path = test::home() + "/pressure";
};

TEST(MemoryWarnings, ComeOnceForEachTimeTheKernelSeesTasksWaitForMemory)
{
    // No bus answers at these addresses, which leaves the pressure file as the source of warnings.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "disabled:");
    Pressure pressure;
    pressure.set(0.5);
    const test::NotificationLog warnings(kApplicationDidReceiveMemoryWarningNotification);
    watchMemory();

    const auto warningsAfter = [&](double stalledPercent) {
        pressure.set(stalledPercent);
        clock::advance(10s);
        return warnings.count();
    };
    // 3 percent is still quiet and 25 warns. 40 adds nothing, because the pressure never let up;
    // the drop to 2 ends that spell, so 12 warns anew.
    EXPECT_EQ(warningsAfter(3), 0);
    EXPECT_EQ(warningsAfter(25), 1);
    EXPECT_EQ(warningsAfter(40), 1);
    EXPECT_EQ(warningsAfter(2), 1);
    EXPECT_EQ(warningsAfter(12), 2);
}

/// A session bus of the test's own.
class Bus : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_daemon.isStarted());
        // The daemon prints its address as its first line, and the tests use it to open further
        // connections to the same bus.
        address = m_daemon.readLine().trimmed();
        ASSERT_FALSE(address.isEmpty());
        // Has to happen before the process first asks Qt for the session bus, since Qt keeps that
        // connection from then on.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    }

    /// It talks to this process, which answers on the main loop while it waits.
    static QString playerctl(const QStringList& arguments)
    {
        test::ChildProcess process("playerctl", arguments);
        EXPECT_EQ(process.wait(), 0);
        return process.readAllStandardOutput().trimmed();
    }

    QByteArray address;

private:
    // With --nofork the daemon stays this object's child instead of detaching from it.
    test::ChildProcess m_daemon{
        "dbus-daemon", {"--session", "--nofork", "--print-address", "--address=unix:dir=" + test::home()}};
};

TEST_F(Bus, MediaControlsReadTheTitleAndPause)
{
    std::vector<nowPlaying::Command> commands;
    const auto observation = nowPlaying::observeCommands([&](auto command) { commands.push_back(command); });
    nowPlaying::setInfo(
        nowPlaying::Info{.title = "Noon bulletin", .duration = 60s, .isPlaying = true, .canSkip = true});

    EXPECT_EQ(playerctl({"metadata", "--format", "{{title}}: {{status}}"}), "Noon bulletin: Playing");
    playerctl({"pause"});
    playerctl({"next"});
    // Both commands must have arrived before their order is compared.
    EXPECT_TRUE(test::waitUntil([&] { return commands.size() == 2; }));
    EXPECT_THAT(commands, testing::ElementsAre(nowPlaying::Command::Pause, nowPlaying::Command::NextTrack));
}

TEST_F(Bus, TheDesktopsLowMemorySignalsWarnInsteadOfTheKernel)
{
    // The monitor speaks on the system bus, which is this one too.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    // A second connection to the bus plays the desktop, and owns both service names before the
    // watching starts.
    auto desktop = QDBusConnection::connectToBus(address, "desktop");
    ASSERT_TRUE(desktop.registerService("org.freedesktop.portal.Desktop"));
    ASSERT_TRUE(desktop.registerService("org.freedesktop.LowMemoryMonitor"));
    Pressure pressure;
    pressure.set(0);
    const test::NotificationLog warnings(kApplicationDidReceiveMemoryWarningNotification);
    watchMemory();

    // Each goes to the application's own connection, which has joined the signal by the time that watching returns.
    const auto signal = [&](const QDBusConnection& to, const QString& path, const QString& interface, uchar level) {
        // The uchar travels as a D-Bus byte; a plain int would give the signal another signature.
        desktop.send(QDBusMessage::createTargetedSignal(to.baseService(), path, interface, "LowMemoryWarning")
            << QVariant::fromValue(level));
    };
    const QDBusConnection session = QDBusConnection::sessionBus();
    const QDBusConnection system = QDBusConnection::systemBus();
    // Level 0 must not warn. It goes out first on the same connection, so by the time level 50 has
    // warned it has been dealt with, and the count of 1 covers both.
    signal(session, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.MemoryMonitor", 0);
    signal(session, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.MemoryMonitor", 50);
    ASSERT_TRUE(warnings.waitFor(1));
    EXPECT_EQ(warnings.count(), 1);
    signal(system, "/org/freedesktop/LowMemoryMonitor", "org.freedesktop.LowMemoryMonitor", 255);
    ASSERT_TRUE(warnings.waitFor(2));

    // 60 percent is far more than what warns when the kernel's figures are in use, yet the count
    // stays at 2 while the desktop does the reporting.
    pressure.set(60);
    clock::advance(30s);
    test::settle();
    EXPECT_EQ(warnings.count(), 2);
}

/// Stands in for the desktop's notification server: its reader chooses the last action of whatever shows.
struct NotificationServer : QDBusVirtualObject {
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override
    {
        // The sixth argument of Notify is a flat list of identifiers, each followed by its label,
        // so the last identifier is the second entry from the end. For NEWS that is FOLLOW. With
        // no actions, value() gives an empty string.
        const QStringList actions = call.arguments().value(5).toStringList();
        // The reply goes first, so the application knows the notification as 7 before the signal
        // names that number.
        bus.send(call.createReply(7u));
        bus.send(QDBusMessage::createSignal(call.path(), call.interface(), "ActionInvoked")
            << 7u << actions.value(actions.size() - 2));
        return true;
    }
};

TEST_F(Bus, APushInTheBackgroundOffersItsCategorysActions)
{
    NotificationServer server;
    auto desktop = QDBusConnection::connectToBus(address, "desktop");
    // The object is in place before the name is taken, so whoever finds the service can also call
    // it.
    ASSERT_TRUE(desktop.registerVirtualObject("/org/freedesktop/Notifications", &server));
    ASSERT_TRUE(desktop.registerService("org.freedesktop.Notifications"));

    const auto diary = std::make_shared<Diary>();
    launch(diary, {Kind::Event, "background"});
    deliver({Kind::Push, {}, {{"aps", QVariantMap{{"alert", "Bridge closed"}, {"category", "NEWS"}}}}});
    // FOLLOW in state B shows the whole round trip: the category's actions were offered, the last
    // was chosen, and the application stayed in the background.
    EXPECT_TRUE(test::waitUntil([&] { return diary->entries.contains("FOLLOW@B"); }));
}

} // namespace
} // namespace vzt::sys
