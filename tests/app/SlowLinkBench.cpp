#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "tests/support/proxy/DelayingProxy.h"
#include "tools/bench/Bench.h"
#include "tools/bench/Reader.h"
#include "tools/newsroom/Newsroom.h"
#include "tools/newsroom/ads/AdsDesk.h"
#include "tools/newsroom/media/Media.h"
#include "tools/newsroom/news/News.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

using namespace vzt;

namespace {

using RealClock = std::chrono::steady_clock;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
/// A watch request for the radio's state answers at once and changes nothing, so its reply marks a point in the script.
constexpr char kMark[] = R"(watch '{"requestType": 3}')";
constexpr char kMarkReply[] = "isPlaying";
/// The clip's bytes go through the link under another path of the newsroom, which serves every clip by its name.
constexpr char kLinkedFolder[] = "/media/linked/";

/// The application, driven as a reader works it, on a newsroom whose one clip comes over a slow link.
class Session {
public:
    Session(const newsroom::media::Clip& clip, double linkShareOfBitrate)
        : m_clipBytes(QFileInfo(newsroom::media::filePath(clip.path)).size())
        , m_bytesPerSecond(std::int64_t(double(m_clipBytes) / clip.duration.count() * linkShareOfBitrate))
    {
        newsroom::news::serveConfiguration(m_newsroom);
        // Nothing but the clip: no pre-roll before it, and no ticker that changes the screen meanwhile.
        m_newsroom.setFault(newsroom::kAdServerPath, {.status = 500});
        m_newsroom.setFault(QString(newsroom::news::kAlertsPath) + "*", {.status = 404});
        m_newsroom.setFault(QString(newsroom::news::kLiveBlogPath) + "*", {.status = 404});
        m_link.setBytesPerSecond(m_bytesPerSecond);
        const QString linked = m_link.url(kLinkedFolder + QFileInfo(clip.path).fileName());
        m_newsroom.route(clip.path, [linked](const newsroom::Request&) { return newsroom::Reply::redirect(linked); });

        files::write(settings(), configuration::toIni(m_newsroom.configurationEntries()));
        bench::reader::handOver(m_newsroom.configurationEntries().value("network/certificate"));
        bench::reader::handOver(m_home.path());
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QUICK_BACKEND", "software");
        bench::reader::startAs(m_program, environment);
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(QCoreApplication::applicationDirPath() + "/vztnews-drive",
            {"--config", settings(), "--home", m_home.path() + "/home", "-"});
        m_program.waitForStarted();
    }

    ~Session()
    {
        m_program.closeWriteChannel();
        if (!m_program.waitForFinished(30'000))
            m_program.kill();
        m_program.waitForFinished();
    }

    /// A folder that the application may write in.
    QString home() const { return m_home.path(); }
    /// How long the link needs to carry the whole clip.
    double secondsOfTheWholeClip() const { return double(m_clipBytes) / double(m_bytesPerSecond); }

    /// Runs the driver's commands, and returns what they printed once the application has carried them all out.
    std::optional<QByteArray> run(const QString& commands)
    {
        constexpr auto kPatience = 120s;
        m_program.write((commands + '\n' + kMark + '\n').toUtf8());
        QByteArray printed;
        const auto start = RealClock::now();
        while (RealClock::now() - start < kPatience && m_program.state() == QProcess::Running) {
            if (!m_program.canReadLine() && !m_program.waitForReadyRead(250))
                continue;
            while (m_program.canReadLine()) {
                const QByteArray line = m_program.readLine();
                if (line.contains(kMarkReply))
                    return printed;
                printed += line;
            }
        }
        return std::nullopt;
    }

private:
    QString settings() const { return m_home.path() + "/vztnews.conf"; }

    newsroom::Newsroom m_newsroom;
    test::DelayingProxy m_link{m_newsroom.address()};
    const qint64 m_clipBytes;
    const std::int64_t m_bytesPerSecond;
    QTemporaryDir m_home;
    QProcess m_program;
};

/// The share of the screen that is black, as a movie is before its first picture.
double blackShareOf(const QImage& shot)
{
    constexpr int kStep = 4;
    constexpr int kDark = 16;
    int black = 0;
    int all = 0;
    for (int y = 0; y < shot.height(); y += kStep) {
        for (int x = 0; x < shot.width(); x += kStep) {
            const QRgb pixel = shot.pixel(x, y);
            black += qRed(pixel) < kDark && qGreen(pixel) < kDark && qBlue(pixel) < kDark;
            ++all;
        }
    }
    return all > 0 ? double(black) / all : 0;
}

/// From the tap on a video to its first picture, over a link that carries half of what the clip needs each second, as
/// a share of the time that the link takes to carry the whole clip. Its index is at the end, as a camera leaves it, so
/// that no picture can show before the last byte has come, and a reader meets the wait at its longest.
double slowLinkStart()
{
    constexpr double kHalfTheBitrate = 0.5;
    /// How much of the screen the black of an empty movie covers at least, and how much of it a picture brightens.
    constexpr double kEmptyMovie = 0.2;
    constexpr double kPicture = 0.15;
    Session session(newsroom::media::kVideos[2], kHalfTheBitrate);
    const auto& headline = newsroom::news::kLeadStory.headline;
    if (!session.run(QString("wait Skip 40\ntap Skip\nwait '%1' 40").arg(headline)))
        return kInfinity;

    const QString shot = session.home() + "/shot.png";
    const auto tapped = RealClock::now();
    const auto secondsSinceTheTap = [&] { return std::chrono::duration<double>(RealClock::now() - tapped).count(); };
    if (!session.run(QString("open vztnewsiphone://link/story,%1").arg(newsroom::news::kForecastVideo.id)))
        return kInfinity;
    double mostBlack = 0;
    while (secondsSinceTheTap() < 4 * session.secondsOfTheWholeClip()) {
        const auto printed = session.run(QString("shot '%1'\ntexts").arg(shot));
        if (!printed || printed->contains("Error Playing Video"))
            return kInfinity;
        const double black = blackShareOf(QImage(shot));
        mostBlack = std::max(mostBlack, black);
        if (mostBlack > kEmptyMovie && black < mostBlack - kPicture) {
            const double seconds = secondsSinceTheTap();
            std::fprintf(stderr, "  the first picture after %.1f s; the whole clip takes the link %.1f s\n", seconds,
                session.secondsOfTheWholeClip());
            return seconds / session.secondsOfTheWholeClip();
        }
    }
    return kInfinity;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"video-start-slow-link", 1.2, slowLinkStart}});
}
