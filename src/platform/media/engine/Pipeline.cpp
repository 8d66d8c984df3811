#include "platform/media/engine/Pipeline.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/http/Network.h"
#include "platform/media/AudioSession.h"
#include "platform/media/engine/HttpSource.h"

#include <QFile>
#include <QTransform>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

namespace vzt::media {
namespace {

/// How much must have arrived before playback that ran dry goes on.
constexpr gint64 kBufferDuration = 2 * GST_SECOND;
/// Enough for a phone's pictures. Left to itself a decoder takes one thread for each processor, and each holds pictures
/// of its own: tens of megabytes for a short clip.
constexpr int kDecoderThreads = 2;
/// The most pixels that a decoder works through one picture at a time for. Threads that each take a picture of their
/// own hold a copy of the decoder's state and a picture more each, some 20 MB at 1080p; one core keeps up with HD, so
/// up to it the threads share the slices of one picture instead, where a stream has several. Larger pictures, as 4K,
/// need the pictures decoded side by side to keep time.
constexpr int kLargestPictureDecodedAlone = 1920 * 1088;
/// The HLS demuxer's setting for the speed of the link, in bits per second, which it takes in place of its own measure.
constexpr char kLinkSpeed[] = "connection-bitrate";

Error errorOf(GstMessage* message)
{
    GError* cause = nullptr;
    gst_message_parse_error(message, &cause, nullptr);
    const bool isTransfer
        = cause->domain == GST_RESOURCE_ERROR || GST_OBJECT_FLAG_IS_SET(message->src, GST_ELEMENT_FLAG_SOURCE);
    const Error error{kErrorDomain, int(isTransfer ? ErrorCode::Unavailable : ErrorCode::Unplayable),
        QString::fromUtf8(cause->message)};
    g_error_free(cause);
    return error;
}

bool hasPictureOrSound(GstMessage* message)
{
    GstStreamCollection* collection = nullptr;
    gst_message_parse_stream_collection(message, &collection);
    const gst::Ref<GstStreamCollection> owner(collection);
    for (guint index = 0; index < gst_stream_collection_get_size(collection); ++index) {
        const GstStreamType type = gst_stream_get_stream_type(gst_stream_collection_get_stream(collection, index));
        if (type & (GST_STREAM_TYPE_AUDIO | GST_STREAM_TYPE_VIDEO))
            return true;
    }
    return false;
}

/// Whether the reader of an MP4 file has stopped without finding a track. Its own error gets lost when it comes while
/// the reader is still being plugged in.
bool demuxerHasGivenUp(GstElement* player)
{
    GstIterator* demuxers = gst_bin_iterate_all_by_element_factory_name(GST_BIN(player), "qtdemux");
    GValue value = G_VALUE_INIT;
    bool hasGivenUp = false;
    if (gst_iterator_next(demuxers, &value) == GST_ITERATOR_OK) {
        GstElement* demuxer = GST_ELEMENT(g_value_get_object(&value));
        hasGivenUp
            = gst_pad_get_task_state(GST_PAD(demuxer->sinkpads->data)) == GST_TASK_PAUSED && !demuxer->numsrcpads;
        g_value_unset(&value);
    }
    gst_iterator_free(demuxers);
    return hasGivenUp;
}

/// Makes an element take its input in order instead of reading wherever it likes.
void denyRandomAccess(GstElement* element)
{
    const auto refuse = [](GstPad*, GstPadProbeInfo* probe, gpointer) {
        const bool isScheduling = GST_QUERY_TYPE(GST_PAD_PROBE_INFO_QUERY(probe)) == GST_QUERY_SCHEDULING;
        return isScheduling ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
    };
    gst_pad_add_probe(GST_PAD(element->sinkpads->data), GST_PAD_PROBE_TYPE_QUERY_UPSTREAM, refuse, nullptr, nullptr);
}

/// Chooses how the decoder shares its work among its threads once it knows the size of the pictures, before it opens.
void threadBySize(GstElement* decoder)
{
    const auto chooseOnCaps = [](GstPad*, GstPadProbeInfo* probe, gpointer decoder) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(probe);
        if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
            return GST_PAD_PROBE_OK;
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        int width = 0;
        int height = 0;
        const GstStructure* format = gst_caps_get_size(caps) > 0 ? gst_caps_get_structure(caps, 0) : nullptr;
        if (format && gst_structure_get_int(format, "width", &width)
            && gst_structure_get_int(format, "height", &height))
            gst_util_set_object_arg(G_OBJECT(decoder), "thread-type",
                qint64(width) * height <= kLargestPictureDecodedAlone ? "slice" : "frame");
        return GST_PAD_PROBE_OK;
    };
    const gst::Ref<GstPad> input(gst_element_get_static_pad(decoder, "sink"));
    if (input)
        gst_pad_add_probe(input.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, chooseOnCaps, decoder, nullptr);
}

/// Left to itself, the HLS demuxer starts on the first version of a list, and so on a slow link with pictures larger
/// than it carries, for seconds, until its own measure moves it down. It starts instead on the largest version that
/// what the link carried lately can carry, with the margin that it keeps when it moves between versions itself. The
/// figure is given as the link's speed, the one setting that it chooses its first version by; as it would go on
/// taking that in place of its own measure, it is taken back once the stream has started (`measureOnYourOwn`).
void startWithinThroughput(GstElement* demuxer)
{
    const std::optional<double> carried = http::network::recentBitsPerSecond();
    if (!carried || !g_object_class_find_property(G_OBJECT_GET_CLASS(demuxer), kLinkSpeed))
        return;
    gfloat margin = 1;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(demuxer), "bandwidth-target-ratio"))
        g_object_get(demuxer, "bandwidth-target-ratio", &margin, nullptr);
    g_object_set(demuxer, kLinkSpeed, guint(std::clamp(*carried * margin, 1.0, double(G_MAXUINT))), nullptr);
}

