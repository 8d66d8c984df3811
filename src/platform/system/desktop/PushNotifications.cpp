/*
 * Shows a push's alert through the desktop's notification service and brings the reader's choice
 * back to the caller. `showPushNotification` extracts the text, lists the choices and passes them
 * to one shared `Notifier`, made when first needed. That sends the request without waiting, files
 * the callback under the number in the desktop's reply, and looks it up again when a click is
 * signalled.
 */
#include "platform/system/desktop/PushNotifications.h"

#include "platform/foundation/Configuration.h"
#include "platform/system/desktop/Desktop.h"
#include "platform/system/desktop/SessionBus.h"
#include "platform/system/launch/Delivery.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace vzt::sys {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
/// What the desktop calls a click on the notification itself.
const QString kDefaultAction = QStringLiteral("default");

class Notifier : public QObject {
    Q_OBJECT

public:
    using Choice = std::function<void(const QString&)>;

    explicit Notifier(const QDBusConnection& bus)
        : m_bus(bus)
    {
        m_bus.connect(kService, kPath, kService, "ActionInvoked", this, SLOT(actionInvoked(uint, QString)));
    }

    void show(const QString& text, const QStringList& actions, Choice chosen)
    {
        constexpr int kDesktopsOwnTimeout = -1;
        auto call = QDBusMessage::createMethodCall(kService, kPath, kService, "Notify");
        // The 0 asks for a new notification instead of replacing an earlier one. The body is
        // escaped because desktops may read it as markup, where a `<` in a headline would start a
        // tag.
        call << bundle::displayName() << 0u << bundle::identifier() << bundle::displayName() << text.toHtmlEscaped()
             << actions << QVariantMap{{"desktop-entry", bundle::identifier()}} << kDesktopsOwnTimeout;

        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, [this, watcher, chosen = std::move(chosen)] {
            // The number is known only once the desktop replies. If the call fails, nothing is
            // filed and the callback is dropped.
            if (const QDBusPendingReply<uint> reply = *watcher; reply.isValid())
                m_shown.insert(reply.value(), chosen);
            watcher->deleteLater();
        });
    }

    void closeAll()
    {
        // The table is emptied before the requests go out, so a click that is signalled afterwards
        // finds no callback.
        for (const uint number : std::exchange(m_shown, {}).keys())
            m_bus.asyncCall(QDBusMessage::createMethodCall(kService, kPath, kService, "CloseNotification") << number);
    }

private Q_SLOTS:
    void actionInvoked(uint number, const QString& action)
    {
        // `take` removes the entry, so a callback runs at most once. An unknown number yields an
        // empty function, which fails the test.
        if (const Choice chosen = m_shown.take(number))
            chosen(action == kDefaultAction ? Delivery::kOpenAction : action);
    }

private:
    QDBusConnection m_bus;
    QHash<uint, Choice> m_shown;
};

Notifier* notifier = nullptr;

} // namespace

void showPushNotification(const QVariantMap& payload, const std::vector<NotificationAction>& actions,
    std::function<void(const QString&)> chosen)
{
    // The alert may be a plain text or a dictionary with a "body". For the text "Hi", `toMap()` is
    // empty and `value` falls back to the alert itself, "Hi". A dictionary without a body ends as
    // an empty text, and nothing is shown.
    const QVariant alert = payload["aps"].toMap().value("alert");
    const QString text = alert.toMap().value("body", alert).toString();
    const auto bus = sessionBus();
    if (text.isEmpty() || !bus)
        return;

    // The list alternates identifiers and labels, so entries must be added in pairs.
    QStringList choices{kDefaultAction, "Open"};
    for (const NotificationAction& action : actions)
        choices << action.identifier << action.title;
    if (!notifier)
        notifier = new Notifier(*bus);
    notifier->show(text, choices, std::move(chosen));
}

void cancelAllNotifications()
{
    if (notifier)
        notifier->closeAll();
}

} // namespace vzt::sys

#include "PushNotifications.moc"
