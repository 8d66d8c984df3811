#pragma once

#include "platform/foundation/Object.h"
#include "platform/media/Types.h"

#include <vector>

/// Where all sound ends up. A process without a display (a test, the driver, a benchmark) never opens the sound card:
/// its sound goes, in real time, to the listeners alone.
namespace vzt::media::speaker {

/// A few milliseconds of one player's sound after volume and ramps, mixed down to one channel.
struct Chunk {
    /// When it began to sound, in real time from an arbitrary start.
    Seconds time{};
    int sampleRate = 0;
    std::vector<float> samples;

    Seconds duration() const { return Seconds(double(samples.size()) / sampleRate); }
};

/// Hears a process without a display. Calls `listener` on the players' own threads, one call at a time, and never after
/// the subscription has ended.
Subscription listen(std::function<void(const Chunk&)> listener);

} // namespace vzt::media::speaker
