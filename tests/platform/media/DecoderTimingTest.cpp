#include "platform/media/engine/Gst.h"

#include "tools/newsroom/media/Media.h"

#include <gst/audio/audio.h>

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <optional>
#include <vector>

namespace vzt::media {
namespace {

namespace samples = newsroom::media;

/// Decodes the tone's MP4 with the small AAC decoder as a player sets it up, optionally marking one of the frames
/// that go in as a discontinuity, and keeps what comes out under its stream time. With a parser before the decoder, as
/// a player has, it can seek first; only the sound after the seek is kept.
class DecodedTone {
public:
    explicit DecodedTone(std::optional<int> discontinuousFrame, std::optional<Seconds> seekPoint = std::nullopt)
        : m_discontinuousFrame(discontinuousFrame)
        , m_seekPoint(seekPoint)
    {
        gst::initialise();
        const QByteArray file = QFile::encodeName(samples::filePath(QString(samples::kTone.path) + ".m4a"));
        const QByteArray description = "filesrc location=\"" + file + "\" ! qtdemux ! "
            + (seekPoint ? "aacparse name=parser ! " : "") + "faad name=decoder ! fakesink name=sink sync=false";
        m_pipeline = gst::own(gst_parse_launch(description.constData(), nullptr));
    }

    /// False if the pipeline could not be made or did not reach the end.
    bool decode()
    {
        if (!m_pipeline)
            return false;
        const gst::Ref<GstElement> decoder(gst_bin_get_by_name(GST_BIN(m_pipeline.get()), "decoder"));
        const gst::Ref<GstElement> sink(gst_bin_get_by_name(GST_BIN(m_pipeline.get()), "sink"));
        const gst::Ref<GstPad> input(gst_element_get_static_pad(decoder.get(), "sink"));
        const gst::Ref<GstPad> heard(gst_element_get_static_pad(sink.get(), "sink"));
        // Added first, so the mark is there before the decoder's own probes look.
        gst_pad_add_probe(input.get(), GST_PAD_PROBE_TYPE_BUFFER, markFrame, this, nullptr);
        gst::keepTime(decoder.get());
        if (const gst::Ref<GstElement> parser(gst_bin_get_by_name(GST_BIN(m_pipeline.get()), "parser")); parser)
            gst::keepTime(parser.get());
        gst_pad_add_probe(heard.get(), GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
            hear, this, nullptr);

        if (m_seekPoint) {
            gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED);
            gst_element_get_state(m_pipeline.get(), nullptr, nullptr, 10 * GST_SECOND);
            const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
            if (!gst_element_seek_simple(
                    m_pipeline.get(), GST_FORMAT_TIME, flags, gint64(m_seekPoint->count() * GST_SECOND)))
                return false;
        }
        gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING);
        const gst::Ref<GstBus> bus(gst_element_get_bus(m_pipeline.get()));
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus.get(), 10 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        const bool hasEnded = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
        if (message)
            gst_message_unref(message);
        gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
        return hasEnded;
    }

    /// The tone's phase, in radians, under the times it was heard at; 0 where it sounds at its own time.
    double phase(double from = 0.1, double to = 0.9) const
    {
        constexpr double kPitch = 440;
        double inPhase = 0, quadrature = 0;
        for (const auto& [time, value] : m_sound) {
            if (time < from || time >= to)
                continue;
            inPhase += value * std::sin(2 * M_PI * kPitch * time);
            quadrature += value * std::cos(2 * M_PI * kPitch * time);
        }
        return std::atan2(quadrature, inPhase);
    }

    /// The largest distance between one buffer's end and the next one's start, in seconds.
    double widestHole() const { return m_widestHole; }

    /// The stream time of the first sound, in seconds.
    double start() const { return m_sound.empty() ? -1 : m_sound.front().first; }

