/*
 * Cuts a compressed audio stream that arrives in pieces into MP3 or AAC packets, using one
 * GStreamer element without a pipeline. `parseBytes` gathers a head until the ID3 tags are gone
 * and 64 bytes show what follows; `startSplitting` then picks the element and feeds it the head,
 * and later pieces go straight to it. The element works inside the call that feeds it, and its
 * output pad fills the splitter's format, bytes and packets. `report` hands these to the
 * callbacks, announcing readiness before the first packets. `finish` belongs after the last bytes,
 * to bring out what the element still holds.
 */
#include "platform/media/packets/AudioFileStream.h"

#include "platform/media/engine/Gst.h"

#include <QtEndian>

#include <cmath>

namespace vzt::media {
namespace {

/// Enough for a tag's header, and for the summary in an MP3's first frame.
constexpr qsizetype kHeadSize = 64;

struct Container {
    const char* element;
    const char* caps;
};

constexpr Container kMp3{"mpegaudioparse", "audio/mpeg,mpegversion=1"};
constexpr Container kAdts{"aacparse", "audio/mpeg,mpegversion=4"};
constexpr Container kMp4{"qtdemux", "audio/x-m4a"};
// The output pad accepts nothing else, which keeps a container's other tracks from linking and
// asks `aacparse` for frames without their ADTS headers.
constexpr const char* kPacketCaps = "audio/mpeg,mpegversion=1,layer=3; audio/mpeg,mpegversion={2,4},stream-format=raw";

// Needs at least eight bytes, which `skipTags` ensures. The hint counts only when the bytes
// themselves decide nothing.
const Container* containerOf(const QByteArray& head, AudioFileType hint)
{
    const quint16 start = qFromBigEndian<quint16>(head.constData());
    if (head.mid(4, 4) == "ftyp")
        return &kMp4;
    // The mask leaves out the version and checksum bits but keeps the layer, which is 0 in ADTS:
    // 0xfff1 passes, while MP3's 0xfffb gives 0xfff2. This test has to come first, since 0xfff1
    // would pass the MP3 test too.
    if ((start & 0xfff6) == 0xfff0)
        return &kAdts;
    // An MP3 stream may begin in the middle of a frame.
    return (start & 0xffe0) == 0xffe0 || hint == AudioFileType::MP3 ? &kMp3 : nullptr;
}

/// The whole length of the ID3 tag that `head` begins with. Its size is written in seven bits to the byte.
qsizetype tagLengthOf(const QByteArray& head)
{
    constexpr int kHeaderLength = 10;
    constexpr char kHasFooter = 0x10;

    // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257; with the header that makes 267, and with a
    // footer 277.
    qsizetype length = 0;
    for (const char byte : head.mid(6, 4))
        length = length << 7 | (byte & 0x7f);
    return length + kHeaderLength * (head[5] & kHasFooter ? 2 : 1);
}

/// From the summary that encoders put in an MP3's first frame: a name, flags, then the counts that the flags announce.
std::optional<quint64> statedByteCountOf(const QByteArray& head)
{
    constexpr quint32 kHasFrameCount = 1;
    constexpr quint32 kHasByteCount = 2;
    constexpr qsizetype kSummaryLength = 16;

    const QByteArray searched = head.left(kHeadSize);
    // A name that is missing gives -1, so the larger index is the one that was found.
    const qsizetype start = std::max(searched.indexOf("Xing"), searched.indexOf("Info"));
    if (start < 0 || start + kSummaryLength > head.size())
        return std::nullopt;
    const auto word = [&](int index) { return qFromBigEndian<quint32>(head.constData() + start + 4 * index); };
    if (!(word(1) & kHasByteCount))
        return std::nullopt;
    // Word 0 is the name and word 1 the flags. With flags 3 the frame count takes word 2 and the
    // byte count word 3; with flags 2 the byte count moves up to word 2.
    return word(word(1) & kHasFrameCount ? 3 : 2);
}

} // namespace

/// One parsing element, worked by hand on the caller's thread, and what has come out of it.
class AudioFileStream::Splitter {
public:
    explicit Splitter(const Container& container)
        : m_element(gst::own(gst_element_factory_make(container.element, nullptr)))
        , m_input(gst_element_get_static_pad(m_element.get(), "sink"))
        , m_output(makeOutput())
    {
        // The two parsers have their source pad from the start; `qtdemux` adds its pads once it
        // has read the header, hence the signal below.
        if (const gst::Ref<GstPad> source{gst_element_get_static_pad(m_element.get(), "src")})
            gst_pad_link(source.get(), m_output.get());
        // Of a container's tracks, the first that fits is linked.
        const auto link = +[](GstElement*, GstPad* track, GstPad* output) { gst_pad_link(track, output); };
        g_signal_connect(m_element.get(), "pad-added", G_CALLBACK(link), m_output.get());
        gst_element_set_state(m_element.get(), GST_STATE_PAUSED);
        gst::beginStream(m_input.get(), gst_caps_from_string(container.caps), GST_FORMAT_BYTES);
    }

