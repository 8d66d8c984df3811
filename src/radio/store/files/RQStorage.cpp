/*
 * Looks after the radio's files: it creates the cache directory, copies a few chosen files to and
 * from a backup, clears both, and moves data over from older locations. Large deletions rename the
 * directory at once and remove it later on a serial queue, so its name is free again as soon as
 * the call returns. Constructing the storage makes the directories, converts the few urgent paths
 * and restores the cache from the backup. The slower conversion of whole directories is left to
 * RQAction_StorageConvert, which runs it in the background.
 */
#include "radio/store/files/RQStorage.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Queue.h"
#include "radio/base/bus/Notifications.h"
#include "radio/base/log/RQLogger.h"

#include <QDir>

#include <filesystem>

namespace vzt::radio {
namespace {

namespace fs = std::filesystem;

constexpr QLatin1String kSkipBackupAttribute("com.apple.MobileBackup");

fs::path nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

bool exists(const QString& path)
{
    const QFileInfo file(path);
    // QFileInfo::exists follows links, so a dangling link needs the second test; it still occupies
    // the name.
    return file.exists() || file.isSymLink();
}

bool isDirectory(const QString& path)
{
    const QFileInfo file(path);
    // A link to a directory does not count, so that moveDataFrom moves the link itself and does
    // not walk into its target.
    return file.isDir() && !file.isSymLink();
}

bool rename(const QString& source, const QString& destination)
{
    std::error_code error;
    fs::rename(nativePath(source), nativePath(destination), error);
    return !error;
}

/// To a path that is free. The caches may lie on another file system than the documents.
bool move(const QString& source, const QString& destination)
{
    std::error_code error;
    fs::rename(nativePath(source), nativePath(destination), error);
    // Copying only helps when the two paths are on different file systems; any other error is
    // final.
    if (error != std::errc::cross_device_link)
        return !error;

    fs::copy(nativePath(source), nativePath(destination), fs::copy_options::recursive | fs::copy_options::copy_symlinks,
        error);
    // After a failed copy the partial destination is removed and the source kept. This is why the
    // destination must be free beforehand: whatever stood there would be deleted too.
    RQStorage::deletePath(error ? destination : source);
    return !error;
}

/// The old destination is only set aside until the move has worked.
void replace(const QString& source, const QString& destination)
{
    if (!exists(destination)) {
        move(source, destination);
        return;
    }
    // The name is next to the destination, so a plain rename is enough to set it aside and to
    // bring it back.
    const QString aside = destination + ".Replaced";
    RQStorage::deletePath(aside);
    // If the old destination cannot be set aside, both paths stay as they were.
    if (!rename(destination, aside))
        return;
    if (move(source, destination))
        RQStorage::deletePath(aside);
    else
        rename(aside, destination);
}

} // namespace

RQStorage::RQStorage()
    : m_cachedFilesToBackup{"user/ca-bundle.crt", "user/profiles.xml", "user/pubcert.pem", "playeventlog.txt",
        "devicepresets"}
    , m_cachedSubdirectoriesToCreate{"user"}
{
    for (const QString& directory : {getCachesDirectory(), getDocumentDirectory(), getPrivateDocumentDirectory()})
        QDir().mkpath(directory);
    if (needsHighPriorityConversion())
        convertHighPriorityStorage();
    restoreCachedRadioDirectory();
}

void RQStorage::createCachedRadioDirectory() const
{
    // The directory has to exist before it can carry the attribute, and loses it when deleted, so
    // both steps are repeated after every deletion.
    QDir().mkpath(getCachedRadioBaseDirectory() + "/user");
    if (canSkipBackupPerPath())
        files::setAttribute(getCachedRadioBaseDirectory(), kSkipBackupAttribute, "\1");
}

void RQStorage::copyBackupDataFrom(const QString& source, const QString& destination) const
{
    for (const QString& directory : m_cachedSubdirectoriesToCreate)
        QDir().mkpath(destination + '/' + directory);
    // QFile::copy never overwrites, so a file that is already at the destination stays. A source
    // that is missing is passed over silently.
    for (const QString& file : m_cachedFilesToBackup)
        QFile::copy(source + '/' + file, destination + '/' + file);
}

void RQStorage::backupCachedRadioDirectory() const
{
    copyBackupDataFrom(getCachedRadioBaseDirectory(), getCachedRadioBackupDirectory());
}

void RQStorage::restoreCachedRadioDirectory() const
{
    createCachedRadioDirectory();
    copyBackupDataFrom(getCachedRadioBackupDirectory(), getCachedRadioBaseDirectory());
}

void RQStorage::deleteDirectoryAsync(const QString& path)
{
    // An earlier deletion may still hold the name, and must not keep this directory alive.
    const QString leftover = path + ".DeleteMe";
    QString doomed = leftover;
    // For "radio" the names tried are "radio.DeleteMe", "radio.DeleteMe2", "radio.DeleteMe3" and
    // so on.
    for (int attempt = 2; exists(doomed); ++attempt)
        doomed = leftover + QString::number(attempt);
    rename(path, doomed);

    // The queue is never destroyed, so a deletion still running at exit does not lose it.
    static auto* const deletions = new SerialQueue;
    deletions->post([leftover, doomed] {
        // This also clears what a run that ended too early left behind. When nothing has that
        // name, the call does nothing.
        deletePath(leftover);
        deletePath(doomed);
    });
}

void RQStorage::deleteCachedRadioBaseDirectoryAsync() const
{
    RQ_INFO(RQStorage, "Deleting storage - drovell dir");
    deleteDirectoryAsync(getCachedRadioBaseDirectory());
}

void RQStorage::deleteCachedRadioBackupDirectoryAsync() const
{
    RQ_INFO(RQStorage, "Deleting storage - backup dir");
    deleteDirectoryAsync(getCachedRadioBackupDirectory());
}

void RQStorage::deleteCachedRadioContentAsync()
{
    RQ_INFO(RQStorage, "Deleting storage - cached database");
    // The order matters: the backup needs the directory in place, and the restore needs its name
    // to be free. Listeners are told last, when the new directory is ready.
    backupCachedRadioDirectory();
    deleteCachedRadioBaseDirectoryAsync();
    restoreCachedRadioDirectory();
    Notifications::postNotificationOnMain(kNotifyDrovellDatabaseCleared, shared(this));
}

void RQStorage::resetCachedRadioDirectory() const
{
    deleteCachedRadioBaseDirectoryAsync();
    deleteCachedRadioBackupDirectoryAsync();
    // There is no restore here, so nothing of the old cache is carried over.
    createCachedRadioDirectory();
}

void RQStorage::deleteFilesForAccountReset() const
{
    resetCachedRadioDirectory();
    deletePath(getDevicePresetsFilename());
    deletePath(getStationListingFilename());
}

void RQStorage::deletePath(const QString& path)
{
    std::error_code ignored;
    // remove_all takes files and whole trees, removes a link but not its target, and does not
    // treat a missing path as an error.
    fs::remove_all(nativePath(path), ignored);
}

void RQStorage::deletePathsFromArray(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (!exists(path))
            continue;
        RQ_INFO(RQStorage, "Deleting path <%@>", path);
        deletePath(path);
    }
}

