#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "tools/bench/Bench.h"
#include "tools/bench/Reader.h"
#include "tools/newsroom/Newsroom.h"
#include "tools/newsroom/news/News.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <map>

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

/// In megabytes: a process's share of the pages it has in memory, and the part of them that is its own and written to.
/// The system takes clean pages back under pressure and reads them again when needed, but not those: they are what
/// the reader cannot get back.
struct Footprint {
    double proportional = 0;
    double privateDirty = 0;

    bool isKnown() const { return std::isfinite(proportional) && std::isfinite(privateDirty); }
    Footprint& operator+=(const Footprint& other)
    {
        proportional += other.proportional;
        privateDirty += other.privateDirty;
        return *this;
    }
};

constexpr Footprint kUnknown{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};

Footprint footprintOf(qint64 process)
{
    QFile rollup(QString("/proc/%1/smaps_rollup").arg(process));
    if (!rollup.open(QIODevice::ReadOnly))
        return kUnknown;
    Footprint footprint = kUnknown;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const double megabytes = line.simplified().split(' ').value(1).toDouble() / 1024;
        if (line.startsWith("Pss:"))
            footprint.proportional = megabytes;
        else if (line.startsWith("Private_Dirty:"))
            footprint.privateDirty = megabytes;
    }
    return footprint;
}

/// The process and every process that it started, such as the web engine's, as a task manager adds them up. Each one's
/// share goes to `shares` by its name.
Footprint familyFootprint(qint64 process, std::map<QString, Footprint>* shares = nullptr)
{
    std::map<qint64, qint64> parents;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + entry + "/stat");
        if (entry.toLongLong() == 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        parents[entry.toLongLong()] = text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
    }
    const auto descends = [&](qint64 candidate) {
        for (qint64 above = candidate; above > 1; above = parents.contains(above) ? parents[above] : 0) {
            if (above == process)
                return true;
        }
        return false;
    };
    Footprint total;
    for (const auto& [candidate, parent] : parents) {
        if (descends(candidate)) {
            // One that has just ended counts for nothing.
            const Footprint footprint = footprintOf(candidate);
            if (footprint.isKnown() || candidate == process)
                total += footprint;
            if (shares && footprint.isKnown()) {
                QFile name(QString("/proc/%1/comm").arg(candidate));
                (*shares)[name.open(QIODevice::ReadOnly) ? QString(name.readAll().trimmed()) : QString("?")]
                    += footprint;
            }
        }
    }
    return total;
}

