#include "tests/journeys/Orca.h"

#include "platform/foundation/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace vzt::test {
namespace {

/// Read by the screen reader as it starts, from its settings folder. Without a speech factory it speaks to no server,
/// and logs each utterance as it would have spoken it, say-all included. The log is written a line at a time rather
/// than in blocks, so that a test hears each utterance as soon as it is made. Keys are not echoed, so that what is
/// heard is what the application told.
constexpr char kCustomizations[] = R"(import orca.debug
import orca.settings

orca.settings.speechServerFactory = None
orca.settings.speechFactoryModules = []
orca.settings.enableKeyEcho = False
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
)";

/// How long the reader may take to start: it loads its scripts and reads the desktop first.
constexpr Seconds kStartPatience = 30s;

/// A continued line of the log stands this far in, below the time of the line that it continues.
constexpr qsizetype kContinuationIndent = 18;

QString settingsFolder()
{
    return home() + "/orca-settings";
}

/// How much of the end of a failed journey's log goes into the test's output, where the runner shows it.
constexpr qsizetype kToldLines = 300;

/// Where a failed journey's log is kept: beside the test runner's own records in the build, since the test's home goes
/// with the test. One file to a test, which its next failure replaces.
QString keptLogPath()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const QString name = test ? QString("%1.%2").arg(test->test_suite_name(), test->name()) : QString("journey");
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Testing/heard/" + name + ".orca.log");
}

/// Keeps the reader's log, which records what it asked of the application and what it got, and tells its end: a
/// journey that failed leaves no other trace of why.
void keepLog()
{
    QFile log(Orca::logPath());
    if (!log.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "The screen reader left no log at %s\n", qPrintable(Orca::logPath()));
        return;
    }
    const QByteArray whole = log.readAll();
    const QString kept = keptLogPath();
    QDir().mkpath(QFileInfo(kept).path());
    QFile::remove(kept);
    const bool saved = QFile::copy(Orca::logPath(), kept);
    qsizetype start = whole.size();
    for (qsizetype line = 0; line <= kToldLines && start > 0; ++line)
        start = whole.lastIndexOf('\n', start - 1);
    std::fprintf(stderr, "The end of the screen reader's log%s:\n%s\n",
        saved ? qPrintable(" (all of it is in " + kept + ")") : "", whole.mid(start + 1).constData());
    std::fflush(stderr);
}

/// The words of one line of the log, when it is an utterance: "SPEECH OUTPUT: 'words'", then perhaps the voice, then
/// how it was to be spoken.
std::optional<QString> utterance(const QString& record)
{
    static const QRegularExpression spoken(R"(SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?(?:None|\{[^{}]*\})?$)",
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = spoken.match(record);
    return match.hasMatch() ? std::optional(match.captured(1)) : std::nullopt;
}

} // namespace

Orca::Orca(const DesktopReader& desktop)
{
    QDir().mkpath(settingsFolder());
    files::write(settingsFolder() + "/orca-customizations.py", kCustomizations);
    // The reader writes its log afresh, from the start: what an earlier one wrote is no part of what this one says.
    QFile::remove(logPath());
    Utterances utterances;
    // The reader refuses to start beside another of the same user's, and looks for them among the processes it sees:
    // in a namespace of its own it sees none, so that tests and a developer's own reader do not stand in its way.
    m_process.emplace("unshare",
        QStringList{"--user", "--map-current-user", "--pid", "--fork", "--kill-child", "--mount-proc", "orca", "-u",
            settingsFolder(), "--debug-file", logPath()},
        desktop.programEnvironment());
    if (!utterances.waitFor("Screen reader on", kStartPatience))
        m_complaint = "the screen reader did not start: " + QString::fromLocal8Bit(m_process->readAllStandardOutput());
}

Orca::~Orca()
{
    if (!testing::Test::HasFailure())
        return;
    // Ended first, so that the log is whole.
    m_process.reset();
    keepLog();
}

QString Orca::logPath()
{
    return home() + "/orca-debug.log";
}

Utterances::Utterances()
{
    m_offset = QFileInfo(Orca::logPath()).size();
}

void Utterances::read()
{
    QFile log(Orca::logPath());
    if (!log.open(QIODevice::ReadOnly))
        return;
    // A log shorter than what was read of it is a new reader's, begun from its start.
    if (log.size() < m_offset) {
        m_offset = 0;
        m_partialLine.clear();
        m_pendingRecord.clear();
    }
    if (!log.seek(m_offset))
        return;
    const QByteArray added = log.readAll();
    m_offset += added.size();
    m_partialLine += added;
    // Whole lines only, and a record only once the next has begun or it is plainly whole: one that holds several
    // lines goes on in lines that stand in.
    const qsizetype end = m_partialLine.lastIndexOf('\n');
    if (end == -1)
        return;
    const QStringList lines = QString::fromUtf8(m_partialLine.left(end)).split('\n');
    m_partialLine.remove(0, end + 1);
    for (const QString& line : lines) {
        const bool continues = line.startsWith(QString(kContinuationIndent, ' '));
        if (continues && !m_pendingRecord.isEmpty()) {
            m_pendingRecord += '\n' + line.mid(kContinuationIndent);
            continue;
        }
        if (const auto words = utterance(m_pendingRecord))
            m_said << *words;
        m_pendingRecord = line;
    }
    if (const auto words = utterance(m_pendingRecord)) {
        m_said << *words;
        m_pendingRecord.clear();
    }
}

bool Utterances::waitFor(const QString& text, Seconds limit)
{
    return waitUntil(
        [&] {
            read();
            return std::ranges::any_of(m_said, [&](const QString& words) { return words.contains(text); });
        },
        limit);
}

QStringList Utterances::take()
{
    read();
    return std::exchange(m_said, {});
}

const QStringList& Utterances::said()
{
    read();
    return m_said;
}

namespace {

/// The reader ends some utterances with a full stop of its own, and leaves spaces between sentences.
QString withoutReadersStop(const QString& utterance)
{
    QString words = utterance.trimmed();
    if (words.endsWith('.'))
        words.chop(1);
    return words;
}

testing::AssertionResult notHeard(const QStringList& said, const QString& words)
{
    return testing::AssertionFailure() << "\"" << words.toStdString() << "\" is not in '"
                                       << said.join("' '").toStdString() << "'";
}

} // namespace

testing::AssertionResult heard(const QStringList& said, const QString& words)
{
    const QString wanted = withoutReadersStop(words);
    if (std::ranges::any_of(said, [&](const QString& utterance) { return withoutReadersStop(utterance) == wanted; }))
        return testing::AssertionSuccess();
    return notHeard(said, words);
}

testing::AssertionResult heardWithin(const QStringList& said, const QString& words)
{
    const QRegularExpression whole(
        "(^|\\W)" + QRegularExpression::escape(words) + "($|\\W)", QRegularExpression::UseUnicodePropertiesOption);
    if (std::ranges::any_of(said, [&](const QString& utterance) { return whole.match(utterance).hasMatch(); }))
        return testing::AssertionSuccess();
    return notHeard(said, words);
}

testing::AssertionResult heardOnce(const QStringList& said, const QString& words)
{
    qsizetype times = 0;
    for (const QString& utterance : said)
        times += utterance.count(words);
    if (times == 1)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "'" << words.toStdString() << "' was heard " << times << " times in '"
                                       << said.join("' '").toStdString() << "'";
}

} // namespace vzt::test