bool RQStorage::pathsExistFromArray(const QStringList& paths)
{
    return std::ranges::any_of(paths, exists);
}

void RQStorage::migratePathsFromArray(const QStringList& oldPaths, const QString& destination)
{
    for (const QString& path : oldPaths) {
        if (!exists(path))
            continue;
        RQ_INFO(RQStorage, "Moving path from <%@> to <%@>", path, destination);
        // Each existing path replaces the one before: if the first and the second both exist, the
        // second one's data remains.
        replace(path, destination);
    }
}

void RQStorage::moveDataFrom(const QString& source, const QString& destination)
{
    if (!exists(source))
        return;
    // Only two directories are merged. In any other case the source takes the destination's place,
    // once the parent directory exists.
    if (!isDirectory(source) || !isDirectory(destination)) {
        QDir().mkpath(QFileInfo(destination).path());
        replace(source, destination);
        return;
    }
    // QDir lists dangling links only with the System filter.
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& entry : QDir(source).entryList(everything))
        moveDataFrom(source + '/' + entry, destination + '/' + entry);
    // rmdir removes only an empty directory, so entries that could not be moved stay where they
    // are.
    QDir().rmdir(source);
}

bool RQStorage::needsHighPriorityConversion() const
{
    return pathsExistFromArray(getStationListingFilenames_old() + getDevicePresetsFilenames_old()
        + getLogFilenames_old() + getCachedImages_old());
}

void RQStorage::convertHighPriorityStorage() const
{
    RQ_INFO(RQStorage, "Converting storage");
    migratePathsFromArray(getStationListingFilenames_old(), getStationListingFilename());
    migratePathsFromArray(getDevicePresetsFilenames_old(), getDevicePresetsFilename());
    deletePathsFromArray(getLogFilenames_old());
    deletePathsFromArray(getCachedImages_old());
}

bool RQStorage::needsConversion() const
{
    return needsHighPriorityConversion() || pathsExistFromArray(getCachedRadioBackupDirectories_old())
        || (usingNewCachedLocation() && pathsExistFromArray(getCachedRadioBaseDirectories_old()));
}

void RQStorage::convertStorage() const
{
    RQ_INFO(RQStorage, "Converting storage");
    convertHighPriorityStorage();
    migratePathsFromArray(getCachedRadioBackupDirectories_old(), getCachedRadioBackupDirectory());
    if (usingNewCachedLocation()) {
        migratePathsFromArray(getCachedRadioBaseDirectories_old(), getCachedRadioBaseDirectory());
        // The migrated directory has replaced the one made at construction, so its "user" folder
        // and its backup attribute must be ensured again.
        createCachedRadioDirectory();
    }
}

std::shared_ptr<RQAction_StorageConvert> RQAction_StorageConvert::actionWithStorage(RQStorage& storage)
{
    return make<RQAction_StorageConvert>(storage);
}

RQAction_StorageConvert::RQAction_StorageConvert(RQStorage& storage)
    : m_storage(shared(&storage))
{
}

void RQAction_StorageConvert::perform()
{
    RQ_INFO(RQAction_StorageConvert, "Convert storage (caller)");
    if (m_storage->needsConversion())
        globalQueue().post([action = shared(this)] { action->backgroundProcessing(); });
    else
        completionSucceeded();
}

void RQAction_StorageConvert::backgroundProcessing()
{
    RQ_INFO(RQAction_StorageConvert, "Convert storage (bg)");
    m_storage->convertStorage();
    // Runs on the queue's thread. Since convertStorage returns no result, success means that it
    // ran, not that every path was moved.
    completionSucceeded();
}

} // namespace vzt::radio
