#include "platform/ui/core/AccessibleElements.h"

#include "platform/foundation/Queue.h"

#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/ChangeReports.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/ForeignView.h"
#include "platform/ui/core/ReadableText.h"
#include "platform/ui/core/WebFocusOrder.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQuickItem>
#include <QWindow>

#include <deque>
#include <unordered_set>

namespace vzt::ui {
namespace {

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
    case AccessibilityRole::Notification: return QAccessible::Notification;
    }
    return QAccessible::NoRole;
}

/// How many of the elements that readers asked about last they are taken to hold: a reader reading aloud asks about
/// the part it reads and the one it goes on to, and a few more as it hears of what came.
constexpr size_t kMostHeld = 8;

/// Whether readers are being told what changed. Main thread only.
int tellingReaders = 0;

/// The elements that readers asked about last, the latest first, each with the view it stood for then.
struct HeldElement {
    std::weak_ptr<const View> view;
    QAccessible::Id element = 0;
};

std::deque<HeldElement>& heldElements()
{
    static auto* held = new std::deque<HeldElement>;
    return *held;
}

void noteAsked(const std::weak_ptr<View>& view, QAccessible::Id element)
{
    std::deque<HeldElement>& held = heldElements();
    if (tellingReaders > 0 || (!held.empty() && held.front().element == element))
        return;
    std::erase_if(held, [&](const HeldElement& each) { return each.element == element; });
    held.push_front({view, element});
    if (held.size() > kMostHeld)
        held.pop_back();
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
    /// What readers were told of it with the window's children: its name and role stand as told until the next report,
    /// however the view has changed meanwhile, as when a list uses its cell again for another part.
    void setTold(const QString& name, AccessibilityRole role)
    {
        m_toldName = name;
        m_toldRole = role;
    }
    std::optional<AccessibilityRole> toldRole() const { return m_toldRole; }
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
        asked();
        const auto shown = view();
        return shown ? desktopRole(m_toldRole.value_or(shown->accessibilityRole())) : QAccessible::NoRole;
    }

    QString text(QAccessible::Text kind) const override
    {
        const AnsweringReaders answering;
        asked();
        const auto shown = view();
        if (!shown)
            return {};
        if (kind == QAccessible::Value)
            return shown->accessibilityValue();
        if (kind == QAccessible::Description)
            return wordsToldOn(*shown).value_or(shown->accessibilityHint());
        if (kind != QAccessible::Name)
            return {};
        return m_toldName ? *m_toldName : accessibilityName(*shown);
    }

    QRect rect() const override
    {
        const AnsweringReaders answering;
        asked();
        const auto view = this->view();
        if (!view)
            return {};
        if (const QRectF shown = isShown(*view) ? visibleRect(*view) : QRectF(); !shown.isEmpty())
            return onDesktop(shown, *window());
        // One only out of sight, as a story's part that a scroll took away, stands where it is, off the list's view, as
        // a desktop list's far rows do: readers find it has a place, and scroll it back into sight by it. What a closed
        // menu or a covered screen holds stands nowhere.
        return standsOutOfSight(*view) ? onDesktop(view->convertRectToView(view->bounds(), nullptr), *window())
                                       : QRect();
    }

    QAccessible::State state() const override
    {
        const AnsweringReaders answering;
        asked();
        QAccessible::State state;
        const auto shown = view();
        if (!shown)
            return state;
        // Only what readers were told shows on the screen shows: not what a closed menu or a covered screen holds,
        // which is not visible either, as a covered desktop window's widgets are not. One that is only out of sight, as
        // a story's part that a scroll took away, is still visible, as a desktop list's far rows are; one that is going
        // is not, though its view may stand for something else now.
        const bool inSight = isShown(*shown);
        state.offscreen = !inSight;
        state.invisible = !inSight && !standsOutOfSight(*shown);
        state.focusable = shown->canBecomeFirstResponder() || isKeyboardStop(*shown);
        state.focused = isFocused(*shown);
        const std::optional<bool> checked = shown->accessibilityChecked();
        state.checkable = checked.has_value();
        state.checked = checked.value_or(false);
        const std::optional<bool> expanded = shown->accessibilityExpanded();
        state.expandable = expanded.has_value();
        state.expanded = expanded.value_or(false);
        state.collapsed = expanded == false;
        state.disabled = !shown->accessibilityEnabled();
        state.editable = shown->accessibilityTextSelection().has_value();
        state.selectableText = ReadableText::isReadAsText(*shown);
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        asked();
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (const auto shown = view();
            type == QAccessible::TextInterface && shown && ReadableText::isReadAsText(*shown))
            return static_cast<QAccessibleTextInterface*>(&m_text);
        if (type == QAccessible::ValueInterface && fraction())
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // How far along its range an element such as a slider stands, in hundredths, unrounded so that readers hear each
    // step along a long range as a change. Readers only read it.

    QVariant currentValue() const override { return 100 * fraction().value_or(0); }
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
    /// A question from a reader, unless it comes with what readers are told.
    void asked() const { noteAsked(m_view, QAccessible::uniqueId(const_cast<AccessibleView*>(this))); }

    bool isShown(const View& view) const
    {
        return static_cast<const AccessibleScreen*>(m_parent)->interfaceFor(view) == this;
    }

    /// Whether, out of sight, it is only scrolled away: not going, nor hidden, nor behind what covers its screen.
    bool standsOutOfSight(const View& view) const
    {
        return !m_isGoing && livesOnTheScreen(view) && isUnhidden(view) && isOpenToReaders(view);
    }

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
    std::optional<QString> m_toldName;
    std::optional<AccessibilityRole> m_toldRole;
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

} // namespace

