#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Queue.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Url.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vzt {

namespace http {
struct Result;
}

/// Where a service takes its events. Without a web address the service is off.
struct ServiceEndpoint {
    Url url;
    QString key;
    /// Signs each batch, and is never sent.
    QString secret;

    /// The entries "url", "key" and "secret" of a section of the configuration.
    static ServiceEndpoint configured(const QString& section);
};

/// Carries a service's events there in order and in batches. What has not arrived is kept in a file, and tried again
/// later or after the next launch. Main thread only, except for `post`.
class EventOutbox : public Object {
public:
    /// Beyond this many waiting events the oldest are dropped.
    static constexpr int kCapacity = 500;
    static constexpr Seconds kRetryDelay = 30s;

    /// `name` names the file. Without `endpoint` it also names the section of the configuration.
    explicit EventOutbox(const QString& name, std::function<ServiceEndpoint()> endpoint = {});

    /// Adds the type and the time to `fields`. Does nothing while the service is off.
    void post(const QString& type, QJsonObject fields = {});
    /// How many events have not been acknowledged.
    int pendingCount() const { return int(m_sending.size() + m_waiting.size()); }

protected:
    void setUp() override;

private:
    void enqueue(const QJsonObject& event);
    void scheduleSending(Seconds delay);
    void send();
    void didSend(const http::Result& result);
    void dropOverflow();
    void save();

    QString m_name;
    /// In the home that it was made in, which it keeps to.
    QString m_path;
    std::function<ServiceEndpoint()> m_endpoint;
    QJsonArray m_sending;
    QJsonArray m_waiting;
    Timer m_sendTimer;
    SerialQueue m_writer;
};

} // namespace vzt
