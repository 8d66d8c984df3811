#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

class QDBusPendingCallWatcher;
class QKeyEvent;

// The keys that the desktop's readers see before the application does.

namespace vzt::ui {

/// Shows each key typed to the desktop's registry of readers before the application has it, as a desktop program
/// does: a reader may keep a key for itself, as its own command (the keypad's Enter asks where the reader is), and the
/// application then never has it. Each key waits for its own answer, and goes on to its target in the order typed.
/// Once a key has waited out its limit the registry is taken to hang, as the desktop toolkits' bridges take it: from
/// then on the keys are still shown to it, but go on at once, those that waited behind that key too, until the registry
/// answers a key again.
class ReaderKeys {
public:
    /// A reader that has not answered by then is taken not to keep the key, so that a reader that hangs does not hold
    /// the keyboard for ever.
    static constexpr std::chrono::milliseconds kAnswerLimit{5000};

    /// Asks the registry of `registry` on `connection`.
    explicit ReaderKeys(QDBusConnection connection, QString registry = QStringLiteral("org.a11y.atspi.Registry"),
        std::chrono::milliseconds answerLimit = kAnswerLimit);
    ~ReaderKeys();
    ReaderKeys(const ReaderKeys&) = delete;
    ReaderKeys& operator=(const ReaderKeys&) = delete;

    /// Takes a key on its way to `target`, and hands a copy on once the readers have let it go. False where it could
    /// not be shown to them and nothing waits before it: then it goes on as it came.
    bool take(QObject& target, const QKeyEvent& key);
    /// The keys that wait for an answer, or behind one.
    int waiting() const { return int(m_waiting.size()); }
    /// Whether the registry is taken to hang: it let a key's wait run out, and has answered none typed after that key.
    bool hangs() const { return m_lastUnanswered > m_lastAnswered; }

private:
    /// The order in which the keys came, from 1.
    using Sequence = unsigned long long;

    struct Waiting {
        QPointer<QObject> target;
        std::unique_ptr<QKeyEvent> key;
        QDBusPendingCallWatcher* answer = nullptr;
        /// Whether a reader kept it, once the answer has come.
        std::optional<bool> kept;
    };

    void answered(QDBusPendingCallWatcher* answer, Sequence key);
    void handOn();

    QDBusConnection m_connection;
    QString m_registry;
    std::chrono::milliseconds m_answerLimit;
    std::deque<Waiting> m_waiting;
    /// Holds every answer still to come, those of keys no longer held for it among them.
    QObject m_answers;
    Sequence m_lastTaken = 0;
    Sequence m_lastAnswered = 0;
    Sequence m_lastUnanswered = 0;
};

/// From now on the keys that the window system delivers go to the readers on `connection` first (see `ReaderKeys`),
/// rather than through the toolkit's bridge, which gives a reader a tenth of a second and then hands on every key that
/// waits, its commands included, and matches the answers that come later to other keys. Once only; later calls change
/// nothing.
void showKeysToReadersFirst(const QDBusConnection& connection);

} // namespace vzt::ui
