#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Url.h"

#include <QJsonObject>

namespace vzt {

class EventOutbox;

namespace http {
class Connection;
}
namespace media {
class MoviePlayer;
}

/// Watches a movie player, and reports how soon it started and how often it stalled. Main thread only.
class MediaQualityClient : public Object {
public:
    static MediaQualityClient& shared();

    /// Reads from the document at `configUrl` where to report. Until that has arrived the client is off.
    void start(const Url& configUrl);
    /// Ends the viewing, and switches the client off.
    void shutDown();
    bool isOn() const { return m_beaconUrl.isWeb(); }

    void setViewerId(const QString& viewerId) { m_viewerId = viewerId; }
    /// Lets the service work out the reader's region.
    void enableLocationAnalytics() { m_allowsLocation = true; }
    /// For the next viewing. A "contentLength" follows the player's duration once that is known.
    void setDimension(const QString& name, const QString& value) { m_dimensions[name] = value; }

    /// Begins a viewing. One that is still open counts as abandoned.
    void follow(const std::shared_ptr<media::MoviePlayer>& player);
    void playbackCompleted();
    void playbackCompletedWithError(const QString& errorText);

private:
    struct Viewing {
        QJsonObject dimensions;
        Seconds began;
        std::optional<Seconds> startupTime;
        std::optional<Seconds> stalledSince;
        Seconds stalledTime{};
        int stallCount = 0;
        std::vector<Subscription> observations;
    };

    void playerDidChange(const media::MoviePlayer& player);
    void endStall();
    void endViewing(const QString& outcome, const QString& errorText = {});
    void report(const QString& type, QJsonObject fields);

    Url m_beaconUrl;
    QString m_viewerId;
    bool m_allowsLocation = false;
    QJsonObject m_dimensions;
    std::optional<Viewing> m_viewing;
    std::shared_ptr<http::Connection> m_configConnection;
    std::shared_ptr<EventOutbox> m_outbox;
};

} // namespace vzt
