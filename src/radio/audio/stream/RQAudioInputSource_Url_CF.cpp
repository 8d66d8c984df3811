#include "radio/audio/stream/RQAudioInputSource_Url_CF.h"

#include "platform/foundation/Numbers.h"
#include "platform/foundation/Timer.h"
#include "radio/base/device/DeviceInfo.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/text/DrovellMiscUtil.h"

namespace vzt::radio {
namespace {

constexpr qsizetype kReadSize = 2048;
constexpr quint32 kDebugRangeRetryBytes = 300'000;
constexpr Seconds kFirstRelaunchDelay = 100ms;
constexpr Seconds kRelaunchDelay = 5s;
constexpr int kPartialContent = 206;
constexpr int kNotFound = 404;

std::optional<QString> lastValueAfter(const QString& prefix, const QString& query)
{
    std::optional<QString> value;
    for (const QString& component : query.split('&')) {
        if (component.startsWith(prefix))
            value = component.mid(prefix.size());
    }
    return value;
}

/// A URL that wraps another takes its deadline from that one. The service's deadlines are read in single precision.
double retryLimitOf(const Url& url)
{
    QString query = url.query().value_or(QString());
    if (const auto wrapped = lastValueAfter("url=", query))
        query = DrovellMiscUtil::urlDecode(*wrapped).value_or(QString());
    return float(doubleValue(lastValueAfter("e=", query).value_or(QString())));
}

} // namespace

RQAudioInputSource_Url_CF::RQAudioInputSource_Url_CF(const Url& url, Delegate delegate)
    : RQAudioInputSource(std::move(delegate))
    , m_url(url)
    , m_retryLimit(retryLimitOf(url))
    , m_userAgent(Settings::sharedSettings().clientUserAgent())
{
}

RQAudioInputSource_Url_CF::~RQAudioInputSource_Url_CF()
{
    RQAudioInputSource_Url_CF::cancel();
}

void RQAudioInputSource_Url_CF::setUp()
{
    m_networkWatch = Settings::sharedSettings().observeNetworkConnectionType(
        guarded(this, [this] { onNetworkConnectionTypeChanged(); }));
}

bool RQAudioInputSource_Url_CF::equalToInputSource(const RQAudioInputSource& other) const
{
    const auto* source = dynamic_cast<const RQAudioInputSource_Url_CF*>(&other);
    return source && source->m_url == m_url;
}

QString RQAudioInputSource_Url_CF::description() const
{
    return stringWithFormat("<%@: 0x%x%@>",
        {"RQAudioInputSource_Url_CF", this, m_url ? stringWithFormat("; url = %@", {m_url}) : QString()});
}

void RQAudioInputSource_Url_CF::launchSource()
{
    const Settings& settings = Settings::sharedSettings();
    if (const std::lock_guard lock(m_mutex); !settings.haveNetworkConnection()) {
        RQ_INFO(RQAudioInputSource_Url_CF, "Delay audio download pending network connection");
        m_pendingNetwork = true;
        return;
    }

    const Seconds delay(settings.debugForceSlowConnection());
    if (delay > 0s)
        RQ_INFO(RQAudioInputSource_Url_CF, "Forcing slow delay on <%@> %0.2f seconds", this, delay.count());
    after(delay, guarded(this, [this, number = m_requestNumber.load()] {
        if (isCurrent(number))
            openReadStream();
    }));
}

void RQAudioInputSource_Url_CF::onNetworkConnectionTypeChanged()
{
    std::unique_lock lock(m_mutex);
    if (!Settings::sharedSettings().haveNetworkConnection() || !std::exchange(m_pendingNetwork, false))
        return;
    lock.unlock();
    RQ_INFO(RQAudioInputSource_Url_CF, "Restart pending audio download");
    launchSource();
}

void RQAudioInputSource_Url_CF::openReadStream()
{
    if (!m_url.isWeb()) {
        RQ_ERROR(RQAudioInputSource_Url_CF, "Could not open read stream");
        return fail(http::CannotConnectToHost);
    }

    const std::lock_guard lock(m_mutex);
    Q_ASSERT_X(!m_stream, "openReadStream", "Download stream already initialized");
    const auto event = [this, number = m_requestNumber.load()](auto handler) {
        return guarded(this, [this, number, handler](const auto&... arguments) {
            if (isCurrent(number) && !m_finished)
                (this->*handler)(arguments...);
        });
    };
    m_finished = false;
    m_streamLoop = RunLoop::current();
    m_stream = make<http::Connection>(nextRequest(),
        http::Connection::Events{
            .didReceiveResponse = event(&RQAudioInputSource_Url_CF::didReceiveResponse),
            .didReceiveData = event(&RQAudioInputSource_Url_CF::didReceiveData),
            .didFinish = event(&RQAudioInputSource_Url_CF::didReachEnd),
            .didFail = event(&RQAudioInputSource_Url_CF::didFail),
        });
    showNetworkActivityIndicator();
    RQ_INFO(RQAudioInputSource_Url_CF, "Connecting to audio source");
    m_stream->start();
}

http::Request RQAudioInputSource_Url_CF::nextRequest()
{
    m_thisByteStart = m_totalBytesDownloaded;
    m_thisBytesDownloaded = 0;
    m_thisBytesExpected = 0;
    m_hasResponse = false;

    http::Request request{.url = m_url};
    if (m_thisByteStart > 0)
        request.headers.set("Range", stringWithFormat("bytes=%u-", {m_thisByteStart}));
    request.headers.set("User-Agent", m_userAgent);
    return request;
}

void RQAudioInputSource_Url_CF::cancel()
{
    std::unique_lock lock(m_mutex);
    ++m_requestNumber;
    m_finished = true;
    auto stream = std::exchange(m_stream, nullptr);
    const auto loop = std::exchange(m_streamLoop, nullptr);
    lock.unlock();
    if (!stream)
        return;

    hideNetworkActivityIndicator();
    if (loop->isCurrent())
        stream->cancel();
    else
        loop->post([stream = std::move(stream)] { stream->cancel(); });
}

void RQAudioInputSource_Url_CF::didReceiveResponse(const http::Response& response)
{
    RQ_INFO(RQAudioInputSource_Url_CF, "First bytes received");
    if (response.statusCode == kNotFound) {
        RQ_ERROR(RQAudioInputSource_Url_CF, "File does not exist (404)");
        return fail(kFileDoesNotExist);
    }
    if (!response.isSuccess())
        return streamDidFail();

    m_hasResponse = true;
    m_bytesToSkip = response.statusCode == kPartialContent ? 0 : m_thisByteStart;
    m_thisBytesExpected = response.expectedContentLength().value_or(0);
    if (m_thisByteStart == 0)
        m_totalBytesExpected = m_thisBytesExpected;
}

void RQAudioInputSource_Url_CF::didReceiveData(QByteArrayView data)
{
    const int number = m_requestNumber;
    for (qsizetype offset = 0; offset < data.size() && isCurrent(number) && !handlesDebugEvent(); offset += kReadSize)
        takePiece(data.sliced(offset, std::min(kReadSize, data.size() - offset)));
}

void RQAudioInputSource_Url_CF::takePiece(QByteArrayView piece)
{
    m_thisBytesDownloaded += piece.size();
    const qsizetype skipped = std::min<qsizetype>(m_bytesToSkip, piece.size());
    m_bytesToSkip -= skipped;
    if (skipped == piece.size())
        return;
    m_totalBytesDownloaded += piece.size() - skipped;
    m_contiguousRetries = 0;
    deliver(piece.sliced(skipped));
}

/// Whether a debug switch has put a failure or an end in the place of the present event.
bool RQAudioInputSource_Url_CF::handlesDebugEvent()
{
    Settings& settings = Settings::sharedSettings();
    if (settings.debugForceTrackEnd.exchange(false)) {
        didReachEnd();
        return true;
    }
    if (!settings.debugForceRangeRetry || m_thisBytesDownloaded <= kDebugRangeRetryBytes)
        return false;
    RQ_ERROR(RQAudioInputSource_Url_CF,
        "Forcing error to test range retry - total/expected(%u/%u) this/expected(%u/%u)", bytesLoaded(),
        bytesExpected(), m_thisBytesDownloaded, m_thisBytesExpected);
    streamDidFail();
    return true;
}

void RQAudioInputSource_Url_CF::didReachEnd()
{
    if (m_thisBytesDownloaded < m_thisBytesExpected || m_bytesToSkip > 0) {
        RQ_ERROR(RQAudioInputSource_Url_CF, "Stream terminated early - recvd(%u) expected(%u)", m_thisBytesDownloaded,
            m_thisBytesExpected);
        return retryOrFail(http::ConnectionLost);
    }
    RQ_INFO(RQAudioInputSource_Url_CF, "Stream terminated");
    m_finished = true;
    deliver(std::nullopt);
}

void RQAudioInputSource_Url_CF::didFail(const Error& error)
{
    if (!m_hasResponse || error.code != http::ConnectionLost)
        return streamDidFail();
    if (m_thisBytesDownloaded < m_thisBytesExpected)
        return didReachEnd();
    RQ_ERROR(RQAudioInputSource_Url_CF, "Could not read from stream");
    retryOrFail(http::ConnectionLost);
}

void RQAudioInputSource_Url_CF::streamDidFail()
{
    RQ_ERROR(RQAudioInputSource_Url_CF, "Read stream failed - retrying");
    retryOrFail(http::CannotConnectToHost);
}

void RQAudioInputSource_Url_CF::retryOrFail(int code)
{
    if (!attemptRetryOnFailure())
        fail(code);
}

void RQAudioInputSource_Url_CF::fail(int code)
{
    m_finished = true;
    notifyError({http::kErrorDomain, code});
}

bool RQAudioInputSource_Url_CF::attemptRetryOnFailure()
{
    const double now = clock::secondsSince1970();
    const bool canRetry = m_retryLimit > now;
    RQ_ERROR(RQAudioInputSource_Url_CF, "Can retry (%@) (%f, %f)", canRetry ? "YES" : "NO", m_retryLimit, now);
    if (!canRetry) {
        RQ_ERROR(RQAudioInputSource_Url_CF, "Not attempting retry");
        return false;
    }
    RQ_ERROR(RQAudioInputSource_Url_CF, "Attempt retry");
    cancel();
    mainQueue().post(guarded(this, [this] { performRelaunch(); }));
    return true;
}

void RQAudioInputSource_Url_CF::performRelaunch()
{
    after(m_contiguousRetries++ == 0 ? kFirstRelaunchDelay : kRelaunchDelay, guarded(this, [this] { launchSource(); }));
}

} // namespace vzt::radio
