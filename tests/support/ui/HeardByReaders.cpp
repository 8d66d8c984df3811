#include "tests/support/ui/HeardByReaders.h"

#include "platform/ui/core/Desktop.h"

#include <QAccessible>
#include <QMap>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <utility>

namespace vzt::test {
namespace {

QStringList& heard()
{
    static QStringList events;
    return events;
}

/// Whoever heard the toolkit's reports before: the toolkit's own bridge to readers.
QAccessible::UpdateHandler& formerHandler()
{
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}

/// As a desktop does when its reader starts.
void setListening(bool listening)
{
    if (QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility())
        bridge->setActive(listening);
}

/// The reader's copy of the window's children.
QList<QAccessibleInterface*>& copied()
{
    static QList<QAccessibleInterface*> children;
    return children;
}

QList<QAccessibleInterface*> windowChildren()
{
    QList<QAccessibleInterface*> children;
    const QAccessibleInterface* root = ui::desktop::window().accessibleRoot();
    for (int index = 0; root && index < root->childCount(); ++index)
        children << root->child(index);
    return children;
}

QStringList namesOf(const QList<QAccessibleInterface*>& elements)
{
    QStringList names;
    for (QAccessibleInterface* element : elements)
        names << element->text(QAccessible::Name);
    return names;
}

/// What a change to a text carries: `"y" at 4` for what came or went, `at 4` for the caret, `0-5` for a selection.
QString editOf(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* edit = static_cast<QAccessibleTextInsertEvent*>(event);
        return QString(" \"%1\" at %2").arg(edit->textInserted()).arg(edit->changePosition());
    }
    case QAccessible::TextRemoved: {
        const auto* edit = static_cast<QAccessibleTextRemoveEvent*>(event);
        return QString(" \"%1\" at %2").arg(edit->textRemoved()).arg(edit->changePosition());
    }
    case QAccessible::TextCaretMoved:
        return QString(" at %1").arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
    case QAccessible::TextSelectionChanged: {
        const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        return QString(" %1-%2").arg(selection->selectionStart()).arg(selection->selectionEnd());
    }
    default: return {};
    }
}

/// The states whose change an event tells: "checked", "selected", "expanded", "sensitive".
QString statesOf(const QAccessibleStateChangeEvent& event)
{
    const QAccessible::State changed = event.changedStates();
    QStringList states;
    if (changed.checked)
        states << "checked";
    if (changed.selected)
        states << "selected";
    if (changed.expanded)
        states << "expanded";
    if (changed.disabled)
        states << "sensitive";
    return states.join(' ');
}

} // namespace

HeardByReaders::HeardByReaders()
{
    setListening(true);
    formerHandler() = QAccessible::installUpdateHandler(&HeardByReaders::hear);
    // Readers begin by reading the window; what they are told from then on is news.
    copied() = windowChildren();
    frame();
}

QStringList HeardByReaders::copy() const
{
    return namesOf(copied());
}

QStringList HeardByReaders::reading()
{
    return namesOf(windowChildren());
}

HeardByReaders::~HeardByReaders()
{
    QAccessible::installUpdateHandler(std::exchange(formerHandler(), nullptr));
    setListening(false);
    heard().clear();
    copied().clear();
}

QStringList HeardByReaders::frame()
{
    ui::desktop::flush();
    return take();
}

QStringList HeardByReaders::take()
{
    return std::exchange(heard(), {});
}

// The web engine's elements carry no type information that the sanitizer could check a call against.
[[gnu::no_sanitize("vptr")]] void HeardByReaders::hear(QAccessibleEvent* event)
{
    static const QMap<QAccessible::Event, QString> kNames
        = {{QAccessible::NameChanged, "name"}, {QAccessible::ValueChanged, "value"}, {QAccessible::TextUpdated, "text"},
            {QAccessible::StateChanged, "checked"}, {QAccessible::ObjectCreated, "comes"},
            {QAccessible::ObjectDestroyed, "goes"}, {QAccessible::ObjectShow, "shows"},
            {QAccessible::ObjectHide, "hides"}, {QAccessible::Focus, "focus"}, {QAccessible::TextInserted, "inserted"},
            {QAccessible::TextRemoved, "removed"}, {QAccessible::TextCaretMoved, "caret"},
            {QAccessible::TextSelectionChanged, "selected"}, {QAccessible::DescriptionChanged, "description"}};
    QAccessibleInterface* element = event->accessibleInterface();
    // Only of the toolkit's elements, not of what the window or the web engine's items tell on their own, such as that
    // the window is active.
    if (!element || element->object())
        return;
    // As the desktop's bridge tells it: a child that comes, which it tells no place for, so that readers put it after
    // the others, and one that goes.
    if (event->type() == QAccessible::ObjectDestroyed)
        copied().removeAll(element);
    if (event->type() == QAccessible::ObjectCreated)
        copied().append(element);
    const QString name = element->text(QAccessible::Name);
    const QString kind = event->type() == QAccessible::StateChanged
        ? statesOf(*static_cast<QAccessibleStateChangeEvent*>(event))
        : kNames.value(event->type(), QString::number(event->type()));
    heard() << kind + editOf(event) + (name.isEmpty() ? "" : ": " + name);
}

} // namespace vzt::test
