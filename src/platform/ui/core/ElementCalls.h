#pragma once

#include <QDBusMessage>

#include <optional>

class QAccessibleInterface;

// What each method of our elements takes on the accessibility bus, and the calls that readers make which the
// toolkit's bridge cannot answer soundly by itself.

namespace vzt::ui {

/// The error that answers a call whose method our elements do not have, or whose arguments are not that method's
/// own: the bridge reads the arguments it expects without looking, so such a call must never reach it. Unset when the
/// call may go on.
std::optional<QDBusMessage> refusalOf(const QDBusMessage& call);

/// The element that a call is addressed to, while it is valid; null for the application and for one that has gone.
QAccessibleInterface* elementOf(const QDBusMessage& call);

/// Answers, for the element the call is addressed to, what the bridge would answer wrongly or not at all: a text's
/// character as a code point, the pieces of text within a box, and edits to an element that readers cannot edit.
/// Unset when the bridge answers as it should.
std::optional<QDBusMessage> ownAnswerTo(const QDBusMessage& call);

} // namespace vzt::ui
