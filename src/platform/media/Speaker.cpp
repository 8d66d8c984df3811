/*
 * Builds the last stretch of a player's pipeline. With a display it ends in the system's audio
 * sink; without one it ends in a fake sink that hands each buffer, when it is due, to
 * `tellListeners`, which mixes it down once and passes the same chunk to the subscribers. One
 * mutex guards the list of subscribers.
 */
#include "platform/media/Speaker.h"

#include "platform/foundation/Headless.h"
#include "platform/media/engine/Gst.h"

#include <gst/audio/audio.h>

#include <list>
#include <mutex>
#include <numeric>

namespace vzt::media {
namespace {

struct Listeners {
    std::mutex mutex;
    std::list<std::function<void(const speaker::Chunk&)>> all;
};

Listeners& listeners()
{
    // Never freed: a player may still be sounding while the process ends.
    static auto* const instance = new Listeners;
    return *instance;
}

std::optional<speaker::Chunk> chunkOf(GstBuffer* buffer, GstPad* pad)
{
    GstAudioInfo format;
    GstCaps* caps = gst_pad_get_current_caps(pad);
    const bool hasFormat = caps && gst_audio_info_from_caps(&format, caps);
    gst_clear_caps(&caps);
    GstMapInfo map;
    if (!hasFormat || !gst_buffer_map(buffer, &map, GST_MAP_READ))
        return std::nullopt;

    speaker::Chunk chunk{.time = std::chrono::steady_clock::now().time_since_epoch(), .sampleRate = format.rate};
    // `bpf` is the bytes of one frame over its channels: 4096 bytes of stereo floats, at 8 a
    // frame, make 512 samples.
    chunk.samples.resize(map.size / format.bpf);
    const auto* frame = reinterpret_cast<const float*>(map.data);
    for (float& sample : chunk.samples) {
        sample = std::accumulate(frame, frame + format.channels, 0.f) / format.channels;
        frame += format.channels;
    }
    gst_buffer_unmap(buffer, &map);
    return chunk;
}

void tellListeners(GstElement*, GstBuffer* buffer, GstPad* pad, gpointer)
{
    // Held through the calls, so ending a subscription waits for a running listener. The mutex is
    // not recursive: a listener must not subscribe or unsubscribe from inside its call.
    const std::lock_guard lock(listeners().mutex);
    if (listeners().all.empty())
        return;
    if (const auto chunk = chunkOf(buffer, pad)) {
        for (const auto& listener : listeners().all)
            listener(*chunk);
    }
}

} // namespace

Subscription speaker::listen(std::function<void(const Chunk&)> listener)
{
    const std::lock_guard lock(listeners().mutex);
    // A list's iterator stays valid while other entries come and go, so the subscription can keep
    // it to erase its own.
    const auto entry = listeners().all.insert(listeners().all.end(), std::move(listener));
    return Subscription([entry] {
        const std::lock_guard lock(listeners().mutex);
        listeners().all.erase(entry);
    });
}

GstElement* gst::makeSpeakerSink()
{
    const auto parse = [](const char* description) {
        return gst_parse_bin_from_description_full(description, true, nullptr, GST_PARSE_FLAG_FATAL_ERRORS, nullptr);
    };
    if (!isHeadless())
        return parse("audioconvert ! audioresample ! autoaudiosink");

    // `chunkOf` reads the bytes as interleaved native floats, which these caps ensure. `sync=true`
    // holds each buffer until its time, so the clock read there is the moment it sounds.
    GstElement* bin = parse("audioconvert ! audio/x-raw,format=" GST_AUDIO_NE(
        F32) ",layout=interleaved"
             " ! fakesink name=listeners sync=true signal-handoffs=true");
    if (bin) {
        const Ref<GstElement> sink(gst_bin_get_by_name(GST_BIN(bin), "listeners"));
        g_signal_connect(sink.get(), "handoff", G_CALLBACK(tellListeners), nullptr);
    }
    return bin;
}

} // namespace vzt::media
