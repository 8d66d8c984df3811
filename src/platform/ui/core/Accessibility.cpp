#include "platform/ui/core/Accessibility.h"

#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/ViewState.h"
#include "platform/ui/core/Window.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QRegion>
#include <QWindow>

#include <array>
#include <unordered_set>

#include <functional>
#include <optional>

namespace vzt::ui {
namespace {

/// Regions are whole numbers, so they count quarters of a point.
constexpr qreal kRegionUnits = 4;
constexpr qreal kCoveringAlpha = 0.95;

/// Walks the shown views from front to back, keeping track of what those in front have covered.
class Survey {
public:
    struct Sighting {
        View* view;
        QRectF rect;
        bool isExposedToReaders;
    };

    Survey()
    {
        const auto windows = Window::all();
        for (auto window = windows.rbegin(); window != windows.rend(); ++window)
            visit(**window, {.clip = screen::bounds()});
    }

    std::vector<Sighting> sightings;

private:
    struct Context {
        QTransform toScreen;
        QRectF clip;
        qreal alpha = 1;
        bool isExposedToReaders = true;
    };

    static bool isOpaque(const ViewState& state)
    {
        const bool fills
            = state.contentMode == ContentMode::ScaleToFill || state.contentMode == ContentMode::ScaleAspectFill;
        return state.pose.background.alphaF() >= kCoveringAlpha
            || (fills && !state.contents.isNull() && !state.contents.hasAlphaChannel());
    }

    void visit(View& view, Context context)
    {
        const ViewState& state = view.state();
        context.alpha *= state.pose.alpha;
        context.toScreen = state.pose.toSuperview() * context.toScreen;
        context.isExposedToReaders &= !state.accessibilityElementsHidden;
        const QRectF rect = context.toScreen.mapRect(view.bounds()) & context.clip;
        if (state.clips())
            context.clip = rect;
        if (state.isHidden || context.alpha < kLeastVisibleAlpha || context.clip.isEmpty())
            return;

        const QRect units = QRectF(rect.topLeft() * kRegionUnits, rect.size() * kRegionUnits).toRect();
        const QRegion uncovered = QRegion(units) - m_covered;
        const QRect open = uncovered.boundingRect();
        const bool isOpenToReaders = !(uncovered - m_hiddenFromReaders).isEmpty();
        for (auto subview = state.subviews.rbegin(); subview != state.subviews.rend(); ++subview)
            visit(**subview, context);
        if (state.accessibilityViewIsModal)
            m_hiddenFromReaders += units;
        if (open.isEmpty())
            return;

        const QRectF points(QPointF(open.topLeft()) / kRegionUnits, QSizeF(open.size()) / kRegionUnits);
        sightings.push_back({&view, points, context.isExposedToReaders && isOpenToReaders});
        const bool isSquare = std::abs(context.toScreen.m11() * context.toScreen.m12()) < 1e-4;
        if (context.alpha >= kCoveringAlpha && isSquare && isOpaque(state))
            m_covered += units;
    }

