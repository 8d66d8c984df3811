#pragma once

#include "content/access/VZTNetworkingManager.h"
#include "platform/foundation/Object.h"

#include <QVariantMap>

namespace vzt {

class VZTItemModel;

inline constexpr QLatin1String VZTPushPayloadContentAvailableKey("content-available");
inline constexpr QLatin1String VZTPushPayloadInboxTitleKey("inboxTitle");
inline constexpr QLatin1String VZTPushPayloadMessageTypeKey("messageType");
/// The topic that the Follow action subscribes to.
inline constexpr QLatin1String VZTPushPayloadCustomAttributeKey("customAttribute");

/// Turns a push into an inbox entry, a request to show its content, an alert or a followed topic. An absent action is
/// the empty text. Main thread only.
class VZTPushNotificationManager : public Object {
public:
    enum class MessageType { Unknown = 0, LockScreen = 1, Inbox = 2, Both = 3 };

    static VZTPushNotificationManager& defaultManager() { return sharedInstanceOf<VZTPushNotificationManager>(); }

    /// Opens the content once the splash has gone. A later push replaces one that still waits.
    void handlePushNotificationFromLaunch(const QVariantMap& payload, const QString& action);
    /// Opens the content at once.
    void handlePushNotificationFromInactive(const QVariantMap& payload, const QString& action);
    /// Asks the reader first.
    void handlePushNotification(const QVariantMap& payload, const QString& action);
    /// Whether the push has no alert text, in which case it refreshes the watch's feed.
    bool handleSilentPushNotification(const QVariantMap& payload, std::function<void(VZTFetchResult)> fetchCompletion);

    static bool shouldStoreInboxAlert(const QVariantMap& payload);
    static std::shared_ptr<VZTItemModel> itemModelFromPayload(const QVariantMap& payload, bool isRichMessage);
    static MessageType messageTypeFromPayload(const QVariantMap& payload);
    static QString inboxTitleFromPayload(const QVariantMap& payload);
    static bool contentAvailableFromPayload(const QVariantMap& payload);

    /// Subscribes to the push's topic at the engagement service and answers it; empty when there is none or it is
    /// followed already.
    static QString subscribeToTopicOfPayload(const QVariantMap& payload);

private:
    void handlePushNotification(const QVariantMap& payload, bool fromLaunch, const QString& action);
    void handleSavedLaunchPushPayload();

    QVariantMap m_launchPushPayload;
    QString m_launchPushAction;
    Subscription m_splashScreenIsFullyDismissed;
};

} // namespace vzt
