#pragma once

#include "platform/foundation/Object.h"
#include "radio/base/settings/PrefKeys.h"

#include <QSet>
#include <QVariant>

#include <optional>

/// The radio's stored preferences, among the application's defaults. Safe on any thread. A write is on disk when it
/// returns, in a file that only its owner can read.
namespace vzt::radio::Prefs {

/// Any property-list value, lists of dictionaries included. An invalid value removes the key.
void setPref(const QVariant& value, const QString& key);
void setBoolPref(bool value, const QString& key);
void setIntegerPref(int value, const QString& key);
/// Stored as a list.
void setSetPref(const QSet<QString>& members, const QString& key);
void setSetPref(const QSet<int>& members, const QString& key);
void deletePrefForKey(const QString& key);

/// The stored value, else the registered default, else an invalid one.
QVariant getPrefForKey(const QString& key);
/// Nothing when the key is absent or holds another kind of value.
std::optional<QString> getStringPrefForKey(const QString& key);
std::optional<QVariantMap> getDictPrefForKey(const QString& key);
std::optional<QVariantList> getArrayPrefForKey(const QString& key);
/// The members of a list, as text.
std::optional<QSet<QString>> getSetPrefForKey(const QString& key);
bool getBoolPrefForKey(const QString& key);
int getIntegerPrefForKey(const QString& key);
/// True for a registered default as well.
bool keyExists(const QString& key);

/// Calls `observer` with the new value inside each write that changes it, until the subscription ends.
Subscription addObserver(const QString& key, std::function<void(const QVariant&)> observer);

/// The flags of `deleteAllPrefs`.
enum Deletion : unsigned { ListenerChoices = 1, Cookies = 2 };
/// For an account reset. The device's identifiers, the counters and the log settings survive.
void deleteAllPrefs(unsigned flags);

} // namespace vzt::radio::Prefs
