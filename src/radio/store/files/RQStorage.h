#pragma once

#include "radio/base/bus/RQAction.h"
#include "radio/base/device/RQStoragePaths.h"

namespace vzt::radio {

/// Owns the radio's folders: makes them, backs up a few files, and brings older layouts up to date. A step that fails
/// is left undone without a report. Safe on any thread.
class RQStorage : public Object, public RQStoragePaths {
public:
    /// Making it moves the small files of older layouts into place, and restores the backup.
    static RQStorage& sharedStorage() { return sharedInstanceOf<RQStorage>(); }

    RQStorage();

    void createCachedRadioDirectory() const;
    /// None of these three overwrites a file.
    void copyBackupDataFrom(const QString& source, const QString& destination) const;
    void backupCachedRadioDirectory() const;
    void restoreCachedRadioDirectory() const;

    /// The path is free again on return, while a worker deletes what was there.
    static void deleteDirectoryAsync(const QString& path);
    void deleteCachedRadioBaseDirectoryAsync() const;
    void deleteCachedRadioBackupDirectoryAsync() const;
    /// Keeps only the files that are backed up, and queues `kNotifyDrovellDatabaseCleared`.
    void deleteCachedRadioContentAsync();
    void resetCachedRadioDirectory() const;
    void deleteFilesForAccountReset() const;

    /// A file or a whole tree. Links are not followed.
    static void deletePath(const QString& path);
    static void deletePathsFromArray(const QStringList& paths);
    static bool pathsExistFromArray(const QStringList& paths);
    /// Each old path that exists replaces the destination in turn. If one cannot be moved, both stay.
    static void migratePathsFromArray(const QStringList& oldPaths, const QString& destination);
    /// Merges a tree into another. What cannot be moved stays, as does what it was to replace.
    static void moveDataFrom(const QString& source, const QString& destination);

    bool needsHighPriorityConversion() const;
    void convertHighPriorityStorage() const;
    bool needsConversion() const;
    void convertStorage() const;

private:
    const QStringList m_cachedFilesToBackup;
    const QStringList m_cachedSubdirectoriesToCreate;
};

/// Converts older layouts on a worker. It always succeeds.
class RQAction_StorageConvert : public RQAction {
public:
    static std::shared_ptr<RQAction_StorageConvert> actionWithStorage(RQStorage& storage);

    explicit RQAction_StorageConvert(RQStorage& storage);
    void perform() override;

private:
    void backgroundProcessing();

    std::shared_ptr<RQStorage> m_storage;
};

} // namespace vzt::radio