/// Calls `act` with each element of a player that the factory of that name made.
void forEachElement(GstElement* player, const char* factory, const std::function<void(GObject*)>& act)
{
    GstIterator* elements = gst_bin_iterate_all_by_element_factory_name(GST_BIN(player), factory);
    GValue value = G_VALUE_INIT;
    while (gst_iterator_next(elements, &value) == GST_ITERATOR_OK) {
        act(G_OBJECT(g_value_get_object(&value)));
        g_value_reset(&value);
    }
    g_value_unset(&value);
    gst_iterator_free(elements);
}

/// Calls `act` with each HLS demuxer of a player.
void forEachHlsDemuxer(GstElement* player, const std::function<void(GObject*)>& act)
{
    forEachElement(player, "hlsdemux2", act);
}

/// From its first segment on, the demuxer moves between versions by what it measures itself.
void measureOnYourOwn(GstElement* player)
{
    forEachHlsDemuxer(player, [](GObject* demuxer) {
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(demuxer), kLinkSpeed))
            g_object_set(demuxer, kLinkSpeed, 0U, nullptr);
    });
}

/// What the HLS demuxers of a player measured the link to carry, for the next stream.
void noteDemuxersThroughput(GstElement* player)
{
    forEachHlsDemuxer(player, [](GObject* demuxer) {
        guint bitsPerSecond = 0;
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(demuxer), "current-bandwidth"))
            g_object_get(demuxer, "current-bandwidth", &bitsPerSecond, nullptr);
        http::network::noteThroughput(bitsPerSecond);
    });
}

} // namespace

/// What a failure of GStreamer's HLS demuxer says of the stream. The demuxer gives up on the whole stream after a few
/// tries within a moment.
enum class HlsFailure {
    /// Not the demuxer's, or a segment or list that the server does not have.
    Final,
    /// A transfer that failed for the network's sake or the server's.
    Passing,
    /// It could not take in the lists that it starts from: a version's list that did not come reads as one that is not
    /// valid, and says neither the network's part nor the server's.
    Unclear,
};

