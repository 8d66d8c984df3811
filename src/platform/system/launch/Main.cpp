/*
 * Starts the program, either as the one instance of its home or as a messenger to the instance
 * already there. The command line is boiled down to at most one delivery, which is the cause of
 * this launch or is sent over the instance socket, after which the process ends with the other
 * side's answer. A process that wins the home builds its delegate, then the Qt application, and
 * launches behind a cover image unless the launch is to stay unseen. The claim comes before
 * anything graphical, so a messenger never opens a window.
 */
#include "platform/system/launch/Application.h"

#include "platform/foundation/CommandLine.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/Timer.h"
#include "platform/http/Network.h"
#include "platform/system/desktop/MemoryWarnings.h"
#include "platform/system/desktop/NowPlaying.h"
#include "platform/system/launch/Events.h"
#include "platform/system/launch/InstanceSocket.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/images/Image.h"

#include <QGuiApplication>
#include <QIcon>
#include <QRegularExpression>
#include <QSocketNotifier>

#include <csignal>
#include <thread>

#include <sys/eventfd.h>

namespace vzt::sys {
namespace {

constexpr const char* kUsage = R"(usage: vztnews [OPTIONS] [URL]

  --config FILE              the server, hosts and keys (default: vztnews/vztnews.conf among your settings)
  --server-url URL           the news server alone
  --home DIR                 keep Documents, Library and Caches under DIR
  --size WxH                 the phone's screen in points (default: 375x667)

These go to the running instance, or launch one:
  URL                        a link to open
  --push FILE [--action ID]  a push arriving, or the reader's choice on it (OPEN for a plain tap)
  --watch JSON               a request of the watch; prints the reply
  --activity JSON            a handoff: {"type": ..., "userInfo": ...}
  --event NAME               background, foreground, memory-warning, offline, online, landscape, portrait,
                             interruption-began, interruption-ended or headphones-out)";

// Leaves the default screen alone when the option is absent.
void applySize(const CommandLine& line)
{
    constexpr int kSmallest = 240;
    constexpr int kLargest = 2000;

    const auto text = line.value("size");
    if (!text)
        return;
    const auto match = QRegularExpression(R"(^(\d+)x(\d+)$)").match(*text);
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // Text that does not match captures nothing, and a number too big for an int converts to 0, so
    // the lower bound refuses both without a check of its own. "375x667" passes, "100x667" fails
    // on its shorter side and "375x3000" on its longer one.
    if (std::min(size.width(), size.height()) < kSmallest || std::max(size.width(), size.height()) > kLargest)
        line.refuse("--size needs a width and a height in points, such as 320x568");
    ui::screen::setSize(size);
}

void printReply(const QString& reply)
{
    if (!reply.isEmpty())
        std::puts(qUtf8Printable(reply));
    // Into a pipe, stdout is buffered in full, and an instance that goes on running would keep the
    // reply to itself until it ended.
    std::fflush(stdout);
}

/// Returns once this process has the home to itself. Otherwise it hands `delivery` to the one that has, and ends.
void claimOrHandOver(InstanceSocket& instance, const Delivery& delivery, const CommandLine& line)
{
    // The other instance may be starting, or on its way out.
    constexpr int kAttempts = 300;
    // The pauses alone add up to 300 times 100 ms, or 30 seconds. The claim is tried anew each
    // round, so this process takes over once the other one has gone.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (instance.claim())
            return;
        // No answer at all means that nobody is listening yet or any more, which is worth another
        // try. A refusal is final and ends the loop at once.
        if (const auto answer = instance.send(delivery.toMessage())) {
            if (!answer->isAccepted)
                line.refuse(answer->text);
            printReply(answer->text);
            std::exit(0);
        }
        std::this_thread::sleep_for(100ms);
    }
    line.refuse("another instance has this home but does not answer");
}

// Needs the application object, which owns the notifier.
void quitOnSignals()
{
    // Static because a handler passed to `std::signal` can capture nothing.
    static const int raised = eventfd(0, EFD_CLOEXEC);
    // A handler may interrupt code at any point, so it does no more than write to the eventfd. The
    // notifier then wakes the event loop, and `exit` runs there as ordinary code.
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        std::signal(number, [](int) { eventfd_write(raised, 1); });
    // Writing to a pipe or socket whose reader has gone then fails with an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    auto* notifier = new QSocketNotifier(raised, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] { exit(0); });
}

/// A window that is never exposed draws no frame, so the wait has an end.
void afterFirstFrame(const std::function<void()>& then, int looksLeft = 100)
{
    // With 100 looks 5 ms apart, the wait gives up after about half a second and goes on
    // regardless.
    if (ui::desktop::statistics().frames > 0 || looksLeft == 0)
        return then();
    after(5ms, [=] { afterFirstFrame(then, looksLeft - 1); });
}