    // GStreamer wants an element back in the NULL state before its last reference goes, so this
    // runs ahead of the members' release.
    ~Splitter() { gst_element_set_state(m_element.get(), GST_STATE_NULL); }

    // The input is copied, and `gst_pad_chain` takes over the buffer whatever it returns. Packets
    // that the input completes are in `packets` by the time this returns.
    AudioStatus push(QByteArrayView input, bool isDiscontinuous)
    {
        GstBuffer* buffer = gst_buffer_new_memdup(input.data(), input.size());
        // Before the first packets there is nothing to break off from, and the header gathered so far would be lost.
        if (isDiscontinuous && format)
            GST_BUFFER_FLAG_SET(buffer, GST_BUFFER_FLAG_DISCONT);
        const GstFlowReturn flow = gst_pad_chain(m_input.get(), buffer);
        return flow == GST_FLOW_OK || flow == GST_FLOW_EOS ? AudioStatus::Ok : AudioStatus::InvalidFile;
    }

    void finish() { gst_pad_send_event(m_input.get(), gst_event_new_eos()); }

    std::optional<StreamDescription> format;
    QByteArray cookie;
    std::optional<quint32> bitRate;
    QByteArray bytes;
    std::vector<PacketDescription> packets;

private:
    gst::Ref<GstPad> makeOutput()
    {
        GstCaps* caps = gst_caps_from_string(kPacketCaps);
        const auto shape = gst::own(gst_pad_template_new("packets", GST_PAD_SINK, GST_PAD_ALWAYS, caps));
        gst_caps_unref(caps);
        auto pad = gst::own(gst_pad_new_from_template(shape.get(), "packets"));
        // A plain pointer leads the pad's functions back here, so the splitter must stay at one
        // address as long as the pad is in use.
        gst_pad_set_element_private(pad.get(), this);
        gst_pad_set_chain_function(pad.get(), [](GstPad* pad, GstObject*, GstBuffer* buffer) {
            static_cast<Splitter*>(gst_pad_get_element_private(pad))->takePacket(pad, buffer);
            gst_buffer_unref(buffer);
            return GST_FLOW_OK;
        });
        gst_pad_set_event_function(pad.get(), [](GstPad* pad, GstObject*, GstEvent* event) -> gboolean {
            if (GST_EVENT_TYPE(event) == GST_EVENT_TAG)
                static_cast<Splitter*>(gst_pad_get_element_private(pad))->takeTags(event);
            gst_event_unref(event);
            // Accepting the caps event makes the pad remember it, and `takePacket` reads the
            // format from there.
            return true;
        });
        gst_pad_set_active(pad.get(), true);
        return pad;
    }

    static QByteArray contentsOf(GstBuffer* buffer)
    {
        QByteArray contents(gst_buffer_get_size(buffer), Qt::Uninitialized);
        gst_buffer_extract(buffer, 0, contents.data(), contents.size());
        return contents;
    }

    void takeFormat(const GstStructure* fields)
    {
        constexpr int kLowestFullMp3Rate = 32000;

        int rate = 0, channels = 0, version = 0;
        if (!gst_structure_get(fields, "rate", G_TYPE_INT, &rate, "channels", G_TYPE_INT, &channels, "mpegversion",
                G_TYPE_INT, &version, nullptr)
            || rate <= 0)
            return;
        // Low-rate MP3 also comes as version 1, so the rate tells the frame length: 44100 gives
        // 1152, 22050 gives 576.
        if (version == 1)
            format = {double(rate), AudioFormatID::MPEGLayer3, channels, rate >= kLowestFullMp3Rate ? 1152u : 576u};
        else
            format = {double(rate), AudioFormatID::AAC, channels, 1024};
        if (const GValue* data = gst_structure_get_value(fields, "codec_data"))
            cookie = contentsOf(gst_value_get_buffer(data));
    }

    void takePacket(GstPad* pad, GstBuffer* buffer)
    {
        // The format is taken once, with the first packet, and stays as it is from then on.
        if (GstCaps* caps = format ? nullptr : gst_pad_get_current_caps(pad)) {
            takeFormat(gst_caps_get_structure(caps, 0));
            gst_caps_unref(caps);
        }
        if (!format || gst_buffer_get_size(buffer) == 0)
            return;
        // Rounding matters: 1152 frames at 44100 Hz last 26122448 whole nanoseconds, which comes
        // back as slightly under 1152. Without a duration the count is 0.
        const quint32 frames = GST_BUFFER_DURATION_IS_VALID(buffer)
            ? std::lround(gst::toSeconds(GST_BUFFER_DURATION(buffer)).count() * format->sampleRate)
            : 0;
        const QByteArray packet = contentsOf(buffer);
        // The offset is the length of `bytes` before the packet is added: after a first packet of
        // 417 bytes, the second starts at 417. `report` empties both together, so offsets start
        // from 0 in each batch.
        packets.push_back({bytes.size(), frames, quint32(packet.size())});
        bytes += packet;
    }

