#include "platform/ui/core/WebFocusOrder.h"

#include "platform/ui/core/ForeignView.h"

#include <QAccessible>
#include <QGuiApplication>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace vzt::ui {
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

/// Whether `element` is within what a foreign view hosts, such as a page's document or a place in it, while that view
/// tells readers nothing of the focus there: the keyboard has only just come to the view, and readers were told of it.
/// A page takes the focus as the keyboard comes to its view, so that the next Tab goes into it, and moves it by itself
/// meanwhile, as from its document to a player and back: one key, which readers hear once, as the view's. Going back,
/// the page puts the keys on its last control at once, and readers hear that control, as it is where the keys are.
[[gnu::no_sanitize("vptr")]] bool isWithinLandingView(QAccessibleInterface& element, QAccessible::Event type)
{
    // Past the table or the player that holds the place, the page's own frames and the engine's view of it, to where
    // the view places it.
    constexpr int kMostLevels = 32;
    QAccessibleInterface* above = element.parent();
    for (int level = 0; above && level < kMostLevels; ++level, above = above->parent()) {
        const auto view = above->object() ? ForeignView::placedIn(above->object()) : nullptr;
        if (!view)
            continue;
        const bool isControl = element.role() != QAccessible::WebDocument && element.role() != QAccessible::Document;
        return !view->tellsHostedFocus() && !(type == QAccessible::Focus && isControl && view->isLandingBackward());
    }
    return false;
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
    const bool movesFocus = event->type() == QAccessible::Focus || event->type() == QAccessible::TextCaretMoved;
    if (movesFocus && element && isWithinLandingView(*element, event->type()))
        return;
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

void installWebFocusOrder()
{
    formerUpdateHandler = QAccessible::installUpdateHandler(&tellReaders);
}

} // namespace vzt::ui
