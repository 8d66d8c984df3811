/*
 * Puts a volume and timed ramps on sound just before it reaches the speaker. `makeSink` wraps the
 * speaker sink in a bin that first converts to floats, and a probe there sends each buffer through
 * `fade`, which scales it in place. The setters may run meanwhile on another thread, so volume and
 * ramps are touched only under the mutex.
 */
#include "platform/media/engine/Fader.h"

#include <gst/audio/audio.h>

#include <algorithm>

namespace vzt::media {
namespace {

// Stream time, unlike the buffer's own timestamp, follows the segment and so stays right after a
// seek. Without a segment, or for a buffer outside it, the result is zero and ramps apply as at
// the item's start.
Seconds itemTimeOf(GstBuffer* buffer, GstPad* pad)
{
    GstEvent* event = gst_pad_get_sticky_event(pad, GST_EVENT_SEGMENT, 0);
    if (!event)
        return {};
    const GstSegment* segment = nullptr;
    gst_event_parse_segment(event, &segment);
    const GstClockTime time = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
    gst_event_unref(event);
    return GST_CLOCK_TIME_IS_VALID(time) ? gst::toSeconds(time) : Seconds();
}

} // namespace

GstElement* Fader::makeSink()
{
    GstElement* speaker = gst::makeSpeakerSink();
    if (!speaker)
        return nullptr;
    GstElement* bin = gst_parse_bin_from_description(
        "audioconvert name=in ! capsfilter name=floats caps=audio/x-raw,format=" GST_AUDIO_NE(
            F32) ",layout=interleaved",
        false, nullptr);
    const gst::Ref<GstElement> in(gst_bin_get_by_name(GST_BIN(bin), "in"));
    const gst::Ref<GstElement> floats(gst_bin_get_by_name(GST_BIN(bin), "floats"));
    gst_bin_add(GST_BIN(bin), speaker);
    gst_element_link(floats.get(), speaker);
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", GST_PAD(in->sinkpads->data)));

    const auto fade = [](GstPad* pad, GstPadProbeInfo* probe, gpointer self) {
        static_cast<Fader*>(self)->fade(pad, probe);
        return GST_PAD_PROBE_OK;
    };
    // Placed behind the caps filter, where samples are sure to be interleaved floats. The probe
    // keeps a bare pointer to this fader.
    gst_pad_add_probe(GST_PAD(floats->srcpads->data), GST_PAD_PROBE_TYPE_BUFFER, fade, this, nullptr);
    return bin;
}

void Fader::setVolume(float volume)
{
    const std::lock_guard lock(m_mutex);
    m_volume = volume;
}

void Fader::setRamps(QList<VolumeRamp> ramps)
{
    // `gainAt` lets the last ramp that has begun win, so it needs them by start; equal starts keep
    // the order given.
    std::ranges::stable_sort(ramps, {}, [](const VolumeRamp& ramp) { return ramp.range.start; });
    const std::lock_guard lock(m_mutex);
    m_ramps = std::move(ramps);
}

void Fader::fade(GstPad* pad, GstPadProbeInfo* probe)
{
    const std::lock_guard lock(m_mutex);
    // At full volume without ramps the buffer passes on untouched, with no copy.
    if (m_volume == 1 && m_ramps.isEmpty())
        return;

    GstAudioInfo format;
    GstCaps* caps = gst_pad_get_current_caps(pad);
    const bool hasFormat = caps && gst_audio_info_from_caps(&format, caps);
    gst_clear_caps(&caps);
    // This gives up the old reference and may return a copy, so the probe must get the result
    // before any return below.
    GstBuffer* buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(probe));
    probe->data = buffer;
    GstMapInfo map;
    if (!hasFormat || !gst_buffer_map(buffer, &map, GST_MAP_READWRITE))
        return;

    Seconds time = itemTimeOf(buffer, pad);
    const Seconds step(1.0 / format.rate);
    auto* sample = reinterpret_cast<float*>(map.data);
    for (size_t frames = map.size / format.bpf; frames > 0; --frames, time += step) {
        const float gain = m_volume * gainAt(time);
        for (int channel = 0; channel < format.channels; ++channel)
            *sample++ *= gain;
    }
    gst_buffer_unmap(buffer, &map);
}

// A ramp from 1 to 0 over seconds 10 to 14 gives 1 at 9, 0.75 at 11, and 0 from 14 on. One of no
// length is caught by the first test, so the division never sees a zero duration.
float Fader::gainAt(Seconds time) const
{
    float gain = 1;
    for (const VolumeRamp& ramp : m_ramps) {
        if (time >= ramp.range.end())
            gain = ramp.to;
        else if (time >= ramp.range.start)
            gain = ramp.from + (ramp.to - ramp.from) * float((time - ramp.range.start) / ramp.range.duration);
    }
    return gain;
}

} // namespace vzt::media
