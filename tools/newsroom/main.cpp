/*
 * Starts a newsroom on the port asked for, writes its configuration entries to a file if told to,
 * prints its address and waits for an ending signal. The address comes last, so whoever reads it
 * finds the ports open and the file written.
 */
#include "platform/foundation/CommandLine.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Headless.h"
#include "tools/newsroom/Newsroom.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdio>

using namespace vzt;

namespace {

/// Called before any thread starts, so that only `sigwait` receives them.
sigset_t blockEndingSignals()
{
    sigset_t ending;
    sigemptyset(&ending);
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&ending, number);
    // Threads inherit this mask from the thread that starts them.
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    return ending;
}

} // namespace

int main(int argc, char** argv)
{
    const CommandLine line(argc, argv, {"port", "write-config"},
        "usage: vztnews-newsroom [--port N] [--write-config FILE]\n"
        "Serves the news, the radio service and the ad and measurement endpoints on loopback.");
    if (!line.operands().isEmpty())
        line.refuse("unexpected argument " + line.operands().first());
    bool isNumber = false;
    // `toUShort` fails below 0 and above 65535. Without the option, "0" asks for a free port.
    const int port = line.value("port").value_or("0").toUShort(&isNumber);
    if (!isNumber)
        line.refuse("--port needs a number up to 65535");

    const sigset_t ending = blockEndingSignals();
    runHeadless();
    const QGuiApplication application(argc, argv);
    const newsroom::Newsroom newsroom(port);
    if (!newsroom.isListening())
        line.refuse(QString("cannot listen on port %1").arg(port));
    if (const auto path = line.value("write-config")) {
        if (!files::write(*path, configuration::toIni(newsroom.configurationEntries()), files::Access::OwnerOnly))
            line.refuse("cannot write " + *path);
    }

    std::puts(qPrintable(newsroom.address()));
    // Into a pipe, the line would otherwise stay in the buffer while `sigwait` blocks.
    std::fflush(stdout);
    int received = 0;
    sigwait(&ending, &received);
}
