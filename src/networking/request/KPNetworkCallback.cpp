/*
 * Joins a transform block with one of two ways to deliver a response: a completion block or a
 * notification. Each factory picks the matching subclass, and whoever serves the callback asks
 * completionBlock in both cases, without knowing which it has.
 */
#include "networking/request/KPNetworkCallback.h"

#include "networking/operations/ReleaseOnMainThread.h"
#include "platform/foundation/NotificationCenter.h"

namespace vzt {

std::shared_ptr<KPNetworkCallback> KPNetworkCallback::callbackWithTransformBlock(
    TransformBlock transform, CompletionBlock completion)
{
    auto callback = make<KPNetworkCompletionBlockCallback>();
    callback->setDataTransformBlock(std::move(transform));
    callback->setCompletionBlock(std::move(completion));
    return callback;
}

std::shared_ptr<KPNetworkCallback> KPNetworkCallback::callbackWithTransformBlock(
    TransformBlock transform, const QString& notificationName, const QVariantMap& userInfo)
{
    auto callback = make<KPNetworkNotificationCallback>(notificationName, userInfo);
    callback->setDataTransformBlock(std::move(transform));
    return callback;
}

KPNetworkCallback::~KPNetworkCallback()
{
    // If this runs on a worker, the blocks are moved into a task for the main thread; on the main
    // thread they are emptied right here.
    releaseOnMainThread(m_transform);
    releaseOnMainThread(m_completion);
}

KPNetworkNotificationCallback::KPNetworkNotificationCallback(QString name, QVariantMap info)
    : notificationName(std::move(name))
    , userInfo(std::move(info))
{
}

KPNetworkCallback::CompletionBlock KPNetworkNotificationCallback::completionBlock() const
{
    // Built anew on each call from the name and user info; a block given to setCompletionBlock is
    // not used by this class.
    return guarded(this, [this](const std::shared_ptr<KPNetworkResponse>& response) {
        // With an empty name the response is dropped without a notification.
        if (!notificationName.isEmpty())
            notifications().post(notificationName, response, userInfo);
    });
}

} // namespace vzt
