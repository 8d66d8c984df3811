#pragma once

#include "tests/support/Testing.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QRect>
#include <QSet>

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace vzt::test {

/// The names that the desktop's readers and applications speak on the accessibility bus.
namespace atspi {
inline const QString kRegistry = "org.a11y.atspi.Registry";
inline const QString kRootPath = "/org/a11y/atspi/accessible/root";
/// The path that stands for no element.
inline const QString kNoElement = "/org/a11y/atspi/null";
inline const QString kAccessible = "org.a11y.atspi.Accessible";
inline const QString kComponent = "org.a11y.atspi.Component";
inline const QString kText = "org.a11y.atspi.Text";
inline const QString kTable = "org.a11y.atspi.Table";
inline const QString kTableCell = "org.a11y.atspi.TableCell";
inline const QString kProperties = "org.freedesktop.DBus.Properties";
inline const QString kObjectEvents = "org.a11y.atspi.Event.Object";
inline const QString kFocusEvents = "org.a11y.atspi.Event.Focus";
} // namespace atspi

/// The relaunched process of a journey with a reader on the desktop: the application on the test's own display.
inline const QString kOnTheDesktop = "on the desktop";

/// The path of the element that a reference names, as the bus carries one: its application's name and its path.
QString pathOfReference(const QVariant& reference);
/// The paths of the elements of a list of references.
QStringList pathsOfReferences(const QVariant& references);

/// One element as the desktop's screen readers take it.
struct DesktopElement {
    QString role;
    QString name;
    /// Its object on the bus, which is the same element's from one reading to the next.
    QString path;
    /// Read after the name and role, as an alert's message.
    QString description;
    /// On the display, in pixels.
    QRect extents;
    QSet<uint> states;

    bool operator==(const DesktopElement&) const = default;
};

/// What an application told the readers: "Object:ChildrenChanged:add", "Object:StateChanged:checked=1", "Focus:Focus".
struct DesktopEvent {
    QString kind;
    /// The name of the element that it concerns, when it told one.
    QString name;
    /// Its two numbers and what it carries, as a text change's offset, length and text.
    int detail1 = 0;
    int detail2 = 0;
    QVariant data;
};

/// A piece of an element's text, as a reader asks for one: at, before or after an offset, by a boundary.
struct DesktopText {
    QString text;
    int start = -1;
    int end = -1;

    bool operator==(const DesktopText&) const = default;
};

/// Hands the accessibility bus's signals to a reader.
class DesktopEventListener : public QObject {
    Q_OBJECT
public:
    explicit DesktopEventListener(std::function<void(const QDBusMessage&)> hear)
        : m_hear(std::move(hear))
    {
    }

public Q_SLOTS:
    void heard(const QDBusMessage& message) { m_hear(message); }

private:
    std::function<void(const QDBusMessage&)> m_hear;
};

/// The accessibility states that the checks ask about, by the desktop's numbers.
namespace desktop_state {
inline constexpr uint kChecked = 4;
inline constexpr uint kFocusable = 11;
inline constexpr uint kFocused = 12;
inline constexpr uint kShowing = 25;
inline constexpr uint kVisible = 30;
} // namespace desktop_state

/// A desktop of a test's own: a display server, a session bus, and the accessibility bus with its registry, which the
/// session bus starts when an application or a reader first asks for it. It reads the applications there as a screen
/// reader does, over the accessibility bus.
class DesktopReader {
public:
    DesktopReader();
    /// Closes its connection to the accessibility bus, which would else stay open, named, for the rest of the process.
    ~DesktopReader();
    DesktopReader(const DesktopReader&) = delete;
    DesktopReader& operator=(const DesktopReader&) = delete;

    /// Empty once the display and the buses answer; else what went wrong.
    const QString& complaint() const { return m_complaint; }
    /// What a process needs to show itself on this desktop (see `relaunchAlongside`).
    QStringList environment() const;
    /// What another program needs to run on this desktop, as "NAME=value", or "NAME" for what it must not see.
    QStringList programEnvironment() const;
    /// The elements of the windows of every application that has joined the registry, depth first, in the order
    /// that they give them. Empty while none has.
    std::vector<DesktopElement> read();
    /// The environment that the accessibility bus runs in, as "NAME=value". Empty when it does not run.
    QStringList accessibilityBusEnvironment() const;

    /// Asks the first element of a role and name, as `read` finds them, for a piece of its text: `method` is
    /// "GetTextAtOffset", "GetTextBeforeOffset" or "GetTextAfterOffset", and `boundary` the desktop's number for
    /// characters, word starts and ends, sentence starts and ends, or line starts and ends (0 to 6). Unset when there
    /// is no such element, or it gives no answer in time.
    std::optional<DesktopText> askText(
        const QString& role, const QString& name, const QString& method, int offset, uint boundary);
    /// Where its caret stands, or -1.
    int caretOffset(const QString& role, const QString& name);
    /// The box around its characters from `start` to `end`, on the screen. Unset when it gives no answer in time.
    std::optional<QRect> rangeExtents(const QString& role, const QString& name, int start, int end);

    /// Calls the element at `path` of the first application that has joined, and waits for its answer: an invalid
    /// message when none comes in time.
    QDBusMessage callElement(
        const QString& path, const QString& interface, const QString& method, const QVariantList& arguments = {});
    /// The name on the accessibility bus of the first application that has joined; empty while none has.
    QString applicationService();
    /// A connection of another reader's own to the accessibility bus, as a second reader or a magnifier has, by a
    /// name of the test's choice, which is this bus's alone. Not connected when the bus does not run. Its owner closes
    /// it with `QDBusConnection::disconnectFromBus`.
    QDBusConnection connectAnotherReader(const QString& name) const;

    /// Starts a copy of the tree from a reading, which from then on follows only what the applications tell.
    void keepCopy();
    /// That copy, as `read` gives the tree.
    std::vector<DesktopElement> copy() const;
    /// What the applications have told since the last call. Events come while the test waits.
    std::vector<DesktopEvent> takeEvents();

private:
    struct Reference {
        QString service;
        QString path;

        bool operator==(const Reference&) const = default;
        bool operator<(const Reference& other) const
        {
            return std::tie(service, path) < std::tie(other.service, other.path);
        }
    };

    std::optional<Reference> find(const QString& role, const QString& name);
    /// Calls the element of that role and name.
    QDBusMessage callText(const QString& role, const QString& name, const QString& interface, const QString& method,
        const QVariantList& arguments);
    QString startDisplay();
    QString startSessionBus();
    QString connectToReaders();
    void readBelow(const Reference& parent, std::vector<DesktopElement>& elements);
    DesktopElement readElement(const Reference& element);
    QList<Reference> childrenOf(const Reference& parent);
    QDBusMessage call(
        const Reference& target, const QString& interface, const QString& method, const QVariantList& arguments = {});
    QString switchReadersOn();
    QString listen();
    void hear(const QDBusMessage& message);
    void copyChildren(const Reference& window);
    /// Follows a child that came to a window of the copy (`change` "add", at `index`) or went from it ("remove").
    void followChildren(const Reference& parent, const QString& change, int index, const QVariant& told);

    QString m_busAddress;
    QString m_readersAddress;
    ChildProcess m_display;
    ChildProcess m_sessionBus;
    QString m_displayName;
    QString m_complaint;
    QDBusConnection m_readers;
    DesktopEventListener m_listener{[this](const QDBusMessage& message) { hear(message); }};
    std::vector<DesktopEvent> m_events;
    /// The copy: each window's elements in order, and what is known of each.
    std::vector<std::pair<Reference, std::vector<Reference>>> m_windows;
    std::map<Reference, DesktopElement> m_known;
    /// The elements whose text was asked for, by role and name.
    std::map<std::pair<QString, QString>, Reference> m_textElements;
};

} // namespace vzt::test