namespace {

HlsFailure hlsFailureOf(GstMessage* message)
{
    GstObject* source = GST_MESSAGE_SRC(message);
    GstElementFactory* factory = GST_IS_ELEMENT(source) ? gst_element_get_factory(GST_ELEMENT(source)) : nullptr;
    if (!factory || !g_str_equal(GST_OBJECT_NAME(factory), "hlsdemux2"))
        return HlsFailure::Final;
    GError* cause = nullptr;
    gst_message_parse_error(message, &cause, nullptr);
    const bool isTransfer = cause->domain == GST_RESOURCE_ERROR;
    g_error_free(cause);
    const GstStructure* details = nullptr;
    gst_message_parse_error_details(message, &details);
    guint status = 0;
    if (!isTransfer || !details || !gst_structure_get_uint(details, "http-status-code", &status))
        return HlsFailure::Unclear;
    constexpr guint kFirstServerError = 500;
    return status == 0 || status >= kFirstServerError ? HlsFailure::Passing : HlsFailure::Final;
}

/// Tells the web readers that a player holds, if any, that their server has answered for their address before.
void markAnswered(GstElement* player)
{
    forEachElement(player, gst::kHttpSourceName,
        [](GObject* reader) { g_object_set(reader, gst::kAnsweredBeforeProperty, TRUE, nullptr); });
}

/// An image that borrows the sample's pixels.
QImage imageOf(GstSample* sample)
{
    GstVideoInfo format;
    auto frame = std::make_unique<GstVideoFrame>();
    if (!gst_video_info_from_caps(&format, gst_sample_get_caps(sample))
        || !gst_video_frame_map(frame.get(), &format, gst_sample_get_buffer(sample), GST_MAP_READ))
        return {};

    const auto giveBack = [](void* pointer) {
        const std::unique_ptr<GstVideoFrame> frame(static_cast<GstVideoFrame*>(pointer));
        gst_video_frame_unmap(frame.get());
    };
    const auto* pixels = static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(frame.get(), 0));
    const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(frame.get(), 0);
    return QImage(pixels, format.width, format.height, stride, QImage::Format_RGB32, giveBack, frame.release());
}

/// The picture as it stands upright. Turned by a quarter, each of its pixels moves once; a picture that stands upright
/// already is not copied.
QImage turned(QImage picture, Pipeline::Orientation orientation)
{
    using enum Pipeline::Orientation;
    // A tag that flips turns the picture first, clockwise, and then mirrors it from left to right.
    const auto quarters = [](Pipeline::Orientation turn) {
        switch (turn) {
        case Right:
        case MirroredRight: return 1;
        case UpsideDown:
        case MirroredUpsideDown: return 2;
        case Left:
        case MirroredLeft: return 3;
        default: return 0;
        }
    };
    if (picture.isNull() || orientation == Upright)
        return picture;
    if (const int turns = quarters(orientation); turns > 0)
        picture = picture.transformed(QTransform().rotate(turns * 90.0));
    const bool mirrors = orientation == Mirrored || orientation == MirroredRight || orientation == MirroredUpsideDown
        || orientation == MirroredLeft;
    return mirrors ? picture.mirrored(true, false) : picture;
}

QList<TimeRange> downloadedRanges(GstElement* player, Seconds duration)
{
    QList<TimeRange> ranges;
    GstQuery* query = gst_query_new_buffering(GST_FORMAT_PERCENT);
    const guint count = gst_element_query(player, query) ? gst_query_get_n_buffering_ranges(query) : 0;
    for (guint index = 0; index < count; ++index) {
        gint64 start = 0;
        gint64 stop = 0;
        if (gst_query_parse_nth_buffering_range(query, index, &start, &stop) && start >= 0 && stop > start) {
            const auto timeAt = [&](gint64 share) { return duration * (double(share) / GST_FORMAT_PERCENT_MAX); };
            ranges.append({timeAt(start), timeAt(stop - start)});
        }
    }
    gst_query_unref(query);
    return ranges;
}

/// The sound server asks players to pause for a call, and to go on after it.
void passOnRequestedState(GstMessage* message)
{
    GstState state = GST_STATE_VOID_PENDING;
    gst_message_parse_request_state(message, &state);
    mainQueue().post([state] {
        if (state == GST_STATE_PLAYING)
            AudioSession::sharedInstance().endInterruption();
        else
            AudioSession::sharedInstance().beginInterruption();
    });
}

} // namespace

Pipeline::Pipeline(QString uri, std::weak_ptr<Listener> listener)
    : m_uri(std::move(uri))
    , m_listener(std::move(listener))
{
}

Pipeline::~Pipeline() = default;

