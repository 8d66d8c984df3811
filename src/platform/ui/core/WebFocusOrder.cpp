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

/// The foreign view whose hosted item offers `element`, such as a page's document or a place in it, and the view's
/// own element; none for an element of our own.
struct Host {
    std::shared_ptr<ForeignView> view;
    QAccessibleInterface* viewsElement = nullptr;
};

[[gnu::no_sanitize("vptr")]] Host hostOf(QAccessibleInterface& element)
{
    // Past the table or the player that holds the place, the page's own frames and the engine's view of it, to where
    // the view places it, whose element's parent is the view's.
    constexpr int kMostLevels = 32;
    QAccessibleInterface* above = element.parent();
    for (int level = 0; above && level < kMostLevels; ++level, above = above->parent()) {
        if (auto view = above->object() ? ForeignView::placedIn(above->object()) : nullptr)
            return {std::move(view), above->parent()};
    }
    return {};
}

/// Whether a focus on `element` within `view` goes untold: the keys have left the view, and the page tells late of a
/// focus that it no longer has; or the keyboard has only just come to the view, and readers were told of it. A page
/// takes the focus as the keyboard comes to its view, so that the next Tab goes into it, and moves it by itself
/// meanwhile, as from its document to a player and back: one key, which readers hear once, as the view's. A page that
/// puts the keys on a control of its own at once, as on its first going on or its last going back, has readers hear
/// that control, as it is where the keys are, and the next key goes on from it.
[[gnu::no_sanitize("vptr")]] bool goesUntold(
    QAccessibleInterface& element, const ForeignView& view, QAccessible::Event type)
{
    const bool isControl = element.role() != QAccessible::WebDocument && element.role() != QAccessible::Document;
    return !view.tellsHostedFocus() && !(type == QAccessible::Focus && isControl && view.isLanding());
}

/// Whether readers would hear nothing of `element`, a place in a page that takes the keys: a player itself, its video
/// or its sound, with no name of its own, as most pages leave it, or a focusable block with neither a name nor any
/// text. The page puts the keys on a player as Shift+Tab leaves its first control, the mirror of the frame that Tab
/// comes to before the controls. Readers hear such a place as the page's frame, which is where they are; a button or
/// a link without a name is still heard as what it is, and a block that holds text by its text.
[[gnu::no_sanitize("vptr")]] bool isNamelessPlace(QAccessibleInterface& element)
{
    if (!element.text(QAccessible::Name).trimmed().isEmpty()
        || !element.text(QAccessible::Description).trimmed().isEmpty())
        return false;
    switch (element.role()) {
    case QAccessible::Animation: return true;
    case QAccessible::Section:
    case QAccessible::Grouping:
    case QAccessible::Pane:
    case QAccessible::Client: {
        // The characters that stand for the elements within are no text of its own.
        // Asked straight, not through the header's typed helper, which the sanitizers would check apart from here.
        auto* text = static_cast<QAccessibleTextInterface*>(element.interface_cast(QAccessible::TextInterface));
        const QString held
            = text ? text->text(0, text->characterCount()).remove(QChar::ObjectReplacementCharacter) : QString();
        return held.trimmed().isEmpty() && element.childCount() == 0;
    }
    default: return false;
    }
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
    const Host host = movesFocus && element ? hostOf(*element) : Host{};
    if (host.view && goesUntold(*element, *host.view, event->type()))
        return;
    // Readers hear where the keys are in the page's frame, which the view's element names, as they did as Tab came
    // to it.
    if (event->type() == QAccessible::Focus && host.viewsElement && isNamelessPlace(*element)) {
        const QAccessible::Id frame = QAccessible::uniqueId(host.viewsElement);
        focusToldAhead = 0;
        if (std::exchange(toldFocus, frame) == frame)
            return;
        ElementFocus focus(frame);
        return passOn(&focus);
    }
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
