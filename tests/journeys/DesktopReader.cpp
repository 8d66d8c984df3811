#include "tests/journeys/DesktopReader.h"

#include "tests/support/TestEnvironment.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>

namespace vzt::test {
namespace {

const QString kRegistry = "org.a11y.atspi.Registry";
const QString kRootPath = "/org/a11y/atspi/accessible/root";
const QString kAccessible = "org.a11y.atspi.Accessible";
const QString kComponent = "org.a11y.atspi.Component";
const QString kProperties = "org.freedesktop.DBus.Properties";
/// Extents relative to the screen, not to the window.
constexpr uint kScreenCoordinates = 0;
/// An element that does not answer within this is a fault of its own, not a reason to wait the bus's default.
constexpr int kAnswerMilliseconds = 5000;
/// Deeper than any tree that the platform builds: a cycle must not hang the walk.
constexpr int kDeepest = 16;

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
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return {"DBUS_SESSION_BUS_ADDRESS=" + address, "XDG_RUNTIME_DIR=" + runtime, "DISPLAY", "WAYLAND_DISPLAY"};
}

} // namespace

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
}

QString DesktopReader::startDisplay()
{
    const QByteArray number = m_display.readLine(30s).trimmed();
    if (number.isEmpty())
        return "the display server did not start";
    m_displayName = ':' + QString::fromLatin1(number);
    return {};
}

QString DesktopReader::startSessionBus()
{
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

    m_readers = QDBusConnection::connectToBus(address, "desktop readers " + address);
    return m_readers.isConnected() ? QString()
                                   : "cannot reach the accessibility bus: " + m_readers.lastError().message();
}

QStringList DesktopReader::environment() const
{
    return {QString(kDisplayVariable) + '=' + m_displayName, QString(kSessionBusVariable) + '=' + m_busAddress};
}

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
    for (const QByteArray& variable : file.readAll().split('\0')) {
        if (!variable.isEmpty())
            variables << QString::fromLocal8Bit(variable);
    }
    return variables;
}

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
        if (depth > kDeepest)
            return;
        for (const Reference& child : childrenOf(above)) {
            elements.push_back(readElement(child));
            walk(child, depth + 1);
        }
    };
    walk(parent, 0);
}

DesktopElement DesktopReader::readElement(const Reference& element)
{
    DesktopElement read;
    read.role = call(element, kAccessible, "GetRoleName").arguments().value(0).toString();
    const QDBusMessage name = call(element, kProperties, "Get", {kAccessible, "Name"});
    read.name = name.arguments().value(0).value<QDBusVariant>().variant().toString();

    // The states come as a bit set in two words.
    const auto words = qdbus_cast<QList<uint>>(call(element, kAccessible, "GetState").arguments().value(0));
    for (qsizetype word = 0; word < words.size(); ++word) {
        for (uint bit = 0; bit < 32; ++bit) {
            if (words[word] & (1u << bit))
                read.states.insert(uint(word) * 32 + bit);
        }
    }

    const QDBusMessage extents = call(element, kComponent, "GetExtents", {kScreenCoordinates});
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

QDBusMessage DesktopReader::call(
    const Reference& target, const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(target.service, target.path, interface, method);
    message.setArguments(arguments);
    return m_readers.call(message, QDBus::Block, kAnswerMilliseconds);
}

} // namespace vzt::test
