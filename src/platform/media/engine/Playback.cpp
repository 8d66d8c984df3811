#include "platform/media/engine/Playback.h"

#include "platform/http/Network.h"

#include <algorithm>

namespace vzt::media {
namespace {

constexpr auto kWatchInterval = 100ms;
/// Longer than the pause between two pictures or two blocks of sound.
constexpr Seconds kStarvation = 300ms;
constexpr int kMostSurveysForDuration = 20;
constexpr Seconds kScanStep = 250ms;

Error failure(ErrorCode code, const QString& description)
{
    return {kErrorDomain, int(code), description};
}

/// Feeds supply the addresses, and GStreamer would open far more than media files: cameras, for one.
std::optional<Error> refusalOf(const Url& url)
{
    if (!url.isWeb() && !url.isLocalFile())
        return failure(ErrorCode::BadAddress, "The address of the media is not valid.");
    if (url.isWeb() && http::network::isOffline())
        return failure(ErrorCode::NotConnected, "The Internet connection appears to be offline.");
    return std::nullopt;
}

/// Takes a copy, since a callback may replace the callbacks.
template <class Callback, class... Arguments>
void call(Callback callback, const Arguments&... arguments)
{
    if (callback)
        callback(arguments...);
}

} // namespace

Playback::Playback(const Url& url, Seconds startTimeout)
    : m_uri(url.toString())
    , m_refusal(refusalOf(url))
    , m_startTimeout(startTimeout)
{
}

Playback::Playback(const QByteArray& contents)
    : m_uri("data:application/octet-stream;base64," + QString::fromLatin1(contents.toBase64()))
{
}

Playback::~Playback()
{
    m_pipeline->close();
}

void Playback::setUp()
{
    m_pipeline = make<Pipeline>(m_uri, weak(this));
    if (m_refusal) {
        mainQueue().post(guarded(this, [this] { pipelineDidFail(*m_refusal); }));
        return;
    }
    m_bufferWatch.setInterval(kWatchInterval);
    // The report may end this object, which must not happen inside its timer's own event.
    m_bufferWatch.callOnTimeout([this] { mainQueue().post(guarded(this, [this] { watchBuffer(); })); });
    m_pipeline->open();
    steer();
}

void Playback::setCallbacks(Callbacks callbacks)
{
    m_callbacks = std::move(callbacks);
    mainQueue().post(guarded(this, [this] {
        if (!m_frame.isNull())
            call(m_callbacks.frame, m_frame);
        call(m_callbacks.changed);
    }));
}

void Playback::setRate(float rate)
{
    if (rate == m_rate || m_error)
        return;

    const Seconds from = position();
    const bool wasScanning = std::exchange(m_scan, std::nullopt).has_value();
    m_scanStep.stop();
    m_rate = rate;
    if (rate != 0 && rate != 1)
        startScan(from);
    else if (wasScanning)
        moveTo(from);
    else if (rate == 1 && m_isAtEnd)
        mainQueue().post(guarded(this, [this] {
            if (m_rate == 1 && m_isAtEnd)
                end();
        }));
    steer();
}

void Playback::seek(Seconds time)
{
    if (m_error || !std::isfinite(time.count()))
        return;
    if (m_scan)
        startScan(clamped(time));
    moveTo(time);
    steer();
}

Seconds Playback::position() const
{
    if (m_scan && isReady())
        return clamped(m_scan->position + (clock::uptime() - m_scan->uptime) * m_rate);
    if (isReady() && !isSeeking() && !m_isAtEnd)
        m_position = clamped(m_pipeline->position().value_or(m_position));
    return m_position;
}

bool Playback::awaitsDuration() const
{
    return m_survey.isFinite && !m_survey.duration && m_surveysWithoutDuration < kMostSurveysForDuration;
}

bool Playback::isLive() const
{
    return !m_survey.duration && !awaitsDuration();
}

Seconds Playback::clamped(Seconds time) const
{
    constexpr Seconds kLongest = 24h * 365;
    return std::clamp(time, Seconds(), duration().value_or(kLongest));
}

/// One seek runs at a time; of those asked for meanwhile only the last follows. A stalled one is not waited for.
void Playback::moveTo(Seconds time)
{
    m_position = clamped(time);
    m_isAtEnd = false;
    m_hasNewerTarget = m_seek == Seek::Requested || (m_seek == Seek::Running && !m_isStalled);
    if (!m_hasNewerTarget)
        m_seek = Seek::Waiting;
}

void Playback::finishSeek()
{
    m_seek = std::exchange(m_hasNewerTarget, false) ? Seek::Waiting : Seek::None;
}

void Playback::startScan(Seconds from)
{
    m_scan = Scan{from, clock::uptime()};
    m_scanStep.startRepeating(kScanStep, guarded(this, [this] { stepScan(); }));
}

void Playback::stepScan()
{
    if (!isReady())
        return;
    const Seconds target = position();
    if (m_rate > 0 && target == duration()) {
        end();
    } else if (m_rate < 0 && target == 0s) {
        setRate(0);
        call(m_callbacks.ended);
    } else {
        moveTo(target);
        steer();
    }
}

void Playback::end()
{
    m_position = duration().value_or(position());
    m_scan.reset();
    m_scanStep.stop();
    m_rate = 0;
    m_isAtEnd = true;
    m_isStalled = false;
    steer();
    call(m_callbacks.ended);
}

void Playback::adopt(const Pipeline::Survey& survey)
{
    if (survey.loadedRanges != m_survey.loadedRanges)
        m_patience.stop();
    // The pipeline has no answer in the middle of a seek.
    if (survey.duration || !m_survey.duration)
        m_survey = survey;
    if (awaitsDuration())
        ++m_surveysWithoutDuration;
}

/// A low buffer alone is no stall, since the decoders hold more; nor is a late picture, which a busy machine causes
/// too.
void Playback::watchBuffer()
{
    if (m_error)
        return;
    m_pipeline->requestSurvey();
    if (m_isPipelinePlaying && !isBufferFull() && m_pipeline->idleTime() > kStarvation) {
        m_isStalled = true;
        steerAndReport();
    }
}

void Playback::steer()
{
    if (m_error)
        return;
    if (isBufferFull())
        m_isStalled = false;

    if (m_hasPrerolled && m_seek == Seek::Waiting && isLive()) {
        // The pipeline would take it as a flush, and throw away what it holds: a jump a few seconds later.
        m_seek = Seek::None;
        m_hasNewerTarget = false;
    } else if (m_hasPrerolled && m_seek == Seek::Waiting) {
        m_seek = Seek::Requested;
        m_pipeline->seek(clamped(m_position));
    }
    const bool shouldPlay = m_hasPrerolled && m_rate != 0 && !m_isStalled && !m_isAtEnd;
    if (std::exchange(m_isPipelinePlaying, shouldPlay) != shouldPlay)
        m_pipeline->setPlaying(shouldPlay);

    if (m_survey.isFullyLoaded)
        m_bufferWatch.stop();
    else if (!m_bufferWatch.isActive())
        m_bufferWatch.start();

    const bool isWaitingForData = !m_hasPrerolled || (m_rate != 0 && m_isStalled);
    if (!isWaitingForData) {
        m_patience.stop();
    } else if (!m_patience.isActive()) {
        // Once the network has brought anything, the reader is shown that the movie is coming, and only silence ends
        // it.
        const Seconds patience = m_hasPrerolled || m_hasReceivedData ? kStallTimeout : m_startTimeout;
        m_patience.start(patience, guarded(this, [this] {
            pipelineDidFail(failure(ErrorCode::TimedOut, "The media took too long to arrive."));
        }));
    }
}

void Playback::steerAndReport()
{
    steer();
    call(m_callbacks.changed);
}

void Playback::pipelineDidPreroll(const Pipeline::Survey& survey)
{
    adopt(survey);
    if (!std::exchange(m_hasPrerolled, true) && m_scan)
        startScan(m_scan->position);
    if (m_seek == Seek::Running)
        finishSeek();
    steerAndReport();
}

void Playback::pipelineDidSurvey(const Pipeline::Survey& survey)
{
    if (!m_hasPrerolled)
        return;
    adopt(survey);
    steerAndReport();
}

void Playback::pipelineDidBuffer(int percent)
{
    if (std::exchange(m_bufferPercent, percent) < percent)
        m_patience.stop();
    steerAndReport();
}

void Playback::pipelineDidReceiveData()
{
    m_hasReceivedData = true;
    if (!m_patience.isActive())
        return;
    m_patience.stop();
    steer();
}

void Playback::pipelineWillSeek()
{
    m_seek = Seek::Running;
}

void Playback::pipelineDidRefuseSeek()
{
    finishSeek();
    steerAndReport();
}

void Playback::pipelineDidShowFrame(const QImage& frame)
{
    m_frame = frame;
    call(m_callbacks.frame, m_frame);
}

void Playback::pipelineDidEnd()
{
    // An end that a seek or a pause has overtaken comes again when playback gets there; a scan finds its own.
    if (!isSeeking() && !m_scan && m_rate != 0 && !m_isAtEnd)
        end();
}

void Playback::pipelineDidFail(const Error& error)
{
    m_position = position();
    m_error = error;
    m_rate = 0;
    m_isStalled = false;
    m_scan.reset();
    m_scanStep.stop();
    m_patience.stop();
    m_bufferWatch.stop();
    m_pipeline->close();
    call(m_callbacks.changed);
}

} // namespace vzt::media
