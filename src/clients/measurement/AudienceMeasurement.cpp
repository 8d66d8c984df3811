#include "clients/measurement/AudienceMeasurement.h"

#include "clients/reporting/EventOutbox.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"

#include <QUuid>

namespace vzt::audience {
namespace {

const QString kService = "audience";

EventOutbox& outbox()
{
    static const auto& instance = *new auto(make<EventOutbox>(kService));
    return *instance;
}

void reportEach(const QString& notification, const QString& type)
{
    notifications().observe(notification, [type](const Notification&) { outbox().post(type); }).detach();
}

} // namespace

void start()
{
    static bool isStarted = false;
    if (std::exchange(isStarted, true))
        return;
    outbox().post("start", {{"application", bundle::identifier()}, {"version", bundle::shortVersion()}});
    reportEach(kApplicationDidEnterBackgroundNotification, "background");
    reportEach(kApplicationWillEnterForegroundNotification, "foreground");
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
    if (const auto since = std::exchange(m_playingSince, std::nullopt))
        outbox().post("stop", {{"tag", m_identifier}, {"seconds", (clock::uptime() - *since).count()}});
}

void StreamingTag::play(const QString& kind, const QVariantMap& metadata, MediaType type)
{
    stop();
    m_playingSince = clock::uptime();
    outbox().post(
        kind, {{"tag", m_identifier}, {"mediaType", int(type)}, {"labels", QJsonObject::fromVariantMap(metadata)}});
}

} // namespace vzt::audience
