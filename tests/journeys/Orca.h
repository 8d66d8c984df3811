#pragma once

#include "tests/journeys/DesktopReader.h"

#include <gtest/gtest.h>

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

/// Whether one of the things said is `words`, whole, the reader's own full stop and spaces aside: "Save" is not heard
/// in "Unsave", nor "checked" in "not checked". If not, what was said. Names, roles and states are checked by this.
testing::AssertionResult heard(const QStringList& said, const QString& words);
/// Whether `words` stand whole within one of the things said, from a word's start to a word's end: for long text that
/// the reader reads together with more, such as a page's, whose own words are what matter. Never for a state.
testing::AssertionResult heardWithin(const QStringList& said, const QString& words);
/// Whether `words` were heard once in all that was said: one key that lands once, heard once, rather than said by two
/// elements in turn.
testing::AssertionResult heardOnce(const QStringList& said, const QString& words);

} // namespace vzt::test
