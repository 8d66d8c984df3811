#pragma once

#include "clients/ads/server/AdSlot.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Url.h"

#include <QList>
#include <QSize>

#include <optional>
#include <vector>

namespace vzt::http {
class Connection;
}

namespace vzt::ads {

class AdManager;
struct Creative;
struct Creatives;

// Posted on the main thread, with the context as object.

/// Once for each request, later, whatever became of it.
inline const QString kRequestCompleteNotification = QStringLiteral("AdRequestComplete");
/// A pre-roll that was told to play has finished or failed, or was stopped. For `stop` it comes from inside the call.
inline const QString kSlotEndedNotification = QStringLiteral("AdSlotEnded");
inline const QString kAdErrorNotification = QStringLiteral("AdError");
/// The page of a tapped ad opens, and is about to close.
inline const QString kInAppViewOpenNotification = QStringLiteral("AdInAppViewOpen");
inline const QString kInAppViewCloseNotification = QStringLiteral("AdInAppViewClose");

struct SiteSection {
    QString id;
    int networkId = 0;
    int fallbackId = 0;
};

struct VideoAsset {
    QString id;
    bool autoPlays = false;
    int networkId = 0;
    int fallbackId = 0;
};

struct BannerSlotRequest {
    QString customId;
    QString adUnit;
    QSize size;
    /// Other sizes that will do.
    QList<QSize> compatibleDimensions;
};

enum class VideoState { Playing = 1, Paused = 2, Stopped = 3 };

/// One request to the ad server, and the slots that it fills. With a banner slot it asks for a banner, and without one
/// for pre-rolls.
class AdContext : public Object {
public:
    using Slots = std::vector<std::shared_ptr<AdSlot>>;

    explicit AdContext(std::shared_ptr<AdManager> manager);
    ~AdContext() override;

    /// The view that pre-rolls cover.
    std::shared_ptr<ui::View> videoDisplayBase() const { return m_videoDisplayBase.lock(); }
    void setVideoDisplayBase(std::weak_ptr<ui::View> view) { m_videoDisplayBase = std::move(view); }

    void addKeyValue(const QString& key, const QString& value) { m_keyValues.append({key, value}); }
    void setSiteSection(const SiteSection& section) { m_siteSection = section; }
    void addSiteSectionNonTemporalSlot(const BannerSlotRequest& slot) { m_bannerRequest = slot; }
    void setPlayerProfile(const QString& profile) { m_playerProfile = profile; }
    void setVideoAsset(const VideoAsset& asset) { m_videoAsset = asset; }

    /// The time-out covers the answer and a banner's picture together.
    void submitRequestWithTimeout(Seconds timeout);

    /// Both are empty until the server has answered.
    const Slots& siteSectionNonTemporalSlots() const { return m_bannerSlots; }
    const Slots& preRollSlots() const { return m_preRollSlots; }

    /// Of the content. The first `Playing` reports to the server that the content was reached.
    void setVideoState(VideoState state);

    /// For the slots.
    void post(const QString& notificationName);
    /// False when there is no page to open.
    bool openPageOf(const Creative& creative);

private:
    Url requestUrl() const;
    void fillSlots(const Creatives& creatives);
    void fillBannerSlot(const Creatives& creatives);
    void complete();

    std::shared_ptr<AdManager> m_manager;
    std::weak_ptr<ui::View> m_videoDisplayBase;
    QList<std::pair<QString, QString>> m_keyValues;
    SiteSection m_siteSection;
    VideoAsset m_videoAsset;
    QString m_playerProfile;
    std::optional<BannerSlotRequest> m_bannerRequest;

    std::shared_ptr<http::Connection> m_connection;
    /// Runs for as long as the request is open.
    Timer m_deadline;
    Slots m_bannerSlots;
    Slots m_preRollSlots;
    QList<Url> m_contentTrackers;
};

} // namespace vzt::ads
