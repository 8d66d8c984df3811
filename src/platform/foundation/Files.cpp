#include "platform/foundation/Files.h"

#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <mutex>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace vzt::files {
namespace {

const QString kProgramFolder = QStringLiteral("/vztnews");
const QString kOwnerStampKey = QStringLiteral(".owner");

struct Home {
    std::mutex mutex;
    QString directory;
};

Home& homeState()
{
    static auto& home = *new Home;
    return home;
}

constexpr mode_t kOwnerOnly = S_IRWXU;
constexpr mode_t kOthersAccess = S_IRWXG | S_IRWXO;

/// The mask the program started with, once it has taken its own.
std::optional<mode_t>& readersMask()
{
    static std::optional<mode_t> mask;
    return mask;
}

/// Makes the folders of `path` that are missing for their owner alone, whatever the umask would allow.
void makeOwnFolders(const QString& path)
{
    QString prefix;
    for (const QString& part : QDir::cleanPath(path).split('/', Qt::SkipEmptyParts)) {
        prefix += '/' + part;
        mkdir(QFile::encodeName(prefix).constData(), kOwnerOnly);
    }
}

/// The application's own folders hold the reader's account, so nobody else may even look inside them; a folder that
/// an earlier version left open to others is closed when it is first asked for.
QString folder(QStandardPaths::StandardLocation location, const QString& name)
{
    std::unique_lock lock(homeState().mutex);
    const QString base = homeState().directory;
    lock.unlock();

    const QString path
        = (base.isEmpty() ? QStandardPaths::writableLocation(location) + kProgramFolder : base) + '/' + name;
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status { };
    if (stat(encoded.constData(), &status) != 0)
        makeOwnFolders(path);
    else if (S_ISDIR(status.st_mode) && (status.st_mode & kOthersAccess) != 0)
        chmod(encoded.constData(), kOwnerOnly);
    return path;
}

QByteArray attributeName(const QString& name)
{
    return "user." + name.toUtf8();
}

QString sidecarPath(const QString& path)
{
    const QFileInfo file(path);
    return file.path() + "/." + file.fileName() + ".attributes";
}

/// Tells a file from a later one of the same name.
QString ownerStamp(const QString& path)
{
    struct stat status { };
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QString::number(status.st_ino);
}

QVariantMap sidecarAttributes(const QString& path)
{
    const QVariantMap attributes = plist::readFile(sidecarPath(path)).value_or(QVariant()).toMap();
    return attributes.value(kOwnerStampKey) == ownerStamp(path) ? attributes : QVariantMap();
}

WriteProblem problemOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return WriteProblem::Full;
    case EROFS:
    case EACCES:
    case EPERM: return WriteProblem::ReadOnly;
    default: return WriteProblem::Unknown;
    }
}

/// Why the last write to each file failed, from the failing call itself; a write that succeeds clears it.
class FailedWrites {
public:
    void remember(const QString& path, WriteProblem problem)
    {
        const std::lock_guard lock(m_mutex);
        m_problems.insert(keyOf(path), problem);
    }

    void forget(const QString& path)
    {
        const std::lock_guard lock(m_mutex);
        m_problems.remove(keyOf(path));
    }

    WriteProblem problemAt(const QString& path) const
    {
        const std::lock_guard lock(m_mutex);
        return m_problems.value(keyOf(path), WriteProblem::Unknown);
    }

private:
    static QString keyOf(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

    mutable std::mutex m_mutex;
    QHash<QString, WriteProblem> m_problems;
};

FailedWrites& failedWrites()
{
    static auto& writes = *new FailedWrites;
    return writes;
}

} // namespace

/// Nearly everything the application stores says something about its reader: the account behind the radio's
/// station names, the stories saved, the answers cached. Files are written in many places and ways (our writers,
/// atomic saves, databases, folders made on the way), so the process's own mask is what keeps each of them private,
/// whatever the reader's shell would allow. What the desktop reads of ours (the menu entry and its icon) is installed,
/// not written by the program, and notifications travel over the session bus.
void keepNewFilesToTheirOwner()
{
    // Called again, it must not take its own mask for the reader's.
    const mode_t previous = umask(kOthersAccess);
    if (!readersMask())
        readersMask() = previous;
}

