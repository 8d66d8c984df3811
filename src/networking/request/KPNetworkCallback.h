#pragma once

#include "networking/request/KPNetworkResponse.h"

namespace vzt {

/// The unique id of a request or callback that is never merged with another.
inline const QString KPNetworkingUniqueIdCannotCoalesce = QStringLiteral("KPNetworkingUniqueIdCannotCoalesce");

/// What a caller wants done with an answer. Either block may be empty; both are released on the main thread.
class KPNetworkCallback : public Object {
public:
    /// Runs on a worker, for answers without an error. Its result replaces the response's data; an invalid result or an
    /// error also keeps the answer out of the cache.
    using TransformBlock = std::function<QVariant(
        const QByteArray& body, const KPNetworkResponse& response, std::optional<Error>& error)>;
    /// Runs on the main thread, at most once.
    using CompletionBlock = std::function<void(const std::shared_ptr<KPNetworkResponse>&)>;

    static std::shared_ptr<KPNetworkCallback> callbackWithTransformBlock(
        TransformBlock transform, CompletionBlock completion);
    /// Posts the notification with the response as its object.
    static std::shared_ptr<KPNetworkCallback> callbackWithTransformBlock(
        TransformBlock transform, const QString& notificationName, const QVariantMap& userInfo);

    ~KPNetworkCallback() override;

    /// Of the callbacks on one transfer that share an id, only the first is served.
    virtual QString uniqueId() const = 0;

    const TransformBlock& dataTransformBlock() const { return m_transform; }
    void setDataTransformBlock(TransformBlock transform) { m_transform = std::move(transform); }
    virtual CompletionBlock completionBlock() const { return m_completion; }
    void setCompletionBlock(CompletionBlock completion) { m_completion = std::move(completion); }

private:
    TransformBlock m_transform;
    CompletionBlock m_completion;
};

class KPNetworkCompletionBlockCallback : public KPNetworkCallback {
public:
    QString uniqueId() const override { return KPNetworkingUniqueIdCannotCoalesce; }
};

class KPNetworkNotificationCallback : public KPNetworkCallback {
public:
    KPNetworkNotificationCallback(QString name, QVariantMap info);

    QString uniqueId() const override { return notificationName; }
    CompletionBlock completionBlock() const override;

    QString notificationName;
    QVariantMap userInfo;
};

} // namespace vzt
