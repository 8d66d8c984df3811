/*
 * Runs transfers with libcurl on one background thread and reports them through the callbacks of
 * `Transfer`. `start` queues a transfer and wakes the thread, which wraps it in a
 * `RunningTransfer`, drives it and checks it for cancellation, silence and being offline. The head
 * is reported once, ahead of the data, and `onEnd` comes last. The mutex guards only the queue;
 * the running transfers belong to the thread, so a slow callback holds up all the others.
 */
#include "platform/http/Transfer.h"

#include "platform/foundation/Configuration.h"
#include "platform/http/Network.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>

namespace vzt::http {
namespace {

using RealClock = std::chrono::steady_clock;

// For failures only; `endFinished` sorts out CURLE_OK first, which would otherwise land in the
// default.
ErrorCode errorCodeOf(CURLcode result)
{
    switch (result) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING: return BadServerResponse;
    case CURLE_URL_MALFORMAT: return BadUrl;
    case CURLE_OPERATION_TIMEDOUT: return TimedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return CannotFindHost;
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR: return CannotConnectToHost;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return CertificateUntrusted;
    default: return ConnectionLost;
    }
}

/// A transfer while libcurl runs it.
class RunningTransfer {
public:
    // libcurl gets `this` as callback context, so the object must stay at its address. Redirect
    // following is left off, so a 3xx ends the transfer like any other answer. Signals are off
    // because libcurl runs beside other threads, and a proxy's CONNECT fields are kept away from
    // `takeHeaderLine`, which would take them for the server's.
    explicit RunningTransfer(std::shared_ptr<Transfer> transfer)
        : m_transfer(std::move(transfer))
    {
        set(CURLOPT_URL, request().url.toString());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_PATH_AS_IS, 1L);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
        set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        set(CURLOPT_BUFFERSIZE, kChunkSize);
        set(CURLOPT_HEADERFUNCTION, &deliver<&RunningTransfer::takeHeaderLine>);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_WRITEFUNCTION, &deliver<&RunningTransfer::takeData>);
        set(CURLOPT_WRITEDATA, this);
        setRoute();
        setMethodAndBody();
        setHeaders();
        setLogin();
        noteActivity();
    }

    // The handle goes first, as it refers to both lists.
    ~RunningTransfer()
    {
        curl_easy_cleanup(m_handle);
        curl_slist_free_all(m_headers);
        curl_slist_free_all(m_route);
    }

    CURL* handle() const { return m_handle; }
    bool isCancelled() const { return m_transfer->isCancelled; }

    /// The platform clock can jump, and a server deserves a moment of real time to answer even then.
    bool hasTimedOut() const
    {
        // If the clock jumps by an hour under a limit of 60 s, the server still gets 1 s of real
        // silence; a limit of 0.5 s needs only 0.5 s.
        constexpr Seconds kRealGrace = 1s;
        const Seconds limit = request().timeout;
        return limit > 0s && clock::uptime() - m_activeAt >= limit
            && RealClock::now() - m_reallyActiveAt >= std::min(limit, kRealGrace);
    }

    void end(std::optional<ErrorCode> error)
    {
        // Success without a readable status is no HTTP answer.
        if (!error && !m_head.statusCode)
            error = BadServerResponse;
        if (!error) {
            // Reports a head that is still held back, such as a refused login's 401 without a
            // body.
            reportHead();
            noteDownload();
        }
        m_transfer->onEnd(error);
    }

