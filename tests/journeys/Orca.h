#pragma once

#include "tests/journeys/DesktopReader.h"

#include <optional>

namespace vzt::test {

/// Debian's screen reader on a test's desktop, run as a blind reader runs it, with a settings folder of its own. It
/// speaks to no speech server, which may hang on a machine without sound: what it says is read from its debug log,
/// which records every utterance (see `Utterances`). It goes when this does.
class Orca {
public:
    /// Starts it, and waits until it has said that it is on.
    explicit Orca(const DesktopReader& desktop);
    ~Orca();
    Orca(const Orca&) = delete;
    Orca& operator=(const Orca&) = delete;

    /// Empty once it has started; else what went wrong.
    const QString& complaint() const { return m_complaint; }
    /// Its debug log, in the test's home, which a relaunched process shares.
    static QString logPath();

private:
    std::optional<ChildProcess> m_process;
    QString m_complaint;
};

/// What the screen reader says, one utterance to an entry, read from its log as it grows, in whichever process.
class Utterances {
public:
    /// Hears only what is said from now on.
    Utterances();

    /// Runs the main loop until something said since the last `take` holds `text`, or `limit` passes. Answers whether
    /// it was said.
    bool waitFor(const QString& text, Seconds limit = 15s);
    /// What has been said since the last `take`, which it forgets.
    QStringList take();
    /// What has been said since the last `take`.
    const QStringList& said();

private:
    void read();

    qint64 m_offset = 0;
    QByteArray m_partialLine;
    /// The last record begun, which further lines may continue.
    QString m_pendingRecord;
    QStringList m_said;
};

} // namespace vzt::test
