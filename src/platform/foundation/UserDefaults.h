#pragma once

#include "platform/foundation/Object.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace vzt {

/// Small stored values, in a property list that only its owner can read. Safe on any thread.
///
/// A value is anything a property list holds (see PropertyList.h). A change reads back here at once, and a worker puts
/// it in the file a moment later, so the caller never waits for the disk. The file always holds whole contents, the old
/// or the new, even across a power cut; the program's end waits for the worker.
class UserDefaults {
public:
    /// The application's own defaults, in the home in use.
    static UserDefaults& standard();
    /// The defaults shared under `name` with companion applications, in the home in use.
    static UserDefaults& group(const QString& name);

    explicit UserDefaults(const QString& path);
    /// Waits until the file holds every change.
    ~UserDefaults();

    /// Waits until the files hold every change made so far, to any defaults.
    static void waitUntilSaved();

    /// Values to answer for keys that hold none. They are not stored.
    void registerDefaults(const QVariantMap& defaults);

    /// Invalid when the key is neither stored nor registered.
    QVariant value(const QString& key) const;
    bool contains(const QString& key) const { return value(key).isValid(); }
    std::optional<QString> string(const QString& key) const;
    std::optional<QDateTime> date(const QString& key) const;
    bool boolean(const QString& key) const;
    qint64 integer(const QString& key) const;
    double real(const QString& key) const;
    QStringList keys() const;

    /// Told on the main thread whether the file came to hold a change.
    using Written = std::function<void(bool isWritten)>;

    /// An invalid value removes the key. False, and nothing changes, when no property list can hold the value. The
    /// value reads back at once; `written` learns how the write that carries it went. After a failed write the values
    /// live in memory, and each later call writes them all again.
    bool setValue(const QString& key, const QVariant& value, Written written = {});
    bool remove(const QString& key) { return setValue(key, {}); }
    /// Tells how the write goes that carries every change made so far; after a failed one it writes them again.
    void whenWritten(Written written);
    QString path() const;

    /// Calls `handler` with the new value after each real change, on the writing thread.
    Subscription observe(const QString& key, std::function<void(const QVariant&)> handler);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace vzt