/// GLib hands work to its pooled threads under locks that the thread sanitizer cannot see. Reading what `open` wrote
/// shows it that the callback comes later.
Pipeline& Pipeline::behind(gpointer callbackData)
{
    auto& pipeline = *static_cast<Pipeline*>(callbackData);
    std::ignore = pipeline.m_isClosed.load();
    return pipeline;
}

void Pipeline::setUp()
{
    Object::setUp();
    // A refetch that waits goes at once when the network comes back.
    m_reachabilityChanged = notifications().observe(
        http::network::kReachabilityChangedNotification, guarded(this, [this](const Notification&) {
            if (!http::network::isReachable())
                return;
            run([this] {
                if (m_waitingRefetch)
                    refetch();
            });
        }));
}

void Pipeline::open()
{
    m_isClosed = false;
    m_worker.loop().post([self = shared(this)] {
        gst::initialise();
        if (!self->m_isClosed)
            self->build();
    });
}

void Pipeline::setPlaying(bool playing)
{
    noteActivity();
    run([this, playing] {
        m_isPlaying = playing;
        if (!playing)
            gst::awaitWakingSinks(m_player.get());
        gst_element_set_state(m_player.get(), playing ? GST_STATE_PLAYING : GST_STATE_PAUSED);
        noteActivity();
    });
}

void Pipeline::seek(Seconds time)
{
    noteActivity();
    run([this, time] {
        m_refetchPosition.reset();
        tell(&Listener::pipelineWillSeek);
        const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
        if (!gst_element_seek_simple(m_player.get(), GST_FORMAT_TIME, flags, gint64(time.count() * GST_SECOND)))
            tell(&Listener::pipelineDidRefuseSeek);
        noteActivity();
    });
}

void Pipeline::requestSurvey()
{
    if (m_isSurveying.exchange(true))
        return;
    run([this] {
        m_isSurveying = false;
        if (demuxerHasGivenUp(m_player.get()))
            return fail({kErrorDomain, int(ErrorCode::Unplayable), "The file is damaged."});
        tell([survey = survey()](Listener& listener) { listener.pipelineDidSurvey(survey); });
    });
}

void Pipeline::close()
{
    m_isClosed = true;
    m_fader.setVolume(0);
    m_worker.loop().post([self = shared(this)] { self->dismantle(); });
}

void Pipeline::dismantle()
{
    if (!m_player)
        return;
    noteDemuxersThroughput(m_player.get());
    gst_element_set_state(m_player.get(), GST_STATE_NULL);
    gst_bus_set_sync_handler(GST_ELEMENT_BUS(m_player.get()), nullptr, nullptr, nullptr);
    m_player.reset();
}

std::optional<Seconds> Pipeline::position() const
{
    gint64 time = 0;
    if (!gst_element_query_position(m_player.get(), GST_FORMAT_TIME, &time) || time < 0)
        return std::nullopt;
    return gst::toSeconds(time);
}

Seconds Pipeline::idleTime() const
{
    return std::chrono::steady_clock::now() - m_lastActivity.load();
}

void Pipeline::noteActivity()
{
    m_lastActivity = std::chrono::steady_clock::now();
}

void Pipeline::run(Task task)
{
    m_worker.loop().post([self = shared(this), task = std::move(task)] {
        if (self->m_player && !self->m_isClosed)
            task();
    });
}

void Pipeline::tell(std::function<void(Listener&)> news)
{
    mainQueue().post(guarded(this, [this, news = std::move(news)] {
        if (const auto listener = m_listener.lock(); listener && !m_isClosed)
            news(*listener);
    }));
}

void Pipeline::fail(const Error& error)
{
    tell([error](Listener& listener) { listener.pipelineDidFail(error); });
}

