#pragma once

#include "platform/media/Speaker.h"

#include <mutex>

namespace vzt::test {

/// Records what would reach the speaker while it lives.
class SoundCapture {
public:
    SoundCapture();

    std::vector<media::speaker::Chunk> chunks() const;
    void clear();

    /// How much sound there is, silent samples included.
    Seconds duration() const;
    /// Runs the main loop until `duration()` has reached `total`.
    [[nodiscard]] bool waitFor(Seconds total) const;

    /// The largest amplitude (0 to 1) and the pitch of a pure tone, in a span of the samples laid end to end.
    double peak(Seconds from = 0s, Seconds to = 1h) const;
    double frequency(Seconds from = 0s, Seconds to = 1h) const;
    /// The longest real time between two chunks in which no player sounded.
    Seconds longestGap() const;

private:
    mutable std::mutex m_mutex;
    std::vector<media::speaker::Chunk> m_chunks;
    Subscription m_listening;
};

} // namespace vzt::test
