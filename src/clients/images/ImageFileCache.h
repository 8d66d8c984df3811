#pragma once

#include "platform/foundation/Url.h"

#include <QByteArray>

#include <optional>

namespace vzt {

/// Downloaded pictures in a folder, within a budget of bytes. The least recently used go first, and any after a week.
/// For one thread at a time.
class ImageFileCache {
public:
    ImageFileCache(QString directory, qint64 budget);

    std::optional<QByteArray> read(const Url& url);
    void write(const Url& url, const QByteArray& data);
    void remove(const Url& url);

private:
    QString pathOf(const Url& url) const;
    void trim();

    QString m_directory;
    qint64 m_budget;
    /// An upper bound, unknown until the first write.
    std::optional<qint64> m_size;
};

} // namespace vzt
