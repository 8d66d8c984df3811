#include "platform/ui/core/Accessibility.h"

#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/ForeignView.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/ReadableText.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/View.h"
#include "platform/ui/scrolling/ScrollView.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <private/qspiaccessiblebridge_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <optional>
#include <unordered_map>
#include <unordered_set>

// The bridge to the desktop's screen readers: the elements as they see them, and what they are told of changes.

namespace vzt::ui {
namespace {

/// Where readers read: where the keyboard or a new screen took them, else what has the keyboard.
bool isFocused(const View& view);
/// Answers what the desktop's bridge cannot on its connection, once it has one: see `ElementsOnTheBus`.
void standOnTheBus();
/// Tells readers the element's new name on the bridge's connection: false where there is none.
bool tellNewName(QAccessibleInterface* element, const QString& name);

QAccessible::Role desktopRole(AccessibilityRole role)
{
    switch (role) {
    case AccessibilityRole::None:
    case AccessibilityRole::Text: return QAccessible::StaticText;
    case AccessibilityRole::Image: return QAccessible::Graphic;
    case AccessibilityRole::Button: return QAccessible::Button;
    case AccessibilityRole::Link: return QAccessible::Link;
    case AccessibilityRole::TextField: return QAccessible::EditableText;
    case AccessibilityRole::Slider: return QAccessible::Slider;
    case AccessibilityRole::Indicator: return QAccessible::Indicator;
    case AccessibilityRole::Cell: return QAccessible::ListItem;
    case AccessibilityRole::Alert: return QAccessible::AlertMessage;
    case AccessibilityRole::Document: return QAccessible::Document;
    case AccessibilityRole::RadioButton: return QAccessible::RadioButton;
    case AccessibilityRole::Toggle: return QAccessible::CheckBox;
    case AccessibilityRole::Heading: return QAccessible::Heading;
    }
    return QAccessible::NoRole;
}

/// An element as the desktop's readers see it. Its text, a field's or a paragraph's, they read through the text
/// interface, and follow a field's through its changes.
class AccessibleView : public QAccessibleInterface,
                       public QAccessibleActionInterface,
                       public QAccessibleValueInterface {
public:
    AccessibleView(const std::shared_ptr<View>& view, QAccessibleInterface* parent)
        : m_view(view)
        , m_parent(parent)
        , m_text(view, *this)
    {
    }

    std::shared_ptr<View> view() const { return m_view.lock(); }
    /// Lets an element whose view has gone stay valid while readers hear that it went: the bridge tells only of valid
    /// elements.
    void setGoing() { m_isGoing = true; }

    bool isValid() const override { return m_isGoing || !m_view.expired(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_parent->window(); }
    QAccessibleInterface* parent() const override { return m_parent; }
    /// Only a foreign view has a child: the place where its item offers elements of its own, such as a page's.
    QAccessibleInterface* child(int index) const override { return index == 0 ? host() : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* inside = host();
        return inside && inside->rect().contains(x, y) ? inside : nullptr;
    }
    int childCount() const override { return host() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override { return child && child == host() ? 0 : -1; }
    void setText(QAccessible::Text, const QString&) override { }
    QAccessible::Role role() const override
    {
        const auto shown = view();
        return shown ? desktopRole(shown->accessibilityRole()) : QAccessible::NoRole;
    }

    QString text(QAccessible::Text kind) const override
    {
        // Held first: the report lets go of the elements whose views have gone, this one among them if its own has.
        const auto shown = view();
        if (!shown)
            return {};
        reportChangesToReaders();
        if (kind == QAccessible::Value)
            return shown->accessibilityValue();
        if (kind == QAccessible::Description)
            return shown->accessibilityHint();
        return kind == QAccessible::Name ? accessibilityName(*shown) : QString();
    }

    QRect rect() const override
    {
        const auto view = this->view();
        return onDesktop(view ? visibleRect(*view) : QRectF(), *window());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const auto shown = view();
        if (!shown)
            return state;
        reportChangesToReaders();
        state.focusable = shown->canBecomeFirstResponder() || isKeyboardStop(*shown);
        state.focused = isFocused(*shown);
        const std::optional<bool> checked = shown->accessibilityChecked();
        state.checkable = checked.has_value();
        state.checked = checked.value_or(false);
        state.editable = shown->accessibilityTextSelection().has_value();
        state.selectableText = ReadableText::isReadAsText(*shown);
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (const auto shown = view();
            type == QAccessible::TextInterface && shown && ReadableText::isReadAsText(*shown))
            return static_cast<QAccessibleTextInterface*>(&m_text);
        if (type == QAccessible::ValueInterface && fraction())
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // How far along its range an element such as a slider stands, in hundredths. Readers only read it.

    QVariant currentValue() const override { return qRound(100 * fraction().value_or(0)); }
    void setCurrentValue(const QVariant&) override { }
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& name) override
    {
        if (const auto shown = view(); shown && name == pressAction())
            activate(*shown);
    }

private:
    QAccessibleInterface* host() const
    {
        const auto foreign = std::dynamic_pointer_cast<ForeignView>(view());
        QQuickItem* placedIn = foreign && foreign->hostedAccessible() ? foreign->placedIn() : nullptr;
        return placedIn ? QAccessible::queryAccessibleInterface(placedIn) : nullptr;
    }

    std::optional<double> fraction() const
    {
        const auto shown = view();
        return shown ? shown->accessibilityFraction() : std::nullopt;
    }

    std::weak_ptr<View> m_view;
    QAccessibleInterface* m_parent;
    bool m_isGoing = false;
    ReadableText m_text;
};

/// Where a foreign view's item offers elements of its own: the child of the view's element, and the parent of what the
/// item offers, which finds it as the interface of the item that it is placed in.
class AccessibleHost : public QAccessibleObject {
public:
    AccessibleHost(QObject* placedIn, const std::shared_ptr<ForeignView>& view)
        : QAccessibleObject(placedIn)
        , m_view(view)
    {
    }

    bool isValid() const override { return QAccessibleObject::isValid() && !m_view.expired(); }
    QWindow* window() const override { return desktop::isOpen() ? &desktop::window() : nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override { return index == 0 ? hosted() : nullptr; }
    int childCount() const override { return hosted() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override { return child && child == hosted() ? 0 : -1; }
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override
    {
        const QAccessibleInterface* above = parent();
        return above ? above->rect() : QRect();
    }

private:
    QAccessibleInterface* hosted() const
    {
        const auto view = m_view.lock();
        return view ? view->hostedAccessible() : nullptr;
    }

    std::weak_ptr<ForeignView> m_view;
};

/// The desktop window, whose children are the elements that are visible when it is asked.
class AccessibleScreen : public QAccessibleObject {
public:
    using QAccessibleObject::QAccessibleObject;

    QWindow* window() const override { return static_cast<QWindow*>(object()); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    QAccessible::Role role() const override { return QAccessible::Window; }
    QRect rect() const override { return window()->geometry(); }
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? window()->title() : ""; }
    int childCount() const override { return int(children().list.size()); }
    QAccessibleInterface* child(int index) const override { return children().list.value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const Children& now = children();
        const auto found = now.indexOf.find(child);
        return found == now.indexOf.end() ? -1 : found->second;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.active = window()->isActive();
        return state;
    }

    QAccessibleInterface* interfaceFor(const View& view) const
    {
        const Children& now = children();
        const auto found = now.byView.find(&view);
        return found == now.byView.end() ? nullptr : found->second;
    }

    /// The interface that readers were given for the view when it last was an element, whether or not it is now.
    QAccessibleInterface* formerInterfaceFor(const std::shared_ptr<View>& view) const
    {
        const auto found = m_ids.find(view);
        return found == m_ids.end() ? nullptr : QAccessible::accessibleInterface(found->second);
    }

    /// The view of an element that readers were given, while it lives.
    std::shared_ptr<View> viewOf(QAccessible::Id element) const
    {
        const auto found = std::ranges::find_if(m_ids, [&](const auto& entry) { return entry.second == element; });
        return found == m_ids.end() ? nullptr : found->first.lock();
    }

    /// Lets go of the view's element, of which readers have been told that it went: the view is given a new one.
    void forget(const View& view) const
    {
        const auto found
            = std::ranges::find_if(m_ids, [&](const auto& entry) { return entry.first.lock().get() == &view; });
        if (found == m_ids.end())
            return;
        static_cast<AccessibleView*>(QAccessible::accessibleInterface(found->second))->setGoing();
        QAccessible::deleteAccessibleInterface(found->second);
        m_ids.erase(found);
        m_children.reset();
    }

    /// Lets go of the elements whose views have gone, telling readers first when they listen.
    void forgetGone(bool tellReaders) const
    {
        std::erase_if(m_ids, [&](const auto& entry) {
            if (!entry.first.expired())
                return false;
            auto* element = static_cast<AccessibleView*>(QAccessible::accessibleInterface(entry.second));
            if (tellReaders) {
                element->setGoing();
                QAccessibleEvent event(element, QAccessible::ObjectDestroyed);
                QAccessible::updateAccessibility(&event);
            }
            QAccessible::deleteAccessibleInterface(entry.second);
            return true;
        });
    }

private:
    /// The elements of one reading, and where each stands, so that readers and reports find one in constant time.
    struct Children {
        unsigned long long version = 0;
        QList<QAccessibleInterface*> list;
        std::unordered_map<const QAccessibleInterface*, int> indexOf;
        std::unordered_map<const View*, QAccessibleInterface*> byView;
    };

    const Children& children() const
    {
        // Readers that ask between frames hear first of what has changed since the last, so that what they are told
        // and what they find never part.
        reportChangesToReaders();
        // While readers listen, those that have gone wait until they have been told.
        if (!readersAreListening())
            forgetGone(false);
        // An element is let go of only once its view has gone, and then the reading is a new one.
        const unsigned long long version = readableElementsVersion();
        if (m_children && m_children->version == version)
            return *m_children;
        Children children{.version = version};
        for (const auto& view : accessibilityElements()) {
            QAccessible::Id& id = m_ids[view];
            if (!id)
                id = QAccessible::registerAccessibleInterface(
                    new AccessibleView(view, const_cast<AccessibleScreen*>(this)));
            QAccessibleInterface* element = QAccessible::accessibleInterface(id);
            children.indexOf.emplace(element, int(children.list.size()));
            children.byView.emplace(view.get(), element);
            children.list.append(element);
        }
        m_children = std::move(children);
        return *m_children;
    }

    mutable std::optional<Children> m_children;
    mutable std::map<std::weak_ptr<View>, QAccessible::Id, std::owner_less<>> m_ids;
};

} // namespace

QString desktopRoleName(const View& view)
{
    switch (desktopRole(view.accessibilityRole())) {
    case QAccessible::Graphic: return "image";
    case QAccessible::Button: return "push button";
    case QAccessible::Link: return "link";
    case QAccessible::EditableText: return "text";
    case QAccessible::Slider: return "slider";
    case QAccessible::Indicator: return "progress bar";
    case QAccessible::ListItem: return "list item";
    case QAccessible::AlertMessage: return "alert";
    case QAccessible::Document: return "document frame";
    case QAccessible::RadioButton: return "radio button";
    case QAccessible::CheckBox: return "check box";
    case QAccessible::Heading: return "heading";
    default: return "label";
    }
}

namespace {

/// What the desktop's readers were last told of an element.
struct ToldElement {
    std::weak_ptr<View> view;
    QString name;
    QString value;
    std::optional<bool> checked;
    std::optional<TextSelection> selection;
    AccessibilityRole role = AccessibilityRole::None;
};

/// Main thread only. Never destroyed: it holds no views alive.
struct Reports {
    /// The elements as readers last heard of them, in reading order; none before they first listened.
    std::optional<std::vector<ToldElement>> told;
    std::optional<unsigned long long> toldVersion;
    std::optional<AccessibilityNotification> pending;
    std::weak_ptr<View> pendingElement;
    /// Where readers read: the element that the keyboard or the last new screen took them to.
    std::weak_ptr<const View> reading;
    /// Whether the keyboard took them there, so that they lose it when the keyboard does.
    bool readingFollowsKeyboard = false;
};

Reports& reports()
{
    static auto* reports = new Reports;
    return *reports;
}

AccessibleScreen* desktopScreen()
{
    if (!QAccessible::isActive() || !desktop::isOpen())
        return nullptr;
    return dynamic_cast<AccessibleScreen*>(QAccessible::queryAccessibleInterface(&desktop::window()));
}

bool isFocused(const View& view)
{
    const Reports& state = reports();
    const auto reading = state.reading.lock();
    if (reading && !(state.readingFollowsKeyboard && keyboard::focusedView() != reading))
        return reading.get() == &view;
    return view.isFirstResponder() || keyboard::focusedView().get() == &view;
}

void send(QAccessibleInterface* element, QAccessible::Event type)
{
    if (!element)
        return;
    QAccessibleEvent event(element, type);
    QAccessible::updateAccessibility(&event);
}

std::vector<ToldElement> tell(const std::vector<ReadableElement>& elements)
{
    std::vector<ToldElement> told;
    for (const ReadableElement& element : elements)
        told.push_back(
            {element.view, element.name, element.view->accessibilityValue(), element.view->accessibilityChecked(),
                element.view->accessibilityTextSelection(), element.view->accessibilityRole()});
    return told;
}

/// Of the elements that readers knew and that still show, those that must go and come again for their copies to keep
/// the new order. The bridge tells no place for an element that comes, so readers put it after the others: every one
/// that stands after the first that is new or has changed places comes again.
std::unordered_set<const View*> toTellAgain(const std::vector<ReadableElement>& elements,
    const std::vector<ToldElement>& before, const std::unordered_map<const View*, size_t>& formerIndex)
{
    std::unordered_set<const View*> shownNow;
    for (const ReadableElement& element : elements)
        shownNow.insert(element.view.get());
    std::vector<const View*> stayed;
    for (const ToldElement& old : before) {
        if (const auto view = old.view.lock(); view && shownNow.contains(view.get()))
            stayed.push_back(view.get());
    }
    std::unordered_set<const View*> again;
    size_t kept = 0;
    bool apart = false;
    for (const ReadableElement& element : elements) {
        const View* view = element.view.get();
        const bool isNew = !formerIndex.contains(view);
        apart = apart || isNew || kept >= stayed.size() || stayed[kept] != view;
        if (!apart)
            ++kept;
        else if (!isNew)
            again.insert(view);
    }
    return again;
}

/// What a change to one element that readers already know means to them.
void reportChange(QAccessibleInterface* element, const ToldElement& before, const ToldElement& now)
{
    if (before.name != now.name && !tellNewName(element, now.name))
        send(element, QAccessible::NameChanged);
    if (now.selection && (before.value != now.value || before.selection != now.selection))
        reportTextEdit(element, before.value, now.value, before.selection, now.selection);
    else if (before.value != now.value && element->valueInterface()) {
        QAccessibleValueChangeEvent event(element, element->valueInterface()->currentValue());
        QAccessible::updateAccessibility(&event);
    }
    if (before.checked != now.checked) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(element, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void moveReadersTo(const View& view, bool byKeyboard)
{
    AccessibleScreen* screen = desktopScreen();
    QAccessibleInterface* element = screen ? screen->interfaceFor(view) : nullptr;
    if (!element)
        return;
    // Also where they were taken last: a new screen that begins there is still a new screen.
    reports().reading = weak(&view);
    reports().readingFollowsKeyboard = byKeyboard;
    send(element, QAccessible::Focus);
}

/// Takes readers to where new content begins, such as the results that a search brought or a new screen, and the
/// keyboard with them: Return, Space and typing act on what they hear, and Tab goes on from it. On an element that is
/// only read, such as a heading, the keyboard goes on from the readers' place. For a new screen, a keyboard that is
/// still on an element of it, as after a Tab pressed before the screen was told, keeps its place.
void takeReadersAndKeysTo(const View& view, bool isNewScreen)
{
    if (!desktopScreen())
        return;
    const auto keys = keyboard::focusedView();
    const auto elements = keys && isNewScreen ? accessibilityElements() : std::vector<std::shared_ptr<View>>();
    if (keys && std::ranges::find(elements, keys) != elements.end())
        return moveReadersTo(view, false);
    const auto target = shared(const_cast<View*>(&view));
    const auto keysTo = isKeyboardStop(view) ? target : nullptr;
    if (keys != keysTo)
        keyboard::returnTo(keysTo);
    moveReadersTo(view, keysTo != nullptr);
}

/// Whether the view stands in what stays while screens come and go.
bool outlastsScreens(const View& view)
{
    for (const View* within = &view; within; within = within->superview()) {
        if (within->accessibilityOutlastsScreens())
            return true;
    }
    return false;
}

/// Where the reading of what a screen names begins: at the element itself, else at the title within it, which is its
/// first heading, or failing one its first element. Null when nothing within it is read.
const View* titleWithin(const std::vector<ReadableElement>& elements, const View& named)
{
    const View* first = nullptr;
    for (const ReadableElement& element : elements) {
        const View& view = *element.view;
        if (&view == &named)
            return &view;
        if (!view.isDescendantOfView(&named) || outlastsScreens(view))
            continue;
        if (view.accessibilityRole() == AccessibilityRole::Heading)
            return &view;
        first = first ? first : &view;
    }
    return first;
}

/// The first element within the view whose top is in sight, else the first within it at all.
const View* firstBegunInSight(const std::vector<ReadableElement>& elements, const View& view)
{
    const View* first = nullptr;
    for (const ReadableElement& element : elements) {
        if (!element.view->isDescendantOfView(&view))
            continue;
        const QRectF whole = element.view->convertRectToView(element.view->bounds(), nullptr);
        if (element.rect.top() <= whole.top() + 1)
            return element.view.get();
        first = first ? first : element.view.get();
    }
    return first;
}

/// Where a new screen's reading begins: where the screen names, else at the first element that is not in what outlasts
/// screens.
const View* screenStart(const std::vector<ReadableElement>& elements, const View* named)
{
    if (const View* title = named ? titleWithin(elements, *named) : nullptr)
        return title;
    const auto first = std::ranges::find_if(
        elements, [](const ReadableElement& element) { return !outlastsScreens(*element.view); });
    return first == elements.end() ? nullptr : first->view.get();
}

} // namespace

void reportFocus(const View& view)
{
    moveReadersTo(view, true);
}

std::shared_ptr<const View> readersPosition()
{
    return desktopScreen() ? reports().reading.lock() : nullptr;
}

void postAccessibilityNotification(AccessibilityNotification notification, const std::shared_ptr<View>& element)
{
    Reports& state = reports();
    // A new screen outweighs a change within the old one.
    if (state.pending != AccessibilityNotification::ScreenChanged
        || notification == AccessibilityNotification::ScreenChanged) {
        state.pending = notification;
        state.pendingElement = element;
    }
    stage::requestFrame();
}

bool readersAreListening()
{
    return QAccessible::isActive();
}

void reportChangesToReaders()
{
    Reports& state = reports();
    AccessibleScreen* screen = desktopScreen();
    if (!screen) {
        // Readers that come later read the screen as they find it.
        state.told.reset();
        state.pending.reset();
        return;
    }
    standOnTheBus();
    // What readers would find may change with the scene, or as views that it held go.
    const unsigned long long reading = readableElementsVersion();
    if (state.told && state.toldVersion == reading && !state.pending)
        return;

    const std::vector<ReadableElement> elements = readableElements();
    state.toldVersion = reading;
    std::vector<ToldElement> now = tell(elements);
    const auto before = std::exchange(state.told, now);
    const auto notification = std::exchange(state.pending, std::nullopt);
    const auto target = std::exchange(state.pendingElement, {}).lock();

    std::unordered_map<const View*, size_t> formerIndex;
    for (size_t index = 0; before && index < before->size(); ++index) {
        if (const auto view = (*before)[index].view.lock())
            formerIndex.emplace(view.get(), index);
    }
    // Readers keep the role that they first read, and are never told of a new one, as when a list uses a text again
    // for a header: such an element goes, and another comes in its place.
    std::vector<std::shared_ptr<View>> recast;
    for (size_t index = 0; index < elements.size(); ++index) {
        const auto found = formerIndex.find(elements[index].view.get());
        if (found != formerIndex.end() && (*before)[found->second].role != now[index].role) {
            recast.push_back(elements[index].view);
            formerIndex.erase(found);
        }
    }
    std::unordered_set<const View*> shownNow;
    for (const ReadableElement& element : elements)
        shownNow.insert(element.view.get());
    for (const auto& view : recast)
        shownNow.erase(view.get());

    // What has gone, then what has come, then what has changed. Readers keep their copy of the window's children from
    // the elements that come and go: the bridge's own report of a new list of children is one that they cannot read.
    // So the elements from the first change of order on go, and come again in their new order after all that go, so
    // that a copy that follows the events keeps the order of a fresh reading.
    const std::unordered_set<const View*> movers
        = before ? toTellAgain(elements, *before, formerIndex) : std::unordered_set<const View*>();
    screen->forgetGone(true);
    if (before) {
        for (const ToldElement& old : *before) {
            const auto view = old.view.lock();
            QAccessibleInterface* element
                = view && !shownNow.contains(view.get()) ? screen->formerInterfaceFor(view) : nullptr;
            send(element, QAccessible::ObjectHide);
            send(element, QAccessible::ObjectDestroyed);
        }
    }
    for (const auto& view : recast)
        screen->forget(*view);
    for (const ReadableElement& element : elements) {
        if (movers.contains(element.view.get()))
            send(screen->interfaceFor(*element.view), QAccessible::ObjectDestroyed);
    }
    for (size_t index = 0; before && index < elements.size(); ++index) {
        QAccessibleInterface* element = screen->interfaceFor(*elements[index].view);
        const auto found = formerIndex.find(elements[index].view.get());
        if (found == formerIndex.end()) {
            send(element, QAccessible::ObjectCreated);
            send(element, QAccessible::ObjectShow);
        } else if (element) {
            if (movers.contains(elements[index].view.get()))
                send(element, QAccessible::ObjectCreated);
            reportChange(element, (*before)[found->second], now[index]);
        }
    }

    if (notification == AccessibilityNotification::Scrolled && target) {
        // Readers hear where the list comes to rest, not where it passes by.
        if (const auto* list = dynamic_cast<const ScrollView*>(target.get()); list && list->isScrolling()) {
            state.pending = notification;
            state.pendingElement = target;
            stage::requestFrame();
        } else if (const View* first = firstBegunInSight(elements, *target)) {
            moveReadersTo(*first, false);
        }
    } else if (notification == AccessibilityNotification::ScreenChanged) {
        if (const View* start = screenStart(elements, target.get()))
            takeReadersAndKeysTo(*start, true);
    } else if (notification && target) {
        // A page turned by a button, as in a pager, leaves the keyboard on the button, so that it turns the next.
        const View* title = titleWithin(elements, *target);
        if (title && notification == AccessibilityNotification::PageScrolled)
            moveReadersTo(*title, false);
        else if (title)
            takeReadersAndKeysTo(*title, false);
    }
}

QAccessibleInterface* AccessibleHost::parent() const
{
    AccessibleScreen* screen = desktopScreen();
    const auto view = m_view.lock();
    QAccessibleInterface* element = screen && view ? screen->interfaceFor(*view) : nullptr;
    return element ? element : screen;
}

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
        if (message.type() == QDBusMessage::MethodCallMessage && answer(message, connection))
            return true;
        if (message.type() == QDBusMessage::MethodCallMessage)
            keepWithinText(message);
        return m_bridged && m_bridged->handleMessage(message, connection);
    }

private:
    /// The bridge asks an element for the box of every offset in a range, however far past the end of its text the
    /// range runs: a reader asking for "all of it" with the largest number would hold the application for minutes.
    /// The range is cut to the text before the bridge sees it.
    static void keepWithinText(const QDBusMessage& message)
    {
        if (message.interface() != "org.a11y.atspi.Text" || message.member() != "GetRangeExtents")
            return;
        const QString prefix = kElementsPath + '/';
        bool isId = false;
        const QAccessible::Id id
            = message.path().startsWith(prefix) ? message.path().mid(prefix.size()).toUInt(&isId) : 0;
        QAccessibleInterface* element = isId ? QAccessible::accessibleInterface(id) : nullptr;
        QAccessibleTextInterface* text = element && element->isValid() ? element->textInterface() : nullptr;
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
            || call == "org.a11y.atspi.Text.ScrollSubstringTo" || call == "org.a11y.atspi.Component.ScrollTo";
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
            connection.send(message.createReply(true));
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
        // Readers ask for the relations of whatever they speak of; what follows comes into sight only for a reader
        // that reads on through this element's text, having it brought into sight line by line.
        relate(kFlowsTo, readsOnTo(*view, ReadableText::takeReadingOn(*view)));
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

bool tellNewName(QAccessibleInterface* element, const QString& name)
{
    if (!theBus() || !element)
        return false;
    // The bridge tells a new name by the element's path, which readers drop as no name at all.
    QDBusMessage signal
        = QDBusMessage::createSignal(kElementsPath + '/' + QString::number(QAccessible::uniqueId(element)),
            "org.a11y.atspi.Event.Object", "PropertyChange");
    signal << QString("accessible-name") << 0 << 0 << QVariant::fromValue(QDBusVariant(name)) << QVariantMap();
    return theBus()->send(signal);
}

void standOnTheBus()
{
    static QPointer<ElementsOnTheBus> standing;
    static QSpiAccessibleBridge* const bridge = [] {
        QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
        return platform ? dynamic_cast<QSpiAccessibleBridge*>(platform->accessibility()) : nullptr;
    }();
    if (standing || !bridge)
        return;
    QDBusConnection connection = bridge->dBusConnection();
    auto* bridged = connection.isConnected()
        ? qobject_cast<QDBusVirtualObject*>(connection.objectRegisteredAt(kElementsPath))
        : nullptr;
    if (!bridged)
        return;
    static const bool registered = [] {
        qDBusRegisterMetaType<RelatedElement>();
        qDBusRegisterMetaType<QList<RelatedElement>>();
        qDBusRegisterMetaType<ElementRelation>();
        qDBusRegisterMetaType<QList<ElementRelation>>();
        return true;
    }();
    (void)registered;
    auto* answer = new ElementsOnTheBus(bridged);
    answer->setParent(bridged);
    connection.unregisterObject(kElementsPath);
    if (!connection.registerVirtualObject(kElementsPath, answer, QDBusConnection::SubPath)) {
        connection.registerVirtualObject(kElementsPath, bridged, QDBusConnection::SubPath);
        delete answer;
        return;
    }
    standing = answer;
    theBus() = connection;
}

} // namespace

namespace {

/// Whoever took the toolkit's reports to readers before: the desktop's bridge when null.
QAccessible::UpdateHandler formerUpdateHandler = nullptr;
/// The element that readers were last told has the focus.
QAccessible::Id toldFocus = 0;
/// An element whose focus readers were told of ahead of the engine, which tells it again.
QAccessible::Id focusToldAhead = 0;

/// That an element has the focus, told by its id alone: the web engine's elements carry no type information, and the
/// toolkit's own way of making the report asks the element for its object.
class ElementFocus : public QAccessibleEvent {
public:
    explicit ElementFocus(QAccessible::Id element)
        : QAccessibleEvent(qApp, QAccessible::Focus)
    {
        m_object = nullptr;
        m_uniqueId = element;
    }
};

void passOn(QAccessibleEvent* event)
{
    if (formerUpdateHandler)
        return formerUpdateHandler(event);
    if (QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility())
        bridge->notifyAccessibilityUpdate(event);
}

/// The web engine tells that a field's caret has moved before it tells that the field has the focus, and readers that
/// follow a caret into an element that they were not told of take it there silently, and then hear nothing of the
/// focus that comes to where they already are. So the focus is told first, and the engine's own report of it, which
/// would only make readers drop the first as a duplicate, is not passed on. The engine's elements carry no type
/// information that the sanitizer could check a call against.
[[gnu::no_sanitize("vptr")]] void tellReaders(QAccessibleEvent* event)
{
    QAccessibleInterface* element = event->accessibleInterface();
    const QAccessible::Id id = element ? QAccessible::uniqueId(element) : 0;
    if (event->type() == QAccessible::TextCaretMoved && element && id != toldFocus && element->state().focused) {
        ElementFocus focus(id);
        passOn(&focus);
        toldFocus = focusToldAhead = id;
    } else if (event->type() == QAccessible::Focus && element) {
        const bool isRepeat = std::exchange(focusToldAhead, 0) == id;
        toldFocus = id;
        if (isRepeat)
            return;
    }
    passOn(event);
}

} // namespace

void installAccessibility()
{
    formerUpdateHandler = QAccessible::installUpdateHandler(&tellReaders);
    QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
        if (desktop::isOpen() && object == &desktop::window())
            return new AccessibleScreen(object);
        const auto foreign = ForeignView::placedIn(object);
        return foreign ? new AccessibleHost(object, foreign) : nullptr;
    });
}

} // namespace vzt::ui