void Pipeline::build()
{
    const auto adopt = [](GstElement* element) {
        return gst::Ref<GstElement>(element ? GST_ELEMENT(gst_object_ref_sink(element)) : nullptr);
    };
    auto player = adopt(gst_element_factory_make("playbin3", nullptr));
    const auto audioSink = adopt(m_fader.makeSink());
    const auto videoSink = adopt(makeVideoSink());
    if (!player || !audioSink || !videoSink) {
        fail({kErrorDomain, int(ErrorCode::Unplayable), "GStreamer's plug-ins are missing."});
        return;
    }
    m_player = std::move(player);

    const auto noteSound = [](GstPad*, GstPadProbeInfo*, gpointer self) {
        behind(self).noteActivity();
        return GST_PAD_PROBE_OK;
    };
    gst_pad_add_probe(GST_PAD(audioSink->sinkpads->data), GST_PAD_PROBE_TYPE_BUFFER, noteSound, this, nullptr);

    const auto configure = +[](GstElement*, GstElement* element, gpointer self) { behind(self).configure(element); };
    g_signal_connect(m_player.get(), "element-setup", G_CALLBACK(configure), this);

    const auto handle = [](GstBus*, GstMessage* message, gpointer self) {
        behind(self).handle(message);
        gst_message_unref(message);
        return GST_BUS_DROP;
    };
    gst_bus_set_sync_handler(GST_ELEMENT_BUS(m_player.get()), handle, this, nullptr);

    // Interlaced video, as broadcasters' cameras send it, is shown a field at a time with the lines between filled in,
    // at the fields' rate and in their order: woven into frames, whatever moves combs. Other video passes untouched.
    gst_util_set_object_arg(
        G_OBJECT(m_player.get()), "flags", "video+audio+native-audio+deinterlace+download+buffering");
    g_object_set(m_player.get(), "uri", m_uri.toUtf8().constData(), "audio-sink", audioSink.get(), "video-sink",
        videoSink.get(), "buffer-duration", kBufferDuration, nullptr);
    if (gst_element_set_state(m_player.get(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        fail({kErrorDomain, int(ErrorCode::Unavailable), "The media could not be opened."});
}

GstElement* Pipeline::makeVideoSink()
{
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (!sink)
        return nullptr;
    gst_util_set_object_arg(G_OBJECT(sink), "caps",
        Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "video/x-raw,format=BGRx,pixel-aspect-ratio=1/1"
                                        : "video/x-raw,format=xRGB,pixel-aspect-ratio=1/1");
    g_object_set(sink, "enable-last-sample", FALSE, nullptr);

    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = [](GstAppSink* sink, gpointer self) {
        behind(self).show(gst_app_sink_try_pull_preroll(sink, 0));
        return GST_FLOW_OK;
    };
    callbacks.new_sample = [](GstAppSink* sink, gpointer self) {
        behind(self).show(gst_app_sink_try_pull_sample(sink, 0));
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);

    // A phone films on its side whichever way it is held, and writes in the file how to turn the pictures upright.
    // They are turned here, as they are shown: GStreamer's own turner copies every picture, even one it leaves as it
    // is.
    const auto followTags = [](GstPad*, GstPadProbeInfo* probe, gpointer self) {
        behind(self).followOrientation(GST_PAD_PROBE_INFO_EVENT(probe));
        return GST_PAD_PROBE_OK;
    };
    gst_pad_add_probe(GST_PAD(sink->sinkpads->data), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, followTags, this, nullptr);
    return sink;
}

void Pipeline::configure(GstElement* element)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    const QLatin1String kind(factory ? GST_OBJECT_NAME(factory) : "");
    gst::keepTime(element);
    if (kind == QLatin1String(gst::kHttpSourceName)) {
        if (m_hasStartedAgain)
            g_object_set(element, gst::kAnsweredBeforeProperty, TRUE, nullptr);
    } else if (kind == "downloadbuffer") {
        const QByteArray pattern = QFile::encodeName(files::temporaryDirectory() + "/media-XXXXXX");
        g_object_set(element, "temp-template", pattern.constData(), nullptr);
        m_isFinite = true;
    } else if (kind == "filesrc") {
        m_isFinite = true;
    } else if (kind == "id3demux") {
        // It would look for a tag at the end, and so hold back the sound until the whole download is there.
        denyRandomAccess(element);
    } else if (kind.startsWith(QLatin1String("avdec_"))
        && g_object_class_find_property(G_OBJECT_GET_CLASS(element), "max-threads")) {
        g_object_set(element, "max-threads", kDecoderThreads, nullptr);
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "thread-type"))
            threadBySize(element);
    } else if (kind == "hlsdemux2") {
        startWithinThroughput(element);
    } else if (kind == "pulsesink") {
        // The role is what makes the sound server interrupt this stream for a call.
        gst_util_set_object_arg(G_OBJECT(element), "stream-properties", "properties,media.role=music");
    }
}

