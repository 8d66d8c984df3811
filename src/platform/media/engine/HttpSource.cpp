#include "platform/media/engine/HttpSource.h"

#include "platform/http/Network.h"
#include "platform/media/engine/Hls.h"

#include <QList>
#include <QUrl>

#include <curl/curl.h>
#include <gst/base/gstbasesrc.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace vzt::media::gst {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr guint kBlockSize = 32 * 1024;
/// How long one wait for the network lasts before the reader looks whether it is to stop.
constexpr int kPollMilliseconds = 100;
/// A longer answer is no playlist, whatever its name.
constexpr qsizetype kLongestPlaylist = 4 * 1024 * 1024;
/// Failed requests in a row after which a stream of segments gives up, and the pause before each new try.
constexpr int kAttempts = 4;
constexpr auto kRetryPause = 1s;
/// The pauses before a plain transfer that failed or was cut goes on from its last byte: doubling from the first to the
/// longest. It goes on trying while the player waits; the player gives up once nothing at all has come for as long as
/// it allows, and a network that comes back is tried at once.
constexpr auto kFirstResumePause = 250ms;
constexpr auto kLongestResumePause = 4s;
/// The least real time between two reports that bytes have arrived.
constexpr auto kArrivalInterval = 200ms;
/// How far a live list may lag behind the segments already played, as a stale copy of it does, before it is taken to
/// have started its numbers again.
constexpr qint64 kLaggingSegments = 3;

/// Bytes that wait to be taken, in the pieces they came in.
class Chunks {
public:
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    void append(QByteArray bytes)
    {
        if (bytes.isEmpty())
            return;
        m_size += bytes.size();
        m_chunks.push_back(std::move(bytes));
    }

    /// The first bytes, up to `count`.
    QByteArray peek(qsizetype count) const
    {
        QByteArray start;
        for (auto chunk = m_chunks.begin(); chunk != m_chunks.end() && start.size() < count; ++chunk)
            start += chunk->left(count - start.size());
        return start;
    }

    QByteArray takeAll()
    {
        QByteArray all;
        all.reserve(m_size);
        for (const QByteArray& chunk : m_chunks)
            all += chunk;
        m_chunks.clear();
        m_size = 0;
        return all;
    }

    /// At most `count` bytes, from one piece.
    QByteArray take(qsizetype count)
    {
        QByteArray& front = m_chunks.front();
        QByteArray piece;
        if (front.size() <= count) {
            piece = std::move(front);
            m_chunks.pop_front();
        } else {
            piece = front.left(count);
            front.remove(0, count);
        }
        m_size -= piece.size();
        return piece;
    }

    void discard(qsizetype count)
    {
        while (count > 0 && !m_chunks.empty())
            count -= take(count).size();
    }

private:
    std::deque<QByteArray> m_chunks;
    qsizetype m_size = 0;
};

/// One request, read through the reader's multi handle. What arrives waits in `body` until it is taken.
class Transfer {
public:
    /// `version` is what an earlier answer named its file by: a server whose file has changed since sends all of it.
    Transfer(CURLM* multi, const QUrl& url, guint64 offset, const QByteArray& version = {})
        : m_multi(multi)
        , m_easy(curl_easy_init())
    {
        const QByteArray address = url.toEncoded();
        curl_easy_setopt(m_easy, CURLOPT_URL, address.constData());
        curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Nothing that proves who reads goes with a redirect to another host: the reader sends no such header, and
        // libcurl keeps a password in the address for the address's own host.
        curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(m_easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
        curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_easy, CURLOPT_USERAGENT, "VZT News");
        curl_easy_setopt(m_easy, CURLOPT_TCP_KEEPALIVE, 1L);
        // A request given up while its host's name is still being looked up does not wait for the lookup.
        curl_easy_setopt(m_easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &Transfer::receiveHeader);
        curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
        // A range of our own rather than libcurl's resume, which fails on a server that answers with the whole file;
        // the reader skips to the offset itself then.
        if (offset > 0) {
            const QByteArray range = QByteArray::number(offset) + '-';
            curl_easy_setopt(m_easy, CURLOPT_RANGE, range.constData());
            if (!version.isEmpty()) {
                m_headers = curl_slist_append(m_headers, ("If-Range: " + version).constData());
                curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
            }
        }
        curl_multi_add_handle(m_multi, m_easy);
    }

