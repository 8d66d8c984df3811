#pragma once

#include "content/config/VZTPageItem.h"
#include "content/model/VZTSectionResponse.h"
#include "platform/foundation/Timer.h"

namespace vzt {

/// Posted after each usable poll. Its user info holds a `VZTItemList` under each of the three keys.
inline const QString VZTDidReceiveAlertNotification = QStringLiteral("VZTDidReceiveAlertNotification");
inline constexpr QLatin1String kBreakingAlertsKey("alerts");
inline constexpr QLatin1String kBreakingLiveKey("live");
inline constexpr QLatin1String kBreakingNonLinearLiveKey("non-linear-live");

/// Polls the breaking-news feed, and keeps its alerts and live videos. Main thread only.
class VZTBreakingNewsAgent : public Object {
public:
    /// Only the first call makes the agent; later records are ignored.
    static VZTBreakingNewsAgent& sharedInstanceWithAlertsRecord(const std::shared_ptr<VZTAlertsConfigItem>& record);
    /// Null until a configuration has been fetched.
    static VZTBreakingNewsAgent* sharedInstance();

    /// The shared agent's lists; empty while there is none.
    static VZTItemList alerts();
    static VZTItemList liveVideo();
    /// Without the channels that are always on the air.
    static VZTItemList nonLinearLiveVideo();
    static bool hasAvailableBreakingNews();
    /// Posts the notification with the present lists.
    static void brodcastAvailability();

    /// Polls after ten seconds, and at the record's rate. Without a record or a link it never polls.
    explicit VZTBreakingNewsAgent(std::shared_ptr<VZTAlertsConfigItem> alertsRecord);

    const std::shared_ptr<VZTAlertsConfigItem>& alertsRecord() const { return m_alertsRecord; }
    void pollBreakingNewsFeed();

    /// The first that matches without regard to case, or null.
    static std::shared_ptr<VZTChannel> channelWithTitle(const QString& title, const VZTSectionResponse& section);
    static std::shared_ptr<VZTChannel> channelWithRef(const QString& ref, const VZTSectionResponse& section);

protected:
    void setUp() override;

private:
    bool hasFeed() const;
    void parseData(const VZTSectionResponse& section);

    const std::shared_ptr<VZTAlertsConfigItem> m_alertsRecord;
    VZTItemList m_alerts;
    VZTItemList m_liveVideo;
    Timer m_firstPoll;
    Timer m_pollingTimer;
};

} // namespace vzt
