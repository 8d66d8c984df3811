#include "platform/ui/core/ElementsOnTheBus.h"

#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/AccessibleElements.h"
#include "platform/ui/core/ElementCalls.h"
#include "platform/ui/core/ElementTables.h"
#include "platform/ui/core/ReaderKeys.h"
#include "platform/ui/core/View.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QtGlobal>

#include <optional>

// It stands in the place of the bridge of one version of the toolkit, which it reaches through that version's private
// headers: on another, or where they are missing, the bridge answers alone, and it says so once.
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)                                  \
    && __has_include(<private/qspiaccessiblebridge_p.h>)
#define VZT_STANDS_ON_THE_BUS 1
#include <private/qguiapplication_p.h>
#include <private/qspiaccessiblebridge_p.h>
#include <qpa/qplatformintegration.h>
#else
#define VZT_STANDS_ON_THE_BUS 0
#endif

namespace vzt::ui {
namespace {

/// One end of a relation as the desktop's readers name an element: the connection that offers it, and its path there.
struct RelatedElement {
    QString service;
    QDBusObjectPath path;
};

struct ElementRelation {
    uint type = 0;
    QList<RelatedElement> targets;
};

QDBusArgument& operator<<(QDBusArgument& argument, const RelatedElement& element)
{
    argument.beginStructure();
    argument << element.service << element.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RelatedElement& element)
{
    argument.beginStructure();
    argument >> element.service >> element.path;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ElementRelation& relation)
{
    argument.beginStructure();
    argument << relation.type << relation.targets;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ElementRelation& relation)
{
    argument.beginStructure();
    argument >> relation.type >> relation.targets;
    argument.endStructure();
    return argument;
}

/// Where the desktop's bridge offers the elements, each at its id below.
const QString kElementsPath = QStringLiteral("/org/a11y/atspi/accessible");
/// The desktop's numbers for the relations between the parts of content that is read through.
constexpr uint kFlowsTo = 10;
constexpr uint kFlowsFrom = 11;
/// The desktop's number for the state of an element that is gone.
constexpr uint kDefunct = 6;

/// Stands where the desktop's bridge offers the elements, and answers for ours what the bridge cannot: which element
/// each one's reading flows to and from, and bringing an element or a part of its text into sight. Readers that read on
/// through content, such as a story, go from part to part by the first and bring each line in by the second. Every
/// other question goes to the bridge as it came.
class ElementsOnTheBus : public QDBusVirtualObject {
public:
    explicit ElementsOnTheBus(QDBusVirtualObject* bridged)
        : m_bridged(bridged)
    {
    }

    QString introspect(const QString& path) const override
    {
        return m_bridged ? m_bridged->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // A call that is not its method's own never reaches the bridge, which reads what it expects unchecked.
        if (std::optional<QDBusMessage> refusal = refusalOf(message)) {
            connection.send(*refusal);
            return true;
        }
        if (std::optional<QDBusMessage> reply = goneAnswerTo(message)) {
            connection.send(*reply);
            return true;
        }
        // A question changes nothing: it is answered from what readers were last told. Only a call that brings
        // something into sight moves what shows.
        std::optional<AnsweringReaders> answering;
        if (!bringsIntoSight(message))
            answering.emplace();
        // What the bridge would answer wrongly is answered here.
        if (std::optional<QDBusMessage> reply = ownAnswerTo(message)) {
            connection.send(*reply);
            return true;
        }
        // The engine's tables count no rows, and the bridge knows of no cells.
        if (std::optional<QDBusMessage> reply = tableAnswerTo(message, connection.baseService())) {
            connection.send(*reply);
            return true;
        }
        if (message.type() == QDBusMessage::MethodCallMessage && answer(message, connection))
            return true;
        if (message.type() == QDBusMessage::MethodCallMessage)
            keepWithinText(message);
        return m_bridged && m_bridged->handleMessage(message, connection);
    }

private:
    /// An element that readers were told went says that it is gone, as a desktop program's element whose view was
    /// destroyed does, until it is let go of: readers drop at once what they still hear of it, such as that it went.
    static std::optional<QDBusMessage> goneAnswerTo(const QDBusMessage& message)
    {
        if (message.interface() != "org.a11y.atspi.Accessible" || message.member() != "GetState")
            return std::nullopt;
        const QString prefix = kElementsPath + '/';
        bool isId = false;
        const QAccessible::Id id
            = message.path().startsWith(prefix) ? message.path().mid(prefix.size()).toUInt(&isId) : 0;
        if (!isId || !hasGone(id))
            return std::nullopt;
        return message.createReply(QVariant::fromValue(QList<uint>{1u << kDefunct, 0}));
    }

