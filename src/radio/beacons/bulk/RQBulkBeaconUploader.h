#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "radio/base/bus/RQAction.h"

namespace vzt::radio {

/// Posts one beacon file, up to four times with growing pauses, and deletes it once the service has taken it.
class RQAction_BulkBeaconUploader : public RQAction {
public:
    static constexpr int kMaximumAttempts = 4;
    static constexpr Seconds kRetryStep = 5s;

    static std::shared_ptr<RQAction_BulkBeaconUploader> actionWithFilename(const QString& filename);
    explicit RQAction_BulkBeaconUploader(QString filename);
    ~RQAction_BulkBeaconUploader() override;

    void perform() override;

    const QString& filename() const { return m_filename; }
    int attempts() const { return m_attempts; }

private:
    void onBulkBeacon(const Notification& notification);

    const QString m_filename;
    int m_attempts = 0;
    Timer m_retry;
};

/// Sends the files of the upload folder one at a time, oldest first, about 15 s apart. A file that fails stays first in
/// line until the next flush. On the main thread.
class RQBulkBeaconUploader : public Object {
public:
    static constexpr Seconds kNextUploadDelay = 15s;

    static RQBulkBeaconUploader& defaultUploader();

    /// Starts the next upload unless one is running.
    void flushLog();
    bool pendingUploads() const { return findNextLog().has_value(); }
    std::optional<QString> findNextLog() const;
    const std::shared_ptr<RQAction_BulkBeaconUploader>& currentAction() const { return m_currentAction; }

private:
    void logUploadCompleted(const std::shared_ptr<RQAction>& action);

    std::shared_ptr<RQAction_BulkBeaconUploader> m_currentAction;
    Timer m_nextUpload;
};

} // namespace vzt::radio