    void takeTags(GstEvent* event)
    {
        GstTagList* tags = nullptr;
        gst_event_parse_tag(event, &tags);
        guint rate = 0;
        // The actual bit rate goes before the nominal one; tags with neither leave the last value
        // alone.
        if (gst_tag_list_get_uint(tags, GST_TAG_BITRATE, &rate)
            || gst_tag_list_get_uint(tags, GST_TAG_NOMINAL_BITRATE, &rate))
            bitRate = rate;
    }

    // The order matters: the input pad comes from the element, and `makeOutput` runs last.
    const gst::Ref<GstElement> m_element;
    const gst::Ref<GstPad> m_input;
    const gst::Ref<GstPad> m_output;
};

std::unique_ptr<AudioFileStream> AudioFileStream::open(AudioFileType hint, Callbacks callbacks)
{
    gst::initialise();
    // Which element is needed shows only when data arrives, so all three must be installed, and
    // `Splitter` can count on getting its own.
    for (const Container& container : {kMp3, kAdts, kMp4}) {
        if (!gst::Ref<GstElementFactory>(gst_element_factory_find(container.element)))
            return nullptr;
    }
    return std::unique_ptr<AudioFileStream>(new AudioFileStream(hint, std::move(callbacks)));
}

AudioFileStream::AudioFileStream(AudioFileType hint, Callbacks callbacks)
    : m_hint(hint)
    , m_callbacks(std::move(callbacks))
{
}

AudioFileStream::~AudioFileStream() = default;

AudioStatus AudioFileStream::parseBytes(QByteArrayView bytes, bool isDiscontinuous)
{
    if (!m_splitter) {
        m_head += bytes;
        return skipTags() ? startSplitting() : AudioStatus::Ok;
    }
    const AudioStatus status = m_splitter->push(bytes, isDiscontinuous);
    // Packets that came out before an error are still delivered.
    report();
    return status;
}

/// Whether the head now shows what follows the tags, in which a cover picture could pass for sound.
bool AudioFileStream::skipTags()
{
    while (true) {
        // `m_tagBytesLeft` outlasts the call, so a long tag is dropped as it arrives. With a tag
        // of 267 bytes and a head of 100, all 100 go and 167 remain for later calls. The loop also
        // gets past several tags in a row.
        const qsizetype skipped = std::min(m_tagBytesLeft, m_head.size());
        m_head.remove(0, skipped);
        m_tagBytesLeft -= skipped;
        if (m_head.size() < kHeadSize)
            return false;
        if (!m_head.startsWith("ID3"))
            return true;
        m_tagBytesLeft = tagLengthOf(m_head);
    }
}

AudioStatus AudioFileStream::startSplitting()
{
    const Container* container = containerOf(m_head, m_hint);
    if (!container)
        return AudioStatus::UnsupportedFileType;
    m_splitter = std::make_unique<Splitter>(*container);
    m_audioDataByteCount = container == &kMp3 ? statedByteCountOf(m_head) : std::nullopt;
    if (m_audioDataByteCount)
        m_callbacks.foundProperty(Property::AudioDataByteCount);
    // With `m_splitter` set, this call takes the other branch and pushes the whole head, so no
    // gathered sound is lost.
    return parseBytes(std::exchange(m_head, {}));
}

void AudioFileStream::finish()
{
    // A stream that ended before its head was complete has no splitter, and nothing to report.
    if (!m_splitter)
        return;
    m_splitter->finish();
    report();
}

void AudioFileStream::report()
{
    if (m_splitter->packets.empty())
        return;
    // A packet is only stored once the format is known, so `m_isReady` also promises `formatList`
    // a format to read.
    if (!std::exchange(m_isReady, true))
        m_callbacks.foundProperty(Property::ReadyToProducePackets);
    m_callbacks.foundPackets(std::exchange(m_splitter->bytes, {}), std::exchange(m_splitter->packets, {}));
}

QList<StreamDescription> AudioFileStream::formatList() const
{
    // The one AAC decoder finds the high-efficiency extensions by itself, so there is never a second entry.
    return m_isReady ? QList{*m_splitter->format} : QList<StreamDescription>();
}

QByteArray AudioFileStream::magicCookie() const
{
    return m_splitter ? m_splitter->cookie : QByteArray();
}

std::optional<quint32> AudioFileStream::bitRate() const
{
    return m_splitter ? m_splitter->bitRate : std::nullopt;
}

} // namespace vzt::media
