/*
 * Carries one request to the ad server from its parameters to filled slots. The answer is read
 * into creatives, which become either one banner slot or a pre-roll slot for each video. Success,
 * failure and time-out all end in the same completing step, which closes the request and then
 * tells the listeners. The running deadline marks the request as open, so work that finishes after
 * it has stopped must not touch the slots.
 */
#include "clients/ads/server/AdContext.h"

#include "clients/ads/AdPageViewController.h"
#include "clients/ads/AdTransport.h"
#include "clients/ads/server/AdManager.h"
#include "clients/ads/server/BannerSlot.h"
#include "clients/ads/server/PreRollSlot.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/http/Connection.h"

namespace vzt::ads {

namespace {

// Zero means that no id was set. It becomes empty text, which `withQuery` leaves out of the
// address.
QString idText(int id)
{
    return id ? QString::number(id) : QString();
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

std::shared_ptr<AdContext> AdManager::newContext()
{
    return make<AdContext>(shared(this));
}

AdContext::AdContext(std::shared_ptr<AdManager> manager)
    : m_manager(std::move(manager))
{
}

AdContext::~AdContext()
{
    // The pointer is set only while a request is open, since completing clears it.
    if (m_connection)
        m_connection->cancel();
}

Url AdContext::requestUrl() const
{
    QList<std::pair<QString, QString>> parameters{
        {"network", idText(m_manager->networkId())},
        {"profile", m_playerProfile},
        {"section", m_siteSection.id},
        {"sectionNetwork", idText(m_siteSection.networkId)},
        {"sectionFallback", idText(m_siteSection.fallbackId)},
        {"asset", m_videoAsset.id},
        {"assetNetwork", idText(m_videoAsset.networkId)},
        {"assetFallback", idText(m_videoAsset.fallbackId)},
        {"autoplay", m_videoAsset.autoPlays ? "1" : "0"},
        {"kind", m_bannerRequest ? "banner" : "preroll"},
    };
    // Sizes travel as text such as 300x250, and the compatible ones as a list such as
    // 320x50,300x100.
    if (m_bannerRequest) {
        QStringList sizes;
        std::ranges::transform(m_bannerRequest->compatibleDimensions, std::back_inserter(sizes), sizeText);
        parameters.append({{"slot", m_bannerRequest->customId}, {"unit", m_bannerRequest->adUnit},
            {"size", sizeText(m_bannerRequest->size)}, {"sizes", sizes.join(',')}});
    }
    for (const auto& [key, value] : m_keyValues)
        parameters.append({"kv." + key, value});
    return withQuery(m_manager->serverUrl(), parameters);
}

void AdContext::submitRequestWithTimeout(Seconds timeout)
{
    const Url url = requestUrl();
    // Without an address the deadline runs out at once, but still through the timer, so completion
    // is not posted from inside this call.
    m_deadline.start(url ? timeout : 0s, guarded(this, [this] { complete(); }));
    if (!url)
        return;

    // Filling the slots completes the request itself, for a banner only after its picture. A
    // failed or unreadable answer posts the error first and then completes, while a time-out
    // completes without an error notification.
    const auto didAnswer = [this](const http::Result& result) {
        if (const auto creatives = result.isSuccess() ? readVast(result.body) : std::nullopt)
            return fillSlots(*creatives);
        post(kAdErrorNotification);
        complete();
    };
    m_connection = http::fetch({.url = url}, guarded(this, didAnswer), kLargestAnswer);
}

void AdContext::fillSlots(const Creatives& creatives)
{
    if (m_bannerRequest)
        return fillBannerSlot(creatives);

    for (const Creative& video : creatives.videos)
        m_preRollSlots.push_back(make<PreRollSlot>(shared(this), video));
    // Stored before completing, so that a listener can start the content straight away and have it
    // reported.
    m_contentTrackers = creatives.contentTrackers;
    complete();
}

void AdContext::fillBannerSlot(const Creatives& creatives)
{
    const auto slot = make<BannerSlot>(shared(this));
    // The slot is listed even if no banner fits or the picture fails; its `slotBase` then stays
    // null.
    m_bannerSlots = {slot};

    // The first fitting banner in the server's order wins. With 300x250 wanted and 320x50
    // compatible, a 320x50 listed first is taken before a later 300x250.
    const auto banner = std::ranges::find_if(creatives.banners, [this](const Creative& creative) {
        return creative.size == m_bannerRequest->size || m_bannerRequest->compatibleDimensions.contains(creative.size);
    });
    if (banner == creatives.banners.end())
        return complete();

    // The banner is copied, because the creatives are gone by the time the picture arrives.
    const auto didFetch
        = [this, slot = weak(slot.get()), banner = *banner](const ui::Image& picture, const QByteArray& encoded) {
              // The time-out has already completed the request, and going on would complete it
              // twice.
              if (!m_deadline.isActive())
                  return;
              if (picture)
                  slot.lock()->fill(banner, picture, encoded);
              else
                  ping(banner.trackers["error"]);
              complete();
          };
    fetchPicture(banner->source, guarded(this, didFetch));
}

void AdContext::complete()
{
    // Stopping the deadline closes the request, which a picture still loading checks for. The
    // notification goes last, when the slots are in their final state.
    m_deadline.stop();
    if (const auto connection = std::exchange(m_connection, nullptr))
        connection->cancel();
    post(kRequestCompleteNotification);
}

void AdContext::setVideoState(VideoState state)
{
    // The list is emptied as it is reported, so playing again after a pause sends nothing.
    if (state == VideoState::Playing)
        ping(std::exchange(m_contentTrackers, {}));
}

void AdContext::post(const QString& notificationName)
{
    notifications().post(notificationName, shared(this));
}

bool AdContext::openPageOf(const Creative& creative)
{
    // The page holds the context, so that its closing is heard even when a new request has taken this one's place.
    const auto willClose = [context = shared(this)] { context->post(kInAppViewCloseNotification); };
    if (!AdPageViewController::open(
            creative.clickThrough, creative.title, m_manager->currentViewController(), willClose))
        return false;
    // The trackers are read, not removed, so every tap that opens a page reports a click.
    ping(creative.trackers["click"]);
    post(kInAppViewOpenNotification);
    return true;
}

} // namespace vzt::ads