    QRegion m_covered;
    /// Behind modal views: seen, but not read.
    QRegion m_hiddenFromReaders;
};

/// Such as the title inside a button.
bool repeatsItsContainer(const View& view)
{
    for (const View* above = view.superview(); above; above = above->superview()) {
        if (above->isAccessibilityElement())
            return above->accessibilityLabel() == view.accessibilityLabel();
    }
    return false;
}

/// The nearest view above that shows and speaks for its content.
const View* groupAbove(const View& view, const std::unordered_map<const View*, QRectF>& shown)
{
    for (const View* above = view.superview(); above; above = above->superview()) {
        if (above->accessibilityGroupsContent() && shown.contains(above))
            return above;
    }
    return nullptr;
}

/// Taller than this, a box stands beside the lines rather than in one, as the side of the screen that an open menu
/// leaves: it is read after the boxes that begin beside it.
bool isColumn(const QRectF& box)
{
    return box.height() > screen::height() / 2;
}

/// Where a box joins the reading: its top, and for a column its foot.
qreal readingTop(const QRectF& box)
{
    return isColumn(box) ? box.bottom() : box.top();
}

/// Lines of reading: each takes the boxes whose top lies above the middle of its first box, or at most a line of text
/// below its top, and reads them from the leading edge. A column is a line of its own.
template <class Item>
void sortForReading(std::vector<Item>& items, const std::function<QRectF(const Item&)>& boxOf)
{
    constexpr qreal kLineHeight = 24;
    std::ranges::stable_sort(items, {}, [&](const Item& item) { return readingTop(boxOf(item)); });
    for (auto line = items.begin(); line != items.end();) {
        const QRectF first = boxOf(*line);
        const qreal middle = first.top() + std::min(first.height() / 2, kLineHeight);
        const auto end = isColumn(first) ? line + 1 : std::find_if(line + 1, items.end(), [&](const Item& item) {
            return isColumn(boxOf(item)) || boxOf(item).top() >= middle;
        });
        std::stable_sort(line, end, [&](const Item& a, const Item& b) { return boxOf(a).left() < boxOf(b).left(); });
        line = end;
    }
}

/// The elements within a group that it speaks for, also those scrolled or cut out of sight, placed in its own
/// coordinates.
std::vector<ReadableElement> partsOf(const View& group)
{
    std::vector<ReadableElement> parts;
    // Of a clipped strip within, such as a carousel, only what it has brought into its window.
    const std::function<void(const View&, std::optional<QRectF>)> collect = [&](const View& view, auto clip) {
        for (const auto& subview : view.state().subviews) {
            const ViewState& state = subview->state();
            if (state.isHidden || state.pose.alpha < kLeastVisibleAlpha || state.accessibilityElementsHidden)
                continue;
            const QRectF rect = subview->convertRectToView(subview->bounds(), &group);
            if ((clip && !rect.intersects(*clip)) || isActionable(*subview))
                continue;
            if (subview->isAccessibilityElement() && !repeatsItsContainer(*subview))
                parts.push_back({subview, subview->accessibilityLabel().simplified(), rect});
            else
                collect(*subview, state.clips() ? std::optional(clip ? *clip & rect : rect) : clip);
        }
    };
    collect(group, std::nullopt);
    return parts;
}

/// A picture, or a text drawn over one, such as its credit.
bool isPartOfPicture(const View& part, const View& group)
{
    for (const View* view = &part; view && view != &group; view = view->superview()) {
        if (view->accessibilityRole() == AccessibilityRole::Image)
            return true;
    }
    return false;
}

QString joinedNames(const View& group, std::vector<ReadableElement> parts)
{
    sortForReading<ReadableElement>(parts, &ReadableElement::rect);
    // Pictures within, such as a logo, and the texts over them speak only for a group that has no other text.
    QStringList texts, pictures;
    for (const ReadableElement& part : parts) {
        QStringList& names = isPartOfPicture(*part.view, group) ? pictures : texts;
        if (!part.name.isEmpty() && !names.contains(part.name))
            names << part.name;
    }
    return (texts.isEmpty() ? pictures : texts).join(", ");
}

/// Orders the elements by where they show, wherever they lie in the tree of views, except that the elements within
/// another, such as the buttons of a cell, follow it directly.
std::vector<ReadableElement> inReadingOrder(std::vector<ReadableElement> elements)
{
    std::unordered_map<const View*, size_t> indexOf;
    for (size_t index = 0; index < elements.size(); ++index)
        indexOf.emplace(elements[index].view.get(), index);
    std::vector<size_t> outermost;
    std::unordered_map<size_t, std::vector<size_t>> within;
    for (size_t index = 0; index < elements.size(); ++index) {
        const View* above = elements[index].view->superview();
        while (above && !indexOf.contains(above))
            above = above->superview();
        (above ? within[indexOf[above]] : outermost).push_back(index);
    }

    std::vector<ReadableElement> ordered;
    const auto boxOf = [&](const size_t& index) { return elements[index].rect; };
    const std::function<void(std::vector<size_t>)> emit = [&](std::vector<size_t> indices) {
        sortForReading<size_t>(indices, boxOf);
        for (const size_t index : indices) {
            ordered.push_back(elements[index]);
            emit(within[index]);
        }
    };
    emit(outermost);
    return ordered;
}

/// Where readers read: where the keyboard or a new screen took them, else what has the keyboard.
bool isFocused(const View& view);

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

/// An element as the desktop's readers see it. A field's value is its text, which they read through the text interface
/// and follow through its changes.
class AccessibleView : public QAccessibleInterface, public QAccessibleActionInterface, public QAccessibleTextInterface {
public:
    AccessibleView(const std::shared_ptr<View>& view, QAccessibleInterface* parent)
        : m_view(view)
        , m_parent(parent)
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
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override { }
    QAccessible::Role role() const override
    {
        const auto shown = view();
        return shown ? desktopRole(shown->accessibilityRole()) : QAccessible::NoRole;
    }

