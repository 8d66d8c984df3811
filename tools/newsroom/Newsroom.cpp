/*
 * Runs a small web server on two loopback ports, plain and TLS, that answers from registered
 * routes and can misbehave on request. Both listeners call `Server::answer` on their connection
 * threads, which logs the request, applies a matching fault, runs the handler without the lock and
 * sees to entity tags and ranges; `pace` then governs how the body leaves. One mutex guards what
 * these threads share with the public methods, and `changed` wakes the waiting ones after a
 * release or a stop. Construction binds the ports, opens the desks and only then starts to accept.
 */
#include "tools/newsroom/Newsroom.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "tools/newsroom/Certificate.h"
#include "tools/newsroom/Desks.h"
#include "tools/newsroom/Listener.h"

#include <QRegularExpression>
#include <QTemporaryFile>

#include <condition_variable>
#include <csignal>
#include <mutex>

namespace vzt::newsroom {
namespace {

bool selects(const QString& pattern, const QString& path)
{
    return pattern.endsWith('*') ? path.startsWith(QStringView(pattern).chopped(1)) : path == pattern;
}

QString entityTagOf(Reply& reply)
{
    for (const auto& [name, value] : reply.headers) {
        if (name.compare("ETag", Qt::CaseInsensitive) == 0)
            return value;
    }
    const size_t hash = std::hash<std::string_view>()({reply.body.constData(), size_t(reply.body.size())});
    return reply.headers.emplace_back("ETag", '"' + QString::number(hash, 16) + '"').second;
}

void applyRange(const QString& range, Reply& reply)
{
    static const auto& pattern = *new QRegularExpression(R"(^bytes=(\d*)-(\d*)$)");
    const auto match = pattern.match(range);
    if (!match.hasMatch())
        return;

    // For 1000 bytes, `bytes=0-99` gives 0 to 99, `bytes=900-` gives 900 to 999 and `bytes=-200`
    // gives 800 to 999. `bytes=1000-` starts past the last byte, 999, and is answered with 416.
    const qint64 size = reply.body.size();
    const bool isSuffix = match.captured(1).isEmpty();
    const qint64 stated = match.captured(2).toLongLong();
    const qint64 first = isSuffix ? std::max<qint64>(size - stated, 0) : match.captured(1).toLongLong();
    const qint64 last = isSuffix || match.captured(2).isEmpty() ? size - 1 : std::min(stated, size - 1);
    if (first > last) {
        reply = {.status = 416, .headers = {{"Content-Range", QString("bytes */%1").arg(size)}}};
        return;
    }
    reply.status = 206;
    reply.body = reply.body.mid(first, last - first + 1);
    reply.headers.append({"Content-Range", QString("bytes %1-%2/%3").arg(first).arg(last).arg(size)});
}

void applyConditions(const Request& request, Reply& reply, Ranges ranges)
{
    if (reply.status != 200 || (request.method != "GET" && request.method != "HEAD"))
        return;

    reply.headers.emplace_back("Accept-Ranges", ranges == Ranges::Refused ? "none" : "bytes");
    const QString entityTag = entityTagOf(reply);
    if (entityTag == request.header("If-None-Match")) {
        reply.status = 304;
        reply.body.clear();
    } else if (const QString condition = request.header("If-Range");
               ranges == Ranges::Honoured && (condition.isEmpty() || condition == entityTag)) {
        // A range of what has changed since would not fit onto what the client has: it gets the whole anew.
        applyRange(request.header("Range"), reply);
    }
}

} // namespace

Reply Reply::file(const QString& path, const QString& contentType)
{
    const auto contents = files::read(path);
    return contents ? Reply{*contents, contentType} : withStatus(404);
}

class Newsroom::Server {
public:
    explicit Server(int port)
        : plain(port, nullptr, [this](const Request& request) { return answer(request); })
        , secure(0, &certificate, [this](const Request& request) { return answer(request); })
    {
        certificateFile.open();
    }

    void start()
    {
        isStarted = true;
        // The desks have adopted their hosts by now, so the first handshake already sees a
        // certificate that names them.
        renewCertificate();
        plain.start();
        secure.start();
    }

