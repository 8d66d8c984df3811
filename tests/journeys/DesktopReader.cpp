/*
 * Sets up a private display and session bus, then joins the accessibility bus as a screen reader
 * would, so tests can ask what an application tells such a reader. The constructor takes its steps
 * in order, each needing the one before, and the first that fails leaves its words in
 * `m_complaint`. Elements can be asked for afresh, as `read()` and `find()` do, or taken from a
 * copy that `keepCopy()` fills and `hear()` then keeps up to date from events alone. Nearly all
 * questions to elements go through `call()`, which blocks for a limited time.
 */
#include "tests/journeys/DesktopReader.h"

#include "tests/support/TestEnvironment.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace vzt::test {
namespace {

using namespace atspi;
/// What a screen reader asks the applications to tell it.
const QStringList kHeardEvents
    = {"object:children-changed", "object:property-change", "object:state-changed", "object:text-changed", "focus:"};
/// Extents relative to the screen, not to the window.
constexpr uint kScreenCoordinates = 0;
/// An element that does not answer within this is a fault of its own, not a reason to wait the bus's default.
constexpr int kAnswerMilliseconds = 5000;
/// Deeper than any tree that the platform builds: a cycle must not hang the walk.
constexpr int kDeepest = 16;

// Lies in the test's own home, so the bus's address is known before the bus starts.
QString sessionBusPath()
{
    return home() + "/session-bus";
}

/// The bus and what it starts see no display and keep their sockets in a folder of the test's own: the accessibility
/// bus announces itself on the display it finds, and that must never be the desktop the tests were started from.
QStringList sessionBusEnvironment(const QString& address)
{
    const QString runtime = home() + "/session-runtime";
    QDir().mkpath(runtime);
    // The runtime folder is expected to be open to its owner alone, whatever mode `mkpath` gave
    // it.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The two bare names carry no value. `programEnvironment()` finds the first by its exact text
    // and puts the real display in its place.
    return {"DBUS_SESSION_BUS_ADDRESS=" + address, "XDG_RUNTIME_DIR=" + runtime, "DISPLAY", "WAYLAND_DISPLAY"};
}

} // namespace

// `m_sessionBus` is built from `m_busAddress`, so the address must stay declared before it in the
// class: members are initialised in the order of declaration, not of this list. `m_readers` is
// only a placeholder until `connectToReaders()` replaces it.
DesktopReader::DesktopReader()
    : m_busAddress("unix:path=" + sessionBusPath())
    // The display's number, chosen among the free ones, comes on its standard output once it takes clients.
    , m_display("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x1000x24"})
    // What the bus starts on demand, the accessibility bus among it, finds the bus through its environment.
    , m_sessionBus("dbus-daemon", {"--session", "--nofork", "--print-address", "--address=" + m_busAddress},
          sessionBusEnvironment(m_busAddress))
    , m_readers(QString())
{
    m_complaint = startDisplay();
    if (m_complaint.isEmpty())
        m_complaint = startSessionBus();
    if (m_complaint.isEmpty())
        m_complaint = connectToReaders();
    // Listening comes before the switching on, so an application that finds the flags set also
    // finds the events already asked for.
    if (m_complaint.isEmpty())
        m_complaint = listen();
    if (m_complaint.isEmpty())
        m_complaint = switchReadersOn();
}

DesktopReader::~DesktopReader()
{
    for (const QString& interface : {kObjectEvents, kFocusEvents})
        m_readers.disconnect({}, {}, interface, {}, &m_listener, SLOT(heard(QDBusMessage)));
    // Qt keeps connections in a table by name, so letting go of `m_readers` alone would leave this
    // one there.
    QDBusConnection::disconnectFromBus(m_readers.name());
}

// Sets both flags even if the first is refused, and returns the first complaint only.
QString DesktopReader::switchReadersOn()
{
    // As a desktop does when its reader starts: applications that start later find the flags and join the bus.
    const QString sessionName = "desktop session " + m_busAddress;
    // `connectToReaders()` and `accessibilityBusEnvironment()` use this same connection name. Each
    // removes it when done, so the next one opens a fresh connection.
    QDBusConnection session = QDBusConnection::connectToBus(m_busAddress, sessionName);
    QString complaint;
    for (const char* flag : {"IsEnabled", "ScreenReaderEnabled"}) {
        // `Set` takes its value as a D-Bus variant, hence the `QDBusVariant` around the plain
        // `true`.
        const QDBusMessage reply
            = session.call(QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", kProperties, "Set")
                    << QString("org.a11y.Status") << QString(flag) << QVariant::fromValue(QDBusVariant(true)),
                QDBus::Block, kAnswerMilliseconds);
        if (reply.type() != QDBusMessage::ReplyMessage && complaint.isEmpty())
            complaint = "the readers could not be switched on: " + reply.errorMessage();
    }
    QDBusConnection::disconnectFromBus(sessionName);
    return complaint;
}