private:
    static constexpr long kChunkSize = 64 * 1024;

    /// For the estimate of what the link carries, which chooses how much a video starts with.
    void noteDownload() const
    {
        curl_off_t bytes = 0;
        curl_off_t firstByte = 0;
        curl_off_t last = 0;
        // Both times count in microseconds from the transfer's start, so the difference leaves out
        // connecting and waiting: 300000 and 800000 give 0.5 s.
        if (curl_easy_getinfo(m_handle, CURLINFO_SIZE_DOWNLOAD_T, &bytes) == CURLE_OK
            && curl_easy_getinfo(m_handle, CURLINFO_STARTTRANSFER_TIME_T, &firstByte) == CURLE_OK
            && curl_easy_getinfo(m_handle, CURLINFO_TOTAL_TIME_T, &last) == CURLE_OK)
            network::noteDownload(bytes, std::chrono::microseconds(last - firstByte));
    }

    // Makes a plain function for libcurl out of each member function. The element size is always
    // 1, so `length` is the byte count. The bytes are copied, since the buffer is libcurl's, and
    // returning any other number would abort the transfer.
    template <void (RunningTransfer::*take)(QByteArray)>
    static size_t deliver(char* bytes, size_t, size_t length, void* context)
    {
        auto* self = static_cast<RunningTransfer*>(context);
        self->noteActivity();
        (self->*take)(QByteArray(bytes, qsizetype(length)));
        return length;
    }

    const Request& request() const { return m_transfer->request; }

    template <class Value>
    void set(CURLoption option, Value value)
    {
        curl_easy_setopt(m_handle, option, value);
    }
    // libcurl copies strings, so the temporary may go. It does not copy lists or the request body.
    void set(CURLoption option, const QString& text) { set(option, text.toUtf8().constData()); }

    void setRoute()
    {
        const Url& url = request().url;
        const bool isSecure = url.scheme().toLower() == "https";
        const QString host = url.host().toLower();
        const QString endpoint = host + ':' + QString::number(url.port().value_or(isSecure ? 443 : 80));
        const QString mapped = configuration::value("hosts/" + endpoint);
        if (!mapped.isEmpty()) {
            m_route = curl_slist_append(nullptr, qUtf8Printable(endpoint + ':' + mapped));
            set(CURLOPT_CONNECT_TO, m_route);
        }
        // An empty proxy also overrides one from the environment, which could not reach a local
        // address meant for this machine.
        if (!mapped.isEmpty() || network::isLoopbackHost(host))
            set(CURLOPT_PROXY, "");

        // This replaces the system's bundle, but its folder of the same certificates stays in force.
        if (const QString certificate = configuration::value("network/certificate"); !certificate.isEmpty())
            set(CURLOPT_CAINFO, certificate);
    }

    void setMethodAndBody()
    {
        const QString& method = request().method;
        // Tells libcurl to expect no body; with just the method's name it would wait for one.
        if (method == "HEAD")
            return set(CURLOPT_NOBODY, 1L);
        // The body is read in place from the request, which `m_transfer` keeps alive. Its size is
        // given because it may contain zero bytes. Post fields alone would mean POST, so the
        // custom method restores PUT and others.
        if (!request().body.isEmpty() || method == "POST" || method == "PUT") {
            set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request().body.size()));
            set(CURLOPT_POSTFIELDS, request().body.constData());
        }
        set(CURLOPT_CUSTOMREQUEST, method);
    }

    void setHeaders()
    {
        // To libcurl "Name:" means "do not add your own", and "Name;" an empty value.
        const auto append
            = [this](const QString& line) { m_headers = curl_slist_append(m_headers, qUtf8Printable(line)); };
        for (const auto& [name, value] : request().headers)
            append(value.isEmpty() ? name + ';' : name + ": " + value);
        // libcurl would add a form's content type to any body, and "Expect: 100-continue" to large
        // ones.
        for (const QString name : {"Content-Type", "Expect"}) {
            if (!request().headers.contains(name))
                append(name + ':');
        }
        set(CURLOPT_HTTPHEADER, m_headers);
    }

    void setLogin()
    {
        if (const auto& login = m_transfer->login) {
            set(CURLOPT_HTTPAUTH, login->method == Challenge::Method::Digest ? CURLAUTH_DIGEST : CURLAUTH_BASIC);
            set(CURLOPT_USERNAME, login->credential.user);
            set(CURLOPT_PASSWORD, login->credential.password);
        }
    }

    // Runs at the start and for each piece that arrives, so the limit bounds silence, not
    // duration: under 60 s, a download that brings something every 30 s goes on.
    void noteActivity()
    {
        m_activeAt = clock::uptime();
        m_reallyActiveAt = RealClock::now();
    }

    void takeHeaderLine(QByteArray bytes)
    {
        const QString line = QString::fromLatin1(bytes).trimmed();
        // Trailers after the body come through the same callback and are dropped.
        if (m_isHeadReported)
            return;
        if (line.startsWith("HTTP/")) {
            // Each status line starts afresh, so the fields of a 100 or of a digest's first 401 do
            // not mix with the final ones.
            m_head = {.url = request().url, .statusCode = line.section(' ', 1, 1).toInt()};
        } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
            const QString name = line.left(colon);
            const QString value = line.mid(colon + 1).trimmed();
            m_head.headers.add(name, value);
            if (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
                m_head.cookieFields.append(value);
        } else if (line.isEmpty() && !mayBeInterim()) {
            reportHead();
        }
    }

    /// A digest login begins with a 401 that libcurl answers by itself.
    bool mayBeInterim() const { return m_head.statusCode < 200 || (m_head.statusCode == 401 && m_transfer->login); }

    void takeData(QByteArray bytes)
    {
        // Data means that this head is the final one, so a 401 held back by `mayBeInterim` goes
        // out before it.
        reportHead();
        if (!bytes.isEmpty())
            m_transfer->onData(std::move(bytes));
    }

    void reportHead()
    {
        if (!std::exchange(m_isHeadReported, true))
            m_transfer->onHead(m_head);
    }

    std::shared_ptr<Transfer> m_transfer;
    CURL* m_handle = curl_easy_init();
    curl_slist* m_headers = nullptr;
    curl_slist* m_route = nullptr;
    Response m_head;
    bool m_isHeadReported = false;
    Seconds m_activeAt;
    RealClock::time_point m_reallyActiveAt;
};