    /// The largest amplitude (0 to 1) in a span of stream time.
    double peak(double from, double to) const
    {
        double peak = 0;
        for (const auto& [time, value] : m_sound) {
            if (time >= from && time < to)
                peak = std::max(peak, std::abs(value));
        }
        return peak;
    }

private:
    static GstPadProbeReturn markFrame(GstPad*, GstPadProbeInfo* probe, gpointer data)
    {
        auto& self = *static_cast<DecodedTone*>(data);
        if (self.m_framesIn++ == self.m_discontinuousFrame) {
            GstBuffer* frame = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(probe));
            GST_BUFFER_FLAG_SET(frame, GST_BUFFER_FLAG_DISCONT);
            probe->data = frame;
        }
        return GST_PAD_PROBE_OK;
    }

    static GstPadProbeReturn hear(GstPad* pad, GstPadProbeInfo* probe, gpointer data)
    {
        auto& self = *static_cast<DecodedTone*>(data);
        if (GstEvent* event = GST_PAD_PROBE_INFO_EVENT(probe); event && (probe->type & GST_PAD_PROBE_TYPE_EVENT_BOTH)) {
            // A seek's segment starts what is kept afresh.
            if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
                gst_event_copy_segment(event, &self.m_segment);
                self.m_sound.clear();
                self.m_end = GST_CLOCK_TIME_NONE;
                self.m_widestHole = 0;
            }
            return GST_PAD_PROBE_OK;
        }
        GstBuffer* sound = GST_PAD_PROBE_INFO_BUFFER(probe);
        GstCaps* caps = gst_pad_get_current_caps(pad);
        GstAudioInfo format;
        const bool isKnown
            = caps && gst_audio_info_from_caps(&format, caps) && GST_AUDIO_INFO_FORMAT(&format) == GST_AUDIO_FORMAT_S16;
        if (caps)
            gst_caps_unref(caps);
        if (!isKnown)
            return GST_PAD_PROBE_OK;

        const GstClockTime start = GST_BUFFER_PTS(sound);
        if (GST_CLOCK_TIME_IS_VALID(self.m_end) && GST_CLOCK_TIME_IS_VALID(start))
            self.m_widestHole = std::max(self.m_widestHole, (double(start) - double(self.m_end)) / GST_SECOND);
        const double streamTime
            = (double(start) - double(self.m_segment.start) + double(self.m_segment.time)) / GST_SECOND;
        GstMapInfo map;
        gst_buffer_map(sound, &map, GST_MAP_READ);
        const auto* values = reinterpret_cast<const gint16*>(map.data);
        const gsize frames = map.size / format.bpf;
        for (gsize index = 0; index < frames; ++index)
            self.m_sound.emplace_back(
                streamTime + double(index) / format.rate, values[index * format.channels] / 32768.0);
        gst_buffer_unmap(sound, &map);
        self.m_end = start + gst_util_uint64_scale_round(frames, GST_SECOND, format.rate);
        return GST_PAD_PROBE_OK;
    }

    std::optional<int> m_discontinuousFrame;
    std::optional<Seconds> m_seekPoint;
    int m_framesIn = 0;
    gst::Ref<GstElement> m_pipeline;
    GstSegment m_segment{};
    GstClockTime m_end = GST_CLOCK_TIME_NONE;
    double m_widestHole = 0;
    std::vector<std::pair<double, double>> m_sound;
};

TEST(DecoderTimingTest, TheSmallAacDecoderSoundsEachFrameAtItsTimeWithoutAHole)
{
    // A discontinuity makes the decoder start afresh, but not before it has given any sound: the second frame is
    // the first that it can give sound for.
    const std::optional<int> kDiscontinuousFrames[] = {std::nullopt, 1, 10};
    for (const std::optional<int> frame : kDiscontinuousFrames) {
        SCOPED_TRACE(frame ? "a discontinuity at frame " + std::to_string(*frame) : std::string("no discontinuity"));
        DecodedTone tone(frame);
        ASSERT_TRUE(tone.decode());
        EXPECT_NEAR(tone.phase(), 0, 0.3);
        EXPECT_LT(tone.widestHole(), 0.001);
    }
}

TEST(DecoderTimingTest, AfterASeekTheSmallAacDecoderSoundsFromTheSeekPointAtItsTime)
{
    // Points inside frames of 64 ms, whose sound is made with the frame before them; the parser would drop that one.
    // Near the start less lies before the point than the parser is told to let through, and in the first frame nothing.
    for (const Seconds point : {1.51s, 2.2s, 0.05s, 0.1s}) {
        SCOPED_TRACE(point.count());
        DecodedTone tone(std::nullopt, point);
        ASSERT_TRUE(tone.decode());
        const double from = point.count();
        EXPECT_NEAR(tone.start(), from, 0.001);
        EXPECT_GT(tone.peak(from, from + 0.005), 0.4);
        EXPECT_NEAR(tone.phase(from, from + 0.064), 0, 0.3);
        EXPECT_NEAR(tone.phase(from, from + 0.5), 0, 0.3);
        EXPECT_LT(tone.widestHole(), 0.001);
    }
}

} // namespace
} // namespace vzt::media
