#pragma once

#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace vzt {

/// The array attribute that holds the topics whose pushes the reader gets.
inline const QString kEngagementTagsKey = QStringLiteral("tags");

enum class PushSubscriptionType { OptedIn = 0, Subscribed = 1, Unsubscribed = 2 };

/// The reader's profile at the engagement service. It survives restarts. Main thread only.
class EngagementUser {
public:
    /// Empty while the reader is anonymous.
    QString userId() const;
    QString pushToken() const;

    PushSubscriptionType pushSubscriptionType() const;
    void setPushSubscriptionType(PushSubscriptionType type);

    /// A text or a boolean. Invalid when it was never set.
    QVariant customAttribute(const QString& key) const;
    void setCustomAttribute(const QString& key, const QVariant& value);

    /// An array holds each value once, in the order of adding. An empty value is never added.
    QStringList customAttributeArray(const QString& key) const;
    void addToCustomAttributeArray(const QString& key, const QString& value);
    void removeFromCustomAttributeArray(const QString& key, const QString& value);
    /// The same for many values, stored once and in time that grows with their number.
    void addToCustomAttributeArray(const QString& key, const QStringList& values);
    void removeFromCustomAttributeArray(const QString& key, const QStringList& values);

private:
    friend class EngagementClient;

    explicit EngagementUser(std::function<void()> didChange);

    void setUserId(const QString& userId);
    void setPushToken(const QString& token);
    void setField(const QString& name, const QVariant& value);

    QVariantMap m_profile;
    std::function<void()> m_didChange;
};

} // namespace vzt
