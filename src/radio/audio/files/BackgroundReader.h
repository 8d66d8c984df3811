#pragma once

#include "platform/foundation/Object.h"

#include <QByteArray>

#include <optional>

QT_FORWARD_DECLARE_CLASS(QFile)

namespace vzt::radio {

/// Reads the rest of an open file piece by piece on the workers. It has a descriptor and a position of its own, so the
/// file's owner is free to close or move it meanwhile.
class BackgroundReader : public Object {
public:
    /// Empty at the end of the file, and absent after a failure.
    using Piece = std::optional<QByteArray>;

    explicit BackgroundReader(const QFile& file);
    ~BackgroundReader() override;

    /// One read at a time. `completion` runs on this thread's run loop, unless the reader is gone by then.
    void readInBackgroundAndNotify(std::function<void(const Piece&)> completion);

private:
    struct Cursor;
    const std::shared_ptr<Cursor> m_cursor;
};

} // namespace vzt::radio
