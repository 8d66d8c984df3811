#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "radio/base/bus/NotificationNames.h"

/// The radio's bus, on the default notification centre. Safe on any thread.
///
/// A registration belongs to a target, which it does not keep alive: it lasts until it is unregistered or the target is
/// gone, so destructors have nothing to undo. Register in `setUp()` or later. Registering twice hears twice.
///
///     Notifications::registerForNotification(kNotifySiteDegraded, this, [this](const Notification&) { ... });
namespace vzt::radio::Notifications {

using Handler = NotificationCenter::Handler;

/// The name under which notifications about one item or request travel.
QString identifiedName(const QString& name, const QString& identifier);

/// With `from`, hears only that sender.
void registerForNotification(const QString& name, const Object* target, Handler handler, const Object* from = nullptr);
void registerForNotification(const QString& name, const QString& identifier, const Object* target, Handler handler,
    const Object* from = nullptr);

/// With `from`, ends only the registrations for that sender.
void unregisterForNotification(const QString& name, const Object* target, const Object* from = nullptr);
void unregisterForNotification(
    const QString& name, const QString& identifier, const Object* target, const Object* from = nullptr);
void unregisterForAllNotifications(const Object* target);

/// Runs the observers on this thread before it returns.
void postNotification(const QString& name, std::shared_ptr<Object> object = nullptr, QVariantMap userInfo = {});
void postNotification(
    const QString& name, const QString& identifier, std::shared_ptr<Object> object, QVariantMap userInfo = {});

/// Posts at a later turn of the main loop, also when called there.
void postNotificationOnMain(const QString& name, std::shared_ptr<Object> object = nullptr, QVariantMap userInfo = {});
void postNotificationOnMain(
    const QString& name, const QString& identifier, std::shared_ptr<Object> object, QVariantMap userInfo = {});

} // namespace vzt::radio::Notifications
