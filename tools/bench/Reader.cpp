#include "tools/bench/Reader.h"

#include "platform/media/Framework.h"

#include <QCoreApplication>
#include <QDirIterator>

#include <cstdio>
#include <optional>
#include <utility>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace vzt::bench::reader {
namespace {

constexpr char kDefaultReader[] = "nobody";
/// Started with it, the benchmark's program only builds the media registry, as the reader.
constexpr char kRegistryOption[] = "--build-media-registry";

struct Account {
    QString name;
    uid_t uid = 0;
    gid_t gid = 0;
};

/// Nothing when the programs run as whoever started the benchmark.
std::optional<Account>& account()
{
    static std::optional<Account> chosen;
    return chosen;
}

QString& homeDirectory()
{
    static QString home;
    return home;
}

std::optional<Account> ordinaryUser()
{
    if (geteuid() != 0)
        return std::nullopt;
    const QByteArray name = qEnvironmentVariable("VZT_BENCH_USER", kDefaultReader).toLocal8Bit();
    const passwd* entry = getpwnam(name.constData());
    if (!entry) {
        std::fprintf(stderr, "There is no user %s to run the application as\n", name.constData());
        std::exit(2);
    }
    if (entry->pw_uid == 0)
        return std::nullopt;
    return Account{QString::fromLocal8Bit(name), entry->pw_uid, entry->pw_gid};
}

void own(const QString& path, const Account& reader)
{
    // A link is handed over itself, never what it points to.
    if (lchown(QFile::encodeName(path).constData(), reader.uid, reader.gid) != 0)
        std::fprintf(stderr, "Cannot hand %s to %s\n", qPrintable(path), qPrintable(reader.name));
}

bool buildMediaRegistry()
{
    QProcess builder;
    startAs(builder);
    builder.setProcessChannelMode(QProcess::ForwardedChannels);
    builder.start(QCoreApplication::applicationFilePath(), {kRegistryOption});
    constexpr int kLongestScan = 120'000;
    return builder.waitForFinished(kLongestScan) && builder.exitStatus() == QProcess::NormalExit
        && builder.exitCode() == 0;
}

/// Whom the programs run as, such as "nobody (uid 65534), with the web engine's sandbox and its zygote".
QString description()
{
    if (!account() && geteuid() == 0)
        return "root, without the web engine's sandbox or its zygote";
    const QString sandbox = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")
        ? "without the web engine's sandbox, as the environment asks"
        : "with the web engine's sandbox and its zygote";
    if (!account())
        return QString("uid %1, %2").arg(geteuid()).arg(sandbox);
    return QString("%1 (uid %2), %3").arg(account()->name).arg(account()->uid).arg(sandbox);
}

/// On first use, so that a benchmark which starts no program builds no registry.
void prepare()
{
    static bool isPrepared = false;
    if (std::exchange(isPrepared, true))
        return;
    account() = ordinaryUser();
    handOver(homeDirectory());
    if (!buildMediaRegistry()) {
        std::fprintf(stderr, "The media registry could not be built as %s\n", qPrintable(description()));
        std::exit(2);
    }
    std::fprintf(stderr, "  the application runs as %s\n", qPrintable(description()));
}

} // namespace

void setHome(const QString& home)
{
    homeDirectory() = home;
}

bool buildsMediaRegistry(int argc, char** argv)
{
    if (argc < 2 || qstrcmp(argv[1], kRegistryOption) != 0)
        return false;
    media::loadFramework();
    return true;
}

void handOver(const QString& path)
{
    prepare();
    if (!account() || path.isEmpty())
        return;
    own(path, *account());
    QDirIterator entries(
        path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext())
        own(entries.next(), *account());
}

void startAs(QProcess& process, const QProcessEnvironment& environment)
{
    prepare();
    QProcessEnvironment own = environment;
    const QString home = homeDirectory();
    if (!home.isEmpty()) {
        own.insert("HOME", home);
        own.insert("XDG_RUNTIME_DIR", home);
        own.insert("XDG_CACHE_HOME", home + "/.cache");
        own.insert("XDG_CONFIG_HOME", home + "/.config");
        own.insert("XDG_DATA_HOME", home + "/.local/share");
    }
    if (account()) {
        own.insert("USER", account()->name);
        own.insert("LOGNAME", account()->name);
        // Root's own bus would refuse it.
        own.remove("DBUS_SESSION_BUS_ADDRESS");
        process.setChildProcessModifier([uid = account()->uid, gid = account()->gid] {
            // Between fork and exec only calls that are safe there.
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
                _exit(126);
        });
    }
    process.setProcessEnvironment(own);
}

} // namespace vzt::bench::reader
