/*
 * Queues events, sends them in batches and mirrors the queue to a file. An event goes from post
 * through enqueue into m_waiting, and send moves all that waits into m_sending, so one batch at
 * most is under way. After the answer, didSend drops the batch or puts it back, and schedules the
 * next.
 */
#include "clients/reporting/EventOutbox.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Files.h"
#include "platform/http/Connection.h"

#include <QJsonDocument>
#include <QMessageAuthenticationCode>

namespace vzt {
namespace {

constexpr Seconds kTimeout = 20s;
constexpr qint64 kLargestAnswer = 64 << 10;

http::Request batchRequest(const ServiceEndpoint& endpoint, const QJsonArray& events)
{
    http::Request request{.url = endpoint.url, .method = "POST", .timeout = kTimeout, .handlesCookies = false};
    const QJsonObject batch{{"device", device::vendorIdentifier()}, {"events", events}};
    request.body = QJsonDocument(batch).toJson(QJsonDocument::Compact);
    request.headers.set("Content-Type", "application/json");
    if (!endpoint.key.isEmpty())
        request.headers.set("X-Api-Key", endpoint.key);
    // The code covers the exact bytes of the body, so the body must be complete before this and
    // stay unchanged after it.
    if (!endpoint.secret.isEmpty()) {
        const auto code
            = QMessageAuthenticationCode::hash(request.body, endpoint.secret.toUtf8(), QCryptographicHash::Sha256);
        request.headers.set("X-Signature", QString::fromLatin1(code.toHex()));
    }
    return request;
}

/// A batch that the server refused would be refused again, and would hold up every later one.
bool isWorthRepeating(const http::Result& result)
{
    // No HTTP answer carries status 0, so it means that none arrived. A 503 is repeated, while a
    // 400 is given up.
    const int status = result.response.statusCode;
    return status == 0 || status == 408 || status == 429 || status >= 500;
}

QJsonArray joined(QJsonArray first, const QJsonArray& second)
{
    for (const QJsonValue& event : second)
        first.append(event);
    return first;
}

} // namespace

ServiceEndpoint ServiceEndpoint::configured(const QString& section)
{
    const auto entries = configuration::section(section);
    return {Url(entries.value("url")), entries.value("key"), entries.value("secret")};
}

EventOutbox::EventOutbox(const QString& name, std::function<ServiceEndpoint()> endpoint)
    : m_name(name)
    , m_endpoint(endpoint ? std::move(endpoint) : [name] { return ServiceEndpoint::configured(name); })
{
}

void EventOutbox::setUp()
{
    m_path = files::libraryDirectory() + "/Outbox/" + m_name + ".json";
    m_waiting = QJsonDocument::fromJson(files::read(m_path).value_or(QByteArray())).array();
    if (!m_waiting.isEmpty())
        mainQueue().post(guarded(this, [this] { scheduleSending(0s); }));
}

void EventOutbox::post(const QString& type, QJsonObject fields)
{
    fields["type"] = type;
    // Taken at the call, so neither the hop to the main queue nor a retry shifts the event's time.
    fields["time"] = clock::secondsSince1970();
    if (isMainThread())
        enqueue(fields);
    else
        mainQueue().post(guarded(this, [this, fields] { enqueue(fields); }));
}

void EventOutbox::enqueue(const QJsonObject& event)
{
    if (!m_endpoint().url.isWeb())
        return;
    m_waiting.append(event);
    dropOverflow();
    save();
    scheduleSending(0s);
}

void EventOutbox::scheduleSending(Seconds delay)
{
    // A pending timer is left alone, so an event posted during the 30 seconds after a failure
    // doesn't cut that wait short; it joins the next batch.
    if (m_sending.isEmpty() && !m_waiting.isEmpty() && !m_sendTimer.isActive())
        m_sendTimer.start(delay, [this] { send(); });
}

void EventOutbox::send()
{
    const ServiceEndpoint endpoint = m_endpoint();
    if (!endpoint.url.isWeb())
        return;
    // Emptying m_waiting first keeps events that arrive during the request apart from those in the
    // batch.
    m_sending = std::exchange(m_waiting, {});
    http::fetch(batchRequest(endpoint, m_sending),
        guarded(this, [this](const http::Result& result) { didSend(result); }), kLargestAnswer);
}

void EventOutbox::didSend(const http::Result& result)
{
    const QJsonArray sent = std::exchange(m_sending, {});
    if (isWorthRepeating(result)) {
        // The failed batch goes in front of newer events to keep the order. The file needs no
        // change for this, as save joins the two lists in the same order.
        m_waiting = joined(sent, m_waiting);
        dropOverflow();
        scheduleSending(kRetryDelay);
        return;
    }
    // The batch has left m_sending by now, so this also takes it out of the file.
    save();
    scheduleSending(0s);
}

// Counts only m_waiting, not a batch under way. If 480 events come back and 40 are new, the oldest
// 20 go.
void EventOutbox::dropOverflow()
{
    while (m_waiting.size() > kCapacity)
        m_waiting.removeFirst();
}

void EventOutbox::save()
{
    // Works on copies, so the main thread can go on changing the lists. The serial queue keeps an
    // older state from overwriting a newer one.
    m_writer.post([path = m_path, sending = m_sending, waiting = m_waiting] {
        const QJsonArray events = joined(sending, waiting);
        if (events.isEmpty())
            files::remove(path);
        else
            files::write(path, QJsonDocument(events).toJson(QJsonDocument::Compact), files::Access::OwnerOnly);
    });
}

} // namespace vzt