QString DesktopReader::listen()
{
    // Empty service, path and member mean any sender, any object and any signal of the interface.
    // The destructor must pass the same values to undo this.
    for (const QString& interface : {kObjectEvents, kFocusEvents}) {
        if (!m_readers.connect({}, {}, interface, {}, &m_listener, SLOT(heard(QDBusMessage))))
            return "cannot listen to " + interface;
    }
    // Applications tell only what some reader has asked for.
    for (const QString& event : kHeardEvents) {
        const QDBusMessage reply
            = call({kRegistry, "/org/a11y/atspi/registry"}, "org.a11y.atspi.Registry", "RegisterEvent", {event});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return "the registry refused " + event + ": " + reply.errorMessage();
    }
    return {};
}

// Records an event and then brings the copy up to date with it. The arguments are a detail, two
// numbers and a variant; `value()` gives an empty variant for one that is absent, so a short
// message does no harm.
void DesktopReader::hear(const QDBusMessage& message)
{
    // A path is unique only within its application, so an element is known by the sender and the
    // path together.
    const Reference source{message.service(), message.path()};
    const QVariantList arguments = message.arguments();
    const QString detail = arguments.value(0).toString();
    const QString interface = message.interface().section('.', -1);
    // A state that turns says which way, as "Object:StateChanged:showing=0".
    const QString turn = message.member() == "StateChanged" ? "=" + arguments.value(1).toString() : QString();
    // The parts are joined by colons, as in "Object:ChildrenChanged:add"; with an empty detail the
    // colon left at the end is removed. The name is looked up before the copy changes, so a
    // renaming is recorded under the old name, and an element not in the copy has an empty one.
    m_events.push_back(
        {QStringList{interface, message.member(), detail}.join(':').remove(QRegularExpression(":$")) + turn,
            m_known.contains(source) ? m_known[source].name : QString(), arguments.value(1).toInt(),
            arguments.value(2).toInt(), arguments.value(3).value<QDBusVariant>().variant()});

    if (message.member() == "ChildrenChanged") {
        followChildren(source, detail, arguments.value(1).toInt(), arguments.value(3));
    } else if (message.member() == "PropertyChange" && detail == "accessible-name" && m_known.contains(source)) {
        // The new name, when the event carries it; else the reader asks for it.
        const QVariant told = arguments.value(3).value<QDBusVariant>().variant();
        m_known[source].name = told.typeId() == QMetaType::QString
            ? told.toString()
            : call(source, kProperties, "Get", {kAccessible, "Name"})
                  .arguments()
                  .value(0)
                  .value<QDBusVariant>()
                  .variant()
                  .toString();
    } else if (message.member() == "StateChanged" && m_known.contains(source)) {
        // Only these four states follow the events. Any other state in the copy stays as it was
        // when the element was read.
        static const QMap<QString, uint> kStates
            = {{"checked", desktop_state::kChecked}, {"focused", desktop_state::kFocused},
                {"showing", desktop_state::kShowing}, {"focusable", desktop_state::kFocusable}};
        if (kStates.contains(detail)) {
            QSet<uint>& states = m_known[source].states;
            // Both arms are cast to void because `insert` and `remove` return different types.
            arguments.value(1).toInt() ? (void)states.insert(kStates[detail]) : (void)states.remove(kStates[detail]);
        }
    }
}

// Starts the copy over: every window of every application, with the elements directly in it. What
// is deeper is not copied.
void DesktopReader::keepCopy()
{
    m_windows.clear();
    m_known.clear();
    for (const Reference& application : childrenOf({kRegistry, kRootPath})) {
        for (const Reference& window : childrenOf(application)) {
            // The window must be listed before `copyChildren()` runs, as that looks for it in
            // `m_windows` and does nothing if it is not there.
            m_windows.push_back({window, {}});
            copyChildren(window);
        }
    }
    // Events heard so far belong to the time before the copy, so `takeEvents()` afterwards gives
    // only what came later.
    m_events.clear();
}

