#pragma once

#include <QProcess>
#include <QString>

/// How a benchmark starts the application: as a reader runs it. Started as root, a benchmark runs the application's
/// programs as an ordinary user ("nobody", or the one that VZT_BENCH_USER names), whose home is a folder of its own
/// with the media registry already built, so that the web engine keeps the sandbox and the zygote that a reader's has.
/// A figure that needs root names VZT_BENCH_USER=root.
namespace vzt::bench::reader {

/// Whether the benchmark's program was started only to build the reader's media registry, which it then has done.
bool buildsMediaRegistry(int argc, char** argv);

/// The reader's home, which `run` makes before any figure is measured. The first program started or path handed over
/// makes it the reader's and builds its media registry, and says on standard error whom the programs run as.
void setHome(const QString& home);

/// Makes everything under `path` the reader's, such as a session's settings and home.
void handOver(const QString& path);

/// Has `process` start as the reader, in the reader's environment with `environment` over it.
void startAs(QProcess& process, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

} // namespace vzt::bench::reader