/// Runs on whichever thread posts the message.
void Pipeline::handle(GstMessage* message)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ASYNC_DONE:
        run([this] {
            m_hasPrerolled = true;
            measureOnYourOwn(m_player.get());
            m_answeredStarts = 0;
            tell([survey = survey()](Listener& listener) { listener.pipelineDidPreroll(survey); });
        });
        break;
    case GST_MESSAGE_DURATION_CHANGED: requestSurvey(); break;
    case GST_MESSAGE_BUFFERING: {
        int percent = 0;
        gst_message_parse_buffering(message, &percent);
        tell([percent](Listener& listener) { listener.pipelineDidBuffer(percent); });
        break;
    }
    case GST_MESSAGE_EOS:
        // Through the worker, so that it cannot overtake the preroll before it.
        run([this] { tell(&Listener::pipelineDidEnd); });
        break;
    case GST_MESSAGE_ERROR: {
        const HlsFailure failure = hlsFailureOf(message);
        // The demuxer follows a version's list that did not come with its complaint that the list of versions is not
        // valid, and a segment that did not come with others: the one refetch answers them all.
        if (failure != HlsFailure::Final && m_isRefetchPending)
            break;
        if (failure == HlsFailure::Final) {
            fail(errorOf(message));
            break;
        }
        m_isRefetchPending = true;
        run([this, error = errorOf(message), failure] { recover(error, failure); });
        break;
    }
    case GST_MESSAGE_STREAM_COLLECTION:
        // Given a web page, the player would wait for ever without a complaint.
        if (!hasPictureOrSound(message))
            fail({kErrorDomain, int(ErrorCode::Unplayable), "The media has neither picture nor sound."});
        break;
    case GST_MESSAGE_LATENCY: run([this] { gst_bin_recalculate_latency(GST_BIN(m_player.get())); }); break;
    case GST_MESSAGE_CLOCK_LOST:
        // A new clock is chosen on the way from paused to playing.
        run([this] {
            if (!m_isPlaying)
                return;
            gst_element_set_state(m_player.get(), GST_STATE_PAUSED);
            gst_element_set_state(m_player.get(), GST_STATE_PLAYING);
        });
        break;
    case GST_MESSAGE_REQUEST_STATE: passOnRequestedState(message); break;
    case GST_MESSAGE_ELEMENT:
        if (gst_message_has_name(message, gst::kArrivalMessage)) {
            m_hasBeenAnswered = true;
            tell(&Listener::pipelineDidReceiveData);
        }
        break;
    default: break;
    }
}

/// Before the first picture, the demuxer's failures all may be the network's, and the stream starts again, until its
/// server has answered a few starts in a row and the stream has still failed: then the server's answers are what fail.
void Pipeline::recover(const Error& error, HlsFailure failure)
{
    constexpr int kMostAnsweredStarts = 3;
    const bool isFinal = m_hasPrerolled ? failure == HlsFailure::Unclear
                                        : m_hasBeenAnswered && ++m_answeredStarts >= kMostAnsweredStarts;
    if (isFinal)
        return fail(error);
    refetchLater();
}

/// A stream whose transfers failed goes on from where it stands, or starts again before its first picture, after a
/// pause that grows with each failure in a row, and at once when the network comes back. Meanwhile it stalls, and the
/// stall allowance decides how long it is waited for.
void Pipeline::refetchLater()
{
    if (hasGoneOnSinceRefetch())
        m_refetchPause = kFirstRefetchPause;
    const Seconds pause = std::exchange(m_refetchPause, std::min(m_refetchPause * 2, kLongestRefetchPause));
    const quint64 number = ++m_refetches;
    m_waitingRefetch = number;
    m_worker.loop().postAfter(pause, [self = shared(this), number] {
        // Without a network it waits for the network.
        if (self->m_player && !self->m_isClosed && self->m_waitingRefetch == number && http::network::isReachable())
            self->refetch();
    });
    // Nothing is held any more.
    tell([](Listener& listener) { listener.pipelineDidBuffer(0); });
}

/// Whether playback has gone on from where the last refetch went on from, or none has been since the last seek. A
/// preroll alone is no sign of the network: the pictures still held bring one when the stream pauses to refetch.
bool Pipeline::hasGoneOnSinceRefetch() const
{
    constexpr gint64 kProgress = GST_SECOND / 2;
    gint64 time = 0;
    return !m_refetchPosition
        || (gst_element_query_position(m_player.get(), GST_FORMAT_TIME, &time)
            && time > *m_refetchPosition + kProgress);
}