void DesktopReader::copyChildren(const Reference& window)
{
    // As a reader's cache does: what was there already is known, and only what has come is read.
    for (auto& [copied, children] : m_windows) {
        if (copied != window)
            continue;
        const QList<Reference> now = childrenOf(window);
        for (const Reference& child : now) {
            // An element already listed keeps its copied name and states even if they are out of
            // date, so a missed event shows up as a wrong copy instead of being mended here.
            if (std::ranges::find(children, child) == children.end())
                m_known[child] = readElement(child);
        }
        children.assign(now.begin(), now.end());
    }
}

void DesktopReader::followChildren(const Reference& parent, const QString& change, int index, const QVariant& told)
{
    // The child comes as a variant that holds its reference.
    Reference child;
    QDBusObjectPath path;
    const auto reference = told.value<QDBusVariant>().variant().value<QDBusArgument>();
    reference.beginStructure();
    reference >> child.service >> path;
    reference.endStructure();
    child.path = path.path();
    // As a reader's cache does: it takes the window's children from what comes and goes, where the window says, and
    // reads what comes; what stays it knows from the events.
    for (auto& [window, children] : m_windows) {
        // Only changes directly in a copied window count; those of deeper parents pass through
        // without effect.
        if (window != parent)
            continue;
        // Erased for an addition too, so a child announced twice is moved, not listed twice.
        std::erase(children, child);
        if (change == "add") {
            m_known[child] = readElement(child);
            // The index is held within the list: with three children, 7 puts the new one at the
            // end and -1 at the start.
            children.insert(children.begin() + std::clamp(index, 0, int(children.size())), child);
        }
    }
}

// Asks nothing of the bus, so it shows just what a reader would believe from the events. `at()`
// throws for an unknown element, which is why a child is always read into `m_known` before it is
// listed.
std::vector<DesktopElement> DesktopReader::copy() const
{
    std::vector<DesktopElement> elements;
    for (const auto& [window, children] : m_windows) {
        for (const Reference& child : children)
            elements.push_back(m_known.at(child));
    }
    return elements;
}

// Empties the store as it hands it over, so each event is given once.
std::vector<DesktopEvent> DesktopReader::takeEvents()
{
    return std::exchange(m_events, {});
}

QString DesktopReader::startDisplay()
{
    const QByteArray number = m_display.readLine(30s).trimmed();
    if (number.isEmpty())
        return "the display server did not start";
    // A line "99" becomes the display name ":99".
    m_displayName = ':' + QString::fromLatin1(number);
    return {};
}

QString DesktopReader::startSessionBus()
{
    // The line only tells that the bus is up. Its text is not needed, since the address was chosen
    // beforehand.
    return m_sessionBus.readLine(30s).isEmpty() ? "the session bus did not start" : QString();
}

QString DesktopReader::connectToReaders()
{
    const QString sessionName = "desktop session " + m_busAddress;
    QDBusConnection session = QDBusConnection::connectToBus(m_busAddress, sessionName);
    if (!session.isConnected())
        return "cannot reach the session bus: " + session.lastError().message();
    // As a screen reader does: the session bus names the accessibility bus, starting it if need be.
    const QDBusMessage reply
        = session.call(QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"),
            QDBus::Block, int(std::chrono::milliseconds(60s).count()));
    QDBusConnection::disconnectFromBus(sessionName);
    const QString address = reply.arguments().value(0).toString();
    if (address.isEmpty())
        return "the session bus names no accessibility bus: " + reply.errorMessage();

    // Kept for `connectAnotherReader()`, which joins the same bus later.
    m_readersAddress = address;
    m_readers = QDBusConnection::connectToBus(address, "desktop readers " + address);
    return m_readers.isConnected() ? QString()
                                   : "cannot reach the accessibility bus: " + m_readers.lastError().message();
}

// Gives the display and the bus under the variables named by the two constants, while
// `programEnvironment()` uses the names that any desktop program reads.
QStringList DesktopReader::environment() const
{
    return {QString(kDisplayVariable) + '=' + m_displayName, QString(kSessionBusVariable) + '=' + m_busAddress};
}

QStringList DesktopReader::programEnvironment() const
{
    QStringList environment = sessionBusEnvironment(m_busAddress);
    // The pattern is anchored at both ends, so WAYLAND_DISPLAY, which contains the same word, is
    // left alone.
    environment.replaceInStrings(QRegularExpression("^DISPLAY$"), "DISPLAY=" + m_displayName);
    return environment;
}