    static bool bringsIntoSight(const QDBusMessage& message)
    {
        return (message.interface() == "org.a11y.atspi.Text" && message.member() == "ScrollSubstringTo")
            || (message.interface() == "org.a11y.atspi.Component" && message.member() == "ScrollTo");
    }

    /// The bridge asks an element for the box of every offset in a range, however far past the end of its text the
    /// range runs: a reader asking for "all of it" with the largest number would hold the application for minutes.
    /// The range is cut to the text before the bridge sees it. The element may be a page's, whose classes carry no type
    /// information for the sanitizer to check a call against, so its text is asked of it directly.
    [[gnu::no_sanitize("vptr")]] static void keepWithinText(const QDBusMessage& message)
    {
        if (message.interface() != "org.a11y.atspi.Text" || message.member() != "GetRangeExtents")
            return;
        const QString prefix = kElementsPath + '/';
        bool isId = false;
        const QAccessible::Id id
            = message.path().startsWith(prefix) ? message.path().mid(prefix.size()).toUInt(&isId) : 0;
        QAccessibleInterface* element = isId ? QAccessible::accessibleInterface(id) : nullptr;
        QAccessibleTextInterface* text = element && element->isValid()
            ? static_cast<QAccessibleTextInterface*>(element->interface_cast(QAccessible::TextInterface))
            : nullptr;
        QList<QVariant> arguments = message.arguments();
        if (!text || arguments.size() < 2)
            return;
        // An end of -1 already means the end of the text.
        const int length = text->characterCount();
        for (int index : {0, 1}) {
            if (const int offset = arguments[index].toInt(); offset != -1 || index == 0)
                arguments[index] = std::clamp(offset, 0, length);
        }
        // The message is shared with the one that the bridge answers, so its reply still goes to the reader who asked.
        QDBusMessage(message).setArguments(arguments);
    }

