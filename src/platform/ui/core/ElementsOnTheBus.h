#pragma once

class QAccessibleInterface;
class QString;

// What stands in the desktop bridge's place on its connection and sees every message to our elements first.

namespace vzt::ui {

/// Answers what the desktop's bridge cannot on its connection, once it has one: see `ElementsOnTheBus`.
void standOnTheBus();
/// Tells readers the element's new name on the bridge's connection: false where there is none.
bool tellNewName(QAccessibleInterface* element, const QString& name);
/// Tells readers who are on the element a few words of what has just happened there, as a new description that it does
/// not keep: false where there is no connection.
bool tellWhatHappened(QAccessibleInterface* element, const QString& words);

} // namespace vzt::ui