    ~Transfer()
    {
        curl_multi_remove_handle(m_multi, m_easy);
        curl_easy_cleanup(m_easy);
        curl_slist_free_all(m_headers);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* handle() const { return m_easy; }
    void finish(CURLcode result)
    {
        m_result = result;
        m_isDone = true;
        readHead();
        // What the link carried, for the version that the next stream of versions starts with.
        curl_off_t firstByte = 0;
        curl_off_t last = 0;
        if (!hasFailed() && curl_easy_getinfo(m_easy, CURLINFO_STARTTRANSFER_TIME_T, &firstByte) == CURLE_OK
            && curl_easy_getinfo(m_easy, CURLINFO_TOTAL_TIME_T, &last) == CURLE_OK)
            http::network::noteDownload(m_received, std::chrono::microseconds(last - firstByte));
    }

    bool isDone() const { return m_isDone; }
    bool hasHead() const { return m_hasHead; }
    /// The transfer or the server failed.
    bool hasFailed() const { return (m_isDone && m_result != CURLE_OK) || m_status >= 400; }
    bool isBodyComplete() const { return m_isDone && !hasFailed(); }

    long status() const { return m_status; }
    const QByteArray& contentType() const { return m_contentType; }
    /// Of what is sent, which may be the rest after an offset; negative when unknown.
    qint64 contentLength() const { return m_contentLength; }
    bool refusesRanges() const { return m_refusesRanges; }
    /// What the answer names its file by, its entity tag or else its date; empty when it names none.
    QByteArray version() const { return m_entityTag.isEmpty() ? m_lastModified : m_entityTag; }
    const QUrl& url() const { return m_url; }

    QString failure() const
    {
        if (m_status >= 400)
            return QStringLiteral("The server answered %1.").arg(m_status);
        return QString::fromUtf8(curl_easy_strerror(m_result));
    }
    bool isMissing() const { return m_status == 404 || m_status == 410; }
    /// A refusal of the server's own, which asking again will not change.
    bool isRefused() const { return m_status >= 400 && m_status < 500; }
    /// The server answered with an error, whose head and body bring nothing of the media.
    bool isErrorAnswer()
    {
        readHead();
        return m_status >= 400;
    }
    bool couldNotConnect() const
    {
        return !m_hasHead
            && (m_result == CURLE_COULDNT_CONNECT || m_result == CURLE_COULDNT_RESOLVE_HOST
                || m_result == CURLE_COULDNT_RESOLVE_PROXY);
    }

    /// How much has happened: it grows with every byte and with the end.
    qint64 progress() const { return bytesArrived() + (m_isDone ? 1 : 0); }
    /// What the server has sent, of the head too. A connection that fails brings nothing.
    qint64 bytesArrived() const { return m_headBytes + m_received; }

    Chunks body;

private:
    static size_t receive(char* data, size_t size, size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer.readHead();
        // The body of an error is no media, and may never end: the answer is given up at once.
        if (transfer.m_status >= 400)
            return 0;
        transfer.body.append(QByteArray(data, qsizetype(size * count)));
        transfer.m_received += qint64(size * count);
        return size * count;
    }

    static size_t receiveHeader(char* data, size_t size, size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer.m_headBytes += qint64(size * count);
        const QByteArray asSent = QByteArray(data, qsizetype(size * count)).trimmed();
        const QByteArray line = asSent.toLower();
        const auto valueOf = [&] { return asSent.mid(asSent.indexOf(':') + 1).trimmed(); };
        if (line.startsWith("http/")) {
            // A new answer, after a redirect or an interim one.
            transfer.m_refusesRanges = false;
            transfer.m_entityTag.clear();
            transfer.m_lastModified.clear();
        } else if (line.startsWith("accept-ranges:")) {
            transfer.m_refusesRanges = line.endsWith("none");
        } else if (line.startsWith("etag:")) {
            transfer.m_entityTag = valueOf();
        } else if (line.startsWith("last-modified:")) {
            transfer.m_lastModified = valueOf();
        }
        return size * count;
    }

    void readHead()
    {
        if (m_hasHead)
            return;
        long status = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        if (status == 0)
            return;
        m_hasHead = true;
        m_status = status;
        const char* type = nullptr;
        if (curl_easy_getinfo(m_easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
            m_contentType = type;
        curl_off_t length = -1;
        if (curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            m_contentLength = length;
        const char* address = nullptr;
        if (curl_easy_getinfo(m_easy, CURLINFO_EFFECTIVE_URL, &address) == CURLE_OK && address)
            m_url = QUrl::fromEncoded(address);
    }

    CURLM* const m_multi;
    CURL* const m_easy;
    qint64 m_received = 0;
    qint64 m_headBytes = 0;
    bool m_isDone = false;
    CURLcode m_result = CURLE_OK;
    bool m_hasHead = false;
    long m_status = 0;
    QByteArray m_contentType;
    qint64 m_contentLength = -1;
    bool m_refusesRanges = false;
    QByteArray m_entityTag;
    QByteArray m_lastModified;
    curl_slist* m_headers = nullptr;
    QUrl m_url;
};

/// The element's own state. Everything but `unlock` and the questions about seeking runs on one thread at a time.
class Reader {
public:
    explicit Reader(GstBaseSrc* element)
        : m_element(element)
    {
    }

    ~Reader()
    {
        // The last reference may go on any thread.
        const std::lock_guard turn(m_turn);
    }

    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    void setUrl(const QUrl& url)
    {
        const std::lock_guard lock(m_mutex);
        m_url = url;
    }
    QUrl url() const
    {
        const std::lock_guard lock(m_mutex);
        return m_url;
    }
    void setAnsweredBefore(bool answered) { m_hasAnsweredBefore = answered; }
    bool hasAnsweredBefore() const { return m_hasAnsweredBefore; }

    bool start()
    {
        const std::lock_guard turn(m_turn);
        CURLM* const multi = curl_multi_init();
        {
            const std::lock_guard lock(m_mutex);
            m_multi = multi;
        }
        m_position = 0;
        m_size = -1;
        m_isSegmented = false;
        m_isSeekable = true;
        m_nextSequence.reset();
        m_lastReload.reset();
        m_hasFollowedVariant = false;
        m_hasBeenAnswered = m_hasAnsweredBefore;
        m_resumes = 0;
        m_fruitlessResumes = 0;
        m_resumedFrom = kNone;
        m_version.clear();
        return multi != nullptr;
    }

    void stop()
    {
        const std::lock_guard turn(m_turn);
        m_transfer.reset();
        m_pending = {};
        m_map.clear();
        CURLM* multi = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            multi = m_multi.exchange(nullptr);
        }
        if (multi)
            curl_multi_cleanup(multi);
    }

    /// May come from any thread, also while the element starts or stops.
    void unlock()
    {
        m_isFlushing = true;
        const std::lock_guard lock(m_mutex);
        if (m_multi)
            curl_multi_wakeup(m_multi);
    }
    void unlockStop() { m_isFlushing = false; }

    bool isSegmented() const { return m_isSegmented; }
    bool isSeekable() const { return !m_isSegmented && m_isSeekable; }
    qint64 size() const { return m_size; }

    GstFlowReturn create(guint64 offset, guint length, GstBuffer** buffer)
    {
        const std::lock_guard turn(m_turn);
        if (m_isSegmented)
            return createSegmented(length, buffer);
        if (!m_transfer || offset != m_position) {
            request(offset);
            m_fruitlessResumes = 0;
            m_resumedFrom = kNone;
        }
        while (!m_isFlushing) {
            Transfer& transfer = *m_transfer;
            if (!m_isHeadChecked && transfer.hasHead()) {
                if (!transfer.isDone() && transfer.body.size() < 7)
                    ; // The first bytes tell whether it is a playlist.
                else if (transfer.isDone() && transfer.hasFailed() && mayResume(transfer)) {
                    // A server in trouble, as one that answers 503 while it starts again.
                    if (isFruitless(transfer))
                        return fail(transfer, "The server cut the transfer off at the same place again and again.");
                    if (!resume())
                        return GST_FLOW_FLUSHING;
                    continue;
                } else if (const auto flow = checkHead(transfer, m_position); flow != GST_FLOW_OK)
                    return flow;
                else if (m_isSegmented)
                    return createSegmented(length, buffer);
                // A list may have come whole while its head was looked at: it is read before the end counts.
                if (!m_isHeadChecked && transfer.isDone())
                    continue;
            }
            if (m_isHeadChecked && m_skip > 0 && transfer.body.size() > 0) {
                const qsizetype skipped = std::min<qsizetype>(m_skip, transfer.body.size());
                transfer.body.discard(skipped);
                m_skip -= skipped;
                continue;
            }
            if (m_isHeadChecked && transfer.body.size() > 0) {
                const QByteArray piece = transfer.body.take(length);
                m_position += piece.size();
                m_resumes = 0;
                *buffer = gst_buffer_new_memdup(piece.constData(), piece.size());
                return GST_FLOW_OK;
            }
            if (transfer.isDone()) {
                if (!transfer.hasFailed() && !isCutShort())
                    return GST_FLOW_EOS;
                if (!mayResume(transfer))
                    return fail(transfer);
                if (isFruitless(transfer))
                    return fail(transfer, "The server cut the transfer off at the same place again and again.");
                if (!resume())
                    return GST_FLOW_FLUSHING;
                continue;
            }
            pump();
        }
        return GST_FLOW_FLUSHING;
    }

private:
    static constexpr qint64 kNone = -1;

    void request(guint64 offset)
    {
        m_transfer = std::make_unique<Transfer>(m_multi, url(), offset, m_version);
        m_position = offset;
        m_isHeadChecked = false;
        m_skip = 0;
    }

    /// An answer that ended without an error before the size that it gave, as when a server's connection drops.
    bool isCutShort() const { return m_size >= 0 && qint64(m_position) < m_size; }

    /// A server that has answered is asked again after a failure or a cut, unless it refused; one that was never
    /// reached is not there to ask.
    bool mayResume(const Transfer& transfer) const { return m_hasBeenAnswered && !transfer.isRefused(); }

    /// Whether the server answered again and again without bringing a byte beyond where the last try began, as one that
    /// sends the whole file for a range and cuts it off at the same place each time does. Its bytes and answers keep
    /// the player waiting, so this is where the tries end. Tries that no server answers are ended by the player's
    /// silence.
    bool isFruitless(const Transfer& transfer)
    {
        if (qint64(m_position) != m_resumedFrom) {
            m_fruitlessResumes = 0;
            m_resumedFrom = qint64(m_position);
        } else if (transfer.hasHead() && transfer.status() < 400) {
            ++m_fruitlessResumes;
        }
        return m_fruitlessResumes >= kAttempts;
    }

    /// Asks again from the last byte taken, after a pause. False when the element is to stop.
    bool resume()
    {
        if (!waitToResume())
            return false;
        request(m_position);
        return true;
    }

    /// Waits out the pause before the next try: longer after each, and none once the network comes back. False when
    /// the element is to stop.
    bool waitToResume()
    {
        const auto pause
            = std::min<Clock::duration>(kFirstResumePause * (1 << std::min(m_resumes, 8)), kLongestResumePause);
        ++m_resumes;
        const auto end = Clock::now() + pause;
        bool wasReachable = http::network::isReachable();
        while (!m_isFlushing) {
            const bool isReachable = http::network::isReachable();
            if (isReachable && (!wasReachable || Clock::now() >= end))
                return true;
            wasReachable = isReachable;
            curl_multi_poll(m_multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        return false;
    }

    GstFlowReturn fail(const Transfer& transfer, const char* why = nullptr)
    {
        const QByteArray text = why ? QByteArray(why) : transfer.failure().toUtf8();
        if (transfer.isMissing())
            GST_ELEMENT_ERROR(m_element, RESOURCE, NOT_FOUND, ("%s", text.constData()), (nullptr));
        else if (transfer.couldNotConnect() || !transfer.hasHead())
            GST_ELEMENT_ERROR(m_element, RESOURCE, OPEN_READ, ("%s", text.constData()), (nullptr));
        else
            GST_ELEMENT_ERROR(m_element, RESOURCE, READ, ("%s", text.constData()), (nullptr));
        return GST_FLOW_ERROR;
    }

    /// Called once the head and the first bytes are in.
    GstFlowReturn checkHead(Transfer& transfer, guint64 offset)
    {
        // A transfer cut off after its head has still brought what it brought, and goes on from there.
        if (transfer.status() >= 400) {
            // The body of an error is no media.
            if (!transfer.isDone()) {
                pump();
                return GST_FLOW_OK;
            }
            return fail(transfer);
        }
        if (offset == 0 && hls::isPlaylist(transfer.url(), transfer.contentType(), transfer.body.peek(7))) {
            // The whole list is needed to read it.
            if (!transfer.isDone() && transfer.body.size() <= kLongestPlaylist) {
                pump();
                return GST_FLOW_OK;
            }
            if (transfer.isDone() && transfer.hasFailed())
                return fail(transfer);
            if (transfer.isDone()) {
                const QByteArray text = transfer.body.peek(transfer.body.size());
                if (const auto playlist = hls::parse(text, transfer.url()); playlist && !leavesToDemuxer(*playlist)) {
                    m_isHeadChecked = true;
                    return beginSegments(*playlist, QUrl(transfer.url()));
                }
            }
        }
        // Bytes of another file would not fit onto those already read.
        const QByteArray version = transfer.version();
        if (m_hasBeenAnswered && !version.isEmpty() && !m_version.isEmpty() && version != m_version)
            return fail(transfer, "The file changed on the server while it was read.");
        if (!version.isEmpty())
            m_version = version;
        m_isHeadChecked = true;
        m_hasBeenAnswered = true;
        if (offset > 0 && transfer.status() != 206)
            m_skip = qint64(offset);
        if (transfer.refusesRanges())
            m_isSeekable = false;
        if (transfer.contentLength() >= 0) {
            const qint64 size = (transfer.status() == 206 ? qint64(offset) : 0) + transfer.contentLength();
            if (m_size.exchange(size) != size) {
                GST_OBJECT_LOCK(m_element);
                m_element->segment.duration = size;
                GST_OBJECT_UNLOCK(m_element);
                gst_element_post_message(
                    GST_ELEMENT(m_element), gst_message_new_duration_changed(GST_OBJECT(m_element)));
            }
        }
        return GST_FLOW_OK;
    }

    /// A list that has ended, or a list of versions, goes on as it came, to GStreamer's own HLS demuxer: that one
    /// knows the duration from the segments' lengths, seeks to the segment that holds a time and lands on the time
    /// within a picture, and moves between versions as the measured throughput changes. It fetches the segments
    /// itself, through libsoup 3: a stress test of stops while it starts, seeks, version changes and cut links runs
    /// under the address sanitizer without a crash or a hang, where the system's libsoup-based HTTP reader crashed.
    /// A live list of segments stays ours: joined a few segments before its newest, rejoined when its numbers start
    /// again, and followed through failed segments. So does a list with an address that is not on the web, which the
    /// demuxer's HTTP library refuses and the demuxer then waits on for ever; here it is skipped.
    static bool leavesToDemuxer(const hls::Playlist& playlist)
    {
        return (playlist.isMaster() || playlist.hasEnded) && !playlist.hasOtherAddresses;
    }

    GstFlowReturn beginSegments(const hls::Playlist& playlist, QUrl url)
    {
        m_isSegmented = true;
        m_transfer.reset();
        m_playlistUrl = std::move(url);
        m_lastReload = Clock::now();
        m_failures = 0;
        return adopt(playlist);
    }

    GstFlowReturn adopt(const hls::Playlist& playlist)
    {
        if (playlist.isMaster()) {
            // A version is a list of segments; one that is a list of versions again would be followed for ever.
            if (std::exchange(m_hasFollowedVariant, true)) {
                GST_ELEMENT_ERROR(m_element, STREAM, WRONG_TYPE, ("The stream lists no segments."), (nullptr));
                return GST_FLOW_ERROR;
            }
            // Its first version is the one meant to be played first, and the only one played here.
            m_playlistUrl = playlist.variants.first();
            m_lastReload.reset();
            m_playlist = {};
            return GST_FLOW_OK;
        }
        if (playlist.isEncrypted) {
            GST_ELEMENT_ERROR(m_element, STREAM, DECRYPT, ("The stream is encrypted."), (nullptr));
            return GST_FLOW_ERROR;
        }
        if (playlist.hasByteRanges) {
            GST_ELEMENT_ERROR(
                m_element, STREAM, NOT_IMPLEMENTED, ("The stream's segments are parts of files."), (nullptr));
            return GST_FLOW_ERROR;
        }
        m_playlist = playlist;
        if (playlist.segments.isEmpty())
            return GST_FLOW_OK;
        const qint64 first = playlist.segments.first().sequence;
        const qint64 last = playlist.segments.last().sequence;
        // A player that has fallen out of the list joins it again where a new one would, and so does one that the
        // list lies far behind, for it has started its numbers again.
        if (!m_nextSequence || *m_nextSequence < first || *m_nextSequence > last + 1 + kLaggingSegments)
            m_nextSequence = playlist.segments[hls::startIndex(playlist)].sequence;
        return GST_FLOW_OK;
    }

    /// The first one from the next number on: a segment that was left out of the list, such as one that is not on the
    /// web, is skipped.
    const hls::Segment* nextSegment() const
    {
        for (const hls::Segment& segment : m_playlist.segments) {
            if (m_nextSequence && segment.sequence >= *m_nextSequence)
                return &segment;
        }
        return nullptr;
    }

    bool hasPassedTheEnd() const
    {
        return m_playlist.hasEnded
            && (m_playlist.segments.isEmpty() || !m_nextSequence
                || *m_nextSequence > m_playlist.segments.last().sequence);
    }

    /// Takes the segments one after another, and reads the list again whenever it has run out of them.
    GstFlowReturn createSegmented(guint length, GstBuffer** buffer)
    {
        while (!m_isFlushing) {
            if (!m_pending.isEmpty()) {
                const QByteArray piece = m_pending.take(length);
                *buffer = gst_buffer_new_memdup(piece.constData(), piece.size());
                return GST_FLOW_OK;
            }
            if (m_transfer) {
                if (const auto flow = followSegment(); flow != GST_FLOW_OK)
                    return flow;
                continue;
            }
            if (hasPassedTheEnd())
                return GST_FLOW_EOS;
            const hls::Segment* segment = nextSegment();
            if (!segment) {
                if (const auto flow = reload(); flow != GST_FLOW_OK)
                    return flow;
                continue;
            }
            if (segment->map != m_map && !segment->map.isEmpty()) {
                if (const auto flow = fetchMap(segment->map); flow != GST_FLOW_OK)
                    return flow;
                continue;
            }
            m_nextSequence = segment->sequence;
            m_transfer = std::make_unique<Transfer>(m_multi, segment->url, 0);
            m_hasPassedSegmentBytes = false;
        }
        return GST_FLOW_FLUSHING;
    }

    /// Passes the segment's bytes on as they come.
    GstFlowReturn followSegment()
    {
        Transfer& transfer = *m_transfer;
        if (transfer.hasHead() && !transfer.hasFailed() && transfer.body.size() > 0) {
            m_pending.append(transfer.body.takeAll());
            m_hasPassedSegmentBytes = true;
            return GST_FLOW_OK;
        }
        if (!transfer.isDone()) {
            pump();
            return GST_FLOW_OK;
        }
        const bool hasFailed = transfer.hasFailed();
        // A segment cut short is not fetched again, for its start has been played.
        if (!hasFailed || m_hasPassedSegmentBytes)
            ++*m_nextSequence;
        if (!hasFailed)
            m_failures = 0;
        GstFlowReturn flow = hasFailed ? noteFailure(transfer) : GST_FLOW_OK;
        m_transfer.reset();
        if (flow == GST_FLOW_OK && hasFailed && !m_playlist.hasEnded) {
            // A live list may have moved on past the segment, which is then gone: it is read again before the next
            // try. That read ends the failures in a row only when it moves the player on.
            const int failures = m_failures;
            const std::optional<qint64> next = m_nextSequence;
            flow = reload();
            if (flow == GST_FLOW_OK && m_nextSequence == next)
                m_failures = failures;
        }
        return flow;
    }

    GstFlowReturn noteFailure(const Transfer& transfer)
    {
        if (++m_failures >= kAttempts)
            return fail(transfer);
        return wait(kRetryPause) ? GST_FLOW_OK : GST_FLOW_FLUSHING;
    }

    /// Fetches the whole of a small document, such as the list or a map.
    std::unique_ptr<Transfer> fetch(const QUrl& url)
    {
        auto transfer = std::make_unique<Transfer>(m_multi, url, 0);
        while (!m_isFlushing && !transfer->isDone() && transfer->body.size() <= kLongestPlaylist)
            pump(transfer.get());
        if (m_isFlushing)
            return nullptr;
        return transfer;
    }

    GstFlowReturn reload()
    {
        if (m_lastReload) {
            const auto interval = std::chrono::duration<double>(std::max(m_playlist.targetDuration / 2, 0.5));
            if (!wait(*m_lastReload + std::chrono::duration_cast<Clock::duration>(interval) - Clock::now()))
                return GST_FLOW_FLUSHING;
        }
        const auto transfer = fetch(m_playlistUrl);
        if (!transfer)
            return GST_FLOW_FLUSHING;
        m_lastReload = Clock::now();
        const auto playlist
            = transfer->isBodyComplete() ? hls::parse(transfer->body.takeAll(), transfer->url()) : std::nullopt;
        if (!playlist)
            return noteFailure(*transfer);
        m_failures = 0;
        return adopt(*playlist);
    }

    GstFlowReturn fetchMap(const QUrl& url)
    {
        const auto transfer = fetch(url);
        if (!transfer)
            return GST_FLOW_FLUSHING;
        if (!transfer->isBodyComplete())
            return noteFailure(*transfer);
        m_map = url;
        m_failures = 0;
        m_pending.append(transfer->body.takeAll());
        return GST_FLOW_OK;
    }

    /// Sleeps, unless the element is to stop: then false.
    bool wait(Clock::duration span)
    {
        const auto end = Clock::now() + span;
        while (!m_isFlushing && Clock::now() < end) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            curl_multi_poll(m_multi, nullptr, 0, int(std::clamp<qint64>(left.count(), 1, kPollMilliseconds)), nullptr);
        }
        return !m_isFlushing;
    }

    /// Moves the transfer on, waiting a little for the network when nothing has happened.
    void pump(Transfer* transfer = nullptr)
    {
        transfer = transfer ? transfer : m_transfer.get();
        const qint64 before = transfer->progress();
        const qint64 arrivedBefore = transfer->bytesArrived();
        perform(*transfer);
        if (transfer->progress() == before && !transfer->isDone()) {
            curl_multi_poll(m_multi, nullptr, 0, kPollMilliseconds, nullptr);
            perform(*transfer);
        }
        if (transfer->bytesArrived() != arrivedBefore && !transfer->isErrorAnswer())
            reportArrival();
    }

    /// Tells the player that the network is bringing something, which a demuxer may not show for a long while: an MP4
    /// whose index is at its end, say, shows nothing until all of it has come.
    void reportArrival()
    {
        const auto now = Clock::now();
        if (m_lastArrivalReport && now - *m_lastArrivalReport < kArrivalInterval)
            return;
        m_lastArrivalReport = now;
        gst_element_post_message(GST_ELEMENT(m_element),
            gst_message_new_element(GST_OBJECT(m_element), gst_structure_new_empty(kArrivalMessage)));
    }

    void perform(Transfer& transfer)
    {
        int running = 0;
        curl_multi_perform(m_multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == transfer.handle())
                transfer.finish(message->data.result);
        }
    }

    GstBaseSrc* const m_element;
    mutable std::mutex m_mutex;
    QUrl m_url;
    /// The server has answered a player of this address before, which starts again: it is there to be asked again.
    std::atomic<bool> m_hasAnsweredBefore = false;

    /// GStreamer calls `start`, `create` and `stop` on different threads, one after another, under locks of its own
    /// that the thread sanitizer cannot see; this one it can. `unlock` comes while `create` waits, and takes no turn.
    std::mutex m_turn;
    std::atomic<CURLM*> m_multi = nullptr;
    std::atomic<bool> m_isFlushing = false;
    std::unique_ptr<Transfer> m_transfer;

    // A plain answer.
    guint64 m_position = 0;
    bool m_isHeadChecked = false;
    qint64 m_skip = 0;
    std::atomic<qint64> m_size = kNone;
    std::atomic<bool> m_isSeekable = true;
    bool m_hasBeenAnswered = false;
    int m_resumes = 0;
    /// Tries in a row that the server answered and that brought nothing new, and where the last began.
    int m_fruitlessResumes = 0;
    qint64 m_resumedFrom = kNone;
    /// What the first answer named the file by.
    QByteArray m_version;
    std::optional<Clock::time_point> m_lastArrivalReport;

    // A stream of segments.
    std::atomic<bool> m_isSegmented = false;
    QUrl m_playlistUrl;
    hls::Playlist m_playlist;
    std::optional<qint64> m_nextSequence;
    std::optional<Clock::time_point> m_lastReload;
    QUrl m_map;
    Chunks m_pending;
    bool m_hasPassedSegmentBytes = false;
    int m_failures = 0;
    bool m_hasFollowedVariant = false;
};

struct HttpSource {
    GstBaseSrc parent;
    Reader* reader;
};

struct HttpSourceClass {
    GstBaseSrcClass parent;
};

enum Property { kLocation = 1, kAnsweredBefore };

/// The reader is made on the thread that makes the element, and used on others.
Reader& readerOf(gpointer element)
{
    return *std::atomic_ref(reinterpret_cast<HttpSource*>(element)->reader).load(std::memory_order_acquire);
}

void initialiseUriHandler(gpointer interface, gpointer);

G_DEFINE_TYPE_WITH_CODE(
    HttpSource, http_source, GST_TYPE_BASE_SRC, G_IMPLEMENT_INTERFACE(GST_TYPE_URI_HANDLER, initialiseUriHandler))

bool acceptsUrl(const QUrl& url)
{
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

void initialiseUriHandler(gpointer interface, gpointer)
{
    auto* handler = static_cast<GstURIHandlerInterface*>(interface);
    handler->get_type = [](GType) { return GST_URI_SRC; };
    handler->get_protocols = [](GType) {
        static const gchar* const protocols[] = {"http", "https", nullptr};
        return protocols;
    };
    handler->get_uri = [](GstURIHandler* element) { return g_strdup(readerOf(element).url().toEncoded().constData()); };
    handler->set_uri = [](GstURIHandler* element, const gchar* uri, GError** error) -> gboolean {
        const QUrl url = QUrl::fromEncoded(uri);
        if (!acceptsUrl(url)) {
            g_set_error(error, GST_URI_ERROR, GST_URI_ERROR_BAD_URI, "Not a web address: %s", uri);
            return FALSE;
        }
        readerOf(element).setUrl(url);
        return TRUE;
    };
}

void http_source_init(HttpSource* element)
{
    std::atomic_ref(element->reader).store(new Reader(&element->parent), std::memory_order_release);
    gst_base_src_set_format(&element->parent, GST_FORMAT_BYTES);
    gst_base_src_set_blocksize(&element->parent, kBlockSize);
}

void http_source_class_init(HttpSourceClass* type)
{
    auto* object = G_OBJECT_CLASS(type);
    object->finalize = [](GObject* element) {
        delete &readerOf(element);
        G_OBJECT_CLASS(http_source_parent_class)->finalize(element);
    };
    object->set_property = [](GObject* element, guint property, const GValue* value, GParamSpec* spec) {
        if (property == kLocation)
            readerOf(element).setUrl(QUrl::fromEncoded(g_value_get_string(value)));
        else if (property == kAnsweredBefore)
            readerOf(element).setAnsweredBefore(g_value_get_boolean(value));
        else
            G_OBJECT_WARN_INVALID_PROPERTY_ID(element, property, spec);
    };
    object->get_property = [](GObject* element, guint property, GValue* value, GParamSpec* spec) {
        if (property == kLocation)
            g_value_set_string(value, readerOf(element).url().toEncoded().constData());
        else if (property == kAnsweredBefore)
            g_value_set_boolean(value, readerOf(element).hasAnsweredBefore());
        else
            G_OBJECT_WARN_INVALID_PROPERTY_ID(element, property, spec);
    };
    g_object_class_install_property(object, kLocation,
        g_param_spec_string("location", "Location", "The web address to read", nullptr,
            GParamFlags(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
    g_object_class_install_property(object, kAnsweredBefore,
        g_param_spec_boolean(kAnsweredBeforeProperty, "Answered before",
            "Whether the server has answered for this address before, so that a failure before it answers is tried "
            "again",
            FALSE, GParamFlags(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));

    auto* element = GST_ELEMENT_CLASS(type);
    static GstStaticPadTemplate source
        = GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);
    gst_element_class_add_static_pad_template(element, &source);
    gst_element_class_set_static_metadata(
        element, "Web reader", "Source/Network", "Reads web addresses, and live streams as one stream", "VZT News");

    auto* base = GST_BASE_SRC_CLASS(type);
    base->start = [](GstBaseSrc* element) -> gboolean { return readerOf(element).start(); };
    base->stop = [](GstBaseSrc* element) -> gboolean {
        readerOf(element).stop();
        return TRUE;
    };
    base->unlock = [](GstBaseSrc* element) -> gboolean {
        readerOf(element).unlock();
        return TRUE;
    };
    base->unlock_stop = [](GstBaseSrc* element) -> gboolean {
        readerOf(element).unlockStop();
        return TRUE;
    };
    base->is_seekable = [](GstBaseSrc* element) -> gboolean { return readerOf(element).isSeekable(); };
    base->get_size = [](GstBaseSrc* element, guint64* size) -> gboolean {
        const qint64 known = readerOf(element).size();
        if (known < 0)
            return FALSE;
        *size = guint64(known);
        return TRUE;
    };
    // The position comes with each request for data; a stream of segments can only go on from where it is.
    base->do_seek = [](GstBaseSrc* element, GstSegment* segment) -> gboolean {
        return !readerOf(element).isSegmented() || segment->start == 0;
    };
    base->query = [](GstBaseSrc* element, GstQuery* query) -> gboolean {
        if (GST_QUERY_TYPE(query) != GST_QUERY_SCHEDULING)
            return GST_BASE_SRC_CLASS(http_source_parent_class)->query(element, query);
        // Read in order; a seek starts a new request.
        const bool isSeekable = readerOf(element).isSeekable();
        gst_query_set_scheduling(query,
            GstSchedulingFlags(GST_SCHEDULING_FLAG_BANDWIDTH_LIMITED | (isSeekable ? GST_SCHEDULING_FLAG_SEEKABLE : 0)),
            1, -1, 0);
        gst_query_add_scheduling_mode(query, GST_PAD_MODE_PUSH);
        return TRUE;
    };
    base->create = [](GstBaseSrc* element, guint64 offset, guint length, GstBuffer** buffer) {
        return readerOf(element).create(offset, length, buffer);
    };
}

} // namespace

void registerHttpSource()
{
    // Above every reader of web addresses that comes with GStreamer.
    gst_element_register(nullptr, kHttpSourceName, GST_RANK_PRIMARY + 100, http_source_get_type());
}

} // namespace vzt::media::gst