// Asks the bus which process owns the accessibility service's name and reads the environment that
// process was started with. The list is empty if there is no such process or its file cannot be
// opened.
QStringList DesktopReader::accessibilityBusEnvironment() const
{
    const QString sessionName = "desktop session " + m_busAddress;
    QDBusConnection session = QDBusConnection::connectToBus(m_busAddress, sessionName);
    const QDBusMessage reply
        = session.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "GetConnectionUnixProcessID")
                << QString("org.a11y.Bus"),
            QDBus::Block, kAnswerMilliseconds);
    QDBusConnection::disconnectFromBus(sessionName);
    const uint pid = reply.arguments().value(0).toUInt();
    if (pid == 0)
        return {};
    QFile file(QString("/proc/%1/environ").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList variables;
    // Entries in this file end with a zero byte, so the split leaves an empty piece after the last
    // one.
    for (const QByteArray& variable : file.readAll().split('\0')) {
        if (!variable.isEmpty())
            variables << QString::fromLocal8Bit(variable);
    }
    return variables;
}

// Reads everything afresh and leaves the copy as it is. The windows themselves are not in the
// result, only what is below them, each parent ahead of its children.
std::vector<DesktopElement> DesktopReader::read()
{
    std::vector<DesktopElement> elements;
    // The registry's root is the desktop; its children are the applications, and theirs the windows.
    for (const Reference& application : childrenOf({kRegistry, kRootPath})) {
        for (const Reference& window : childrenOf(application))
            readBelow(window, elements);
    }
    return elements;
}

void DesktopReader::readBelow(const Reference& parent, std::vector<DesktopElement>& elements)
{
    const std::function<void(const Reference&, int)> walk = [&](const Reference& above, int depth) {
        // Depth starts at 0 for the window's own children, so 17 levels are read, and the call
        // with depth 17 turns back.
        if (depth > kDeepest)
            return;
        for (const Reference& child : childrenOf(above)) {
            elements.push_back(readElement(child));
            walk(child, depth + 1);
        }
    };
    walk(parent, 0);
}

// Makes five blocking calls for one element, so reading a large tree is slow; this is why the copy
// and `m_textElements` are worth keeping.
DesktopElement DesktopReader::readElement(const Reference& element)
{
    DesktopElement read;
    read.path = element.path;
    read.role = call(element, kAccessible, "GetRoleName").arguments().value(0).toString();
    const QDBusMessage name = call(element, kProperties, "Get", {kAccessible, "Name"});
    read.name = name.arguments().value(0).value<QDBusVariant>().variant().toString();
    const QDBusMessage description = call(element, kProperties, "Get", {kAccessible, "Description"});
    read.description = description.arguments().value(0).value<QDBusVariant>().variant().toString();

    // The states come as a bit set in two words.
    const auto words = qdbus_cast<QList<uint>>(call(element, kAccessible, "GetState").arguments().value(0));
    for (qsizetype word = 0; word < words.size(); ++word) {
        for (uint bit = 0; bit < 32; ++bit) {
            // States are numbered across the words: bit 3 of the second word is state 35.
            if (words[word] & (1u << bit))
                read.states.insert(uint(word) * 32 + bit);
        }
    }

    const QDBusMessage extents = call(element, kComponent, "GetExtents", {kScreenCoordinates});
    // Without an answer the extents stay an empty rectangle.
    if (!extents.arguments().isEmpty()) {
        const auto box = extents.arguments().value(0).value<QDBusArgument>();
        int x = 0, y = 0, width = 0, height = 0;
        box.beginStructure();
        box >> x >> y >> width >> height;
        box.endStructure();
        read.extents = QRect(x, y, width, height);
    }
    return read;
}

// A failed call gives an empty list, so an element that goes away during a walk looks like one
// without children and the walk goes on.
QList<DesktopReader::Reference> DesktopReader::childrenOf(const Reference& parent)
{
    QList<Reference> children;
    const QDBusMessage reply = call(parent, kAccessible, "GetChildren");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return children;
    const auto list = reply.arguments().value(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        Reference child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        children << child;
    }
    list.endArray();
    return children;
}

// Searches depth first and returns the first element whose role and name both match exactly. It
// starts from the applications, so unlike `read()` it can also find a window.
std::optional<DesktopReader::Reference> DesktopReader::find(const QString& role, const QString& name)
{
    const std::function<std::optional<Reference>(const Reference&, int)> within
        = [&](const Reference& above, int depth) -> std::optional<Reference> {
        // Beyond the deepest level an empty list takes the place of the children, which ends the
        // search there without a call.
        for (const Reference& child : depth > kDeepest ? QList<Reference>() : childrenOf(above)) {
            const DesktopElement element = readElement(child);
            if (element.role == role && element.name == name)
                return child;
            if (auto found = within(child, depth + 1))
                return found;
        }
        return std::nullopt;
    };
    for (const Reference& application : childrenOf({kRegistry, kRootPath})) {
        if (auto found = within(application, 0))
            return found;
    }
    return std::nullopt;
}

