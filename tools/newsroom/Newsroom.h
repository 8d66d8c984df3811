#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Url.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vzt::newsroom {

struct Request {
    QString method;
    /// The path and query exactly as they were sent.
    QString target;
    /// Decoded.
    QString path;
    /// Decoded; the first value of each name.
    QMap<QString, QString> query;
    /// By lower-case name.
    QMap<QString, QString> headers;
    QByteArray body;
    bool isSecure = false;
    /// The client's port, which tells its connections apart.
    int remotePort = 0;

    QString header(const QString& name) const { return headers.value(name.toLower()); }
};

/// A 200 answer to a GET gets an ETag, and honours "If-None-Match", and "Range" unless "If-Range" names another ETag.
struct Reply {
    QByteArray body;
    QString contentType = QStringLiteral("text/plain");
    int status = 200;
    QList<std::pair<QString, QString>> headers;

    static Reply withStatus(int status) { return {.status = status}; }
    static Reply redirect(const QString& location) { return {.status = 302, .headers = {{"Location", location}}}; }
    /// 404 when the file cannot be read.
    static Reply file(const QString& path, const QString& contentType);
};

enum class Ranges {
    Honoured,
    /// Sends the whole body with 200, as some servers do, still saying "Accept-Ranges: bytes".
    Ignored,
    /// Sends the whole body with 200 and says "Accept-Ranges: none".
    Refused,
};

/// What goes wrong on a path. Its spans are real time.
struct Fault {
    /// Answers this status, with `body` or none, instead of asking the route.
    std::optional<int> status;
    /// Replaces the body.
    std::optional<QByteArray> body;
    Seconds delay = 0s;
    /// Sends nothing at all until `release`.
    bool stall = false;
    /// Sends the head and this many bytes, and the rest after `release`.
    std::optional<qint64> stallAfter;
    std::optional<qint64> bytesPerSecond;
    /// Drops the connection after the head and this many bytes.
    std::optional<qint64> cutAfter;
    /// How a 200 answer to a GET treats a "Range" request.
    Ranges ranges = Ranges::Honoured;
    /// How many requests it strikes; all when absent.
    std::optional<int> times;
};

/// Every server that the application talks to, on loopback over HTTP and HTTPS. Safe on any thread.
///
/// Wherever a path selects requests, a trailing "*" stands for any rest.
class Newsroom {
public:
    /// Runs on one of the server's threads, beside others.
    using Handler = std::function<Reply(const Request&)>;

    /// Serves every desk's routes. Port 0 takes a free one; `isListening` tells whether another could be had.
    explicit Newsroom(int port = 0);
    ~Newsroom();

    bool isListening() const;
    /// Closes the ports, so that connections are refused.
    void stop();

    /// "http://127.0.0.1:PORT" and "https://127.0.0.1:PORT".
    QString address() const;
    QString secureAddress() const;
    Url url(const QString& target) const { return Url(address() + target); }

    /// Answers every method on `path`. A later route goes before an earlier one, so a test can replace any document.
    void route(const QString& path, Handler handler);
    void serve(const QString& path, Reply reply);

    /// Adds an entry to the application's configuration.
    void configure(const QString& key, const QString& value);
    /// Makes the configuration send `host`'s ports 80 and 443 here, under a certificate that names it.
    void adoptHost(const QString& host);
    QMap<QString, QString> configurationEntries() const;
    /// Points this process's own configuration at the newsroom.
    void applyConfiguration() const;

    void setFault(const QString& path, Fault fault);
    /// Lets the answers that are stalled now go on.
    void release();
    /// Removes every fault and releases.
    void clearFaults();

    /// The requests so far, in order of arrival.
    QList<Request> requests(const QString& path = QStringLiteral("*")) const;
    void clearRequests();
    /// The most requests that have been waiting for their answer at one time.
    int peakOpenRequests() const;

private:
    class Server;
    std::unique_ptr<Server> m_server;
};

} // namespace vzt::newsroom