    void stop()
    {
        // Waiters have to wake before the listeners are stopped, since those join the threads. The
        // lock is let go first because an answer needs it to finish.
        std::unique_lock lock(mutex);
        isStopping = true;
        changed.notify_all();
        lock.unlock();
        plain.stop();
        secure.stop();
    }

    // Takes no lock: `adoptHost` calls it with the mutex held, and a second lock would never be
    // granted. The file keeps its name, so the published path stays good.
    void renewCertificate()
    {
        certificate = Certificate(hosts);
        secure.setCertificate(certificate);
        certificateFile.resize(0);
        certificateFile.write(certificate.toPem());
        certificateFile.flush();
    }

    mutable std::mutex mutex;
    std::condition_variable changed;
    QList<std::pair<QString, std::shared_ptr<Handler>>> routes;
    QList<std::pair<QString, Fault>> faults;
    QList<Request> log;
    QMap<QString, QString> entries;
    QStringList hosts;
    // A count rather than a flag: a waiter compares it with the value it noted, so a release frees
    // those waiting now and not those that arrive later.
    int releases = 0;
    int open = 0;
    int peakOpen = 0;
    bool isStarted = false;
    bool isStopping = false;

    Certificate certificate{{}};
    QTemporaryFile certificateFile;
    // The listeners stand last, so they are destroyed first and their threads are gone before the
    // members that these use. `certificate` has to exist before `secure` installs it.
    Listener plain;
    Listener secure;

private:
    Delivery answer(const Request& request)
    {
        std::unique_lock lock(mutex);
        log.append(request);
        peakOpen = std::max(peakOpen, ++open);
        const Fault fault = takeFault(request.path);
        const int releasesAtArrival = releases;
        changed.wait_for(lock, fault.delay, [&] { return isStopping; });
        changed.wait(lock, [&] { return !fault.stall || isStopping || releases != releasesAtArrival; });
        const auto handler = handlerFor(request.path);
        // The release that ended a stall is spent: if the count went from 3 to 4, a later
        // `stallAfter` waits for 5. Without a stall the count at arrival holds, so a release
        // during the delay still counts.
        const int releasesAtAnswer = fault.stall ? releases : releasesAtArrival;
        // Handlers run without the lock, so a slow one does not hold up other requests and may
        // itself add routes. The shared pointer keeps it alive meanwhile.
        lock.unlock();

        Reply reply = fault.status ? Reply::withStatus(*fault.status)
            : handler              ? (*handler)(request)
                                   : Reply::withStatus(404);
        if (fault.body)
            reply.body = *fault.body;
        applyConditions(request, reply, fault.ranges);

        lock.lock();
        --open;
        return {reply, [this, fault, releasesAtAnswer](qint64 sent) { return pace(fault, sent, releasesAtAnswer); }};
    }

    std::shared_ptr<Handler> handlerFor(const QString& path) const
    {
        // Searched from the end, so a route added later overrides an earlier one.
        const auto route
            = std::find_if(routes.rbegin(), routes.rend(), [&](auto& entry) { return selects(entry.first, path); });
        return route == routes.rend() ? nullptr : route->second;
    }

    Fault takeFault(const QString& path)
    {
        for (auto entry = faults.rbegin(); entry != faults.rend(); ++entry) {
            Fault& fault = entry->second;
            // An absent `times` means without limit, while 0 means used up, and the search goes on
            // to older faults.
            if (!selects(entry->first, path) || fault.times == 0)
                continue;
            if (fault.times)
                --*fault.times;
            return fault;
        }
        return {};
    }

