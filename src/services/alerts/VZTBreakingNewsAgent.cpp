/*
 * Polls a configured feed and republishes what it finds as two lists, alerts and live video. Two
 * timers started in setUp call pollBreakingNewsFeed, whose answer goes to parseData, which
 * replaces the lists and posts a notification. The static accessors read from one shared agent
 * that exists once sharedInstanceWithAlertsRecord has been called; before that they return empty
 * lists.
 */
#include "services/alerts/VZTBreakingNewsAgent.h"

#include "content/access/VZTDataProvider.h"
#include "platform/foundation/NotificationCenter.h"

namespace vzt {

namespace {

constexpr Seconds kFirstPollDelay = 10s;

/// Never freed, like every shared instance.
std::shared_ptr<VZTBreakingNewsAgent>& sharedAgent()
{
    // Holds a null pointer until the agent is made. Callers get a reference, so the same function
    // serves to test, fill and read it.
    static auto* const agent = new std::shared_ptr<VZTBreakingNewsAgent>;
    return *agent;
}

// Takes the accessor to compare as a member pointer, so that titles and refs share one search.
std::shared_ptr<VZTChannel> channelWhose(
    QString (VZTChannel::*text)() const, const QString& wanted, const VZTSectionResponse& section)
{
    for (const auto& channel : section.channels()) {
        if (std::invoke(text, *channel).compare(wanted, Qt::CaseInsensitive) == 0)
            return channel;
    }
    return nullptr;
}

VZTItemList itemsOfChannel(const QString& title, const VZTSectionResponse& section)
{
    const auto channel = VZTBreakingNewsAgent::channelWithTitle(title, section);
    // A channel that is absent gives an empty list, which clears what an earlier poll had found.
    return channel ? channel->items() : VZTItemList();
}

} // namespace

VZTBreakingNewsAgent& VZTBreakingNewsAgent::sharedInstanceWithAlertsRecord(
    const std::shared_ptr<VZTAlertsConfigItem>& record)
{
    if (!sharedAgent())
        sharedAgent() = make<VZTBreakingNewsAgent>(record);
    return *sharedAgent();
}

VZTBreakingNewsAgent* VZTBreakingNewsAgent::sharedInstance()
{
    return sharedAgent().get();
}

VZTItemList VZTBreakingNewsAgent::alerts()
{
    return sharedAgent() ? sharedAgent()->m_alerts : VZTItemList();
}

VZTItemList VZTBreakingNewsAgent::liveVideo()
{
    return sharedAgent() ? sharedAgent()->m_liveVideo : VZTItemList();
}

VZTItemList VZTBreakingNewsAgent::nonLinearLiveVideo()
{
    // This is a copy, so erasing the linear channels leaves the agent's own list whole.
    VZTItemList items = liveVideo();
    std::erase_if(
        items, [](const auto& item) { return item->contentType() == VZTContentTypeLiveLinearVideoIdentifier; });
    return items;
}

bool VZTBreakingNewsAgent::hasAvailableBreakingNews()
{
    return !alerts().empty() || !liveVideo().empty();
}

void VZTBreakingNewsAgent::brodcastAvailability()
{
    // Works without an agent too: the three lists are then posted empty.
    notifications().post(VZTDidReceiveAlertNotification, nullptr,
        {{kBreakingAlertsKey, QVariant::fromValue(alerts())}, {kBreakingLiveKey, QVariant::fromValue(liveVideo())},
            {kBreakingNonLinearLiveKey, QVariant::fromValue(nonLinearLiveVideo())}});
}

VZTBreakingNewsAgent::VZTBreakingNewsAgent(std::shared_ptr<VZTAlertsConfigItem> alertsRecord)
    : m_alertsRecord(std::move(alertsRecord))
{
}

void VZTBreakingNewsAgent::setUp()
{
    if (!hasFeed())
        return;
    const int rate = m_alertsRecord->refreshRate().value_or(0);
    const auto poll = [this] { pollBreakingNewsFeed(); };
    // A missing, zero or negative rate falls back to the default, so the interval taken from the
    // record is at least one second.
    m_pollingTimer.startRepeating(Seconds(rate > 0 ? rate : VZTAlertsConfigItem::kDefaultRefreshRate), poll);
    m_firstPoll.start(kFirstPollDelay, poll);
}

bool VZTBreakingNewsAgent::hasFeed() const
{
    return m_alertsRecord && !m_alertsRecord->nakedUrl().isEmpty();
}

void VZTBreakingNewsAgent::pollBreakingNewsFeed()
{
    // Checked here as well as in setUp, because this method is public and the record may be null.
    if (!hasFeed())
        return;
    VZTDataProvider::defaultProvider().remoteSectionAtURL(
        m_alertsRecord->url(), guarded(this, [this](const VZTDataProviderResponse& response) {
            // A failed or unexpected answer leaves the former lists in place and posts nothing.
            if (const auto section = response.dataObjectAs<VZTSectionResponse>(); section && !response.hasError())
                parseData(*section);
        }));
}

void VZTBreakingNewsAgent::parseData(const VZTSectionResponse& section)
{
    // A section with no channels at all is ignored, unlike one that merely lacks a title, which
    // empties that list.
    if (section.channels().empty())
        return;
    m_alerts = itemsOfChannel(QStringLiteral("Alerts"), section);
    m_liveVideo = itemsOfChannel(QStringLiteral("Live Video"), section);
    // Posted after both lists are replaced, so that listeners never see a new one beside an old
    // one.
    brodcastAvailability();
}

std::shared_ptr<VZTChannel> VZTBreakingNewsAgent::channelWithTitle(
    const QString& title, const VZTSectionResponse& section)
{
    return channelWhose(&VZTChannel::title, title, section);
}

std::shared_ptr<VZTChannel> VZTBreakingNewsAgent::channelWithRef(const QString& ref, const VZTSectionResponse& section)
{
    return channelWhose(&VZTChannel::ref, ref, section);
}

} // namespace vzt
