#include "platform/ui/core/ReaderKeys.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QKeyEvent>
#include <QThread>

#include <algorithm>
#include <array>
#include <utility>

namespace vzt::ui {
namespace {

const QString kControllerPath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");
const QString kControllerInterface = QStringLiteral("org.a11y.atspi.DeviceEventController");

/// The desktop's numbers for a key going down and coming up, and for the modifiers that it tells.
constexpr uint kPressed = 0;
constexpr uint kReleased = 1;
constexpr int kShiftBit = 0;
constexpr int kControlBit = 2;
constexpr int kAltBit = 3;
constexpr int kMetaBit = 4;

struct KeyName {
    Qt::Key key;
    const char* name;
    /// Its name where it lies on the keypad, if it lies there too.
    const char* onKeypad = nullptr;
};

/// The names that readers know keys by that type no text of their own.
constexpr std::array kKeyNames{
    KeyName{Qt::Key_Tab, "Tab"},
    KeyName{Qt::Key_Backtab, "ISO_Left_Tab"},
    KeyName{Qt::Key_Return, "Return"},
    KeyName{Qt::Key_Enter, "Return", "KP_Enter"},
    KeyName{Qt::Key_Backspace, "BackSpace"},
    KeyName{Qt::Key_Delete, "Delete", "KP_Delete"},
    KeyName{Qt::Key_Insert, "Insert", "KP_Insert"},
    KeyName{Qt::Key_Escape, "Escape"},
    KeyName{Qt::Key_Space, "space"},
    KeyName{Qt::Key_Left, "Left", "KP_Left"},
    KeyName{Qt::Key_Right, "Right", "KP_Right"},
    KeyName{Qt::Key_Up, "Up", "KP_Up"},
    KeyName{Qt::Key_Down, "Down", "KP_Down"},
    KeyName{Qt::Key_PageUp, "Page_Up", "KP_Page_Up"},
    KeyName{Qt::Key_PageDown, "Page_Down", "KP_Page_Down"},
    KeyName{Qt::Key_Home, "Home", "KP_Home"},
    KeyName{Qt::Key_End, "End", "KP_End"},
    KeyName{Qt::Key_Clear, "Clear", "KP_Begin"},
    KeyName{Qt::Key_Control, "Control_L"},
    KeyName{Qt::Key_Shift, "Shift_L"},
    KeyName{Qt::Key_Alt, "Alt_L"},
    KeyName{Qt::Key_Meta, "Super_L"},
    KeyName{Qt::Key_CapsLock, "Caps_Lock"},
    KeyName{Qt::Key_NumLock, "Num_Lock"},
};

bool isModifier(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

/// What readers are told the key typed: its text where it types some, else its name.
QString nameOf(const QKeyEvent& key)
{
    const bool onKeypad = key.modifiers() & Qt::KeypadModifier;
    for (const KeyName& named : kKeyNames) {
        if (named.key == key.key())
            return QString::fromLatin1(onKeypad && named.onKeypad ? named.onKeypad : named.name);
    }
    if (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35)
        return QString("F%1").arg(key.key() - Qt::Key_F1 + 1);
    return key.text();
}

int modifiersOf(const QKeyEvent& key)
{
    if (isModifier(key.key()))
        return 0;
    const Qt::KeyboardModifiers held = key.modifiers();
    return (held & Qt::ShiftModifier ? 1 << kShiftBit : 0) | (held & Qt::ControlModifier ? 1 << kControlBit : 0)
        | (held & Qt::AltModifier ? 1 << kAltBit : 0) | (held & Qt::MetaModifier ? 1 << kMetaBit : 0);
}

/// The key as the registry takes one from an application: what happened, the key's symbol and code, the modifiers held,
/// when, its text or name, and whether that is text.
QDBusMessage askAbout(const QString& registry, const QKeyEvent& key)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(registry, kControllerPath, kControllerInterface, "NotifyListenersSync");
    const QString name = nameOf(key);
    QDBusArgument event;
    event.beginStructure();
    event << (key.type() == QEvent::KeyPress ? kPressed : kReleased) << int(key.nativeVirtualKey())
          << int(key.nativeScanCode()) << modifiersOf(key) << int(key.timestamp()) << name
          << (!isModifier(key.key()) && !key.text().isEmpty() && name == key.text());
    event.endStructure();
    call << QVariant::fromValue(event);
    return call;
}

} // namespace

ReaderKeys::ReaderKeys(QDBusConnection connection, QString registry, std::chrono::milliseconds answerLimit)
    : m_connection(std::move(connection))
    , m_registry(std::move(registry))
    , m_answerLimit(answerLimit)
{
}

ReaderKeys::~ReaderKeys() = default;

bool ReaderKeys::take(QObject& target, const QKeyEvent& key)
{
    const QDBusPendingCall pending = m_connection.asyncCall(askAbout(m_registry, key), int(m_answerLimit.count()));
    // Unsent, it has its answer already, which keeps nothing: it still waits for those before it.
    if (pending.isFinished() && pending.isError() && m_waiting.empty())
        return false;
    const Sequence sequence = ++m_lastTaken;
    auto* answer = new QDBusPendingCallWatcher(pending, &m_answers);
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, answer,
        [this, sequence](QDBusPendingCallWatcher* watcher) { answered(watcher, sequence); });
    // Its answer, when it comes, still tells that the registry is back; what it says comes too late for this key.
    if (hangs()) {
        m_waiting.push_back({&target, std::unique_ptr<QKeyEvent>(key.clone()), nullptr, false});
        handOn();
    } else {
        m_waiting.push_back({&target, std::unique_ptr<QKeyEvent>(key.clone()), answer, std::nullopt});
    }
    return true;
}