void withReadersOwnMask(const std::function<void()>& launch)
{
    // The mask belongs to the whole process, but only for the moment of the launch, and every folder of ours is
    // closed to others anyway.
    const std::optional<mode_t> readers = readersMask();
    const mode_t ours = readers ? umask(*readers) : 0;
    launch();
    if (readers)
        umask(ours);
}

void setHome(const QString& directory)
{
    const std::lock_guard lock(homeState().mutex);
    homeState().directory = QDir(directory).absolutePath();
}

QString homeDirectory()
{
    const std::lock_guard lock(homeState().mutex);
    return homeState().directory;
}

QString documentsDirectory()
{
    return folder(QStandardPaths::GenericDataLocation, "Documents");
}

QString libraryDirectory()
{
    return folder(QStandardPaths::GenericDataLocation, "Library");
}

QString cachesDirectory()
{
    return folder(QStandardPaths::GenericCacheLocation, "Caches");
}

QString temporaryDirectory()
{
    return folder(QStandardPaths::GenericCacheLocation, "tmp");
}

QString resourcePath(const QString& name)
{
    const QString programFolder = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).path();
    return QDir::cleanPath(programFolder + "/../share" + kProgramFolder + '/' + name);
}

std::optional<QByteArray> read(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contents = file.readAll();
    return file.error() == QFile::NoError ? std::optional(contents) : std::nullopt;
}

bool write(const QString& path, const QByteArray& contents, Access access)
{
    // Each failing call's own error, read before anything else can change it.
    int error = 0;
    if (!QDir().mkpath(QFileInfo(path).path()))
        error = errno;
    QSaveFile file(path);
    const auto failed = [&](int callError) {
        const int cause = error ? error : callError;
        WriteProblem problem = problemOf(cause);
        // The file device names a full disk even where the error number is lost.
        if (problem == WriteProblem::Unknown && file.error() == QFileDevice::ResourceError)
            problem = WriteProblem::Full;
        failedWrites().remember(path, problem);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(errno);
    if (access == Access::OwnerOnly && !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return failed(errno);
    // Committing does not notice a failure of its own flush.
    if (file.write(contents) != contents.size() || !file.flush())
        return failed(errno);
    if (!file.commit())
        return failed(errno);
    failedWrites().forget(path);
    return true;
}

WriteProblem writeProblemAt(const QString& path)
{
    return failedWrites().problemAt(path);
}

std::optional<QByteArray> attribute(const QString& path, const QString& name)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray key = attributeName(name);
    const ssize_t size = getxattr(file.constData(), key.constData(), nullptr, 0);
    if (size < 0) {
        const QVariant value = errno == ENOTSUP ? sidecarAttributes(path).value(name) : QVariant();
        return value.isValid() ? std::optional(value.toByteArray()) : std::nullopt;
    }

    QByteArray value(size, 0);
    const bool isWhole = getxattr(file.constData(), key.constData(), value.data(), size) == size;
    return isWhole ? std::optional(value) : std::nullopt;
}

bool setAttribute(const QString& path, const QString& name, const QByteArray& value)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray key = attributeName(name);
    if (setxattr(file.constData(), key.constData(), value.constData(), value.size(), 0) == 0)
        return true;
    if (errno != ENOTSUP)
        return false;

    QVariantMap attributes = sidecarAttributes(path);
    attributes.insert(kOwnerStampKey, ownerStamp(path));
    attributes.insert(name, value);
    return plist::writeFile(sidecarPath(path), attributes);
}

bool remove(const QString& path)
{
    QFile::remove(sidecarPath(path));
    return QFile::remove(path);
}

} // namespace vzt::files
