#include "tools/drive/program/Program.h"

#include "platform/foundation/CommandLine.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Headless.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/ui/core/Desktop.h"
#include "tools/drive/Driver.h"
#include "tools/newsroom/Newsroom.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vzt::drive {
namespace {

const QString kUsage = QStringLiteral(R"(Usage: vztnews-drive [OPTIONS] SCRIPT
Runs VZT News without a display and works it by SCRIPT (- for standard input). It takes the options of vztnews.
Without --config or --server-url it starts a newsroom of its own, and without --home it uses an empty one.

  wait TEXT [SECONDS]    gone TEXT [SECONDS]
  tap TEXT | X Y         hold TEXT | X Y       doubletap TEXT | X Y
  drag X1 Y1 X2 Y2 [MS]  pinch X Y FACTOR      type TEXT       key NAME
  skip SECONDS           sleep SECONDS
  open URL               push FILE [ACTION]    watch JSON      activity JSON    event NAME
  texts                  tree                  shot FILE.png)");

int openScript(const CommandLine& line)
{
    if (line.operands().size() != 1)
        line.refuse("name one script, or - for standard input");
    const QString path = line.operands().first();
    const int script = path == "-" ? STDIN_FILENO : open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (script < 0)
        line.refuse("cannot read " + path);
    return script;
}

} // namespace

int& HeadlessRun::prepared(int& argc)
{
    std::signal(SIGPIPE, SIG_IGN);
    runHeadless();
    ui::desktop::prepare();
    return argc;
}

HeadlessRun::HeadlessRun(char** argv, const CommandLine& line)
    : m_application(prepared(m_programNameOnly), argv)
    , m_cause(sys::applyApplicationOptions(line, {}))
{
    // A script must not change the reader's own inbox and settings unasked.
    if (!line.value("home"))
        files::setHome(m_home.emplace().path());
    if (!line.value("config") && !line.value("server-url"))
        m_newsroom.emplace().applyConfiguration();
}

void runProgram(int argc, char** argv,
    const std::function<std::shared_ptr<sys::ApplicationDelegate>(const CommandLine&)>& makeDelegate)
{
    files::keepNewFilesToTheirOwner();
    lifecycle::setUpAllocator();
    const CommandLine line(argc, argv, sys::applicationOptions(), kUsage);
    const int script = openScript(line);
    HeadlessRun run(argv, line);

    sys::launch(makeDelegate(line), run.cause());
    const Outcome outcome = Driver().runFile(script);
    if (!outcome)
        std::fprintf(stderr, "%s\n", qUtf8Printable(outcome.complaint));

    sys::shutDown();
    run.end();
    std::fflush(nullptr);
    _exit(outcome ? 0 : 1);
}

} // namespace vzt::drive