void ReaderKeys::answered(QDBusPendingCallWatcher* answer, Sequence key)
{
    answer->deleteLater();
    const QDBusPendingReply<bool> reply = *answer;
    const QDBusError::ErrorType error = reply.isError() ? reply.error().type() : QDBusError::NoError;
    const bool timedOut = error == QDBusError::NoReply || error == QDBusError::Timeout;
    Sequence& last = timedOut ? m_lastUnanswered : m_lastAnswered;
    last = std::max(last, key);

    const auto waiting = std::ranges::find(m_waiting, answer, &Waiting::answer);
    if (waiting != m_waiting.end()) {
        // No answer, or a wrong one, keeps nothing.
        waiting->kept = reply.isValid() && !reply.isError() && reply.value();
        waiting->answer = nullptr;
    }
    // The keys that wait for a registry that hangs would each wait out their own limit too.
    if (hangs()) {
        for (Waiting& unanswered : m_waiting) {
            if (!unanswered.kept) {
                unanswered.kept = false;
                unanswered.answer = nullptr;
            }
        }
    }
    handOn();
}

void ReaderKeys::handOn()
{
    while (!m_waiting.empty() && m_waiting.front().kept) {
        Waiting key = std::move(m_waiting.front());
        m_waiting.pop_front();
        // Posted, it is no longer the window system's, and comes back past the readers.
        if (!*key.kept && key.target)
            QCoreApplication::postEvent(key.target, key.key.release());
    }
}

namespace {

ReaderKeys* s_readerKeys = nullptr;

/// Sees every event before the application's filters do, the toolkit bridge's among them.
bool seeFirst(void** data)
{
    auto* event = static_cast<QEvent*>(data[1]);
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !event->spontaneous()
        || !s_readerKeys || QThread::currentThread() != QCoreApplication::instance()->thread())
        return false;
    if (!s_readerKeys->take(*static_cast<QObject*>(data[0]), static_cast<const QKeyEvent&>(*event)))
        return false;
    *static_cast<bool*>(data[2]) = true;
    return true;
}

/// In place before any thread runs, as the toolkit reads its hooks unguarded from every thread that sends events. It
/// takes no key until the readers are there.
[[maybe_unused]] const bool s_seesFirst = QInternal::registerCallback(QInternal::EventNotifyCallback, seeFirst);

} // namespace

void showKeysToReadersFirst(const QDBusConnection& connection)
{
    // Shared for the rest of the process, as the bridge's connection is.
    if (!s_readerKeys)
        s_readerKeys = new ReaderKeys(connection);
}

} // namespace vzt::ui
