#include "radio/base/device/RQStoragePaths.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Numbers.h"

namespace vzt::radio {

QString RQStoragePaths::getDocumentDirectory()
{
    return files::documentsDirectory();
}

QString RQStoragePaths::getCachesDirectory()
{
    return files::cachesDirectory();
}

QString RQStoragePaths::getPrivateDocumentDirectory()
{
    return files::libraryDirectory() + "/Private Documents";
}

QString RQStoragePaths::getCachedRadioBaseDirectory()
{
    return (usingNewCachedLocation() ? getPrivateDocumentDirectory() : getCachesDirectory()) + "/drovell";
}

QString RQStoragePaths::getCachedRadioBackupDirectory()
{
    return getPrivateDocumentDirectory() + "/drovellBackup";
}

QString RQStoragePaths::getFpth1XDirectory()
{
    return getCachesDirectory() + "/fpth1X";
}

QString RQStoragePaths::getStationListingFilename()
{
    return getPrivateDocumentDirectory() + "/categorylisting";
}

QString RQStoragePaths::getDevicePresetsFilename()
{
    return getPrivateDocumentDirectory() + "/devicepresets";
}

QString RQStoragePaths::getBulkBeaconDirectory()
{
    return getPrivateDocumentDirectory() + "/bbu";
}

QString RQStoragePaths::getBulkBeaconActiveFilename()
{
    return getBulkBeaconDirectory() + "/active";
}

QString RQStoragePaths::getBulkBeaconUploadDirectory()
{
    return getBulkBeaconDirectory() + "/upload";
}

QStringList RQStoragePaths::getLogFilenames()
{
    return {getPrivateDocumentDirectory() + "/logfile.txt", getPrivateDocumentDirectory() + "/logfile2.txt"};
}

QStringList RQStoragePaths::getCachedRadioBaseDirectories_old()
{
    return {getCachesDirectory() + "/drovell"};
}

QStringList RQStoragePaths::getCachedRadioBackupDirectories_old()
{
    return {getDocumentDirectory() + "/drovell"};
}

QStringList RQStoragePaths::getStationListingFilenames_old()
{
    return {getCachesDirectory() + "/drovell/categorylisting", getCachesDirectory() + "/categorylisting"};
}

QStringList RQStoragePaths::getDevicePresetsFilenames_old()
{
    return {getCachesDirectory() + "/drovell/devicepresets", getCachesDirectory() + "/devicepresets"};
}

QStringList RQStoragePaths::getLogFilenames_old()
{
    return {getCachesDirectory() + "/logfile.txt", getCachesDirectory() + "/logfile2.txt"};
}

QStringList RQStoragePaths::getCachedImages_old()
{
    return {getCachesDirectory() + "/drovell/media/cache/stations"};
}

bool RQStoragePaths::canSkipBackupPerPath()
{
    const QString version = device::systemVersion();
    return version != "5.0.0" && intValue(version) > 4;
}

bool RQStoragePaths::usingNewCachedLocation()
{
    static const bool usesPrivateDocuments = canSkipBackupPerPath();
    return usesPrivateDocuments;
}

} // namespace vzt::radio