// Asks an element by role and name, remembering where it was found. An empty message, which is not
// of the reply type, means that no such element exists.
QDBusMessage DesktopReader::callText(const QString& role, const QString& name, const QString& interface,
    const QString& method, const QVariantList& arguments)
{
    // The element found last answers while it lasts; one that has gone is looked for afresh.
    const std::pair key(role, name);
    // If a remembered element fails to answer, the second pass searches again, replaces it and
    // returns whatever comes, even an error. So there are at most two calls and two searches.
    for (const bool afresh : {false, true}) {
        if (afresh || !m_textElements.contains(key)) {
            const std::optional<Reference> found = find(role, name);
            if (!found)
                return {};
            m_textElements[key] = *found;
        }
        const QDBusMessage reply = call(m_textElements[key], interface, method, arguments);
        if (reply.type() == QDBusMessage::ReplyMessage || afresh)
            return reply;
    }
    return {};
}

std::optional<DesktopText> DesktopReader::askText(
    const QString& role, const QString& name, const QString& method, int offset, uint boundary)
{
    const QDBusMessage reply = callText(role, name, kText, method, {offset, boundary});
    // A full answer has three parts: the text and the two offsets that bound it. Anything shorter
    // counts as no answer.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 3)
        return std::nullopt;
    const QVariantList answer = reply.arguments();
    return DesktopText{answer[0].toString(), answer[1].toInt(), answer[2].toInt()};
}

int DesktopReader::caretOffset(const QString& role, const QString& name)
{
    const QDBusMessage reply = callText(role, name, kProperties, "Get", {kText, "CaretOffset"});
    const QVariant caret = reply.arguments().value(0).value<QDBusVariant>().variant();
    // An answer without a value gives -1, which cannot be mistaken for a caret at the start, 0.
    return caret.isValid() ? caret.toInt() : -1;
}

std::optional<QRect> DesktopReader::rangeExtents(const QString& role, const QString& name, int start, int end)
{
    constexpr uint kOnTheScreen = 0;
    const QDBusMessage reply = callText(role, name, kText, "GetRangeExtents", {start, end, kOnTheScreen});
    // Here the four numbers come as separate arguments, not in one structure as `GetExtents` sends
    // them in `readElement()`.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 4)
        return std::nullopt;
    const QVariantList box = reply.arguments();
    return QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
}

// For a path taken from a `DesktopElement`, which does not hold its service. The first application
// on the bus is assumed to own it, so this suits a desktop with a single application.
QDBusMessage DesktopReader::callElement(
    const QString& path, const QString& interface, const QString& method, const QVariantList& arguments)
{
    const QList<Reference> applications = childrenOf({kRegistry, kRootPath});
    if (applications.isEmpty())
        return {};
    return call({applications[0].service, path}, interface, method, arguments);
}

QString DesktopReader::applicationService()
{
    const QList<Reference> applications = childrenOf({kRegistry, kRootPath});
    return applications.isEmpty() ? QString() : applications[0].service;
}

QDBusConnection DesktopReader::connectAnotherReader(const QString& name) const
{
    // A name that an earlier desktop's reader took would hand back that reader's connection, to a bus that is gone.
    return QDBusConnection::connectToBus(m_readersAddress, name + " on " + m_readersAddress);
}

QDBusMessage DesktopReader::call(
    const Reference& target, const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(target.service, target.path, interface, method);
    message.setArguments(arguments);
    // `QDBus::Block` waits without running the event loop, so a listener on this thread hears
    // nothing meanwhile, and `hear()` cannot change `m_windows` in the middle of a loop over it.
    return m_readers.call(message, QDBus::Block, kAnswerMilliseconds);
}

// Takes a reference, a service and a path, out of a reply and keeps only the path, the form that
// `callElement()` takes.
QString pathOfReference(const QVariant& reference)
{
    QString service;
    QDBusObjectPath path;
    const auto argument = reference.value<QDBusArgument>();
    argument.beginStructure();
    argument >> service >> path;
    argument.endStructure();
    return path.path();
}

// The same for a list of references, in the order they came; an empty list gives no paths.
QStringList pathsOfReferences(const QVariant& references)
{
    QStringList paths;
    const auto list = references.value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        paths << path.path();
    }
    list.endArray();
    return paths;
}

} // namespace vzt::test
