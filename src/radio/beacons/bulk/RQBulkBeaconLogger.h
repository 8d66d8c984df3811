#pragma once

#include "radio/base/log/RQLogAppender.h"
#include "radio/base/log/RQLogger.h"

namespace vzt::radio {

/// A line of the beacon file: "client time|server offset|message", both in milliseconds.
class RQBulkBeaconLayout : public RQLogLayout {
public:
    QString toString(const RQLogEvent& event) const override;
};

/// Writes beacon lines to the active file, which only its owner can read, and moves it to the upload folder when it
/// passes 128 KiB or is flushed. The file stays open between lines. On the thread that fires beacons.
class RQBulkBeaconAppender : public RQLogAppender {
public:
    static constexpr qint64 kMaximumFileSize = 128 * 1024;

    explicit RQBulkBeaconAppender(std::shared_ptr<RQLogLayout> layout);
    void append(const RQLogEvent& event) override;
    /// Moves the active file out unless it is empty or older files still wait, and starts the uploader either way.
    void flush() override;

    /// The new path, or nothing when the file could not be moved and stays active.
    std::optional<QString> swapOutCurrentFile();
    qint64 mainfileSize() const { return m_mainfileSize; }

private:
    void createOrOpenCurrentFile();
    void closeCurrentFile();
    static QString newUploadFilename();

    QFile m_filehandle;
    qint64 m_mainfileSize = 0;
};

/// The logger of the beacon file. It stands apart from the log factory, whose levels do not reach it.
class RQBulkBeaconLogger : public RQLogger {
public:
    /// Made on first use, which opens the active file, and never freed.
    static RQBulkBeaconLogger& defaultLogger();
    void flush() const;

private:
    RQBulkBeaconLogger();
};

} // namespace vzt::radio