    static bool answer(const QDBusMessage& message, const QDBusConnection& connection)
    {
        const QString call = message.interface() + '.' + message.member();
        const bool isKnown = call == "org.a11y.atspi.Accessible.GetRelationSet"
            || call == "org.a11y.atspi.Accessible.GetAttributes" || call == "org.a11y.atspi.Text.ScrollSubstringTo"
            || call == "org.a11y.atspi.Component.ScrollTo";
        AccessibleScreen* screen = isKnown ? desktopScreen() : nullptr;
        const QString prefix = kElementsPath + '/';
        bool isId = false;
        const QAccessible::Id id
            = message.path().startsWith(prefix) ? message.path().mid(prefix.size()).toUInt(&isId) : 0;
        const auto view = screen && isId ? screen->viewOf(id) : nullptr;
        QAccessibleInterface* element = view ? screen->formerInterfaceFor(view) : nullptr;
        if (!element)
            return false;
        const QList<QVariant> arguments = message.arguments();
        if (call.endsWith("ScrollSubstringTo")) {
            QAccessibleTextInterface* text = element->textInterface();
            if (!text || arguments.size() < 2)
                return false;
            text->scrollToSubstring(arguments[0].toInt(), arguments[1].toInt());
            // Readers hear at once of what came into sight, such as what follows the last line read, so that the
            // relation they ask for next finds it.
            reportChangesToReaders(true);
            connection.send(message.createReply(true));
            return true;
        }
        if (call.endsWith("GetAttributes")) {
            // The bridge has no attributes for an element; readers take a value's own words from this one, so that a
            // video's position is heard as "1:04 of 3:20" rather than as a bare number.
            QMap<QString, QString> attributes;
            if (view->accessibilityFraction() && !view->accessibilityValue().isEmpty())
                attributes.insert("valuetext", view->accessibilityValue());
            connection.send(message.createReply(QVariant::fromValue(attributes)));
            return true;
        }
        if (call.endsWith("ScrollTo")) {
            scrollIntoSight(*view, view->bounds());
            connection.send(message.createReply(true));
            return true;
        }
        // The bridge knows of no relations between our elements, so these are all that they have.
        QList<ElementRelation> relations;
        const auto relate = [&](uint type, const std::shared_ptr<View>& other) {
            QAccessibleInterface* related = other ? screen->interfaceFor(*other) : nullptr;
            if (!related)
                return;
            const QDBusObjectPath path(prefix + QString::number(QAccessible::uniqueId(related)));
            relations.append({type, {{connection.baseService(), path}}});
        };
        relate(kFlowsFrom, readsOnFrom(*view));
        // Readers ask for the relations of whatever they speak of, which changes nothing: a reader that reads on has
        // had what follows brought into sight with the last line that it read.
        relate(kFlowsTo, readsOnTo(*view, false));
        connection.send(message.createReply(QVariant::fromValue(relations)));
        return true;
    }

    QPointer<QDBusVirtualObject> m_bridged;
};

/// Stands in the bridge's place on its connection, once it has one. The bridge offers the elements on the first
/// connection that it has, and keeps them there while readers come and go.
/// The bridge's connection, once the elements are answered for on it.
std::optional<QDBusConnection>& theBus()
{
    static auto* bus = new std::optional<QDBusConnection>;
    return *bus;
}

} // namespace

namespace {

/// Where readers find an element on the bus: the application's own at the root.
QString pathOf(QAccessibleInterface* element)
{
    return element->role() == QAccessible::Application
        ? kElementsPath + "/root"
        : kElementsPath + '/' + QString::number(QAccessible::uniqueId(element));
}

bool tellNewProperty(QAccessibleInterface* element, const QString& property, const QString& text)
{
    if (!theBus() || !element)
        return false;
    QDBusMessage signal
        = QDBusMessage::createSignal(kElementsPath + '/' + QString::number(QAccessible::uniqueId(element)),
            "org.a11y.atspi.Event.Object", "PropertyChange");
    signal << property << 0 << 0 << QVariant::fromValue(QDBusVariant(text)) << QVariantMap();
    return theBus()->send(signal);
}

} // namespace

bool tellNewName(QAccessibleInterface* element, const QString& name)
{
    // The bridge tells a new name by the element's path, which readers drop as no name at all.
    return tellNewProperty(element, "accessible-name", name);
}

bool tellWhatHappened(QAccessibleInterface* element, const QString& words)
{
    // Readers speak a new description of the element they are on as it comes, and ask for the lasting one when they
    // next read the element.
    return tellNewProperty(element, "accessible-description", words);
}

bool tellNewDescription(QAccessibleInterface* element, const QString& description)
{
    return tellNewProperty(element, "accessible-description", description);
}

bool tellNewState(QAccessibleInterface* element, const QString& state, bool on)
{
    if (!theBus() || !element)
        return false;
    QDBusMessage signal
        = QDBusMessage::createSignal(kElementsPath + '/' + QString::number(QAccessible::uniqueId(element)),
            "org.a11y.atspi.Event.Object", "StateChanged");
    signal << state << int(on) << 0 << QVariant::fromValue(QDBusVariant(0)) << QVariantMap();
    return theBus()->send(signal);
}

bool tellsPlacesOfElements()
{
    return theBus().has_value();
}

bool tellElementCame(QAccessibleInterface* element)
{
    QAccessibleInterface* parent = theBus() && element ? element->parent() : nullptr;
    const int index = parent ? parent->indexOfChild(element) : -1;
    if (index < 0)
        return false;
    QDBusMessage signal = QDBusMessage::createSignal(pathOf(parent), "org.a11y.atspi.Event.Object", "ChildrenChanged");
    const RelatedElement child{theBus()->baseService(), QDBusObjectPath(pathOf(element))};
    signal << QString("add") << index << 0 << QVariant::fromValue(QDBusVariant(QVariant::fromValue(child)))
           << QVariantMap();
    return theBus()->send(signal);
}

bool tellTextChanged(QAccessibleInterface* element, TextChange change, int offset, const QString& text)
{
    if (!theBus() || !element)
        return false;
    QDBusMessage signal
        = QDBusMessage::createSignal(kElementsPath + '/' + QString::number(QAccessible::uniqueId(element)),
            "org.a11y.atspi.Event.Object", "TextChanged");
    signal << QString(change == TextChange::Inserted ? "insert" : "delete") << offset << int(text.toUcs4().size())
           << QVariant::fromValue(QDBusVariant(text)) << QVariantMap();
    return theBus()->send(signal);
}

namespace {

/// How relations travel on the bus.
void registerRelations()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<RelatedElement>();
        qDBusRegisterMetaType<QList<RelatedElement>>();
        qDBusRegisterMetaType<ElementRelation>();
        qDBusRegisterMetaType<QList<ElementRelation>>();
        qDBusRegisterMetaType<QMap<QString, QString>>();
        return true;
    }();
    (void)registered;
}

