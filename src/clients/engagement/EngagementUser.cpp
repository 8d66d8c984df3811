/*
 * Keeps the profile as one map, mirrored in the user defaults. The constructor loads it, the
 * getters read from it, and the setters all end in setField, which saves the map and calls
 * m_didChange if the value differs. Custom attributes are a map nested under one field, and array
 * attributes are lists within that map, so changing one element rewrites the field that holds it.
 */
#include "clients/engagement/EngagementUser.h"

#include "platform/foundation/UserDefaults.h"

#include <QSet>

namespace vzt {
namespace {

const QString kDefaultsKey = "EngagementProfile";
const QString kUserId = "userId";
const QString kPushToken = "pushToken";
const QString kSubscription = "pushSubscription";
const QString kAttributes = "attributes";

} // namespace

// Loading does not call didChange, so the owner may still be under construction.
EngagementUser::EngagementUser(std::function<void()> didChange)
    : m_profile(UserDefaults::standard().value(kDefaultsKey).toMap())
    , m_didChange(std::move(didChange))
{
}

QString EngagementUser::userId() const
{
    return m_profile.value(kUserId).toString();
}

void EngagementUser::setUserId(const QString& userId)
{
    setField(kUserId, userId);
}

QString EngagementUser::pushToken() const
{
    return m_profile.value(kPushToken).toString();
}

void EngagementUser::setPushToken(const QString& token)
{
    setField(kPushToken, token);
}

PushSubscriptionType EngagementUser::pushSubscriptionType() const
{
    // The default matters: a missing value would otherwise turn into 0, which is OptedIn.
    return PushSubscriptionType(m_profile.value(kSubscription, int(PushSubscriptionType::Subscribed)).toInt());
}

void EngagementUser::setPushSubscriptionType(PushSubscriptionType type)
{
    setField(kSubscription, int(type));
}

QVariant EngagementUser::customAttribute(const QString& key) const
{
    return m_profile.value(kAttributes).toMap().value(key);
}

void EngagementUser::setCustomAttribute(const QString& key, const QVariant& value)
{
    // This is a copy, so the change counts only once setField has put it back. Removing a key that
    // is not there leaves the copy equal to the stored map, and nothing is saved or reported.
    QVariantMap attributes = m_profile.value(kAttributes).toMap();
    if (value.isValid())
        attributes[key] = value;
    else
        attributes.remove(key);
    setField(kAttributes, attributes);
}

QStringList EngagementUser::customAttributeArray(const QString& key) const
{
    // An attribute that was not set reads as an empty list, and a plain text as a list of one.
    // Adding "b" to the text "a" therefore stores the list "a", "b".
    return customAttribute(key).toStringList();
}

void EngagementUser::addToCustomAttributeArray(const QString& key, const QString& value)
{
    addToCustomAttributeArray(key, QStringList{value});
}

void EngagementUser::removeFromCustomAttributeArray(const QString& key, const QString& value)
{
    removeFromCustomAttributeArray(key, QStringList{value});
}

void EngagementUser::addToCustomAttributeArray(const QString& key, const QStringList& values)
{
    QStringList array = customAttributeArray(key);
    // The set answers whether a value is present, while the list keeps the order. Adding "b", "",
    // "c", "c" to "a", "b" gives "a", "b", "c".
    QSet<QString> present(array.cbegin(), array.cend());
    const qsizetype before = array.size();
    for (const QString& value : values) {
        if (!value.isEmpty() && !present.contains(value)) {
            present.insert(value);
            array.append(value);
        }
    }
    // Values are only appended here, so an equal size means that nothing changed.
    if (array.size() != before)
        setCustomAttribute(key, array);
}

void EngagementUser::removeFromCustomAttributeArray(const QString& key, const QStringList& values)
{
    const QSet<QString> leaving(values.cbegin(), values.cend());
    QStringList array = customAttributeArray(key);
    // Taking out the last value leaves an empty list under the key, not a missing attribute.
    if (array.removeIf([&](const QString& value) { return leaving.contains(value); }) > 0)
        setCustomAttribute(key, array);
}

void EngagementUser::setField(const QString& name, const QVariant& value)
{
    // Setting the same value again costs no write and no report.
    if (m_profile.value(name) == value)
        return;
    m_profile[name] = value;
    UserDefaults::standard().setValue(kDefaultsKey, m_profile);
    // Called last, so that the listener finds the new value in the map and in the defaults.
    m_didChange();
}

} // namespace vzt
