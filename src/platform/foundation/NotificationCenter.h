#pragma once

#include "platform/foundation/Object.h"

#include <QString>
#include <QVariant>

namespace vzt {

struct Notification {
    QString name;
    /// The sender or subject. May be null.
    std::shared_ptr<Object> object;
    /// Any copyable value fits, through `QVariant::fromValue`; read it back as exactly the type that was put in.
    QVariantMap userInfo;

    template <class T>
    std::shared_ptr<T> objectAs() const
    {
        return std::dynamic_pointer_cast<T>(object);
    }
};

/// Delivers named events synchronously, on the posting thread, in the order of registration. An observer added during a
/// post misses that post; one removed during it is not called. Safe on any thread.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter();
    static NotificationCenter& defaultCenter();

    Subscription observe(const QString& name, Handler handler);
    /// Hears only notifications whose object is `sender`, or all when that is null.
    Subscription observe(const QString& name, const Object* sender, Handler handler);

    void post(const QString& name, std::shared_ptr<Object> object = nullptr, QVariantMap userInfo = {});
    void post(const Notification& notification);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

inline NotificationCenter& notifications()
{
    return NotificationCenter::defaultCenter();
}

} // namespace vzt
