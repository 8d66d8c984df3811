#pragma once

class QAccessibleInterface;
class QDBusConnection;
class QDBusMessage;
class QDBusVirtualObject;
class QString;

// What stands in the desktop bridge's place on its connection and sees every message to our elements first.

namespace vzt::ui {

/// Answers what the desktop's bridge cannot on its connection, once it has one: see `ElementsOnTheBus`.
void standOnTheBus();
/// Answers a call as the bus hands it to what stands in the bridge's place: it is refused, answered here, or handed on
/// to `bridged` as it came, with replies sent on `connection`. For a process that has no bridge of its own to stand
/// before, such as one that feeds our elements damaged calls. False when no one took it.
bool answerAsOnTheBus(const QDBusMessage& call, const QDBusConnection& connection, QDBusVirtualObject* bridged);
/// Tells readers the element's new name on the bridge's connection: false where there is none.
bool tellNewName(QAccessibleInterface* element, const QString& name);
/// Tells readers who are on the element a few words of what has just happened there, as a new description that it does
/// not keep: false where there is no connection.
bool tellWhatHappened(QAccessibleInterface* element, const QString& words);
/// The same for its description, which readers hear after its name and role.
bool tellNewDescription(QAccessibleInterface* element, const QString& description);
/// Tells readers that one of the element's states, as the desktop names it ("selected"), is now on or off. The bridge
/// tells no change of whether an item is chosen.
bool tellNewState(QAccessibleInterface* element, const QString& state, bool on);

/// Whether readers can be told the place among its parent's children where an element comes, by `tellElementCame`.
bool tellsPlacesOfElements();
/// Tells readers that the element came to its parent's children, in the place where the parent now holds it. The
/// bridge tells the parent's count of children instead, which readers take for after all the others. False where there
/// is no connection or no parent.
bool tellElementCame(QAccessibleInterface* element);

enum class TextChange { Inserted, Removed };
/// Tells readers that `text` came into the element's text, or went from it, at `offset`: both the offset and the
/// length that readers are told count characters, where the bridge would tell the length in UTF-16 units. False where
/// there is no connection.
bool tellTextChanged(QAccessibleInterface* element, TextChange change, int offset, const QString& text);

} // namespace vzt::ui