QWindow* AccessibleScreen::window() const
{
    return static_cast<QWindow*>(object());
}

QAccessibleInterface* AccessibleScreen::parent() const
{
    return QAccessible::queryAccessibleInterface(qApp);
}

QRect AccessibleScreen::rect() const
{
    return window()->geometry();
}

QString AccessibleScreen::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? window()->title() : "";
}

int AccessibleScreen::childCount() const
{
    return int(children().list.size());
}

QAccessibleInterface* AccessibleScreen::child(int index) const
{
    return children().list.value(index);
}

int AccessibleScreen::indexOfChild(const QAccessibleInterface* child) const
{
    const Children& now = children();
    const auto found = now.indexOf.find(child);
    return found == now.indexOf.end() ? -1 : found->second;
}

QAccessible::State AccessibleScreen::state() const
{
    QAccessible::State state;
    state.active = window()->isActive();
    return state;
}

QAccessibleInterface* AccessibleScreen::interfaceFor(const View& view) const
{
    const Children& now = children();
    const auto found = now.byView.find(&view);
    return found == now.byView.end() ? nullptr : found->second;
}

QAccessibleInterface* AccessibleScreen::formerInterfaceFor(const std::shared_ptr<View>& view) const
{
    const auto found = m_ids.find(view);
    return found == m_ids.end() ? nullptr : QAccessible::accessibleInterface(found->second);
}

std::optional<AccessibilityRole> AccessibleScreen::toldRoleOf(const std::shared_ptr<View>& view) const
{
    const auto found = m_ids.find(view);
    return found == m_ids.end()
        ? std::nullopt
        : static_cast<AccessibleView*>(QAccessible::accessibleInterface(found->second))->toldRole();
}

std::vector<std::shared_ptr<View>> AccessibleScreen::elementViewsWithin(const View& view) const
{
    std::vector<std::shared_ptr<View>> views;
    for (const auto& entry : m_ids) {
        if (auto within = entry.first.lock(); within && (within.get() == &view || within->isDescendantOfView(&view)))
            views.push_back(std::move(within));
    }
    return views;
}

std::shared_ptr<View> AccessibleScreen::viewOf(QAccessible::Id element) const
{
    const auto found = std::ranges::find_if(m_ids, [&](const auto& entry) { return entry.second == element; });
    return found == m_ids.end() ? nullptr : found->first.lock();
}

namespace {

/// The elements that readers were told have gone and that are still to be let go of.
std::unordered_set<QAccessible::Id>& goneElements()
{
    static auto* gone = new std::unordered_set<QAccessible::Id>;
    return *gone;
}

/// An element that readers were told has gone, deleted on the next turn of the loop: until then a question about it
/// that is being answered still finds it.
void letGoLater(QAccessible::Id element)
{
    goneElements().insert(element);
    mainQueue().post([element] {
        goneElements().erase(element);
        if (QAccessible::accessibleInterface(element))
            QAccessible::deleteAccessibleInterface(element);
    });
}

} // namespace