    qint64 pace(const Fault& fault, qint64 sent, int releasesAtAnswer)
    {
        constexpr int kPiecesPerSecond = 20;

        std::unique_lock lock(mutex);
        // With `cutAfter` 4 and a body of 10, the first call allows 4 and the second 0, which
        // drops the connection.
        qint64 allowed = fault.cutAfter.value_or(std::numeric_limits<qint64>::max()) - sent;
        if (fault.stallAfter && sent < *fault.stallAfter)
            allowed = std::min(allowed, *fault.stallAfter - sent);
        else if (fault.stallAfter)
            changed.wait(lock, [&] { return isStopping || releases != releasesAtAnswer; });

        if (fault.bytesPerSecond) {
            // 1000 bytes a second leave as 50 each 0.05 s. At 10 a second the piece would round
            // down to 0, so it is raised to 1, sent each 0.1 s.
            allowed = std::min(allowed, std::max<qint64>(*fault.bytesPerSecond / kPiecesPerSecond, 1));
            changed.wait_for(
                lock, Seconds(double(allowed) / double(*fault.bytesPerSecond)), [&] { return isStopping; });
        }
        return isStopping ? 0 : allowed;
    }
};

Newsroom::Newsroom(int port)
    : m_server(std::make_unique<Server>(port))
{
    std::signal(SIGPIPE, SIG_IGN); // A client may hang up in mid-answer.
    configure("network/certificate", m_server->certificateFile.fileName());
    // Needs the ports, which the server has bound already, and comes before `start` so that no
    // request finds a desk missing.
    openDesks(*this);
    m_server->start();
}

Newsroom::~Newsroom()
{
    stop();
}

bool Newsroom::isListening() const
{
    const std::lock_guard lock(m_server->mutex);
    return m_server->plain.port() > 0 && m_server->secure.port() > 0 && !m_server->isStopping;
}

void Newsroom::stop()
{
    m_server->stop();
}

QString Newsroom::address() const
{
    return QString("http://127.0.0.1:%1").arg(m_server->plain.port());
}

QString Newsroom::secureAddress() const
{
    return QString("https://127.0.0.1:%1").arg(m_server->secure.port());
}

void Newsroom::route(const QString& path, Handler handler)
{
    const std::lock_guard lock(m_server->mutex);
    m_server->routes.append({path, std::make_shared<Handler>(std::move(handler))});
}

void Newsroom::serve(const QString& path, Reply reply)
{
    route(path, [reply = std::move(reply)](const Request&) { return reply; });
}

void Newsroom::configure(const QString& key, const QString& value)
{
    const std::lock_guard lock(m_server->mutex);
    m_server->entries.insert(key, value);
}

void Newsroom::adoptHost(const QString& host)
{
    // `configure` locks the mutex itself, so these come before the lock below.
    configure("hosts/" + host + ":80", address().section("//", 1));
    configure("hosts/" + host + ":443", secureAddress().section("//", 1));

    const std::lock_guard lock(m_server->mutex);
    m_server->hosts.append(host);
    if (m_server->isStarted)
        m_server->renewCertificate();
}

QMap<QString, QString> Newsroom::configurationEntries() const
{
    const std::lock_guard lock(m_server->mutex);
    return m_server->entries;
}

void Newsroom::applyConfiguration() const
{
    const auto entries = configurationEntries();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
        configuration::setValue(entry.key(), entry.value());
}

void Newsroom::setFault(const QString& path, Fault fault)
{
    const std::lock_guard lock(m_server->mutex);
    // Replacing moves the fault to the end, where `takeFault` looks first.
    m_server->faults.removeIf([&](const auto& entry) { return entry.first == path; });
    m_server->faults.append({path, std::move(fault)});
}

void Newsroom::release()
{
    const std::lock_guard lock(m_server->mutex);
    ++m_server->releases;
    m_server->changed.notify_all();
}

void Newsroom::clearFaults()
{
    std::unique_lock lock(m_server->mutex);
    m_server->faults.clear();
    // `release` takes the lock itself. It is called because a stalled request holds its own copy
    // of the fault and would wait on.
    lock.unlock();
    release();
}

QList<Request> Newsroom::requests(const QString& path) const
{
    const std::lock_guard lock(m_server->mutex);
    QList<Request> found;
    std::ranges::copy_if(std::as_const(m_server->log), std::back_inserter(found),
        [&](const Request& request) { return selects(path, request.path); });
    return found;
}

void Newsroom::clearRequests()
{
    const std::lock_guard lock(m_server->mutex);
    m_server->log.clear();
}

int Newsroom::peakOpenRequests() const
{
    const std::lock_guard lock(m_server->mutex);
    return m_server->peakOpen;
}

} // namespace vzt::newsroom