void Pipeline::refetch()
{
    m_waitingRefetch.reset();
    if (!m_hasPrerolled)
        return startAgain();
    m_isRefetchPending = false;
    // After a refetch that failed too, the position stands nowhere until pictures come again.
    gint64 time = 0;
    if (!gst_element_query_position(m_player.get(), GST_FORMAT_TIME, &time) || time < 0)
        time = 0;
    time = std::max(time, m_refetchPosition.value_or(0));
    m_refetchPosition = time;
    // The demuxer starts its transfers again at the segment that holds the position. Paused meanwhile, so that the
    // pictures that come first are not taken as late.
    const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (m_isPlaying)
        gst_element_set_state(m_player.get(), GST_STATE_PAUSED);
    gst_element_seek_simple(m_player.get(), GST_FORMAT_TIME, flags, time);
    if (m_isPlaying)
        gst_element_set_state(m_player.get(), GST_STATE_PLAYING);
}

/// Before the first picture there is no place to go on from: the stream starts again from its list. Its server has
/// answered for it, and is asked again through an outage.
void Pipeline::startAgain()
{
    m_hasStartedAgain = true;
    m_refetchPosition = 0;
    gst_element_set_state(m_player.get(), GST_STATE_READY);
    // What the stream's first run said is gone with it.
    m_isRefetchPending = false;
    m_hasBeenAnswered = false;
    markAnswered(m_player.get());
    gst_element_set_state(m_player.get(), m_isPlaying ? GST_STATE_PLAYING : GST_STATE_PAUSED);
}

void Pipeline::followOrientation(GstEvent* event)
{
    if (GST_EVENT_TYPE(event) == GST_EVENT_STREAM_START) {
        m_orientation = Orientation::Upright;
        return;
    }
    if (GST_EVENT_TYPE(event) != GST_EVENT_TAG)
        return;
    GstTagList* tags = nullptr;
    gst_event_parse_tag(event, &tags);
    gchar* tag = nullptr;
    if (!gst_tag_list_get_string(tags, GST_TAG_IMAGE_ORIENTATION, &tag))
        return;
    static constexpr std::array<std::pair<std::string_view, Orientation>, 8> kNames{{{"rotate-0", Orientation::Upright},
        {"rotate-90", Orientation::Right}, {"rotate-180", Orientation::UpsideDown}, {"rotate-270", Orientation::Left},
        {"flip-rotate-0", Orientation::Mirrored}, {"flip-rotate-90", Orientation::MirroredRight},
        {"flip-rotate-180", Orientation::MirroredUpsideDown}, {"flip-rotate-270", Orientation::MirroredLeft}}};
    const auto named
        = std::ranges::find(kNames, std::string_view(tag), &std::pair<std::string_view, Orientation>::first);
    g_free(tag);
    if (named != kNames.end())
        m_orientation = named->second;
}

void Pipeline::show(GstSample* sample)
{
    if (!sample)
        return;
    noteActivity();
    QImage frame = turned(imageOf(sample), m_orientation);
    gst_sample_unref(sample);

    const std::lock_guard lock(m_frameMutex);
    if (frame.isNull() || !std::exchange(m_waitingFrame, std::move(frame)).isNull())
        return;
    tell([this](Listener& listener) {
        std::unique_lock lock(m_frameMutex);
        const QImage newest = std::exchange(m_waitingFrame, {});
        lock.unlock();
        listener.pipelineDidShowFrame(newest);
    });
}

Pipeline::Survey Pipeline::survey() const
{
    gint64 length = 0;
    if (!gst_element_query_duration(m_player.get(), GST_FORMAT_TIME, &length) || length <= 0)
        return {.isFinite = m_isFinite};

    const Seconds duration = gst::toSeconds(length);
    const QList<TimeRange> whole{{0s, duration}};
    const auto ranges
        = m_uri.startsWith("http", Qt::CaseInsensitive) ? downloadedRanges(m_player.get(), duration) : whole;
    return {duration, ranges, ranges == whole, true};
}

} // namespace vzt::media
