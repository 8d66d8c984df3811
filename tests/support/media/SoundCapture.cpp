/*
 * Collects the chunks that the speaker layer hands to a listener and measures them afterwards. The
 * listener appends under the mutex, and the measuring methods either hold it or work on a copy.
 * `peak` and `frequency` lay the samples end to end from zero, whereas `longestGap` goes by the
 * times the chunks carry.
 */
#include "tests/support/media/SoundCapture.h"

#include "tests/support/Testing.h"

#include <algorithm>

namespace vzt::test {
namespace {

using media::speaker::Chunk;

// Visits the samples with `from` <= time < `to`. Time advances through samples outside the span
// too, each by its own chunk's rate: at 48000 a second, sample 24000 lies at 0.5 s.
template <class Visit>
void forEachSample(const std::vector<Chunk>& chunks, Seconds from, Seconds to, Visit visit)
{
    double time = 0;
    for (const Chunk& chunk : chunks) {
        for (const float sample : chunk.samples) {
            if (time >= from.count() && time < to.count())
                visit(time, sample);
            time += 1.0 / chunk.sampleRate;
        }
    }
}

} // namespace

SoundCapture::SoundCapture()
    : m_listening(media::speaker::listen([this](const Chunk& chunk) {
        const std::lock_guard lock(m_mutex);
        m_chunks.push_back(chunk);
    }))
{
}

std::vector<Chunk> SoundCapture::chunks() const
{
    const std::lock_guard lock(m_mutex);
    return m_chunks;
}

void SoundCapture::clear()
{
    const std::lock_guard lock(m_mutex);
    m_chunks.clear();
}

Seconds SoundCapture::duration() const
{
    const std::lock_guard lock(m_mutex);
    Seconds total{};
    for (const Chunk& chunk : m_chunks)
        total += chunk.duration();
    return total;
}

bool SoundCapture::waitFor(Seconds total) const
{
    // The limit grows with the sound asked for: 3 s of it gets 23 s.
    return waitUntil([&] { return duration() >= total; }, total + 20s);
}

double SoundCapture::peak(Seconds from, Seconds to) const
{
    float peak = 0;
    forEachSample(chunks(), from, to, [&](double, float sample) { peak = std::max(peak, std::abs(sample)); });
    return peak;
}

double SoundCapture::frequency(Seconds from, Seconds to) const
{
    // A cycle counts when the wave has swung well past zero both ways, which noise near zero does not.
    const double threshold = peak(from, to) / 2;
    std::vector<double> cycles;
    bool isLow = false;
    forEachSample(chunks(), from, to, [&](double time, float sample) {
        if (sample < -threshold)
            isLow = true;
        else if (sample > threshold && std::exchange(isLow, false))
            cycles.push_back(time);
    });
    // The first crossing only opens a cycle, so 5 crossings from 0.10 s to 0.11 s are 4 cycles in
    // 0.01 s, or 400 Hz.
    return cycles.size() < 2 ? 0 : (cycles.size() - 1) / (cycles.back() - cycles.front());
}

Seconds SoundCapture::longestGap() const
{
    Seconds longest{};
    std::optional<Seconds> soundedUntil;
    for (const Chunk& chunk : chunks()) {
        const Seconds previousEnd = soundedUntil.value_or(chunk.time);
        longest = std::max(longest, chunk.time - previousEnd);
        // Chunks may overlap, so the later end counts: after 0 to 1 s and 0.5 to 0.8 s, a chunk at
        // 1.2 s leaves a gap of 0.2 s.
        soundedUntil = std::max(previousEnd, chunk.time + chunk.duration());
    }
    return longest;
}

} // namespace vzt::test
