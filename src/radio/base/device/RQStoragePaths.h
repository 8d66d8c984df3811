#pragma once

#include <QStringList>

namespace vzt::radio {

/// Where the radio keeps its files. Safe on any thread; none of these makes the file or folder that it names.
///
/// The storage owner derives from this. Readers of files that older versions kept elsewhere ask it instead, since its
/// creation moves them into place.
struct RQStoragePaths {
    static QString getDocumentDirectory();
    static QString getCachesDirectory();
    static QString getPrivateDocumentDirectory();
    static QString getCachedRadioBaseDirectory();
    static QString getCachedRadioBackupDirectory();
    /// Playable copies of cached audio, and spool files.
    static QString getFpth1XDirectory();
    static QString getStationListingFilename();
    static QString getDevicePresetsFilename();
    static QString getBulkBeaconDirectory();
    static QString getBulkBeaconActiveFilename();
    static QString getBulkBeaconUploadDirectory();
    /// The current log, then the previous one.
    static QStringList getLogFilenames();

    /// The places of older versions, oldest first.
    static QStringList getCachedRadioBaseDirectories_old();
    static QStringList getCachedRadioBackupDirectories_old();
    static QStringList getStationListingFilenames_old();
    static QStringList getDevicePresetsFilenames_old();
    static QStringList getLogFilenames_old();
    static QStringList getCachedImages_old();

    /// Whether the system can leave a single folder out of its backups.
    static bool canSkipBackupPerPath();
    /// Whether the cached radio lies among the private documents rather than the caches. Fixed at first use.
    static bool usingNewCachedLocation();
};

} // namespace vzt::radio
