#pragma once

#include <QStringList>

class QAccessibleEvent;

namespace vzt::test {

/// While it lives, the toolkit takes a desktop screen reader to be listening, and this keeps what that reader is told
/// as "what: element": "name: Flood watch", "comes: Share" (among the window's children), "shows: Share", "focus:
/// Back". Edits of a text tell what changed too: `inserted "y" at 4: Search`, `removed "y" at 4: Search`, "caret at 4:
/// Search", "selected 0-3: Search".
class HeardByReaders {
public:
    HeardByReaders();
    ~HeardByReaders();
    HeardByReaders(const HeardByReaders&) = delete;
    HeardByReaders& operator=(const HeardByReaders&) = delete;

    /// Shows the next frame, and answers what readers were told since the last call.
    QStringList frame();
    /// What they were told since the last call, without a frame.
    QStringList take();
    /// The names of the window's children as a reader's copy has them, made from a first reading and from then on
    /// only from the elements that it was told come, which it puts after the others, and go.
    QStringList copy() const;
    /// The names of the window's children as a fresh reading finds them.
    static QStringList reading();

private:
    static void hear(QAccessibleEvent* event);
};

} // namespace vzt::test