// The element may be a page's, whose classes carry no type information for the sanitizer to check a call against.
[[gnu::no_sanitize("vptr")]] bool hasGone(QAccessible::Id element)
{
    // One whose view was destroyed is no longer valid from then on, as the report that tells so may be a frame away.
    const QAccessibleInterface* found = QAccessible::accessibleInterface(element);
    return goneElements().contains(element) || (found && !found->isValid());
}

void AccessibleScreen::forget(const View& view) const
{
    const auto found
        = std::ranges::find_if(m_ids, [&](const auto& entry) { return entry.first.lock().get() == &view; });
    if (found == m_ids.end())
        return;
    static_cast<AccessibleView*>(QAccessible::accessibleInterface(found->second))->setGoing();
    letGoLater(found->second);
    m_ids.erase(found);
    m_children.reset();
}

std::vector<QAccessibleInterface*> AccessibleScreen::forgetGone() const
{
    std::vector<QAccessibleInterface*> going;
    const Children* shown = m_children ? &*m_children : nullptr;
    std::erase_if(m_ids, [&](const auto& entry) {
        const auto view = entry.first.lock();
        if (view && (livesOnTheScreen(*view) || (shown && shown->byView.contains(view.get()))))
            return false;
        auto* element = static_cast<AccessibleView*>(QAccessible::accessibleInterface(entry.second));
        element->setGoing();
        going.push_back(element);
        letGoLater(entry.second);
        return true;
    });
    return going;
}

const AccessibleScreen::Children& AccessibleScreen::children() const
{
    // Readers find what they were last told of, until the next report: a question neither lays out nor lets go. With
    // none listening no report comes, and what is asked follows what shows.
    if (!m_children || !readersAreListening())
        refresh();
    return *m_children;
}

void AccessibleScreen::refresh() const
{
    // While readers listen, those that have gone wait until they have been told.
    if (!readersAreListening())
        forgetGone();
    // An element is let go of only once its view has gone, and then the reading is a new one.
    const unsigned long long version = readableElementsVersion();
    if (m_children && m_children->version == version)
        return;
    Children children{.version = version};
    for (const ReadableElement& shown : readableElements()) {
        const auto& view = shown.view;
        QAccessible::Id& id = m_ids[view];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new AccessibleView(view, const_cast<AccessibleScreen*>(this)));
        auto* element = static_cast<AccessibleView*>(QAccessible::accessibleInterface(id));
        element->setTold(shown.name, view->accessibilityRole());
        children.indexOf.emplace(element, int(children.list.size()));
        children.byView.emplace(view.get(), element);
        children.list.append(element);
    }
    m_children = std::move(children);
}

TellingReaders::TellingReaders()
{
    ++tellingReaders;
}

TellingReaders::~TellingReaders()
{
    --tellingReaders;
}

bool readersHoldWithin(const View& view)
{
    const AccessibleScreen* screen = desktopScreen();
    return screen && std::ranges::any_of(heldElements(), [&](const HeldElement& held) {
        const auto asked = std::const_pointer_cast<View>(held.view.lock());
        // Only while it is still that view's element: one that readers were told went is no longer theirs.
        const QAccessibleInterface* element = QAccessible::accessibleInterface(held.element);
        return asked && element && (asked.get() == &view || asked->isDescendantOfView(&view))
            && screen->formerInterfaceFor(asked) == element;
    });
}

AccessibleScreen* desktopScreen()
{
    if (!QAccessible::isActive() || !desktop::isOpen())
        return nullptr;
    return dynamic_cast<AccessibleScreen*>(QAccessible::queryAccessibleInterface(&desktop::window()));
}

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
    case QAccessible::Notification: return "notification";
    default: return "label";
    }
}

QAccessibleInterface* AccessibleHost::parent() const
{
    AccessibleScreen* screen = desktopScreen();
    const auto view = m_view.lock();
    QAccessibleInterface* element = screen && view ? screen->interfaceFor(*view) : nullptr;
    return element ? element : screen;
}

void installAccessibility()
{
    installWebFocusOrder();
    QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
        if (desktop::isOpen() && object == &desktop::window())
            return new AccessibleScreen(object);
        const auto foreign = ForeignView::placedIn(object);
        return foreign ? new AccessibleHost(object, foreign) : nullptr;
    });
}

} // namespace vzt::ui
