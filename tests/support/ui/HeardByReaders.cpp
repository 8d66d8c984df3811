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

/// As a desktop does when its reader starts.
void setListening(bool listening)
{
    if (QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility())
        bridge->setActive(listening);
}

} // namespace

HeardByReaders::HeardByReaders()
{
    setListening(true);
    QAccessible::installUpdateHandler(&HeardByReaders::hear);
    // Readers begin by reading the window; what they are told from then on is news.
    ui::desktop::window().accessibleRoot();
    frame();
}

HeardByReaders::~HeardByReaders()
{
    QAccessible::installUpdateHandler(nullptr);
    setListening(false);
    heard().clear();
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

void HeardByReaders::hear(QAccessibleEvent* event)
{
    static const QMap<QAccessible::Event, QString> kNames
        = {{QAccessible::NameChanged, "name"}, {QAccessible::ValueChanged, "value"}, {QAccessible::TextUpdated, "text"},
            {QAccessible::StateChanged, "checked"}, {QAccessible::ObjectCreated, "comes"},
            {QAccessible::ObjectDestroyed, "goes"}, {QAccessible::ObjectShow, "shows"},
            {QAccessible::ObjectHide, "hides"}, {QAccessible::Focus, "focus"}};
    QAccessibleInterface* element = event->accessibleInterface();
    // Only of the toolkit's elements, not of what the window or the web engine's items tell on their own, such as that
    // the window is active.
    if (!element || element->object())
        return;
    const QString name = element->text(QAccessible::Name);
    heard() << kNames.value(event->type(), QString::number(event->type())) + (name.isEmpty() ? "" : ": " + name);
}

} // namespace vzt::test