/// Each process's share, by name, with its private dirty part beside it.
void printShares(const char* when, const std::map<QString, Footprint>& shares)
{
    for (const auto& [name, footprint] : shares) {
        std::fprintf(stderr, "  %s: %6.0f MB, %4.0f MB private dirty  %s\n", when, footprint.proportional,
            footprint.privateDirty, qPrintable(name));
    }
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
    enum class News { Quiet, Breaking };

    explicit Session(News news = News::Quiet)
    {
        newsroom::news::serveConfiguration(m_newsroom);
        // Breaking news cycles through the ticker for as long as there is any, and a still screen is what is measured.
        if (news == News::Quiet) {
            m_newsroom.setFault(QString(newsroom::news::kAlertsPath) + "*", {.status = 404});
            m_newsroom.setFault(QString(newsroom::news::kLiveBlogPath) + "*", {.status = 404});
        }
        files::write(settings(), configuration::toIni(m_newsroom.configurationEntries()));
        // Trusted only when the application can read it.
        bench::reader::handOver(m_newsroom.configurationEntries().value("network/certificate"));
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
    /// The most that the application and its processes held while `run` waited, looked at every quarter second, with
    /// the private dirty part at that moment.
    const Footprint& peak() const { return m_peak; }
    /// Each kind of main-thread task that took longer than a frame, with the longest time it took.
    const std::map<QString, double>& longTasks() const { return m_longTasks; }

    /// The driver, worked through `run`, or the bare application.
    void start(bool driven)
    {
        bench::reader::handOver(m_home.path());
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QUICK_BACKEND", "software");
        environment.insert("QT_LOGGING_RULES", "vzt.tasks.info=true");
        environment.insert("QT_FORCE_STDERR_LOGGING", "1");
        bench::reader::startAs(m_program, environment);
        m_program.setProcessChannelMode(QProcess::SeparateChannels);
        QObject::connect(&m_program, &QProcess::readyReadStandardError, [this] { readLog(); });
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
        constexpr auto kLook = 250ms;
        constexpr auto kPatience = 120s;
        m_program.write((commands + '\n' + kMark + '\n').toUtf8());
        ++m_marksSent;
        auto quietSince = RealClock::now();
        while (m_marksSeen < m_marksSent) {
            if (m_program.state() != QProcess::Running)
                return false;
            if (const Footprint now = familyFootprint(processId()); !(now.proportional <= m_peak.proportional))
                m_peak = now;
            if (!m_program.canReadLine() && !m_program.waitForReadyRead(int(kLook.count()))) {
                if (RealClock::now() - quietSince > kPatience)
                    return false;
                continue;
            }
            quietSince = RealClock::now();
            while (m_program.canReadLine()) {
                const QByteArray line = m_program.readLine();
                m_marksSeen += line.contains("isPlaying");
                if (!line.contains("isPlaying"))
                    std::fputs(line.constData(), stderr);
            }
        }
        return true;
    }

private:
    QString settings() const { return m_home.path() + "/vztnews.conf"; }

    void readLog()
    {
        static const QRegularExpression longTask(R"(long task (\d+) ms (.*))");
        m_log += m_program.readAllStandardError();
        const qsizetype end = m_log.lastIndexOf('\n') + 1;
        for (const QByteArray& line : m_log.left(end).split('\n')) {
            const auto match = longTask.match(QString::fromUtf8(line));
            if (!match.hasMatch()) {
                if (!line.isEmpty())
                    std::fprintf(stderr, "%s\n", line.constData());
                continue;
            }
            double& longest = m_longTasks[match.captured(2).trimmed()];
            longest = std::max(longest, match.captured(1).toDouble());
        }
        m_log.remove(0, end);
    }

    newsroom::Newsroom m_newsroom;
    QTemporaryDir m_home;
    QProcess m_program;
    int m_marksSent = 0;
    int m_marksSeen = 0;
    Footprint m_peak;
    QByteArray m_log;
    std::map<QString, double> m_longTasks;
};

struct Figures {
    Footprint home = kUnknown;
    double idlePercent = std::numeric_limits<double>::infinity();
    double growth = std::numeric_limits<double>::infinity();
};

struct SessionFigures {
    Footprint peak = kUnknown;
    /// Before the memory warning, as for a reader whose desktop never runs short.
    Footprint unwarned = kUnknown;
    Footprint after = kUnknown;
    double longestTask = std::numeric_limits<double>::infinity();
};

constexpr int kStoriesEachWay = 50;
constexpr int kGalleries = 10;
constexpr int kPhotosSeen = 4;
constexpr int kVideos = 10;
constexpr int kTrayVisits = 5;
constexpr int kFirstStory = 48100101;
constexpr int kStories = 36;
constexpr int kFirstGallery = 48100201;
constexpr int kGalleryCount = 4;
constexpr int kFirstVideo = 48100301;
constexpr int kVideoCount = 12;

QString linkTo(int id)
{
    return QString("open vztnewsiphone://link/story,%1\n").arg(id);
}

QString sectionsAndShows()
{
    QString script;
    for (const char* section : {"Local", "Business", "Video", "Nature & Science", "Sport", "Weather", "Outdoors",
             "Arts", "Health", "Food & Drink", "Slideshows", "Top Stories"})
        script += QString("tap Menu\ntap Sections\nwait Business\ntap '%1'\nsleep 1\n").arg(section);
    for (const char* show : {"Morning Tide", "The Evening Report", "Out There", "Bay Weekend"})
        script += QString("tap Menu\ntap Shows\nwait '%1'\ntap '%1'\nsleep 1\n").arg(show);
    return script + "tap Menu\ntap Sections\nwait Business\ntap 'Top Stories'\n";
}

QString storiesByTapAndLink()
{
    using newsroom::news::kLeadStory;
    using newsroom::news::kPlainStory;
    QString script = QString("wait '%1' 20\n").arg(kLeadStory.headline);
    for (int story = 0; story < kStoriesEachWay; ++story) {
        const char* headline = story % 2 == 0 ? kLeadStory.headline : kPlainStory.headline;
        script += QString("tap '%1'\nwait Back 20\ntap Back\ngone Back 20\n").arg(headline);
        script += linkTo(kFirstStory + story % kStories) + "wait Done 20\ntap Done\ngone Done 20\n";
    }
    return script;
}

QString videosAndGalleries()
{
    QString script;
    for (int video = 0; video < kVideos; ++video)
        script += linkTo(kFirstVideo + video % kVideoCount) + "wait Done 20\nsleep 5\ntap Done\ngone Done 20\n";
    for (int gallery = 0; gallery < kGalleries; ++gallery) {
        script += linkTo(kFirstGallery + gallery % kGalleryCount) + "wait Done 20\n";
        for (int photo = 0; photo < kPhotosSeen; ++photo)
            script += "drag 300 300 60 300\nsleep 0.5\n";
        script += "tap Done\ngone Done 20\n";
    }
    return script;
}

QString trayRadioInboxAndSearch()
{
    QString script;
    for (int visit = 0; visit < kTrayVisits; ++visit)
        script += "drag 187 30 187 250\nwait LIVE 20\nsleep 3\ndrag 187 125 187 5\nsleep 1\n";
    script += "tap Menu\ntap Radio\nwait Play 20\ntap Play\nwait Pause 30\nsleep 3\ntap Skip\nsleep 3\ntap Pause\n"
              "wait Play 20\n";
    // The radio plays within the menu.
    script += "tap Sections\nwait Business\ntap 'Top Stories'\ntap Inbox\nwait 'Filter: All' 20\n"
              "tap Close\ngone 'Filter: All' 20\n";
    script += "tap Menu\ntap Search\ntype bridge\nkey Return\nwait Cancel 20\nsleep 2\ntap Cancel\ngone Cancel 20\n";
    // Searching leaves the menu open.
    return script + "tap Sections\nwait Business\ntap 'Top Stories'\n";
}

/// What a reader does in a long sitting, the same in every run.
void measureSession(SessionFigures& figures)
{
    Session session(Session::News::Breaking);
    session.start(true);
    const bool walked
        = session.run(QString("wait Skip 40\ntap Skip\nwait '%1' 40").arg(newsroom::news::kLeadStory.headline))
        && session.run(sectionsAndShows()) && session.run(storiesByTapAndLink()) && session.run(videosAndGalleries())
        && session.run(trayRadioInboxAndSearch());
    for (const auto& [kind, milliseconds] : session.longTasks())
        std::fprintf(stderr, "  task over a frame: %6.0f ms  %s\n", milliseconds, qPrintable(kind));
    if (!walked)
        return;
    figures.peak = session.peak();
    double longest = 0;
    for (const auto& [kind, milliseconds] : session.longTasks())
        longest = std::max(longest, milliseconds);
    figures.longestTask = longest;
    if (!session.run(QString("wait '%1' 20\nsleep 3").arg(newsroom::news::kLeadStory.headline)))
        return;
    figures.unwarned = familyFootprint(session.processId());
    if (session.run("event memory-warning\nsleep 3")) {
        std::map<QString, Footprint> shares;
        figures.after = familyFootprint(session.processId(), &shares);
        printShares("after the walk", shares);
    }
    std::fprintf(stderr,
        "  the walk: at most %.0f MB, %.0f MB after it, %.0f MB after a memory warning, the longest task %.0f ms\n",
        figures.peak.proportional, figures.unwarned.proportional, figures.after.proportional, figures.longestTask);
}

const SessionFigures& sessionFigures()
{
    static const SessionFigures measured = [] {
        SessionFigures figures;
        measureSession(figures);
        return figures;
    }();
    return measured;
}

/// The story whose video is the newsroom's on-demand HLS, a master list of three versions.
constexpr int kHlsStory = 48100314;

struct HlsFigures {
    Footprint playing = kUnknown;
    double processorPercent = std::numeric_limits<double>::infinity();
};

/// A reader watches the HLS video from its story. The newsroom's link on loopback carries its largest version, 1080p,
/// and what is measured is that version playing, past the pre-roll ad and the first version change.
const HlsFigures& hlsFigures()
{
    static const HlsFigures measured = [] {
        constexpr Seconds kSettling = 8s;
        constexpr Seconds kWatched = 20s;
        HlsFigures figures;
        Session session;
        session.start(true);
        if (!session.run(QString("wait Skip 40\ntap Skip\nwait '%1' 40").arg(newsroom::news::kLeadStory.headline))
            || !session.run(QString("open vztnewsiphone://link/story,%1\nwait Done 20\ngone 'Ad ·' 40\nsleep %2")
                                .arg(kHlsStory)
                                .arg(kSettling.count())))
            return figures;
        const double before = processorSeconds(session.processId());
        const auto start = RealClock::now();
        if (!session.run(QString("sleep %1").arg(kWatched.count())))
            return figures;
        const Seconds elapsed = RealClock::now() - start;
        const Footprint playing = familyFootprint(session.processId());
        const double processor = processorSeconds(session.processId()) - before;
        // The version that the newest segment came from is the one that plays.
        const auto fetched = session.newsroom().requests("/media/clock/*");
        const QString newest = fetched.isEmpty() ? QString() : fetched.last().path;
        std::fprintf(stderr, "  the HLS video: %lld requests, the newest for %s\n", qlonglong(fetched.size()),
            qPrintable(newest));
        if (!newest.startsWith("/media/clock/1080p/"))
            return figures;
        figures.playing = playing;
        figures.processorPercent = 100 * processor / elapsed.count();
        return figures;
    }();
    return measured;
}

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
    std::map<QString, Footprint> shares;
    figures.home = familyFootprint(session.processId(), &shares);
    printShares("on the home screen", shares);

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
            afterFew = footprintOf(session.processId()).proportional;
        }
    }
    session.run("event memory-warning\nsleep 2");
    figures.growth = footprintOf(session.processId()).proportional / afterFew;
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

