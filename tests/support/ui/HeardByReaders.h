#pragma once

#include <QStringList>

class QAccessibleEvent;

namespace vzt::test {

/// While it lives, the toolkit takes a desktop screen reader to be listening, and this keeps what that reader is told
/// as "what: element": "name: Flood watch", "comes: Share" (among the window's children), "shows: Share", "focus:
/// Back".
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

private:
    static void hear(QAccessibleEvent* event);
};

} // namespace vzt::test
