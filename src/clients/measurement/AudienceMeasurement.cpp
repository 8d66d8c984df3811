/*
 * Posts measurement events to the outbox of the home in use: the launch, moves to the background
 * and back, and the parts of a video played through a tag. A tag remembers when its current part
 * began; stopping turns that into a duration, and starting another part stops the previous one
 * first. Events of one tag share its random identifier, by which they can be joined.
 */
#include "clients/measurement/AudienceMeasurement.h"

#include "clients/reporting/EventOutbox.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/HomeInstance.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"

#include <QUuid>

namespace vzt::audience {
namespace {

const QString kService = "audience";

/// The measurement of one home: the events that it has yet to send, and whether it has started there.
struct Measurement {
    std::shared_ptr<EventOutbox> outbox = make<EventOutbox>(kService);
    bool isStarted = false;
};

Measurement& measurement()
{
    return homeInstanceOf<Measurement>();
}

void reportEach(const QString& notification, const QString& type)
{
    // The outbox is looked up when the notification arrives, not captured here, so the event goes
    // to the home in use at that moment.
    notifications().observe(notification, [type](const Notification&) { measurement().outbox->post(type); }).detach();
}

} // namespace

void start()
{
    // The flag belongs to the home, so each home reports one launch however often this is called.
    if (std::exchange(measurement().isStarted, true))
        return;
    measurement().outbox->post("start", {{"application", bundle::identifier()}, {"version", bundle::shortVersion()}});
    // The application's moves are those of the home in use, whichever home started first.
    static const bool isReporting = [] {
        reportEach(kApplicationDidEnterBackgroundNotification, "background");
        reportEach(kApplicationWillEnterForegroundNotification, "foreground");
        return true;
    }();
    (void)isReporting;
}

QString customerIdentifier()
{
    return ServiceEndpoint::configured(kService).key;
}

StreamingTag::StreamingTag()
    : m_identifier(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

void StreamingTag::playContentPart(const QVariantMap& metadata, MediaType type)
{
    play("playContent", metadata, type);
}

void StreamingTag::playAdvertisement(const QVariantMap& metadata, MediaType type)
{
    play("playAdvertisement", metadata, type);
}

void StreamingTag::stop()
{
    // Clearing the time while reading it keeps a part from being reported twice. One begun at
    // uptime 100 s and stopped at 112.5 s reports 12.5.
    if (const auto since = std::exchange(m_playingSince, std::nullopt))
        measurement().outbox->post("stop", {{"tag", m_identifier}, {"seconds", (clock::uptime() - *since).count()}});
}

void StreamingTag::play(const QString& kind, const QVariantMap& metadata, MediaType type)
{
    stop();
    m_playingSince = clock::uptime();
    measurement().outbox->post(
        kind, {{"tag", m_identifier}, {"mediaType", int(type)}, {"labels", QJsonObject::fromVariantMap(metadata)}});
}

} // namespace vzt::audience