void runBehindLaunchImage(const QString& imageName, const std::function<void()>& work)
{
    const auto cover = make<ui::Window>(ui::Window::Level::Alert);
    cover->setBackgroundColor(Qt::white);
    const auto picture = cover->add<ui::ImageView>(cover->bounds());
    picture->setContentMode(ui::ContentMode::Center);
    picture->setImage(ui::Image::named(imageName));
    cover->show();
    // The cover closes after the work, so it hides the screen for as long as the launch takes. The
    // closure holds the window until then.
    afterFirstFrame([cover, work] {
        work();
        cover->close();
    });
}

/// A launch that showed nothing lasts until its work is done, as it would on a phone.
void quitWhenUnseenAndIdle(const std::shared_ptr<bool>& hasReplied)
{
    // Looks again every half second for as long as the application stays unseen.
    after(500ms, [hasReplied] {
        // Once it has been shown, the checks stop for good, and going to the background later does
        // not end the process.
        if (lifecycle::state() != ApplicationState::Background || ui::desktop::isOpen())
            return;
        const bool isPlaying = nowPlaying::info() && nowPlaying::info()->isPlaying;
        if (*hasReplied && !isPlaying && lifecycle::backgroundTaskCount() == 0)
            exit(0);
        quitWhenUnseenAndIdle(hasReplied);
    });
}

} // namespace

// The options that `kUsage` describes, without their dashes. One added here needs a line there and
// a reader in this file or in the delegate's code.
QStringList applicationOptions()
{
    return {"config", "server-url", "home", "size", "push", "action", "watch", "activity", "event"};
}

// Turns the command line into the one delivery it asks for, or an empty one for a plain launch. It
// counts on `refuse` not returning, since the code after each refusal takes the input to be good.
Delivery applyApplicationOptions(const CommandLine& line, const QStringList& urls)
{
    line.applyEnvironmentOptions();
    applySize(line);

    std::vector<Delivery::Parsed> deliveries;
    for (const QString& url : urls)
        deliveries.push_back(Delivery::url(url));
    if (const auto file = line.value("push"))
        deliveries.push_back(Delivery::push(*file, line.value("action").value_or(QString())));
    else if (line.value("action"))
        line.refuse("--action needs --push");
    if (const auto json = line.value("watch"))
        deliveries.push_back(Delivery::watch(*json));
    if (const auto json = line.value("activity"))
        deliveries.push_back(Delivery::activity(*json));
    if (const auto name = line.value("event"))
        deliveries.push_back(Delivery::event(*name));

    if (deliveries.empty())
        return {};
    // Counted before the first is looked at for a complaint, so two requests are refused as such
    // even when one of them is malformed.
    if (deliveries.size() > 1)
        line.refuse("give only one of URL, --push, --watch, --activity and --event");
    if (const auto* complaint = std::get_if<QString>(&deliveries.front()))
        line.refuse(*complaint);
    return std::get<Delivery>(deliveries.front());
}

void runApplication(
    int argc, char** argv, const std::function<std::shared_ptr<ApplicationDelegate>(const CommandLine&)>& makeDelegate)
{
    // Comes before the instance socket, which creates a folder.
    files::keepNewFilesToTheirOwner();
    lifecycle::setUpAllocator();
    const CommandLine line(argc, argv, applicationOptions(), kUsage);
    const Delivery cause = applyApplicationOptions(line, line.operands());
    InstanceSocket instance;
    claimOrHandOver(instance, cause, line);
    auto delegate = makeDelegate(line);

    // Qt is shown the program's name alone and so does not try to read our options. It keeps a
    // reference to this count, which must live as long as the application.
    int programNameOnly = 1;
    ui::desktop::prepare();
    QGuiApplication application(programNameOnly, argv);
    application.setApplicationDisplayName(bundle::displayName());
    application.setDesktopFileName(bundle::identifier());

    quitOnSignals();
    // Captures by reference and may run later, from the event loop. The locals stay valid because
    // this function ends in `exit` and never returns.
    const auto start = [&] {
        // Drawn after the launch image is up, which it would delay.
        QGuiApplication::setWindowIcon(QPixmap::fromImage(ui::Image::named("AppIcon").pixels()));
        // Until this runs, another process that tries to hand over finds no listener and keeps
        // trying.
        instance.serve(deliver);
        http::network::watchSystem();
        watchMemory();
        // Shared because the reply may come after `start` has returned, while the idle check goes
        // on reading the flag.
        const auto hasReplied = std::make_shared<bool>(false);
        launch(delegate, cause, [hasReplied](const QString& reply) {
            printReply(reply);
            *hasReplied = true;
        });
        quitWhenUnseenAndIdle(hasReplied);
    };
    if (launchesUnseen(*delegate, cause))
        start();
    else
        runBehindLaunchImage(delegate->launchImageName(), start);

    // Leaving through `exit` does not unwind the stack, so `instance` is not destroyed and the
    // home stays locked until the process is gone.
    exit(application.exec());
    std::abort();
}

} // namespace vzt::sys