/// Says once why the bridge answers alone.
void sayCannotStand(const char* reason)
{
    static bool said = false;
    if (!std::exchange(said, true))
        qWarning("Readers' calls go to the toolkit's accessibility bridge unchecked: %s", reason);
}

} // namespace

bool answerAsOnTheBus(const QDBusMessage& call, const QDBusConnection& connection, QDBusVirtualObject* bridged)
{
    registerRelations();
    ElementsOnTheBus standing(bridged);
    return standing.handleMessage(call, connection);
}

void standOnTheBus()
{
    // How relations travel is known whether or not it stands.
    registerRelations();
#if !VZT_STANDS_ON_THE_BUS
    sayCannotStand("this version of the toolkit is not the one its stand-in was made for");
#else
    static QPointer<ElementsOnTheBus> standing;
    static QSpiAccessibleBridge* const bridge = [] {
        QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
        return platform ? dynamic_cast<QSpiAccessibleBridge*>(platform->accessibility()) : nullptr;
    }();
    if (standing)
        return;
    if (!bridge)
        return sayCannotStand("the platform has no bridge to the accessibility bus");
    // The bridge joins the bus in its own time, and offers the elements once it has.
    QDBusConnection connection = bridge->dBusConnection();
    if (!connection.isConnected())
        return;
    QObject* offered = connection.objectRegisteredAt(kElementsPath);
    auto* bridged = qobject_cast<QDBusVirtualObject*>(offered);
    if (!bridged) {
        if (offered)
            sayCannotStand("the bridge offers the elements through an object of a kind it does not know");
        return;
    }
    auto* answer = new ElementsOnTheBus(bridged);
    answer->setParent(bridged);
    connection.unregisterObject(kElementsPath);
    if (!connection.registerVirtualObject(kElementsPath, answer, QDBusConnection::SubPath)) {
        connection.registerVirtualObject(kElementsPath, bridged, QDBusConnection::SubPath);
        delete answer;
        return sayCannotStand("the bus would not take it in the bridge's place");
    }
    standing = answer;
    theBus() = connection;
    showKeysToReadersFirst(connection);
#endif
}

} // namespace vzt::ui