    QString text(QAccessible::Text kind) const override
    {
        const auto shown = view();
        if (!shown)
            return {};
        if (kind == QAccessible::Value)
            return shown->accessibilityValue();
        return kind == QAccessible::Name ? accessibilityName(*shown) : QString();
    }

    QRect rect() const override
    {
        const auto view = this->view();
        const QRectF shown = view ? visibleRect(*view) : QRectF();
        const QRectF inWindow(desktop::mapFromScreen(shown.topLeft()), desktop::mapFromScreen(shown.bottomRight()));
        return inWindow.normalized().toRect().translated(window()->mapToGlobal(QPoint()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const auto shown = view();
        if (!shown)
            return state;
        state.focusable = shown->canBecomeFirstResponder() || isActionable(*shown);
        state.focused = isFocused(*shown);
        const std::optional<bool> checked = shown->accessibilityChecked();
        state.checkable = checked.has_value();
        state.checked = checked.value_or(false);
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::TextInterface && role() == QAccessible::EditableText)
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    // The text of a field, read as a whole: readers neither select in it nor move its cursor.

    QString text(int startOffset, int endOffset) const override
    {
        return value().mid(startOffset, std::max(0, endOffset - startOffset));
    }
    int characterCount() const override { return int(value().size()); }
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override { }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& name) override
    {
        if (const auto shown = view(); shown && name == pressAction())
            activate(*shown);
    }

private:
    QString value() const
    {
        const auto shown = view();
        return shown ? shown->accessibilityValue() : QString();
    }

    std::weak_ptr<View> m_view;
    QAccessibleInterface* m_parent;
    bool m_isGoing = false;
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
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override { return children().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override { return int(children().indexOf(child)); }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.active = window()->isActive();
        return state;
    }

    QAccessibleInterface* interfaceFor(const View& view) const
    {
        for (QAccessibleInterface* child : children()) {
            if (static_cast<AccessibleView*>(child)->view().get() == &view)
                return child;
        }
        return nullptr;
    }

    /// The interface that readers were given for the view when it last was an element, whether or not it is now.
    QAccessibleInterface* formerInterfaceFor(const std::shared_ptr<View>& view) const
    {
        const auto found = m_ids.find(view);
        return found == m_ids.end() ? nullptr : QAccessible::accessibleInterface(found->second);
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
    QList<QAccessibleInterface*> children() const
    {
        // While readers listen, those that have gone wait until they have been told.
        if (!readersAreListening())
            forgetGone(false);
        QList<QAccessibleInterface*> children;
        for (const auto& view : accessibilityElements()) {
            QAccessible::Id& id = m_ids[view];
            if (!id)
                id = QAccessible::registerAccessibleInterface(
                    new AccessibleView(view, const_cast<AccessibleScreen*>(this)));
            children.append(QAccessible::accessibleInterface(id));
        }
        return children;
    }

    mutable std::map<std::weak_ptr<View>, QAccessible::Id, std::owner_less<>> m_ids;
};

} // namespace

namespace {

/// What was seen and read at one version of the scene. A desktop reader asks for the name, place and state of each
/// element in turn, and each question would otherwise survey the whole screen again.
struct Snapshot {
    struct Sighting {
        std::weak_ptr<View> view;
        QRectF rect;
        bool isExposedToReaders;
    };
    struct Element {
        std::weak_ptr<View> view;
        QString name;
        QRectF rect;
    };

