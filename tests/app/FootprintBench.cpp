#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "tools/bench/Bench.h"
#include "tools/newsroom/Newsroom.h"
#include "tools/newsroom/news/News.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <thread>

#include <unistd.h>

using namespace vzt;

namespace {

using RealClock = std::chrono::steady_clock;

constexpr int kStoriesAtFirst = 20;
constexpr int kStoriesInAll = 200;
constexpr Seconds kStillSeconds = 20s;
/// A watch request for the radio's state answers at once and changes nothing, so its reply marks a point in the script.
constexpr char kMark[] = R"(watch '{"requestType": 3}')";

/// In megabytes, a process's share of the pages it has in memory.
double proportionalSetSize(qint64 process)
{
    QFile rollup(QString("/proc/%1/smaps_rollup").arg(process));
    if (!rollup.open(QIODevice::ReadOnly))
        return std::numeric_limits<double>::infinity();
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            return line.simplified().split(' ').value(1).toDouble() / 1024;
    }
    return std::numeric_limits<double>::infinity();
}

/// The processor time that a process has used so far.
double processorSeconds(qint64 process)
{
    QFile stat(QString("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return std::numeric_limits<double>::infinity();
    // The fields after the command's name, which may itself hold spaces.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

/// The newsroom runs here, and the application in processes of its own, so that what is measured is the application's
/// alone.
class Session {
public:
    Session()
    {
        newsroom::news::serveConfiguration(m_newsroom);
        // Breaking news cycles through the ticker for as long as there is any, and a still screen is what is measured.
        m_newsroom.setFault(QString(newsroom::news::kAlertsPath) + "*", {.status = 404});
        m_newsroom.setFault(QString(newsroom::news::kLiveBlogPath) + "*", {.status = 404});
        files::write(settings(), configuration::toIni(m_newsroom.configurationEntries()));
    }

    ~Session()
    {
        if (m_program.state() == QProcess::NotRunning)
            return;
        m_program.closeWriteChannel();
        m_program.terminate();
        if (!m_program.waitForFinished(30'000))
            m_program.kill();
    }

    const newsroom::Newsroom& newsroom() const { return m_newsroom; }
    qint64 processId() const { return m_program.processId(); }

    /// The driver, worked through `run`, or the bare application.
    void start(bool driven)
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QUICK_BACKEND", "software");
        m_program.setProcessEnvironment(environment);
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{"--config", settings(), "--home", m_home.path() + "/home"};
        if (driven)
            arguments.append("-");
        m_program.start(QCoreApplication::applicationDirPath() + (driven ? "/vztnews-drive" : "/vztnews"), arguments);
        m_program.waitForStarted();
    }

    /// Quits as a reader would.
    bool finish()
    {
        m_program.closeWriteChannel();
        return m_program.waitForFinished(60'000) && m_program.exitCode() == 0;
    }

    /// Runs the driver's commands, and returns once the application has carried them all out.
    bool run(const QString& commands)
    {
        m_program.write((commands + '\n' + kMark + '\n').toUtf8());
        ++m_marksSent;
        while (m_marksSeen < m_marksSent) {
            if (m_program.state() != QProcess::Running)
                return false;
            if (!m_program.canReadLine() && !m_program.waitForReadyRead(120'000))
                return false;
            while (m_program.canReadLine())
                m_marksSeen += m_program.readLine().contains("isPlaying");
        }
        return true;
    }

private:
    QString settings() const { return m_home.path() + "/vztnews.conf"; }

    newsroom::Newsroom m_newsroom;
    QTemporaryDir m_home;
    QProcess m_program;
    int m_marksSent = 0;
    int m_marksSeen = 0;
};

struct Figures {
    double homeMegabytes = std::numeric_limits<double>::infinity();
    double idlePercent = std::numeric_limits<double>::infinity();
    double growth = std::numeric_limits<double>::infinity();
};

/// Opens two stories as links do, and closes each.
QString storiesBackAndForth()
{
    QString script;
    for (const auto& story : {newsroom::news::kPlainStory, newsroom::news::kLeadStory}) {
        script += QString("open vztnewsiphone://link/story,%1\nwait Done 20\ntap Done\ngone Done 20\n").arg(story.id);
    }
    return script;
}

/// The application on its own, after a first launch has taken the reader past the tutorial: the driver's polling would
/// count as the application's work.
void measureStillHome(Figures& figures)
{
    Session session;
    session.start(true);
    if (!session.run(QString("wait Skip 40\ntap Skip\nwait '%1' 40").arg(newsroom::news::kLeadStory.headline))
        || !session.finish())
        return;

    const int feedsBefore = session.newsroom().requests(newsroom::news::kTopStoriesPath).size();
    session.start(false);
    // The newsroom answers on threads of its own, so nothing here wakes the main loop: look from time to time.
    constexpr auto kLook = 100ms;
    const auto waitUntil = [&](const std::function<bool()>& condition, Seconds limit) {
        const auto start = RealClock::now();
        while (!condition() && RealClock::now() - start < limit)
            std::this_thread::sleep_for(kLook);
        return condition();
    };
    if (!waitUntil(
            [&] { return session.newsroom().requests(newsroom::news::kTopStoriesPath).size() > feedsBefore; }, 60s))
        return;
    // Past the opening, the pictures, the first frames and the radio's start, whose usage report goes out 30 s in.
    constexpr Seconds kSettling = 45s;
    std::this_thread::sleep_for(kSettling);
    figures.homeMegabytes = proportionalSetSize(session.processId());

    const double before = processorSeconds(session.processId());
    std::this_thread::sleep_for(kStillSeconds);
    figures.idlePercent = 100 * (processorSeconds(session.processId()) - before) / kStillSeconds.count();
}

void measureGrowth(Figures& figures)
{
    Session session;
    session.start(true);
    if (!session.run(QString("wait Skip 40\ntap Skip\nwait '%1' 40").arg(newsroom::news::kLeadStory.headline)))
        return;
    double afterFew = 0;
    for (int read = 0; read < kStoriesInAll; read += 2) {
        if (!session.run(storiesBackAndForth()))
            return;
        if (read + 2 == kStoriesAtFirst) {
            session.run("event memory-warning\nsleep 2");
            afterFew = proportionalSetSize(session.processId());
        }
    }
    session.run("event memory-warning\nsleep 2");
    figures.growth = proportionalSetSize(session.processId()) / afterFew;
}

const Figures& figures()
{
    static const Figures measured = [] {
        Figures figures;
        measureStillHome(figures);
        measureGrowth(figures);
        return figures;
    }();
    return measured;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {{"memory-home", 170, [] { return figures().homeMegabytes; }},
            {"idle-cpu", 0.5, [] { return figures().idlePercent; }},
            {"memory-growth", 1.1, [] { return figures().growth; }}});
}
