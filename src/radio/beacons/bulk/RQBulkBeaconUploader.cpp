/*
 * Uploads stored beacon files one after another. `flushLog` takes the first file, wraps it in an
 * action and hands that to the action center; the action sends the file and waits for a
 * notification of the result. `m_currentAction` marks an upload as running, and
 * `logUploadCompleted` must clear it before another can start. A success schedules the next flush,
 * so one call works through the folder until it is empty or a file fails.
 */
#include "radio/beacons/bulk/RQBulkBeaconUploader.h"

#include "radio/base/bus/Notifications.h"
#include "radio/base/bus/RQActionCenter.h"
#include "radio/base/device/RQStoragePaths.h"
#include "radio/base/log/RQLogger.h"
#include "radio/service/StreamingService.h"

#include <QDir>

namespace vzt::radio {

std::shared_ptr<RQAction_BulkBeaconUploader> RQAction_BulkBeaconUploader::actionWithFilename(const QString& filename)
{
    return make<RQAction_BulkBeaconUploader>(filename);
}

RQAction_BulkBeaconUploader::RQAction_BulkBeaconUploader(QString filename)
    : m_filename(std::move(filename))
{
}

RQAction_BulkBeaconUploader::~RQAction_BulkBeaconUploader()
{
    Notifications::unregisterForAllNotifications(this);
}

void RQAction_BulkBeaconUploader::perform()
{
    const auto handler = [this](const Notification& notification) { onBulkBeacon(notification); };
    Notifications::registerForNotification(kNotifySendBulkBeaconSuccess, this, handler);
    Notifications::registerForNotification(kNotifySendBulkBeaconFailure, this, handler);
    ++m_attempts;
    StreamingService::streamingService().sendBulkBeaconFile(m_filename);
}

void RQAction_BulkBeaconUploader::onBulkBeacon(const Notification& notification)
{
    // Each attempt registers again in `perform`, so the handlers of this one have to go first.
    Notifications::unregisterForAllNotifications(this);
    // Only one upload runs at a time, so whatever result arrives is this one's.
    if (notification.name == kNotifySendBulkBeaconSuccess) {
        // The file must be gone before completion is reported, or `findNextLog` would offer it
        // again.
        QFile::remove(m_filename);
        return completionSucceeded();
    }
    // `perform` has already counted this attempt, so the fourth failure ends the action.
    if (m_attempts >= kMaximumAttempts)
        return completionFailed();
    // The pause grows with the count: 5 s, 10 s, then 15 s.
    m_retry.start(m_attempts * kRetryStep, guarded(this, [this] { perform(); }));
}

RQBulkBeaconUploader& RQBulkBeaconUploader::defaultUploader()
{
    return sharedInstanceOf<RQBulkBeaconUploader>();
}

std::optional<QString> RQBulkBeaconUploader::findNextLog() const
{
    const QDir folder(RQStoragePaths::getBulkBeaconUploadDirectory());
    // The names are times of the same length, so the first is the oldest.
    const QStringList names = folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    return names.isEmpty() ? std::nullopt : std::optional(folder.filePath(names.first()));
}

void RQBulkBeaconUploader::flushLog()
{
    if (m_currentAction)
        return;
    const auto next = findNextLog();
    if (!next)
        return;
    m_currentAction = RQAction_BulkBeaconUploader::actionWithFilename(*next);
    RQActionCenter::defaultCenter().performAction(
        m_currentAction, shared(this), [this](const std::shared_ptr<RQAction>& action) { logUploadCompleted(action); });
}

void RQBulkBeaconUploader::logUploadCompleted(const std::shared_ptr<RQAction>& action)
{
    // Cleared after a failure too, as `flushLog` returns early while it is set.
    m_currentAction = nullptr;
    if (action->status() == RQAction::Status::Succeeded)
        m_nextUpload.start(kNextUploadDelay, [this] { flushLog(); });
}

} // namespace vzt::radio