class TransferThread {
public:
    static TransferThread& shared()
    {
        // Never deleted, because the detached thread uses it until the process ends.
        static auto& thread = *new TransferThread;
        return thread;
    }

    void add(std::shared_ptr<Transfer> transfer)
    {
        const std::lock_guard lock(m_mutex);
        m_arrivals.push_back(std::move(transfer));
        wake();
    }

    // Unlike the other multi calls here, this may come from any thread. A wake sent before the
    // poll begins is not lost: that poll returns at once.
    void wake() { curl_multi_wakeup(m_multi); }

private:
    static constexpr long kIdleConnections = 16;
    /// How often running transfers are checked for silence and for the network going away.
    static constexpr int kWatchMilliseconds = 100;

    TransferThread()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
        curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, kIdleConnections);
        // Last, as the thread uses `m_multi` immediately.
        std::thread([this] { run(); }).detach();
    }

    [[noreturn]] void run()
    {
        pthread_setname_np(pthread_self(), "http");
        for (;;) {
            admitArrivals();
            // Before performing, so a transfer cancelled while queued ends without touching the
            // network.
            dropUnwanted();
            int stillRunning = 0;
            curl_multi_perform(m_multi, &stillRunning);
            endFinished();
            // Going offline and falling silent wake nobody, hence the short wait while something
            // runs.
            curl_multi_poll(m_multi, nullptr, 0, m_running.empty() ? INT_MAX : kWatchMilliseconds, nullptr);
        }
    }

    void admitArrivals()
    {
        std::unique_lock lock(m_mutex);
        // Emptied in one step, so `add` does not wait while handles are set up.
        auto arrivals = std::exchange(m_arrivals, {});
        lock.unlock();

        for (auto& transfer : arrivals) {
            auto running = std::make_unique<RunningTransfer>(std::move(transfer));
            CURL* handle = running->handle();
            curl_multi_add_handle(m_multi, handle);
            m_running.emplace(handle, std::move(running));
        }
    }

    void dropUnwanted()
    {
        for (auto next = m_running.begin(); next != m_running.end();) {
            // Moves on before `end` takes the entry out of the map, which leaves the other
            // iterators valid.
            const auto& [handle, running] = *next++;
            if (running->isCancelled())
                end(handle, Cancelled);
            else if (network::isOffline())
                end(handle, NotConnectedToInternet);
            else if (running->hasTimedOut())
                end(handle, TimedOut);
        }
    }

    void endFinished()
    {
        int waiting = 0;
        while (const CURLMsg* message = curl_multi_info_read(m_multi, &waiting)) {
            // Copied first, since removing the handle in `end` invalidates the message.
            const CURLcode result = message->data.result;
            end(message->easy_handle, result == CURLE_OK ? std::nullopt : std::optional(errorCodeOf(result)));
        }
    }

    void end(CURL* handle, std::optional<ErrorCode> error)
    {
        // The handle must leave the multi before it is cleaned up. The extracted entry lives
        // through its own `end` and is destroyed right after.
        curl_multi_remove_handle(m_multi, handle);
        m_running.extract(handle).mapped()->end(error);
    }

    CURLM* m_multi = nullptr;
    std::map<CURL*, std::unique_ptr<RunningTransfer>> m_running;

    std::mutex m_mutex;
    std::vector<std::shared_ptr<Transfer>> m_arrivals;
};

} // namespace

void Transfer::start(std::shared_ptr<Transfer> transfer)
{
    TransferThread::shared().add(std::move(transfer));
}

void Transfer::cancel()
{
    // Set before waking, so the thread finds it when it looks. `onEnd` still comes, with
    // `Cancelled`, unless the transfer ends otherwise first.
    isCancelled = true;
    TransferThread::shared().wake();
}

} // namespace vzt::http
