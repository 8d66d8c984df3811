#pragma once

#include "platform/foundation/Clock.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <mutex>
#include <vector>

namespace vzt::newsroom::media {

/// An endless HLS stream, made by repeating a few transport-stream segments with ever later time stamps. It advances in
/// real time, as its players do. Safe on any thread.
class LiveLoop {
public:
    /// The segments are the files "live/<name>-<number>.ts".
    explicit LiveLoop(QString name);

    QByteArray playlist() const;
    /// Empty when the files are missing.
    QByteArray segment(qint64 sequence);

private:
    void readSegments();

    const QString m_name;
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::once_flag m_read;
    std::vector<QByteArray> m_segments;
    /// How far one round moves the continuity counter of each stream.
    QMap<int, int> m_packetsPerRound;
};

} // namespace vzt::newsroom::media
