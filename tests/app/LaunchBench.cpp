/*
 * Compares the time the application takes to its first frame with the time an empty Qt Quick
 * window takes. The executable plays two parts: started plainly it runs the bench, and started
 * with the bare option it is the window being compared. Each child's log is read from its standard
 * error until a frame is reported.
 */
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "tools/bench/Bench.h"
#include "tools/bench/Reader.h"
#include "tools/newsroom/Newsroom.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>

using namespace vzt;

namespace {

constexpr const char* kBareOption = "--bare-window";

int showBareWindow(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    QQuickWindow window;
    window.resize(750, 1334); // As many pixels as the application's own window has without a display.
    window.show();
    return application.exec();
}

/// The scene graph's own log tells when a frame is done, so neither program needs to know that it is measured.
double secondsToFirstFrame(const QString& program, const QStringList& arguments)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_LOGGING_RULES", "qt.scenegraph.time.renderloop=true");
    environment.insert("QT_FORCE_STDERR_LOGGING", "1");

    QProcess process;
    bench::reader::startAs(process, environment);
    // waitForReadyRead() and readAll() serve the current read channel, which would otherwise be
    // standard output.
    process.setReadChannel(QProcess::StandardError);
    QByteArray log;
    const double seconds = bench::secondsOf([&] {
        process.start(program, arguments);
        // The log is searched as a whole, so a word split between two reads is still found. The
        // wait also ends when the child exits or stays silent until the timeout.
        while (!log.contains("rendered") && process.waitForReadyRead())
            log += process.readAll();
    });
    process.kill();
    process.waitForFinished();
    return log.contains("rendered") ? seconds : std::numeric_limits<double>::infinity();
}

double launchRatio()
{
    constexpr int kRuns = 15;

    const newsroom::Newsroom newsroom;
    const QString settings = files::libraryDirectory() + "/vztnews.conf";
    files::write(settings, configuration::toIni(newsroom.configurationEntries()));
    const QString application = QCoreApplication::applicationDirPath() + "/vztnews";
    bench::reader::handOver(files::libraryDirectory());
    bench::reader::handOver(newsroom.configurationEntries().value("network/certificate"));
    bench::reader::handOver(files::documentsDirectory());

    double ours = std::numeric_limits<double>::infinity();
    double bare = ours;
    // The two programs take turns, so a slow spell of the machine weighs on both, and the minimum
    // drops disturbed runs. Best times of 0.6 s and 0.5 s give 1.2.
    for (int run = 0; run < kRuns; ++run) {
        ours = std::min(
            ours, secondsToFirstFrame(application, {"--config", settings, "--home", files::documentsDirectory()}));
        bare = std::min(bare, secondsToFirstFrame(QCoreApplication::applicationFilePath(), {kBareOption}));
    }
    return ours / bare;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the bench, or the child started by launchRatio() would run the bench again.
    if (argc > 1 && qstrcmp(argv[1], kBareOption) == 0)
        return showBareWindow(argc, argv);
    return bench::run(argc, argv, {{"launch", 1.5, launchRatio}});
}