/// The alert of a topics link, whether it is the link's own or the one that asks to switch notifications on, and the
/// tap that closes it.
double secondsOfTagLink(Session& session, const QStringList& tags)
{
    const QString link = "vztnewstags://change_tags?title=Topics&message=Changed&tags_to_add=" + tags.join(',');
    bool isDone = false;
    const double seconds = bench::secondsOf(
        [&] { isDone = session.run(QString("open '%1'\nwait OK 120\ntap OK\ngone OK 120").arg(link)); });
    return isDone ? seconds : std::numeric_limits<double>::infinity();
}

/// How much longer a link takes that names thousands of topics than one that names none, the best of a few runs.
double tagLinkSeconds()
{
    constexpr int kTags = 3000;
    constexpr int kRuns = 3;
    Session session;
    session.start(true);
    if (!session.run(QString("wait Skip 40\ntap Skip\nwait '%1' 40").arg(newsroom::news::kLeadStory.headline)))
        return std::numeric_limits<double>::infinity();
    double none = std::numeric_limits<double>::infinity();
    double many = none;
    for (int run = 0; run < kRuns; ++run) {
        none = std::min(none, secondsOfTagLink(session, {""}));
        // Topics of their own in each run, so that every one is new.
        QStringList tags;
        for (int tag = 0; tag < kTags; ++tag)
            tags << QString("topic-%1-%2").arg(run).arg(tag);
        many = std::min(many, secondsOfTagLink(session, tags));
    }
    std::fprintf(stderr, "  a topics link: %.2f s with none, %.2f s with %d\n", none, many, kTags);
    return many - none;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {{"memory-home", 125, [] { return figures().home.proportional; }},
            {"memory-home-dirty", {}, [] { return figures().home.privateDirty; }},
            {"memory-session-peak", 300, [] { return sessionFigures().peak.proportional; }},
            {"memory-session-peak-dirty", {}, [] { return sessionFigures().peak.privateDirty; }},
            {"memory-session-unwarned", 300, [] { return sessionFigures().unwarned.proportional; }},
            {"memory-session-unwarned-dirty", {}, [] { return sessionFigures().unwarned.privateDirty; }},
            {"memory-session", 230, [] { return sessionFigures().after.proportional; }},
            {"memory-session-dirty", {}, [] { return sessionFigures().after.privateDirty; }},
            {"longest-task", 100, [] { return sessionFigures().longestTask; }},
            {"idle-cpu", 0.5, [] { return figures().idlePercent; }},
            {"memory-growth", 1.1, [] { return figures().growth; }}, {"link-tags", 2, tagLinkSeconds},
            {"hls-1080p", 200, [] { return hlsFigures().playing.proportional; }},
            {"hls-1080p-dirty", {}, [] { return hlsFigures().playing.privateDirty; }},
            {"hls-1080p-cpu", 100, [] { return hlsFigures().processorPercent; }}});
}
