#include "tools/fuzz/Campaign.h"

#include "tools/fuzz/Mutator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vzt::fuzz {

namespace {

using Clock = std::chrono::steady_clock;

/// An input that takes longer than this is a hang.
constexpr unsigned kHangSeconds = 10;
/// A reader that holds more than this has let an input make it take memory without end. The sanitizer's own limits
/// watch from a thread, which a forked child lacks, so the parent watches.
constexpr qint64 kMostResidentBytes = qint64(3) << 30;
constexpr auto kMemoryGlance = std::chrono::milliseconds(5);
constexpr auto kShrinkingBudget = std::chrono::seconds(20);
constexpr int kMostSeeds = 400;

/// What the child shares with its parent: the input it is reading now, and how many it has read.
struct Window {
    std::atomic<quint64> executions;
    std::atomic<qsizetype> size;

    /// The bytes follow the counters.
    char* input() { return reinterpret_cast<char*>(this + 1); }
};

Window* openWindow(qsizetype maximumSize)
{
    void* memory
        = mmap(nullptr, sizeof(Window) + maximumSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        qFatal("No memory can be shared with the fuzzing process.");
    return new (memory) Window{};
}

/// Only fatal messages: warnings about damaged documents are expected by the thousand.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "fatal: %s\n", qUtf8Printable(message));
}

void startChild(const QString& logPath)
{
    const int log = open(QFile::encodeName(logPath).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log >= 0)
        dup2(log, STDERR_FILENO);
    qInstallMessageHandler(quietMessages);
    static char name[] = "vztnews-fuzz";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    prepareProcess(count, arguments);
}

qint64 residentBytesOf(pid_t process)
{
    QFile statm(QStringLiteral("/proc/%1/statm").arg(process));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

/// Waits for a child to end, and ends it when it holds too much memory.
std::optional<int> statusOf(pid_t child)
{
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return status;
        if (residentBytesOf(child) > kMostResidentBytes) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(kMemoryGlance);
    }
}

/// How a child ended: empty when it ended well.
QString endingOf(std::optional<int> childStatus)
{
    if (!childStatus)
        return QStringLiteral("runaway memory");
    const int status = *childStatus;
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? QString() : "exit " + QString::number(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? QStringLiteral("hang") : "signal " + QString::number(WTERMSIG(status));
    return QStringLiteral("unknown");
}

/// The sanitizer's summary, or else the first of our own frames, so that one fault is saved once.
QString signatureOf(const QString& ending, const QByteArray& log)
{
    static const QRegularExpression summary(
        QStringLiteral("^SUMMARY: \\S+: (.*)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression frame(QStringLiteral(" in (vzt::[^\\n(]+)"));
    const QString text = QString::fromUtf8(log);
    if (const auto match = summary.match(text); match.hasMatch())
        return match.captured(1).remove(QRegularExpression(QStringLiteral("\\(.*?\\+0x[0-9a-f]+\\)")));
    if (const auto match = frame.match(text); match.hasMatch())
        return ending + " in " + match.captured(1);
    return ending;
}

/// Reads one input in a fresh process. What it wrote to standard error goes to `logPath`.
QString endingFor(const Target& target, const QByteArray& input, const QString& logPath)
{
    const pid_t child = fork();
    if (child == 0) {
        startChild(logPath);
        alarm(kHangSeconds);
        target.read(input);
        _exit(0);
    }
    return endingOf(statusOf(child));
}

/// Takes away ever smaller pieces while the input still fails the same way, for as long as the budget allows.
QByteArray shrunk(const Target& target, QByteArray input, const QString& ending, const QString& logPath)
{
    const auto stop = Clock::now() + kShrinkingBudget;
    for (qsizetype piece = input.size() / 2; piece >= 1 && Clock::now() < stop; piece /= 2) {
        for (qsizetype at = 0; at < input.size() && Clock::now() < stop;) {
            const QByteArray candidate = input.left(at) + input.mid(at + piece);
            if (endingFor(target, candidate, logPath) == ending)
                input = candidate;
            else
                at += piece;
        }
    }
    return input;
}

QByteArrayList seedsFor(const Target& target, const CampaignOptions& options)
{
    QByteArrayList seeds = target.seeds;
    for (const QString& directory : options.seedDirectories) {
        QDirIterator files(directory, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext() && seeds.size() < kMostSeeds) {
            QFile file(files.next());
            if (file.size() > options.maximumSize || !file.open(QIODevice::ReadOnly))
                continue;
            if (const QByteArray document = file.readAll(); target.takesSeed(document))
                seeds.append(document);
        }
    }
    return seeds;
}

[[noreturn]] void fuzzInChild(const Target& target, const CampaignOptions& options, const QByteArrayList& seeds,
    Window& window, Clock::time_point deadline, quint64 round, const QString& logPath)
{
    startChild(logPath);
    Mutator mutator(seeds, target.dictionary, options.randomSeed * 1'000'003 + round, options.maximumSize);
    while (Clock::now() < deadline) {
        const QByteArray input = mutator.next();
        window.size = 0;
        std::memcpy(window.input(), input.constData(), input.size());
        window.size = input.size();
        alarm(kHangSeconds);
        target.read(input);
        ++window.executions;
    }
    _exit(0);
}

void save(const QString& directory, const QString& name, const QByteArray& input, const QString& logPath)
{
    const QString stem
        = directory + '/' + name + '-' + QCryptographicHash::hash(input, QCryptographicHash::Sha1).toHex().left(10);
    QFile file(stem + ".input");
    if (file.open(QIODevice::WriteOnly))
        file.write(input);
    QFile::remove(stem + ".log");
    QFile::rename(logPath, stem + ".log");
}

} // namespace

CampaignResult runCampaign(const Target& target, const CampaignOptions& options)
{
    QDir().mkpath(options.findingsDirectory);
    // Children end without tidying up, so whatever they make in the temporary directory goes where this one goes.
    const QTemporaryDir scratch;
    qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    const QByteArrayList seeds = seedsFor(target, options);
    Window& window = *openWindow(options.maximumSize);
    const QString logPath = options.findingsDirectory + '/' + target.name + ".log";
    const auto deadline = Clock::now() + options.duration;
    QSet<QString> signatures;

    for (quint64 round = 0; Clock::now() < deadline; ++round) {
        const pid_t child = fork();
        if (child == 0)
            fuzzInChild(target, options, seeds, window, deadline, round, logPath);
        const QString ending = endingOf(statusOf(child));
        if (ending.isEmpty())
            break;

        QFile logFile(logPath);
        const QByteArray log = logFile.open(QIODevice::ReadOnly) ? logFile.readAll() : QByteArray();
        const QString signature = signatureOf(ending, log);
        const QByteArray input(window.input(), window.size);
        if (signatures.contains(signature))
            continue;
        signatures.insert(signature);
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(target.name), qUtf8Printable(signature));

        const QString shrinkLog = logPath + ".shrinking";
        const QByteArray small = shrunk(target, input, ending, shrinkLog);
        // The report of the smallest input, when it still tells the same story; else the original one.
        endingFor(target, small, shrinkLog);
        save(options.findingsDirectory, target.name, small, shrinkLog);
        QFile::remove(shrinkLog);
    }
    QFile::remove(logPath);
    return {.executions = window.executions, .seeds = int(seeds.size()), .findings = int(signatures.size())};
}

void replay(const Target& target, const QByteArray& input)
{
    static char name[] = "vztnews-fuzz";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    prepareProcess(count, arguments);
    target.read(input);
}

} // namespace vzt::fuzz