    std::optional<unsigned long long> version;
    /// Front to back.
    std::vector<Sighting> sightings;
    std::unordered_map<const View*, size_t> indexOf;
    std::optional<std::vector<Element>> elements;
};

/// Main thread only, as views are. Never destroyed: it holds no views alive.
Snapshot& snapshot()
{
    static auto* snapshot = new Snapshot;
    return *snapshot;
}

/// Lays the windows out and surveys them, unless nothing has changed since the last survey.
const Snapshot& currentSnapshot()
{
    stage::layOutWindows();
    Snapshot& current = snapshot();
    const bool isStale = current.version != stage::sceneVersion()
        || std::ranges::any_of(current.sightings, [](const auto& sighting) { return sighting.view.expired(); });
    if (!isStale)
        return current;
    current = {.version = stage::sceneVersion()};
    for (const Survey::Sighting& sighting : Survey().sightings) {
        current.indexOf.emplace(sighting.view, current.sightings.size());
        current.sightings.push_back({weak(sighting.view), sighting.rect, sighting.isExposedToReaders});
    }
    return current;
}

std::vector<ReadableElement> surveyReadableElements(const Snapshot& seen)
{
    std::unordered_map<const View*, QRectF> shown;
    std::vector<std::shared_ptr<View>> views;
    for (const auto& sighting : seen.sightings) {
        views.push_back(sighting.view.lock());
        if (sighting.isExposedToReaders)
            shown.emplace(views.back().get(), sighting.rect);
    }

    // What a grouping view speaks for is read as part of its name, not on its own.
    std::vector<ReadableElement> elements;
    for (size_t index = seen.sightings.size(); index-- > 0;) {
        View& view = *views[index];
        const bool groups = view.accessibilityGroupsContent();
        if (!shown.contains(&view) || !(view.isAccessibilityElement() || groups) || repeatsItsContainer(view)
            || (!isActionable(view) && groupAbove(view, shown)))
            continue;
        const QString name = groups ? ownName(view) : view.accessibilityLabel().simplified();
        elements.push_back({views[index], name, seen.sightings[index].rect});
    }
    return inReadingOrder(std::move(elements));
}

} // namespace

QRectF visibleRect(const View& view)
{
    const Snapshot& seen = currentSnapshot();
    const auto found = seen.indexOf.find(&view);
    return found == seen.indexOf.end() ? QRectF() : seen.sightings[found->second].rect;
}

std::unordered_map<const View*, QRectF> visibleRects()
{
    std::unordered_map<const View*, QRectF> rects;
    for (const auto& sighting : currentSnapshot().sightings)
        rects.emplace(sighting.view.lock().get(), sighting.rect);
    return rects;
}

std::vector<ReadableElement> readableElements()
{
    Snapshot& seen = const_cast<Snapshot&>(currentSnapshot());
    std::vector<ReadableElement> elements;
    if (seen.elements) {
        for (const Snapshot::Element& element : *seen.elements)
            elements.push_back({element.view.lock(), element.name, element.rect});
        return elements;
    }
    elements = surveyReadableElements(seen);
    seen.elements.emplace();
    for (const ReadableElement& element : elements)
        seen.elements->push_back({element.view, element.name, element.rect});
    return elements;
}

std::vector<std::shared_ptr<View>> accessibilityElements()
{
    std::vector<std::shared_ptr<View>> views;
    for (ReadableElement& element : readableElements())
        views.push_back(std::move(element.view));
    return views;
}

QString ownName(const View& view)
{
    const QString name = view.accessibilityLabel().simplified();
    return name.isEmpty() ? joinedNames(view, partsOf(view)) : name;
}

QString accessibilityName(const View& view)
{
    for (const ReadableElement& element : readableElements()) {
        if (element.view.get() == &view)
            return element.name;
    }
    return view.accessibilityLabel().simplified();
}

bool isActionable(const View& view)
{
    switch (view.accessibilityRole()) {
    case AccessibilityRole::Button:
    case AccessibilityRole::Link:
    case AccessibilityRole::TextField:
    case AccessibilityRole::Slider:
    case AccessibilityRole::RadioButton:
    case AccessibilityRole::Toggle: return true;
    case AccessibilityRole::Heading: return false;
    default: return view.accessibilityGroupsContent();
    }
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
    default: return "label";
    }
}

bool activate(View& view)
{
    const QRectF shown = visibleRect(view);
    if (shown.isEmpty())
        return false;
    if (view.accessibilityActivate())
        return true;
    // A spot that reaches the element itself, not a control of its own within it.
    constexpr std::array kFractions{0.5, 0.25, 0.75, 0.1, 0.9};
    for (const qreal down : kFractions) {
        for (const qreal across : kFractions) {
            const QPointF point = shown.topLeft() + QPointF(across * shown.width(), down * shown.height());
            const View* hit = viewTakingTouchAt(point);
            if (!hit || !hit->isDescendantOfView(&view))
                continue;
            const View* between = hit;
            while (between != &view && !(isActionable(*between) && between->isAccessibilityElement()))
                between = between->superview();
            if (between != &view)
                continue;
            input::mousePress(point);
            input::mouseRelease(point);
            return true;
        }
    }
    input::mousePress(shown.center());
    input::mouseRelease(shown.center());
    return true;
}

namespace {

/// What the desktop's readers were last told of an element.
struct ToldElement {
    std::weak_ptr<View> view;
    QString name;
    QString value;
    std::optional<bool> checked;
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
            {element.view, element.name, element.view->accessibilityValue(), element.view->accessibilityChecked()});
    return told;
}

/// What a change to one element that readers already know means to them.
void reportChange(QAccessibleInterface* element, const ToldElement& before, const ToldElement& now)
{
    if (before.name != now.name)
        send(element, QAccessible::NameChanged);
    if (before.value != now.value && element->textInterface()) {
        QAccessibleTextUpdateEvent event(element, 0, before.value, now.value);
        QAccessible::updateAccessibility(&event);
    } else if (before.value != now.value) {
        QAccessibleValueChangeEvent event(element, now.value);
        QAccessible::updateAccessibility(&event);
    }
    if (before.checked != now.checked) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(element, changed);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

namespace {

void moveReadersTo(const View& view, bool byKeyboard)
{
    AccessibleScreen* screen = desktopScreen();
    QAccessibleInterface* element = screen ? screen->interfaceFor(view) : nullptr;
    if (!element)
        return;
    reports().reading = weak(&view);
    reports().readingFollowsKeyboard = byKeyboard;
    send(element, QAccessible::Focus);
}

} // namespace

void reportFocus(const View& view)
{
    moveReadersTo(view, true);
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
    if (state.told && state.toldVersion == stage::sceneVersion() && !state.pending)
        return;

    const std::vector<ReadableElement> elements = readableElements();
    state.toldVersion = stage::sceneVersion();
    std::vector<ToldElement> now = tell(elements);
    const auto before = std::exchange(state.told, now);
    const auto notification = std::exchange(state.pending, std::nullopt);
    const auto target = std::exchange(state.pendingElement, {}).lock();

    std::unordered_map<const View*, const ToldElement*> known;
    for (size_t index = 0; before && index < before->size(); ++index) {
        if (const auto view = (*before)[index].view.lock())
            known.emplace(view.get(), &(*before)[index]);
    }
    std::unordered_set<const View*> shownNow;
    for (const ReadableElement& element : elements)
        shownNow.insert(element.view.get());

    // What has gone, then what has come, then what has changed. Readers keep their copy of the window's children from
    // the elements that come and go: the bridge's own report of a new list of children is one that they cannot read.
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
    for (size_t index = 0; before && index < elements.size(); ++index) {
        QAccessibleInterface* element = screen->interfaceFor(*elements[index].view);
        const auto found = known.find(elements[index].view.get());
        if (found == known.end()) {
            send(element, QAccessible::ObjectCreated);
            send(element, QAccessible::ObjectShow);
        } else if (element) {
            reportChange(element, *found->second, now[index]);
        }
    }

    if (notification == AccessibilityNotification::ScreenChanged && !target && !elements.empty())
        moveReadersTo(*elements.front().view, false);
    else if (notification && target)
        moveReadersTo(*target, false);
}

void installAccessibility()
{
    QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
        return desktop::isOpen() && object == &desktop::window() ? new AccessibleScreen(object) : nullptr;
    });
}

} // namespace vzt::ui
