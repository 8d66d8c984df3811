/*
 * Collects beacon lines in one active file and hands full or flushed files to the uploader. The
 * logger passes events to its appender, which formats them through the layout, writes them out and
 * tracks the file's size. A swap closes the active file, renames it into the upload folder and
 * opens the active path again.
 */
#include "radio/beacons/bulk/RQBulkBeaconLogger.h"

#include "platform/foundation/Clock.h"
#include "radio/base/device/RQStoragePaths.h"
#include "radio/base/text/Strings.h"
#include "radio/beacons/bulk/RQBulkBeaconUploader.h"

#include <QDir>
#include <QFileInfo>

namespace vzt::radio {

namespace {

// The lines hold the account cookie.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

QString RQBulkBeaconLayout::toString(const RQLogEvent& event) const
{
    // Times come in seconds and are written as whole milliseconds: a time of 1.5 and an offset of
    // 0.25 begin the line with "1500|250|".
    return stringWithFormat("%0.0f|%0.0f|%@", {event.logTime * 1000, event.logTimeOffset * 1000, event.message});
}

RQBulkBeaconAppender::RQBulkBeaconAppender(std::shared_ptr<RQLogLayout> layout)
    : RQLogAppender(std::move(layout))
{
    createOrOpenCurrentFile();
}

void RQBulkBeaconAppender::createOrOpenCurrentFile()
{
    const QString path = RQStoragePaths::getBulkBeaconActiveFilename();
    if (QFileInfo::exists(path)) {
        RQ_INFO(RQBulkBeaconAppender, "Opening beacon file for write: %@", path);
    } else {
        QDir().mkpath(QFileInfo(path).path());
        RQ_INFO(RQBulkBeaconAppender, "Creating new beacon file: %@", path);
    }
    m_filehandle.setFileName(path);
    // A failed open leaves the size at 0, so flush() has nothing to move, and append() tries to
    // open again with the next line.
    if (!m_filehandle.open(QIODevice::WriteOnly | QIODevice::Append, kOwnerOnly)) {
        RQ_ERROR(RQBulkBeaconAppender, "Cannot open beacon file %@: %@", path, m_filehandle.errorString());
        m_mainfileSize = 0;
        return;
    }
    // A file of an earlier version may be readable by others.
    m_filehandle.setPermissions(kOwnerOnly);
    // An existing file is appended to, so lines from an earlier run count towards the limit.
    m_mainfileSize = m_filehandle.size();
}

void RQBulkBeaconAppender::closeCurrentFile()
{
    m_filehandle.close();
    m_mainfileSize = 0;
}

QString RQBulkBeaconAppender::newUploadFilename()
{
    // The name is the time with six decimals, as in "1700000000.250000", which keeps swaps within
    // the same second apart.
    return RQStoragePaths::getBulkBeaconUploadDirectory() + '/' + stringWithFormat("%f", {clock::secondsSince1970()});
}

void RQBulkBeaconAppender::append(const RQLogEvent& event)
{
    // Fields are percent-encoded; only a page or dialog name could bring a character outside ASCII, written as "?".
    const QByteArray line = (layout().toString(event) + '\n').toLatin1();
    if (!m_filehandle.isOpen())
        createOrOpenCurrentFile();
    // If the second try to open fails too, this line is dropped.
    if (!m_filehandle.isOpen())
        return;
    m_filehandle.write(line);
    m_filehandle.flush();
    m_mainfileSize = m_filehandle.size();
    if (m_mainfileSize > kMaximumFileSize) {
        swapOutCurrentFile();
        RQBulkBeaconUploader::defaultUploader().flushLog();
    }
}

std::optional<QString> RQBulkBeaconAppender::swapOutCurrentFile()
{
    // The file is closed before the rename and opened again whether or not that worked. After a
    // failed move the old file is still at the active path, and new lines are added to it.
    closeCurrentFile();
    const QString destination = newUploadFilename();
    RQ_INFO(RQBulkBeaconAppender, "Swapping beaconFile to <%@>", destination);
    QDir().mkdir(RQStoragePaths::getBulkBeaconUploadDirectory());
    const bool moved = QFile::rename(RQStoragePaths::getBulkBeaconActiveFilename(), destination);
    createOrOpenCurrentFile();
    return moved ? std::optional(destination) : std::nullopt;
}

void RQBulkBeaconAppender::flush()
{
    RQBulkBeaconUploader& uploader = RQBulkBeaconUploader::defaultUploader();
    // While older files wait, the lines stay together in the active file instead of adding another
    // file to the queue.
    if (m_mainfileSize > 0 && !uploader.pendingUploads())
        swapOutCurrentFile();
    uploader.flushLog();
}

RQBulkBeaconLogger::RQBulkBeaconLogger()
    : RQLogger("BulkBeaconLogger", {std::make_shared<RQBulkBeaconAppender>(std::make_shared<RQBulkBeaconLayout>())},
        LogLevel::Info)
{
}

RQBulkBeaconLogger& RQBulkBeaconLogger::defaultLogger()
{
    static auto* const logger = new RQBulkBeaconLogger;
    return *logger;
}

void RQBulkBeaconLogger::flush() const
{
    for (const auto& appender : appenders())
        appender->flush();
}

} // namespace vzt::radio
